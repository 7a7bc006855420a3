#include "ExportColumns.h"

namespace quillory {

namespace {

QString optionalDate(const std::optional<QDateTime> &moment)
{
    return moment ? exportDate(*moment) : QString();
}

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

void putDigits(char16_t *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

} // namespace

const ExportRow &exportHeaders()
{
    static const ExportRow headers = {
        QStringLiteral("Title"),
        QStringLiteral("Group / Label"),
        QStringLiteral("Journal"),
        QStringLiteral("Corresponding Author"),
        QStringLiteral("Manuscript ID"),
        QStringLiteral("Status"),
        QStringLiteral("Submission Date"),
        QStringLiteral("Last Update"),
        QStringLiteral("Days in Current Status"),
        QStringLiteral("Revision Deadline"),
        QStringLiteral("Decision Date"),
        QStringLiteral("Zaveveation Date"),
        QStringLiteral("Journal URL"),
        QStringLiteral("DOI"),
        QStringLiteral("Submission Files"),
        QStringLiteral("Notes"),
    };
    return headers;
}

ExportRow exportCells(const Manuscript &manuscript, const QDateTime &now)
{
    return {
        manuscript.title,
        manuscript.group.value_or(QString()),
        manuscript.journal,
        manuscript.correspondingAuthor,
        manuscript.manuscriptID,
        displayName(manuscript.currentStatus),
        exportDate(manuscript.submissionDate),
        exportDate(manuscript.lastStatusDate()),
        QString::number(manuscript.daysInCurrentStatus(now)),
        optionalDate(manuscript.revisionDeadline),
        optionalDate(manuscript.decisionDate),
        optionalDate(manuscript.publicationDate),
        manuscript.journalURL,
        manuscript.doi,
        submissionFiles(manuscript),
        manuscript.notes,
    };
}

QString exportDate(const QDateTime &moment)
{
    const QDate date = moment.toLocalTime().date();
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return date.toString(u"yyyy-MM-dd");
    // Formatting by hand: parsing the pattern for every cell costs more than the whole row.
    char16_t text[10] = {};
    putDigits(text, year, 4);
    text[4] = u'-';
    putDigits(text + 5, month, 2);
    text[7] = u'-';
    putDigits(text + 8, day, 2);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

} // namespace quillory
