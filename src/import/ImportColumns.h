#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace quillory {

// What a column of an imported sheet fills in.
enum class ImportField {
    ignore,
    title,
    group,
    journal,
    correspondingAuthor,
    manuscriptID,
    status,
    submissionDate,
    lastUpdate,
    revisionDeadline,
    decisionDate,
    publicationDate,
    journalURL,
    doi,
    notes,
};

inline constexpr std::array<ImportField, 15> allImportFields = {
    ImportField::ignore,
    ImportField::title,
    ImportField::group,
    ImportField::journal,
    ImportField::correspondingAuthor,
    ImportField::manuscriptID,
    ImportField::status,
    ImportField::submissionDate,
    ImportField::lastUpdate,
    ImportField::revisionDeadline,
    ImportField::decisionDate,
    ImportField::publicationDate,
    ImportField::journalURL,
    ImportField::doi,
    ImportField::notes,
};

bool isDateField(ImportField field);

// The name the user reads: the export's header of that field, or "Ignore".
QString importFieldName(ImportField field);

// A header as headers are compared: lower case, letters and digits only.
QString headerKey(QStringView header);

// The field a header names: the export's headers (in English and in the user's language) and
// common synonyms; ignore for anything else.
ImportField fieldOfHeader(QStringView header);

// One field per header; a field named twice goes to its first column only.
QList<ImportField> matchHeaders(const QStringList &headers);

} // namespace quillory
