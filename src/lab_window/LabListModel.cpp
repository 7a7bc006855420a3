/*
 * Holds the lab's papers as rows of ready-made cell texts and shows a filtered, sorted selection
 * of them as a Qt table. setPapers replaces the rows in m_rows and leaves the selection, m_shown,
 * empty, so applyFilter has to follow before a paper shows. m_shown holds indexes into m_rows;
 * filtering and sorting change these indexes and leave the rows where they are. What the view
 * reads goes through them, while the summary covers all rows.
 */
#include "LabListModel.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
#include "store/Lineage.h"

#include <QCoreApplication>
#include <QSet>
#include <QTimeZone>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString memberCell(const QStringList &members)
{
    // The separator is translated too, so this text depends on the language. setPapers makes it
    // anew for each row instead of carrying it over with the cells.
    return members.join(QCoreApplication::translate("LabListModel", ", "));
}

} // namespace

QString LabListModel::memberKey()
{
    return u"member"_s;
}

LabListModel::LabListModel(QObject *parent) : QAbstractTableModel(parent) {}

// A refresh after one member's change brings mostly the same papers again: their cells, made
// the same day in the same zone and language, are taken over instead of made anew.
void LabListModel::setPapers(const QList<LabPaper> &papers, const QHash<QString, double> &medians)
{
    beginResetModel();
    MainListCellContext context(Clock::now());
    const CellSetting setting{QTimeZone::systemTimeZoneId(), userLocale().name(),
                              context.dates.dateOf(context.now).toJulianDay()};
    std::vector<Row> previous;
    // On the first call m_cellSetting is still empty and compares unequal, so nothing is reused.
    // The same happens on the first refresh after midnight, when the day number has gone up by
    // one. The swap has to come before m_rows is cleared below.
    if (setting == m_cellSetting)
        previous.swap(m_rows);
    QHash<QUuid, std::size_t> previousRow;
    for (std::size_t i = 0; i < previous.size(); ++i)
        previousRow.insert(previous[i].paper.paper.id, i);
    m_cellSetting = setting;
    m_rows.clear();
    m_rows.reserve(std::size_t(papers.size()));
    QList<Manuscript> records;
    records.reserve(papers.size());
    for (const LabPaper &paper : papers) {
        Row &row = m_rows.emplace_back();
        const auto before = previousRow.constFind(paper.paper.id);
        // The id alone is not enough: the whole record must compare equal, or an edited paper
        // would keep its old texts.
        if (before != previousRow.cend() && previous[*before].paper.paper == paper.paper) {
            Row &kept = previous[*before];
            row.cells = std::move(kept.cells);
            row.searchText = std::move(kept.searchText);
        } else {
            row.cells = mainListRow(paper.paper, context);
            row.searchText = mainListSearchText(paper.paper, paper.workJournals);
        }
        // The medians move with any member's change, so what needs attention is judged again.
        row.attention = attentionFor(paper, medians, context.now, context.dates);
        row.paper = paper;
        row.members = memberCell(paper.members);
        records.append(paper.paper);
    }
    m_groups = groupsOf(records);
    // These indexes referred to the replaced rows and could run past the end of the new ones.
    m_shown.clear();
    endResetModel();
}

// A paper has to pass each test in turn. The query must come trimmed and in lower case, as
// applyFilter makes it, and is looked for as one piece: two words match only side by side, in that
// order.
bool LabListModel::passes(const Row &row, const LabFilter &filter, const QString &query,
                          const std::optional<ManuscriptStatus> &status) const
{
    const Manuscript &record = row.paper.paper;
    // Index 0 stands for no restriction. From 1 up the member is matched by name, not by position,
    // so a paper of two members passes for either of them.
    if (filter.memberIndex >= 1 && !row.paper.members.contains(filter.memberTitle))
        return false;
    if (!passesListPopups(record, filter.list, status))
        return false;
    if (filter.needsAttention && !row.attention.any())
        return false;
    return query.isEmpty() || row.searchText.contains(query);
}

void LabListModel::applyFilter(const LabFilter &filter)
{
    beginResetModel();
    const QString query = trimmed(filter.list.searchText).toLower();
    // Worked out once here instead of for each row. An index of 0, or -1 for no choice, leaves the
    // status without a value.
    const std::optional<ManuscriptStatus> status =
        filter.list.statusIndex >= 1 ? statusFromDisplayName(filter.list.statusTitle)
                                     : std::nullopt;
    m_shown.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (passes(m_rows[i], filter, query, status))
            m_shown.push_back(i);
    }
    // The loop collects the indexes in the order of m_rows, so each new selection has to be sorted
    // again.
    sortShown();
    endResetModel();
}

void LabListModel::setSortDescriptors(QList<SortDescriptor> descriptors)
{
    // Only the order of m_shown changes, not which papers are in it. The reset makes attached
    // views read the list afresh.
    beginResetModel();
    m_sortDescriptors = std::move(descriptors);
    sortShown();
    endResetModel();
}

// As the main list sorts: text columns through collation keys made once, the others by value,
// and the identifiers last.
void LabListModel::sortShown()
{
    struct Criterion
    {
        int column = -1; // among the main list's columns; -1 for the member column
        bool ascending = true;
        bool text = true;
        // One key for each entry of m_shown, in the order before the sort; empty when the column
        // is compared by value.
        std::vector<QCollatorSortKey> keys;
    };
    const QCollator &collator = finderCollator();
    std::vector<Criterion> criteria;
    // Leads from a row's index to its place in m_shown before the sort, where its keys lie. With
    // m_shown = {4, 1}, position[4] is 0 and position[1] is 1. It has to be noted beforehand, as
    // the sort moves the entries of m_shown about. Rows filtered out keep a 0 that is never looked
    // up.
    std::vector<std::size_t> position(m_rows.size());
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        position[m_shown[i]] = i;
    for (const SortDescriptor &descriptor : std::as_const(m_sortDescriptors)) {
        const bool member = descriptor.key == memberKey();
        Criterion criterion{
            member ? -1 : mainListColumnIndex(descriptor.key), descriptor.ascending, false, {}};
        // The member test comes first, so that -1 is not passed on as a main list column when the
        // key is the member's.
        criterion.text = member || isMainListTextColumn(criterion.column);
        if (criterion.text) {
            for (std::size_t shown : m_shown) {
                const Row &row = m_rows[shown];
                criterion.keys.push_back(collator.sortKey(
                    member ? row.members : row.cells.cells[std::size_t(criterion.column)]));
            }
        }
        criteria.push_back(std::move(criterion));
    }
    // The first criterion that tells two rows apart decides, and the next is asked only on a tie.
    // The identifiers settle what is left, ascending whatever the direction of the criteria. Since
    // std::sort may swap rows that compare equal, this is what gives rows with different
    // identifiers a fixed order.
    std::sort(m_shown.begin(), m_shown.end(), [&](std::size_t a, std::size_t b) {
        for (const Criterion &criterion : criteria) {
            const int order =
                criterion.text
                    ? criterion.keys[position[a]].compare(criterion.keys[position[b]])
                    : compareMainListRows(m_rows[a].cells, m_rows[b].cells, criterion.column);
            if (order != 0)
                return criterion.ascending ? order < 0 : order > 0;
        }
        return compareMainListIds(m_rows[a].cells.id, m_rows[b].cells.id) < 0;
    });
}

QString LabListModel::summary() const
{
    QList<Manuscript> papers;
    papers.reserve(qsizetype(m_rows.size()));
    for (const Row &row : m_rows)
        papers.append(row.paper.paper);
    return mainListSummary(papers, m_groups.size());
}

QStringList LabListModel::memberCells() const
{
    // The set drops repeated texts but has no order of its own, so a caller that needs one must
    // sort the result.
    QSet<QString> cells;
    for (const Row &row : m_rows)
        cells.insert(row.members);
    return QStringList(cells.cbegin(), cells.cend());
}

QList<Manuscript> LabListModel::shownRecords() const
{
    QList<Manuscript> records;
    records.reserve(qsizetype(m_shown.size()));
    for (std::size_t shown : m_shown)
        records.append(m_rows[shown].paper.paper);
    return records;
}

QStringList LabListModel::shownMembers() const
{
    QStringList members;
    members.reserve(qsizetype(m_shown.size()));
    for (std::size_t shown : m_shown)
        members.append(m_rows[shown].members);
    return members;
}

int LabListModel::rowCount(const QModelIndex &parent) const
{
    // Rows in a table have no children: a valid parent gets 0, as Qt asks of table models.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int LabListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant LabListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_shown.size()) || index.column() >= columnTotal)
        return {};
    const Row &row = m_rows[m_shown[std::size_t(index.row())]];
    // The Member column sits in front, so view column 3 is main list column 2. For the Member
    // column itself this gives -1, which the choice below keeps from being used as an index.
    const int column = index.column() - 1;
    const QString text =
        index.column() == memberColumn ? row.members : row.cells.cells[std::size_t(column)];
    const StatusTint tint = column == mainListColumnIndex(u"status"_s)     ? row.cells.tint
                            : column == mainListColumnIndex(u"deadline"_s) ? row.cells.deadlineTint
                                                                           : StatusTint::none;
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::ToolTipRole:
        return plainToolTip(text);
    case Qt::ForegroundRole:
        // An empty value leaves the text colour to the view.
        return tint == StatusTint::none ? QVariant() : QVariant(tintColor(tint));
    default:
        return {};
    }
}

QVariant LabListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnTotal)
        return {};
    if (section == memberColumn)
        return tr("Member");
    return mainListColumns()[std::size_t(section - 1)].title;
}

Qt::ItemFlags LabListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quillory
