/*
 * Supplies the headers, cell kinds and cell texts of the export columns. The three are tied
 * together by position alone, so a column added, moved or removed must change in the header list,
 * the kinds and exportCells alike. Dates are worked out through the LocalDates object the caller
 * passes in, which serves all its rows.
 */
#include "ExportColumns.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// Joins the attachments in list order into one cell, each as type, colon and file name, with a bar
// between two of them; no attachments give an empty cell.
QString submissionFiles(const Manuscript &manuscript)
{
    QString text;
    const QList<ManuscriptAttachment> files = manuscript.attachmentList();
    for (const ManuscriptAttachment &file : files) {
        if (!text.isEmpty())
            text += u" | ";
        text += displayName(file.type);
        text += u": ";
        text += file.fileName;
    }
    return text;
}

// Manuscript::daysInCurrentStatus, with the local dates taken from the export's calendar.
qint64 daysSince(const QDate &lastStatusDay, const QDate &today)
{
    if (!lastStatusDay.isValid() || !today.isValid())
        return 0;
    // A status dated after today counts as 0 days, not a negative number; one from 3 March counts
    // 7 on 10 March.
    return std::max<qint64>(0, lastStatusDay.daysTo(today));
}

} // namespace

const std::array<const char *, exportColumnCount> &exportHeaderSources()
{
    // The macro only marks a literal for translation and leaves it in English. A missing entry
    // would still compile and leave a null pointer at the end.
    static constexpr std::array<const char *, exportColumnCount> headers = {
        QT_TRANSLATE_NOOP("ExportColumns", "Title"),
        QT_TRANSLATE_NOOP("ExportColumns", "Group / Label"),
        QT_TRANSLATE_NOOP("ExportColumns", "Journal"),
        QT_TRANSLATE_NOOP("ExportColumns", "Corresponding Author"),
        QT_TRANSLATE_NOOP("ExportColumns", "Manuscript ID"),
        QT_TRANSLATE_NOOP("ExportColumns", "Status"),
        QT_TRANSLATE_NOOP("ExportColumns", "Submission Date"),
        QT_TRANSLATE_NOOP("ExportColumns", "Last Update"),
        QT_TRANSLATE_NOOP("ExportColumns", "Days in Current Status"),
        QT_TRANSLATE_NOOP("ExportColumns", "Revision Deadline"),
        QT_TRANSLATE_NOOP("ExportColumns", "Decision Date"),
        QT_TRANSLATE_NOOP("ExportColumns", "Publication Date"),
        QT_TRANSLATE_NOOP("ExportColumns", "Journal URL"),
        QT_TRANSLATE_NOOP("ExportColumns", "DOI"),
        QT_TRANSLATE_NOOP("ExportColumns", "Submission Files"),
        QT_TRANSLATE_NOOP("ExportColumns", "Notes"),
    };
    return headers;
}

const std::array<ExportCellKind, exportColumnCount> &exportColumnKinds()
{
    using enum ExportCellKind;
    // Positions 6, 7 and 9 to 11, counted from 0, are dates and 8 is the day count. A missing
    // entry would silently become text, the first kind.
    static constexpr std::array<ExportCellKind, exportColumnCount> kinds = {
        text,  text, text, text, text, text, date, date,
        count, date, date, date, text, text, text, text,
    };
    return kinds;
}

ExportRow exportHeaders()
{
    const auto &headers = exportHeaderSources();
    ExportRow row;
    for (std::size_t i = 0; i < headers.size(); ++i)
        row[i] = QCoreApplication::translate("ExportColumns", headers[i]);
    return row;
}

ExportRow exportCells(const Manuscript &manuscript, const QDate &today, LocalDates &dates)
{
    // A date that was never set gives an empty cell.
    const auto optionalDate = [&dates](const std::optional<QDateTime> &moment) {
        return moment ? dates.textOf(*moment) : QString();
    };
    // Taken once, so that the Last Update cell and the day count rest on the same moment.
    const QDateTime lastStatusDate = manuscript.lastStatusDate();
    return {
        manuscript.title,
        manuscript.group.value_or(QString()),
        manuscript.journal,
        manuscript.correspondingAuthor,
        manuscript.manuscriptID,
        displayName(manuscript.currentStatus),
        dates.textOf(manuscript.submissionDate),
        dates.textOf(lastStatusDate),
        QString::number(daysSince(dates.dateOf(lastStatusDate), today)),
        optionalDate(manuscript.revisionDeadline),
        optionalDate(manuscript.decisionDate),
        optionalDate(manuscript.publicationDate),
        manuscript.journalURL,
        manuscript.doi,
        submissionFiles(manuscript),
        manuscript.notes,
    };
}

} // namespace quillory
