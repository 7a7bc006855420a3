#pragma once

#include "model/LocalDates.h"
#include "model/Manuscript.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QColor>
#include <QDateTime>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quillory {

class ManuscriptStore;

// One column of the main list: identifier (also its sort key), header title, widths in pixels.
struct ListColumn
{
    QString identifier;
    QString title;
    double width = 0;
    double minimumWidth = 0;
};

inline constexpr int mainListColumnCount = 10;
const std::array<ListColumn, mainListColumnCount> &mainListColumns();
// The column index of an identifier, or -1.
int mainListColumnIndex(const QString &identifier);

struct SortDescriptor
{
    QString key;
    bool ascending = true;
    bool operator==(const SortDescriptor &) const = default;
};

// The order of a list that was never sorted by hand: the latest status change first, so a paper
// just edited comes to the top instead of jumping elsewhere.
QList<SortDescriptor> defaultSortDescriptors();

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

// Whether a record passes the status and group pop-ups; `status` is the one the status pop-up's
// title names, resolved once for a whole list.
bool passesListPopups(const Manuscript &record, const ListFilter &filter,
                      const std::optional<ManuscriptStatus> &status);

// What an empty list says in place of rows: how to begin when there are no papers at all, the
// search text when a search found nothing, else that the filters found nothing. `newPaperKeys`
// is the shortcut of the new-paper command as the platform writes it.
QString emptyListText(qsizetype paperCount, const ListFilter &filter, const QString &newPaperKeys);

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
// The width of the longest status name in the font and language shown.
int widestStatusName(const QFontMetrics &metrics);
// The colour a tint shows in; none for no tint.
QColor tintColor(StatusTint tint);
// A revision deadline within a week is orange, one that has passed red.
StatusTint deadlineTint(const std::optional<QDateTime> &deadline, const QDateTime &now);

// What the cells of one pass over the list share: the moment the day counts are taken at, the
// local calendar, and the medium date of every day met so far.
struct MainListCellContext
{
    explicit MainListCellContext(QDateTime now) : now(std::move(now)) {}

    QString dateText(const QDateTime &moment);

    const QDateTime now;
    LocalDates dates;
    QHash<qint64, QString> dateTexts;
};

// What one paper is sorted and tinted by in the list.
struct MainListSortFacts
{
    StatusTint tint = StatusTint::none;
    QDateTime submitted;
    QDateTime updated;
    qint64 files = 0;
    qint64 days = 0;
    std::optional<QDateTime> deadline;
    StatusTint deadlineTint = StatusTint::none;
    QUuid id;
};
MainListSortFacts mainListSortFacts(const Manuscript &record, MainListCellContext &context);
// The texts of one paper's cells.
std::array<QString, mainListColumnCount> mainListCells(const Manuscript &record,
                                                       MainListCellContext &context);

// What one paper shows in the list and sorts by.
struct MainListRow : MainListSortFacts
{
    std::array<QString, mainListColumnCount> cells;
};
MainListRow mainListRow(const Manuscript &record, MainListCellContext &context);

// Whether a column sorts by its text (through collation keys the caller keeps): all but the
// dates and the counts.
bool isMainListTextColumn(int column);
// The order of two rows by a column that does not sort by its text; 0 for a text column.
int compareMainListRows(const MainListSortFacts &a, const MainListSortFacts &b, int column);
// The last tie-break of every sort: the identifiers' text.
int compareMainListIds(const QUuid &a, const QUuid &b);

// The text of a cell; `now` fixes the day count.
QString mainListCellText(const Manuscript &record, const QString &identifier, const QDateTime &now);

// The lower-case text the search field's query is looked for in: the record's texts and every
// journal its work went to.
QString mainListSearchText(const Manuscript &record, const QStringList &journalsOfWork);

// "N papers   •   N active   •   …" over all current papers.
QString mainListSummary(const QList<Manuscript> &currentPapers, qsizetype groupCount);

// The main window's list without its widgets: which current papers show, in which order and
// with which texts. Typing in the search field reloads the list on every keystroke while the
// records stay the same, so what depends only on them (the current papers, the search texts with
// each work's journals, the cells) is kept until the store reports a change; the cells also
// follow the local day, the locale and the time zone.
class MainListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { StatusTintRole = Qt::UserRole + 1, RecordIdRole };

    explicit MainListModel(const ManuscriptStore &store, QObject *parent = nullptr);
    ~MainListModel() override;
    MainListModel(const MainListModel &) = delete;
    MainListModel &operator=(const MainListModel &) = delete;

    // Reads the store: current papers, groups, the summary.
    void takeSnapshot();
    // Rebuilds the rows from the last snapshot: filters, then sorts.
    void applyFilter(const ListFilter &filter);

    const QStringList &groups() const { return m_groups; }
    const QString &summary() const { return m_summary; }
    // The number of current papers, whatever the filters show.
    qsizetype paperCount() const { return m_currentPapers.size(); }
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
    // What one current paper is sorted and tinted by; made when the paper is first listed.
    struct Row : MainListSortFacts
    {
        bool made = false;
    };
    // The texts one current paper shows; made when the table first asks for one of them, so
    // that a reload formats the dates of the rows on screen, not those of every paper.
    struct Cells
    {
        bool made = false;
        std::array<QString, mainListColumnCount> texts;
    };
    struct Criterion
    {
        int column = -1; // -1 for a key no column has
        bool ascending = true;
        bool text = false; // compares the column's text
    };
    // What the cells depend on besides the records.
    struct CellSetting
    {
        QByteArray zone;
        QString locale;
        qint64 today = 0;
        bool operator==(const CellSetting &) const = default;
    };

    void forgetCells();
    void followCellSetting();
    bool passesPopups(const Manuscript &record, const ListFilter &filter,
                      const std::optional<ManuscriptStatus> &status) const;
    std::vector<qsizetype> papersMatching(const QString &query);
    void writeSearchTexts();
    const Row &rowFor(qsizetype paper);
    const Cells &cellsFor(qsizetype paper, const Manuscript &record) const;
    void sortPapers(std::vector<qsizetype> &papers);
    int compareByKey(qsizetype a, qsizetype b, const Criterion &criterion) const;

    const ManuscriptStore &m_store;
    // The store's change counts the snapshot was taken at and the cached rows belong to.
    std::optional<quint64> m_snapshotOf;
    std::optional<quint64> m_rowsOf;
    QList<Manuscript> m_currentPapers;
    QStringList m_groups;
    QString m_summary;
    // The lower-case search texts of all current papers with the journals of their works, one
    // after another: paper i's ends at m_searchEnds[i]. Written at the first query after a
    // snapshot.
    QString m_searchTexts;
    std::vector<qsizetype> m_searchEnds;
    // The rows and the cells of every current paper, by its index, made as papers are listed
    // and shown.
    std::unique_ptr<MainListCellContext> m_cellContext;
    std::optional<CellSetting> m_cellSetting;
    std::vector<Row> m_rowCache;
    mutable std::vector<Cells> m_cells;
    // Per column, by paper: collation keys made once for sorting by that column's text.
    std::array<std::vector<std::optional<QCollatorSortKey>>, mainListColumnCount> m_collationKeys;
    QList<SortDescriptor> m_sortDescriptors;
    // The paper each row shows, in display order.
    std::vector<qsizetype> m_shown;
    QList<Manuscript> m_filtered;
};

} // namespace quillory
