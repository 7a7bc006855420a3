#include "MainListModel.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
#include "store/ManuscriptStore.h"

#include <QSet>

#include <algorithm>

namespace quillory {

namespace {

const QString allGroupsTitle = QStringLiteral("All Groups");

ListColumn column(const char *identifier, const char *title, double width)
{
    return ListColumn{QString::fromLatin1(identifier), QString::fromUtf8(title), width,
                      std::min(width, 80.0)};
}

template<typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QColor tintColor(StatusTint tint)
{
    switch (tint) {
    case StatusTint::orange:
        return systemColor(SystemColor::orange);
    case StatusTint::blue:
        return systemColor(SystemColor::blue);
    case StatusTint::green:
        return systemColor(SystemColor::green);
    case StatusTint::red:
        return systemColor(SystemColor::red);
    case StatusTint::none:
        break;
    }
    return {};
}

} // namespace

const std::array<ListColumn, mainListColumnCount> &mainListColumns()
{
    static const std::array<ListColumn, mainListColumnCount> columns = {
        column("title", "Manuscript", 290),    column("group", "Group", 130),
        column("journal", "Journal", 180),     column("status", "Status", 125),
        column("submitted", "Submitted", 105), column("updated", "Last Update", 105),
        column("files", "Files", 55),          column("days", "Days", 60),
        column("id", "Manuscript ID", 135),
    };
    return columns;
}

int mainListColumnIndex(const QString &identifier)
{
    const auto &columns = mainListColumns();
    for (int i = 0; i < mainListColumnCount; ++i) {
        if (columns[size_t(i)].identifier == identifier) {
            return i;
        }
    }
    return -1;
}

QList<SortDescriptor> sortDescriptorsAfterHeaderClick(const QList<SortDescriptor> &current,
                                                      const QString &key)
{
    QList<SortDescriptor> next = current;
    if (!next.isEmpty() && next.front().key == key) {
        next.front().ascending = !next.front().ascending;
        return next;
    }
    next.removeIf([&key](const SortDescriptor &descriptor) { return descriptor.key == key; });
    next.prepend(SortDescriptor{key, true});
    return next;
}

GroupPopupState rebuildGroupPopup(const QStringList &groups, const QString &selectedTitle)
{
    GroupPopupState state;
    state.items.reserve(groups.size() + 1);
    state.items << allGroupsTitle << groups;
    const qsizetype index = state.items.indexOf(selectedTitle);
    state.selectedIndex = index < 0 ? 0 : int(index);
    return state;
}

StatusTint statusTint(ManuscriptStatus status)
{
    switch (status) {
    case ManuscriptStatus::withEditor:
        return StatusTint::orange;
    case ManuscriptStatus::underReview:
        return StatusTint::blue;
    case ManuscriptStatus::accepted:
    case ManuscriptStatus::published:
        return StatusTint::green;
    case ManuscriptStatus::rejected:
        return StatusTint::red;
    default:
        return StatusTint::none;
    }
}

QString mainListCellText(const Manuscript &record, const QString &identifier, const QDateTime &now)
{
    switch (mainListColumnIndex(identifier)) {
    case 0:
        return record.title;
    case 1:
        return record.group.value_or(QString());
    case 2:
        return record.journal;
    case 3:
        return displayName(record.currentStatus);
    case 4:
        return mediumDate(record.submissionDate);
    case 5:
        return mediumDate(record.lastStatusDate());
    case 6:
        return QString::number(record.attachmentList().size());
    case 7:
        return QString::number(record.daysInCurrentStatus(now));
    case 8:
        return record.manuscriptID;
    default:
        return {};
    }
}

QString mainListSummary(const QList<Manuscript> &currentPapers, qsizetype groupCount)
{
    qsizetype active = 0;
    qsizetype acceptedOrPublished = 0;
    qsizetype rejected = 0;
    for (const Manuscript &paper : currentPapers) {
        active += isActive(paper.currentStatus) ? 1 : 0;
        acceptedOrPublished += (paper.currentStatus == ManuscriptStatus::accepted ||
                                paper.currentStatus == ManuscriptStatus::published)
                                   ? 1
                                   : 0;
        rejected += paper.currentStatus == ManuscriptStatus::rejected ? 1 : 0;
    }
    const QString separator = QStringLiteral("   \u2022   ");
    return QString::number(currentPapers.size()) + QStringLiteral(" papers") + separator +
           QString::number(active) + QStringLiteral(" active") + separator +
           QString::number(acceptedOrPublished) + QStringLiteral(" accepted/published") +
           separator + QString::number(rejected) + QStringLiteral(" rejected") + separator +
           QString::number(groupCount) + QStringLiteral(" groups");
}

QHash<QUuid, QStringList> journalsByWork(const QList<Manuscript> &records)
{
    QHash<QUuid, QList<const Manuscript *>> works;
    for (const Manuscript &record : records) {
        works[record.workID].append(&record);
    }
    QHash<QUuid, QStringList> journals;
    journals.reserve(works.size());
    for (auto work = works.begin(); work != works.end(); ++work) {
        QList<const Manuscript *> &submissions = work.value();
        std::stable_sort(submissions.begin(), submissions.end(),
                         [](const Manuscript *a, const Manuscript *b) {
                             return a->submissionDate < b->submissionDate;
                         });
        QStringList names;
        QSet<QString> taken;
        for (const Manuscript *submission : submissions) {
            const QString name = trimmed(submission->journal);
            if (name.isEmpty()) {
                continue;
            }
            const QString folded = name.toLower();
            if (taken.contains(folded)) {
                continue;
            }
            taken.insert(folded);
            names.append(name);
        }
        journals.insert(work.key(), names);
    }
    return journals;
}

MainListModel::MainListModel(const ManuscriptStore &store, QObject *parent)
    : QAbstractTableModel(parent), m_store(store)
{}

void MainListModel::takeSnapshot()
{
    m_currentPapers = m_store.currentPapers();
    m_groups = m_store.groups();
    m_journalsByWork = journalsByWork(m_store.manuscripts());
    m_summary = mainListSummary(m_currentPapers, m_groups.size());
}

void MainListModel::applyFilter(const ListFilter &filter)
{
    const QString query = trimmed(filter.searchText).toLower();
    const QDateTime now = Clock::now();
    std::vector<Row> rows;
    for (qsizetype i = 0; i < m_currentPapers.size(); ++i) {
        const Manuscript &paper = m_currentPapers.at(i);
        if (passes(paper, filter, query)) {
            Row row = makeRow(paper, now);
            row.paper = i;
            rows.push_back(std::move(row));
        }
    }
    if (!m_sortDescriptors.isEmpty()) {
        std::sort(rows.begin(), rows.end(),
                  [this](const Row &a, const Row &b) { return lessThan(a, b); });
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_filtered.clear();
    m_filtered.reserve(qsizetype(m_rows.size()));
    for (const Row &row : m_rows) {
        m_filtered.append(m_currentPapers.at(row.paper));
    }
    endResetModel();
}

bool MainListModel::passes(const Manuscript &record, const ListFilter &filter,
                           const QString &query) const
{
    if (filter.statusIndex >= 1 &&
        (filter.statusTitle.isNull() || displayName(record.currentStatus) != filter.statusTitle)) {
        return false;
    }
    if (filter.groupIndex >= 1 && QString::compare(record.group.value_or(QString()),
                                                   filter.groupTitle, Qt::CaseInsensitive) != 0) {
        return false;
    }
    return query.isEmpty() || searchText(record).contains(query);
}

QString MainListModel::searchText(const Manuscript &record) const
{
    const QChar space(u' ');
    QString text = record.title + space + record.group.value_or(QString()) + space +
                   record.journal + space + record.manuscriptID + space +
                   record.correspondingAuthor + space + record.doi + space +
                   m_journalsByWork.value(record.workID).join(space);
    return text.toLower();
}

MainListModel::Row MainListModel::makeRow(const Manuscript &record, const QDateTime &now) const
{
    Row row;
    const auto &columns = mainListColumns();
    for (int c = 0; c < mainListColumnCount; ++c) {
        row.cells[size_t(c)] = mainListCellText(record, columns[size_t(c)].identifier, now);
    }
    row.tint = statusTint(record.currentStatus);
    row.submitted = record.submissionDate;
    row.updated = record.lastStatusDate();
    row.files = record.attachmentList().size();
    row.days = record.daysInCurrentStatus(now);
    row.idText = uuidText(record.id);
    return row;
}

int MainListModel::compareByKey(const Row &a, const Row &b, const QString &key)
{
    if (key == QLatin1String("submitted")) {
        return threeWay(a.submitted, b.submitted);
    }
    if (key == QLatin1String("updated")) {
        return threeWay(a.updated, b.updated);
    }
    if (key == QLatin1String("files")) {
        return threeWay(a.files, b.files);
    }
    if (key == QLatin1String("days")) {
        return threeWay(a.days, b.days);
    }
    // The text columns sort by the very text they show; any other key by the empty text.
    static const QStringList textKeys = {QStringLiteral("title"), QStringLiteral("group"),
                                         QStringLiteral("journal"), QStringLiteral("status"),
                                         QStringLiteral("id")};
    if (!textKeys.contains(key)) {
        return 0;
    }
    const auto column = size_t(mainListColumnIndex(key));
    return finderCollator().compare(a.cells[column], b.cells[column]);
}

bool MainListModel::lessThan(const Row &a, const Row &b) const
{
    for (const SortDescriptor &descriptor : m_sortDescriptors) {
        const int order = compareByKey(a, b, descriptor.key);
        if (order != 0) {
            return descriptor.ascending ? order < 0 : order > 0;
        }
    }
    return a.idText < b.idText;
}

int MainListModel::rowOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_filtered.size(); ++i) {
        if (m_filtered.at(i).id == id) {
            return int(i);
        }
    }
    return -1;
}

void MainListModel::setSortDescriptors(QList<SortDescriptor> descriptors)
{
    m_sortDescriptors = std::move(descriptors);
}

int MainListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MainListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mainListColumnCount;
}

QVariant MainListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) ||
        index.column() >= mainListColumnCount) {
        return {};
    }
    const Row &row = m_rows[size_t(index.row())];
    const bool statusColumn = index.column() == mainListColumnIndex(QStringLiteral("status"));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.cells[size_t(index.column())];
    case Qt::ForegroundRole:
        if (statusColumn && row.tint != StatusTint::none) {
            return tintColor(row.tint);
        }
        return {};
    case StatusTintRole:
        return statusColumn ? int(row.tint) : int(StatusTint::none);
    case RecordIdRole:
        return m_filtered.at(index.row()).id;
    default:
        return {};
    }
}

QVariant MainListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= mainListColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return mainListColumns()[size_t(section)].title;
    }
    return {};
}

Qt::ItemFlags MainListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quillory
