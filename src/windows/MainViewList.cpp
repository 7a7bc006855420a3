/*
 * Keeps the table, the group popup, the summary and the sort arrow in step with the model. Changes
 * of filter, search text or sort order all end in reload(), which reads the widgets into one
 * ListFilter and hands it to the model. The selection is carried across by record id, and the
 * selected row doubles as an index into filtered().
 */
#include "MainView.h"

#include "MainActions.h"
#include "MainListModel.h"
#include "rules/GroupTitles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

// The list of the main window: what its filters, its sort order and its selection show.

namespace quillory {

int MainView::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::optional<Manuscript> MainView::selectedRecord() const
{
    const int row = selectedRow();
    // The row counts in the filtered list, so it is checked against that list's size; -1 for no
    // selection fails here too.
    if (row >= 0 && row < filtered().size())
        return filtered().at(row);
    return std::nullopt;
}

// Tabbing into the list puts the focus on a cell without selecting it; the commands work on
// the selected row, so the focused row is selected with it.
void MainView::selectFocusedRow()
{
    if (selectedRow() >= 0 || m_model->rowCount() == 0)
        return;
    const QModelIndex current = m_table->currentIndex();
    // With no current cell the first row is taken; the early return has ruled out an empty list.
    m_table->selectionModel()->setCurrentIndex(
        m_model->index(current.isValid() ? current.row() : 0, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainView::reload()
{
    // The id is taken before the snapshot, because afterwards the same row number may hold another
    // paper.
    std::optional<QUuid> remembered;
    const int row = selectedRow();
    if (row >= 0 && row < filtered().size()) {
        remembered = filtered().at(row).id;
    }
    m_model->takeSnapshot();
    // Comes after the snapshot, whose groups fill the popup, and before the filter reads the
    // popup's index and text.
    rebuildGroupPopup();
    ListFilter filter;
    filter.searchText = m_search->text();
    filter.statusIndex = m_statusPopup->currentIndex();
    filter.statusTitle = filter.statusIndex >= 0 ? m_statusPopup->currentText() : QString();
    filter.groupIndex = m_groupPopup->currentIndex();
    filter.groupTitle = filter.groupIndex >= 0 ? m_groupPopup->currentText() : QString();
    m_model->applyFilter(filter);
    restoreSelection(remembered);
    m_commands->refresh();
    m_summary->setText(m_model->summary());
    showSortIndicator();
    showEmptyState();
}

void MainView::rebuildGroupPopup()
{
    const QString selected =
        m_groupPopup->currentIndex() >= 0 ? m_groupPopup->currentText() : allGroupsTitle();
    const GroupPopupState state = quillory::rebuildGroupPopup(m_model->groups(), selected);
    // Clearing and refilling would otherwise signal index changes in the middle of a reload. The
    // chosen title was read above, before clear() loses it.
    const QSignalBlocker blocker(m_groupPopup);
    m_groupPopup->clear();
    m_groupPopup->addItems(state.items);
    m_groupPopup->setCurrentIndex(state.selectedIndex);
}

void MainView::restoreSelection(const std::optional<QUuid> &remembered)
{
    // A remembered paper that the new filter hides has no row, so the selection is cleared rather
    // than moved to a neighbour.
    const int row = remembered ? m_model->rowOf(*remembered) : -1;
    if (row < 0) {
        m_table->clearSelection();
        return;
    }
    m_table->selectionModel()->setCurrentIndex(
        m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainView::showSortIndicator()
{
    QHeaderView *header = m_table->horizontalHeader();
    const QList<SortDescriptor> &descriptors = m_model->sortDescriptors();
    if (descriptors.isEmpty()) {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    // Only the leading descriptor gets the arrow: sorted by title, then by journal, the title
    // column shows it.
    header->setSortIndicator(mainListColumnIndex(descriptors.front().key),
                             descriptors.front().ascending ? Qt::AscendingOrder
                                                           : Qt::DescendingOrder);
}

void MainView::filterChanged()
{
    reload();
}

void MainView::searchTextChanged()
{
    reload();
}

void MainView::sortByColumn(int column)
{
    if (column < 0 || column >= mainListColumnCount) {
        return;
    }
    m_model->setSortDescriptors(sortDescriptorsAfterHeaderClick(
        m_model->sortDescriptors(), mainListColumns()[size_t(column)].identifier));
    reload();
}

} // namespace quillory
