#pragma once

#include "model/Manuscript.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace quillory {

class ManuscriptStore;
struct MainListCellContext;

// One column of the main list: identifier (also its sort key), header title, widths in pixels.
struct ListColumn
{
    QString identifier;
    QString title;
    double width = 0;
    double minimumWidth = 0;
};

inline constexpr int mainListColumnCount = 9;
const std::array<ListColumn, mainListColumnCount> &mainListColumns();
// The column index of an identifier, or -1.
int mainListColumnIndex(const QString &identifier);

struct SortDescriptor
{
    QString key;
    bool ascending = true;
    bool operator==(const SortDescriptor &) const = default;
};

// A header click: that column's key goes first, ascending; a click on the column that already
// sorts first reverses it.
QList<SortDescriptor> sortDescriptorsAfterHeaderClick(const QList<SortDescriptor> &current,
                                                      const QString &key);

// What the filter row says: the pop-ups' selected indexes and titles and the search text.
struct ListFilter
{
    int statusIndex = 0;
    QString statusTitle;
    int groupIndex = 0;
    QString groupTitle;
    QString searchText;
};

// The group pop-up after a reload: "All Groups", then the groups; the item bearing the title
// selected before stays selected, else "All Groups".
struct GroupPopupState
{
    QStringList items;
    int selectedIndex = 0;
};
GroupPopupState rebuildGroupPopup(const QStringList &groups, const QString &selectedTitle);

enum class StatusTint { none, orange, blue, green, red };
StatusTint statusTint(ManuscriptStatus status);

// The text of a cell; `now` fixes the day count.
QString mainListCellText(const Manuscript &record, const QString &identifier, const QDateTime &now);

// "N papers   •   N active   •   …" over all current papers.
QString mainListSummary(const QList<Manuscript> &currentPapers, qsizetype groupCount);

// The journals each work went to, as the store's previousJournals gives them with no record
// excluded, for every work in one pass over the records.
QHash<QUuid, QStringList> journalsByWork(const QList<Manuscript> &records);

// The main window's list without its widgets: which current papers show, in which order and
// with which texts. A reload reads the store once; sorting compares keys computed once.
class MainListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { StatusTintRole = Qt::UserRole + 1, RecordIdRole };

    explicit MainListModel(const ManuscriptStore &store, QObject *parent = nullptr);
    MainListModel(const MainListModel &) = delete;
    MainListModel &operator=(const MainListModel &) = delete;

    // Reads the store: current papers, groups, each work's journals, the summary.
    void takeSnapshot();
    // Rebuilds the rows from the last snapshot: filters, then sorts.
    void applyFilter(const ListFilter &filter);

    const QStringList &groups() const { return m_groups; }
    const QString &summary() const { return m_summary; }
    // The records on screen, in display order.
    const QList<Manuscript> &filtered() const { return m_filtered; }
    // The row of a record, or -1.
    int rowOf(const QUuid &id) const;

    const QList<SortDescriptor> &sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(QList<SortDescriptor> descriptors);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        // Index into the snapshot's current papers.
        qsizetype paper = 0;
        std::array<QString, mainListColumnCount> cells;
        StatusTint tint = StatusTint::none;
        QDateTime submitted;
        QDateTime updated;
        qint64 files = 0;
        qint64 days = 0;
        QUuid id;
        // One per text column the rows are sorted by, in the order of the sort descriptors.
        std::vector<QCollatorSortKey> collationKeys;
    };
    struct Criterion
    {
        QString key;
        bool ascending = true;
        int textColumn = -1; // the column whose text it compares, if it compares text
    };

    // `text` is scratch space for the search text, kept between records.
    bool passes(const Manuscript &record, const ListFilter &filter, const QString &query,
                QString &text) const;
    void writeSearchText(const Manuscript &record, QString &text) const;
    static Row makeRow(const Manuscript &record, MainListCellContext &context);
    void sortRows(std::vector<Row> &rows) const;
    static bool lessThan(const Row &a, const Row &b, const std::vector<Criterion> &criteria);
    static int compareByKey(const Row &a, const Row &b, const Criterion &criterion,
                            std::size_t textIndex);

    const ManuscriptStore &m_store;
    QList<Manuscript> m_currentPapers;
    QStringList m_groups;
    QHash<QUuid, QStringList> m_journalsByWork;
    QString m_summary;
    QList<SortDescriptor> m_sortDescriptors;
    std::vector<Row> m_rows;
    QList<Manuscript> m_filtered;
};

} // namespace quillory
