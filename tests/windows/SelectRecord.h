#pragma once

#include "windows/MainView.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>

namespace quillory::test {

// Selects the row of the record with this id, once the change callback's reload has run, as a
// click on it would; false when the list does not show it.
inline bool selectRecord(MainView &main, const QUuid &id)
{
    QCoreApplication::processEvents();
    const QList<Manuscript> &rows = main.filtered();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).id != id)
            continue;
        main.table()->selectionModel()->select(main.table()->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
        return true;
    }
    return false;
}

} // namespace quillory::test
