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

    // The cell of `row` in `column`, or the empty text where the row is shorter.
    QString cell(qsizetype row, qsizetype column) const
    {
        const QStringList &cells = rows.at(row);
        return column < cells.size() ? cells.at(column) : QString();
    }

    bool operator==(const ImportTable &) const = default;
};

} // namespace quillory
