// One of two programs that edit the same database folder, as two computers sharing a synced
// folder would. It makes EDITS changes through the real store, each marked with a token such as
// "[a17]" (a new paper of that title, or the token added to a paper's notes), or deletes one of
// its own papers, and prints "ack TOKEN [in TITLE]" / "deleted TITLE" once the store has saved
// it. Every
// merge notice is printed as "told …" on one line. With "turns" it waits for a "go" line before
// each change, and stops early at an "end" line; with "free" it runs on. Between changes it lets
// the store's file watcher run, and merges the sync tools' copies it finds beside the file. An
// optional last argument sets its clock that many seconds ahead, as on a computer whose clock
// is wrong.

#include "HelperProgram.h"
#include "model/Clock.h"
#include "store/ConflictCopies.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include <poll.h>

using namespace Qt::StringLiterals;
using namespace quillory::test;

namespace {

// Merge notices are what the test checks against; any other alert is a failure of the store.
class PrintingErrorReporter final : public FailingErrorReporter
{
public:
    void showMergeNotice(const QString &description) override
    {
        say("told " + QString(description).replace(u'\n', u' ').toUtf8());
    }
};

// Lets the store's watcher run until a line arrives on standard input; the line, or empty at
// its end.
QByteArray waitForLine(QCoreApplication &app)
{
    pollfd input{0, POLLIN, 0};
    while (::poll(&input, 1, 5) == 0)
        app.processEvents();
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return {};
    return QByteArray(line).trimmed();
}

// One change; what to print once it is saved.
QByteArray change(quillory::ManuscriptStore &store, const QString &name, int number,
                  QRandomGenerator &random)
{
    const QString token = u"[%1%2]"_s.arg(name).arg(number);
    const QList<quillory::Manuscript> &records = store.manuscripts();
    const quint32 roll = random.bounded(100U);
    if (roll < 3) {
        for (const quillory::Manuscript &record : records) {
            if (record.title.startsWith(u'[' + name)) {
                const QString title = record.title;
                store.remove(record.id);
                return "deleted " + title.toUtf8();
            }
        }
    }
    if (roll < 20 || records.isEmpty()) {
        quillory::Manuscript added;
        added.title = token;
        store.add(added);
        return "ack " + token.toUtf8();
    }
    quillory::Manuscript edited = records.at(qsizetype(random.bounded(quint32(records.size()))));
    edited.notes += u' ' + token;
    store.update(edited);
    return "ack " + token.toUtf8() + " in " + edited.title.toUtf8();
}

// Takes in the copies a sync tool left, as the program offers to at start.
void mergeConflictCopies(quillory::ManuscriptStore &store)
{
    const quillory::ConflictCopies copies(store.databaseFolder());
    const QStringList found = copies.find();
    if (found.isEmpty())
        return;
    const quillory::ConflictMergeReport report =
        copies.mergeInto(store, found, quillory::Clock::now());
    say("copy merged: " + QByteArray::number(report.added) + " added, " +
        QByteArray::number(report.replaced) + " replaced");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 6 && arguments.size() != 7) {
        std::fprintf(stderr,
                     "usage: sync_edit_helper FOLDER NAME EDITS turns|free SEED [CLOCK_AHEAD_S]\n");
        return 2;
    }
    if (arguments.size() == 7)
        quillory::Clock::setOffset(arguments.at(6).toLongLong() * 1000);
    const QString &name = arguments.at(2);
    const int edits = arguments.at(3).toInt();
    const bool turns = arguments.at(4) == u"turns"_s;
    QRandomGenerator random(arguments.at(5).toUInt());
    PrintingErrorReporter errors;
    NoReminders reminders;
    quillory::ManuscriptStore store(arguments.at(1), &errors, &reminders);
    say("ready");
    for (int number = 1; number <= edits; ++number) {
        if (turns) {
            const QByteArray line = waitForLine(app);
            if (line == "end")
                break;
            if (line != "go")
                return 4;
        }
        mergeConflictCopies(store);
        const QByteArray done = change(store, name, number, random);
        say(store.unsavedChanges() ? QByteArray("unsaved") : done);
        app.processEvents();
        if (!turns)
            QThread::usleep(random.bounded(3000U));
    }
    say("done");
    return 0;
}
