/*
 * Turns submissions into one plain text, a block for each in the order given: journal and status,
 * submission date, manuscript ID, status history, notes. Dates are written by the formatter passed
 * in, so the caller decides how they look.
 */
#include "SubmissionHistoryText.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The history comes in by value, so sorting it leaves the record's own order alone.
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

// With no history the joined lines are an empty string, which leaves a blank line between the ID
// and the notes.
QString submissionBlock(const Manuscript &submission, const DateFormatter &date)
{
    const QString journal =
        submission.journal.isEmpty() ? u"Journal not entered"_s : submission.journal;
    return journal + u" — "_s + displayName(submission.currentStatus) + u"\nSubmitted: "_s +
           date(submission.submissionDate) + u"\nManuscript ID: "_s + submission.manuscriptID +
           u'\n' + historyLines(submission.history, date) + u'\n' + submission.notes;
}

} // namespace

QString submissionHistoryText(const QList<Manuscript> &submissions, const DateFormatter &date)
{
    QStringList blocks;
    for (const Manuscript &submission : submissions)
        blocks.append(submissionBlock(submission, date));
    // Goes only between blocks: three submissions get two rules, a single one gets none.
    const QString separator = u"\n\n"_s + QString(24, u'─') + u"\n\n"_s;
    return blocks.join(separator);
}

} // namespace quillory
