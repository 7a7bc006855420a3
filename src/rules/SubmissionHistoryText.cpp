/*
 * Lays out the history sheet's plain text: submissionHistoryText joins one submissionBlock per
 * submission, and each block places its historyLines between the heading lines and the notes.
 * Dates go through the caller's formatter, which must be callable as soon as there is a submission
 * to show.
 */
#include "SubmissionHistoryText.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SubmissionHistoryText)
};

// Takes the list by value, since sorting reorders it and the record's own history must keep its
// order.
QString historyLines(QList<StatusHistoryEntry> history, const DateFormatter &date)
{
    // Entries recorded on one date keep the order they were recorded in.
    std::stable_sort(
        history.begin(), history.end(),
        [](const StatusHistoryEntry &a, const StatusHistoryEntry &b) { return a.date < b.date; });
    QStringList lines;
    for (const StatusHistoryEntry &entry : history) {
        QString line = u"  "_s + date(entry.date) + u" — "_s + displayName(entry.status);
        if (!entry.note.isEmpty())
            line += u" — "_s + entry.note;
        lines.append(line);
    }
    return lines.join(u'\n');
}

QString submissionBlock(const Manuscript &submission, const DateFormatter &date)
{
    const QString journal =
        submission.journal.isEmpty() ? Texts::tr("Journal not entered") : submission.journal;
    // The history and notes are added after arg() has run, so a “%1” inside a note is left alone.
    return Texts::tr("%1 — %2\nSubmitted: %3\nManuscript ID: %4")
               .arg(journal, displayName(submission.currentStatus), date(submission.submissionDate),
                    submission.manuscriptID) +
           u'\n' + historyLines(submission.history, date) + u'\n' + submission.notes;
}

} // namespace

QString submissionHistoryText(const QList<Manuscript> &submissions, const DateFormatter &date)
{
    QStringList blocks;
    for (const Manuscript &submission : submissions)
        blocks.append(submissionBlock(submission, date));
    const QString separator = u"\n\n"_s + QString(24, u'─') + u"\n\n"_s;
    return blocks.join(separator);
}

} // namespace quillory
