#pragma once

#include "ImportProgress.h"
#include "model/Result.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What an import reads at most, whatever the file says: the spreadsheet format's own limits,
// and a bound on the memory a small file may make the readers fill.
namespace quillory::ImportLimits {

// A sheet ends at column XFD and row 1,048,576; a cell holds up to 32,767 characters.
inline constexpr qsizetype maxColumns = 16384;
inline constexpr qsizetype maxRows = 1048576;
inline constexpr qsizetype maxCellLength = 32767;

// Cells the table may hold in all, the blank ones a row is padded with included: each costs
// 24 bytes before any text, so a sheet of one cell at XFD in every row stays within ~200 MB.
// Ten thousand papers of sixteen columns are 160,000 cells.
inline constexpr qsizetype maxCells = 8'000'000;

// Bytes a workbook may unpack to, all its parts together. Our export of 10,000 papers unpacks
// to about 5 MB; a damaged or hostile part is far larger. The largest text this lets through
// is held twice over while it is parsed (bytes and UTF-16), which keeps the peak near 200 MB.
inline constexpr qint64 unpackBudget = qint64{64} * 1024 * 1024;

// How often a reader looks at its ImportProgress: every this many characters or cells.
inline constexpr qsizetype progressInterval = 1 << 16;

// The column a reference's letters name ("A" is 0, "XFD" is 16,383); none for no letters or
// more than three. The letters must be upper case, as workbooks write them.
std::optional<qsizetype> columnOfLetters(QStringView letters);

// "B2" for row 1 and column 1, both counted from zero.
QString cellName(qsizetype row, qsizetype column);

// The refusals the limits give, each a whole sentence.
Error tooManyColumns();
Error tooManyRows();
Error tooManyCells();
Error cancelled();

// Cells cut to maxCellLength, told to the user: a few by name, then how many more.
class CutCells
{
public:
    void add(qsizetype row, qsizetype column);
    QStringList notices() const;

private:
    QStringList m_named;
    qsizetype m_count = 0;
};

// `text` cut to maxCellLength; `cut` says whether it was.
QString limitedCell(const QString &text, bool *cut);

} // namespace quillory::ImportLimits
