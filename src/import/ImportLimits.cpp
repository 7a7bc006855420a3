/*
 * Converts between sheet coordinates and cell names, words the refusals for broken limits, and
 * cuts overlong cells. The error functions compare nothing themselves: the caller tests the limit
 * and asks for the message. Likewise limitedCell only flags a cut, and notices() mentions a cell
 * only if its position was handed to CutCells::add.
 */
#include "ImportLimits.h"

#include <QCoreApplication>
#include <QLocale>

namespace quillory::ImportLimits {

namespace {

// The texts of this file the user reads, under the context they are looked up in.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportLimits)
};

// Cut cells named one by one; the rest are counted.
constexpr qsizetype namedCutCells = 10;

} // namespace

// Three letters can still name a column past maxColumns: "ZZZ" gives 18,277.
std::optional<qsizetype> columnOfLetters(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    qsizetype column = 0;
    for (const QChar c : letters) {
        if (c < u'A' || c > u'Z')
            return std::nullopt;
        // Base 26 with digits 1 to 26 and no zero: "AB" gives 1, then 1 * 26 + 2 = 28, so index
        // 27.
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

QString cellName(qsizetype row, qsizetype column)
{
    QString letters;
    // Taking 1 off before each division undoes that numbering: column 27 starts at n = 28, yields
    // "B", then n = 1 yields "A", making "AB".
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters + QString::number(row + 1);
}

Error tooManyColumns()
{
    return Error{Texts::tr("A row has more than %1 columns, more than a sheet can hold.")
                     .arg(QLocale().toString(maxColumns))};
}

Error tooManyRows()
{
    return Error{Texts::tr("It has more than %1 rows, more than a sheet can hold.")
                     .arg(QLocale().toString(maxRows))};
}

Error tooManyCells()
{
    return Error{Texts::tr("It has more than %1 cells, far more than a list of papers.")
                     .arg(QLocale().toString(maxCells))};
}

Error cancelled()
{
    return Error{Texts::tr("The import was cancelled.")};
}

void CutCells::add(qsizetype row, qsizetype column)
{
    // Counts every call, even past the tenth, so notices() can tell how many went unnamed.
    if (m_count++ < namedCutCells)
        m_named.append(cellName(row, column));
}

QStringList CutCells::notices() const
{
    if (!m_count)
        return {};
    const QString limit = QLocale().toString(maxCellLength);
    QStringList notices;
    for (const QString &name : m_named) {
        notices.append(Texts::tr("Cell %1 holds more than %2 characters, more than a cell can "
                                 "hold: only its first %2 were read.")
                           .arg(name, limit));
    }
    // With 12 cuts, ten are named above and this line reports 2 more.
    if (m_count > m_named.size()) {
        notices.append(Texts::tr("%Ln more cells were cut to %1 characters.", nullptr,
                                 int(m_count - m_named.size()))
                           .arg(limit));
    }
    return notices;
}

QString limitedCell(const QString &text, bool *cut)
{
    *cut = text.size() > maxCellLength;
    // Returning here also keeps the index below in range for short texts.
    if (!*cut)
        return text;
    // Half a surrogate pair is no character: the cut falls before it.
    const bool splitsPair = text.at(maxCellLength - 1).isHighSurrogate();
    return text.left(maxCellLength - (splitsPair ? 1 : 0));
}

} // namespace quillory::ImportLimits
