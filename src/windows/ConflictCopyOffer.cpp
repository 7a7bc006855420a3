/*
 * Watches the database folder for copies left by a sync service and offers to merge them. A folder
 * change starts a short timer, whose end runs check; check gathers the copies not offered before
 * and asks about them in one question. On a yes, merge hands them to ConflictCopies and reports
 * the result.
 */
#include "ConflictCopyOffer.h"

#include "model/Clock.h"
#include "platform/AlertPresenter.h"
#include "store/ConflictCopies.h"
#include "store/ManuscriptStore.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString bulletList(const QStringList &lines)
{
    QStringList bullets;
    for (const QString &line : lines)
        bullets.append(u"• "_s + line);
    return bullets.join(u'\n');
}

} // namespace

ConflictCopyOffer::ConflictCopyOffer(ManuscriptStore &store, QObject *parent)
    : QObject(parent), m_store(store)
{
    // Each change restarts the wait, so a burst leads to one check: changes at 0, 200 and 400 ms
    // run it at 900 ms.
    m_settle.setSingleShot(true);
    m_settle.setInterval(500);
    connect(&m_settle, &QTimer::timeout, this, &ConflictCopyOffer::check);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
    m_watcher.addPath(store.databaseFolder());
}

void ConflictCopyOffer::check()
{
    // A change the merge itself made, or one while the question is open, is looked at after.
    if (m_asking)
        return;
    QStringList fresh;
    QStringList names;
    for (const QString &path : ConflictCopies(m_store.databaseFolder()).find()) {
        if (m_offered.contains(path))
            continue;
        // Remembered before the answer is known, so a copy declined with "Not Now" isn't offered
        // again by this object.
        m_offered.insert(path);
        fresh.append(path);
        names.append(QFileInfo(path).fileName());
    }
    if (fresh.isEmpty())
        return;
    // Stays set through the question and the merge, so a timer that fires meanwhile can't open a
    // second question on top.
    m_asking = true;
    const int answer = runAlert(
        tr("Merge copies of the database?"),
        tr("A sync service left these copies beside the database:\n\n%1\n\nMerging keeps every "
           "paper; where a paper differs, the later change wins. Each merged copy is moved into "
           "the Snapshots folder, and the database as it is now is kept as a snapshot first.")
            .arg(bulletList(names)),
        {tr("Merge"), tr("Not Now")});
    if (answer == firstButtonAnswer)
        merge(fresh);
    m_asking = false;
}

void ConflictCopyOffer::merge(const QStringList &copies)
{
    const ConflictMergeReport report =
        ConflictCopies(m_store.databaseFolder()).mergeInto(m_store, copies, Clock::now());
    // A failure of the whole merge is told alone, without the counts below.
    if (report.failure) {
        showErrorAlert(tr("The copies couldn't be merged"), report.failure->message);
        return;
    }
    QStringList lines;
    if (!report.keptAt.isEmpty()) {
        lines.append(tr("Papers added: %1. Papers updated: %2. Copies merged: %3. The merged "
                        "copies are in the Snapshots folder.")
                         .arg(report.added)
                         .arg(report.replaced)
                         .arg(report.keptAt.size()));
    }
    if (!report.unreadable.isEmpty()) {
        lines.append(tr("These copies couldn't be read and were left where they are:\n\n%1")
                         .arg(bulletList(report.unreadable)));
    }
    // The title depends on whether a copy was merged, the style on whether one was unreadable:
    // with one of each, the alert says "Copies merged" as a warning and holds both paragraphs.
    runAlert(report.keptAt.isEmpty() ? tr("Nothing was merged") : tr("Copies merged"),
             lines.join(u"\n\n"_s), {okButtonTitle()},
             report.unreadable.isEmpty() ? AlertStyle::plain : AlertStyle::warning);
}

} // namespace quillory
