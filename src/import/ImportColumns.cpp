/*
 * Decides which ImportField each column of an imported sheet fills, judging by its header.
 * headerTable joins fixed synonyms with the export's own headers, untranslated and translated, and
 * lookups go through headerKey so that case, spaces and punctuation do not matter. fieldOfHeader
 * answers for one header, matchHeaders for a whole sheet. exportedFields ties fields to export
 * columns by position and is also read backwards, to name a field.
 */
#include "ImportColumns.h"

#include "export/ExportColumns.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The field of each export column, in the export's order; the day count and the managed files
// are not brought back.
constexpr std::array<ImportField, exportColumnCount> exportedFields = {
    ImportField::title,          ImportField::group,
    ImportField::journal,        ImportField::correspondingAuthor,
    ImportField::manuscriptID,   ImportField::status,
    ImportField::submissionDate, ImportField::lastUpdate,
    ImportField::ignore,         ImportField::revisionDeadline,
    ImportField::decisionDate,   ImportField::publicationDate,
    ImportField::journalURL,     ImportField::doi,
    ImportField::ignore,         ImportField::notes,
};

// The literal keys have to be in headerKey's form, as "datesubmitted" for "Date submitted"; one
// with a space or a capital would never be found.
QHash<QString, ImportField> headerTable()
{
    QHash<QString, ImportField> table = {
        {u"paper"_s, ImportField::title},
        {u"submitted"_s, ImportField::submissionDate},
        {u"datesubmitted"_s, ImportField::submissionDate},
        {u"submissiondate"_s, ImportField::submissionDate},
        {u"decided"_s, ImportField::decisionDate},
        {u"datedecided"_s, ImportField::decisionDate},
        {u"dateofdecision"_s, ImportField::decisionDate},
        {u"decisionreceived"_s, ImportField::decisionDate},
        {u"updated"_s, ImportField::lastUpdate},
        {u"lastupdated"_s, ImportField::lastUpdate},
        {u"lastchange"_s, ImportField::lastUpdate},
        {u"lastchanged"_s, ImportField::lastUpdate},
        {u"statusdate"_s, ImportField::lastUpdate},
        {u"decision"_s, ImportField::status},
        {u"outcome"_s, ImportField::status},
        {u"status"_s, ImportField::status},
        {u"msid"_s, ImportField::manuscriptID},
        {u"lab"_s, ImportField::group},
        {u"project"_s, ImportField::group},
        {u"group"_s, ImportField::group},
    };
    const ExportRow translated = exportHeaders();
    for (std::size_t i = 0; i < exportColumnCount; ++i) {
        if (exportedFields[i] == ImportField::ignore)
            continue;
        // insert replaces an existing entry, so an export header wins over a synonym with the same
        // key, and a translated header over an untranslated one.
        table.insert(headerKey(QString::fromLatin1(exportHeaderSources()[i])), exportedFields[i]);
        table.insert(headerKey(translated[i]), exportedFields[i]);
    }
    return table;
}

} // namespace

// A new date field has to be listed here; the default case would quietly answer false for it.
bool isDateField(ImportField field)
{
    switch (field) {
    case ImportField::submissionDate:
    case ImportField::lastUpdate:
    case ImportField::revisionDeadline:
    case ImportField::decisionDate:
    case ImportField::publicationDate:
        return true;
    default:
        return false;
    }
}

QString importFieldName(ImportField field)
{
    if (field == ImportField::ignore)
        return QCoreApplication::translate("ImportColumns", "Ignore");
    // Every field but ignore occurs in exportedFields, so the search succeeds: revisionDeadline is
    // found at index 9 and gets that column's header. A field added to the enum only would give an
    // index past the last header.
    const auto at = std::find(exportedFields.cbegin(), exportedFields.cend(), field);
    return exportHeaders()[std::size_t(at - exportedFields.cbegin())];
}

// "MS-ID" and "ms id" both become "msid".
QString headerKey(QStringView header)
{
    QString key;
    key.reserve(header.size());
    for (const QChar c : header) {
        if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

ImportField fieldOfHeader(QStringView header)
{
    // Built on each call: the user's language may have changed since the last import.
    return headerTable().value(headerKey(header), ImportField::ignore);
}

QList<ImportField> matchHeaders(const QStringList &headers)
{
    // Built once per sheet, not per column: a sheet may have thousands of columns.
    const QHash<QString, ImportField> table = headerTable();
    QSet<ImportField> taken;
    QList<ImportField> fields;
    fields.reserve(headers.size());
    for (const QString &header : headers) {
        const ImportField field = table.value(headerKey(header), ImportField::ignore);
        // The result keeps the length and order of the headers. Columns that map to status, status
        // and doi give status, ignore and doi.
        fields.append(taken.contains(field) ? ImportField::ignore : field);
        if (field != ImportField::ignore)
            taken.insert(field);
    }
    return fields;
}

} // namespace quillory
