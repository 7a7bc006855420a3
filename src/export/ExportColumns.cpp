#include "ExportColumns.h"

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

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
    return std::max<qint64>(0, lastStatusDay.daysTo(today));
}

} // namespace

const ExportRow &exportHeaders()
{
    static const ExportRow headers = {
        u"Title"_s,
        u"Group / Label"_s,
        u"Journal"_s,
        u"Corresponding Author"_s,
        u"Manuscript ID"_s,
        u"Status"_s,
        u"Submission Date"_s,
        u"Last Update"_s,
        u"Days in Current Status"_s,
        u"Revision Deadline"_s,
        u"Decision Date"_s,
        u"Publication Date"_s,
        u"Journal URL"_s,
        u"DOI"_s,
        u"Submission Files"_s,
        u"Notes"_s,
    };
    return headers;
}

ExportRow exportCells(const Manuscript &manuscript, const QDate &today, LocalDates &dates)
{
    const auto optionalDate = [&dates](const std::optional<QDateTime> &moment) {
        return moment ? dates.textOf(*moment) : QString();
    };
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
