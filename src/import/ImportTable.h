#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillory {

// A spreadsheet as text: the header row and the rows under it, each cell as the user would
// read it. Dates a workbook stores as numbers under a date format arrive as "yyyy-MM-dd".
struct ImportTable
{
    QStringList headers;
    QList<QStringList> rows;
    // What the reader changed or left out, each a sentence for the preview (cells it cut).
    QStringList notices;
    // Each row's number as the spreadsheet program shows it, counting from 1: blank rows the
    // reader left out still count. May be empty, each row then following the last.
    QList<qsizetype> rowNumbers;

    // The number the user finds `row` under: the row after the header is 2 unless the reader
    // said otherwise.
    qsizetype sheetRowNumber(qsizetype row) const
    {
        return row < rowNumbers.size() ? rowNumbers.at(row) : row + 2;
    }

    // The cell of `row` in `column`, or the empty text where the row is shorter.
    QString cell(qsizetype row, qsizetype column) const
    {
        const QStringList &cells = rows.at(row);
        return column < cells.size() ? cells.at(column) : QString();
    }

    bool operator==(const ImportTable &) const = default;
};

} // namespace quillory
