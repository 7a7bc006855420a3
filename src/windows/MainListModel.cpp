#include "MainListModel.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "model/LocalDates.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
#include "rules/DeadlineNearness.h"
#include "rules/GroupTitles.h"
#include "store/Lineage.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringMatcher>
#include <QTimeZone>
#include <QVarLengthArray>

#include <cstring>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

ListColumn column(const char *identifier, const char *title, double width)
{
    return ListColumn{QString::fromLatin1(identifier),
                      QCoreApplication::translate("MainListModel", title), width,
                      std::min(width, 80.0)};
}

template<typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A deadline's colour tells how near it is; a screen reader says it in words.
QString spokenDeadline(const QString &date, StatusTint tint)
{
    if (tint == StatusTint::red)
        return MainListModel::tr("%1, passed").arg(date);
    if (tint == StatusTint::orange)
        return MainListModel::tr("%1, within a week").arg(date);
    return date;
}

} // namespace

const std::array<ListColumn, mainListColumnCount> &mainListColumns()
{
    static const std::array<ListColumn, mainListColumnCount> columns = {
        column("title", QT_TRANSLATE_NOOP("MainListModel", "Manuscript"), 290),
        column("group", QT_TRANSLATE_NOOP("MainListModel", "Group"), 130),
        column("journal", QT_TRANSLATE_NOOP("MainListModel", "Journal"), 180),
        column("status", QT_TRANSLATE_NOOP("MainListModel", "Status"), 125),
        column("submitted", QT_TRANSLATE_NOOP("MainListModel", "Submitted"), 105),
        column("updated", QT_TRANSLATE_NOOP("MainListModel", "Last Update"), 105),
        column("files", QT_TRANSLATE_NOOP("MainListModel", "Files"), 55),
        column("days", QT_TRANSLATE_NOOP("MainListModel", "Days"), 60),
        column("deadline", QT_TRANSLATE_NOOP("MainListModel", "Deadline"), 105),
        column("id", QT_TRANSLATE_NOOP("MainListModel", "Manuscript ID"), 135),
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

QList<SortDescriptor> defaultSortDescriptors()
{
    return {SortDescriptor{u"updated"_s, false}};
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
    state.items << allGroupsTitle() << groups;
    const qsizetype index = state.items.indexOf(selectedTitle);
    state.selectedIndex = index < 0 ? 0 : int(index);
    return state;
}

int widestStatusName(const QFontMetrics &metrics)
{
    int widest = 0;
    for (ManuscriptStatus status : allStatuses)
        widest = std::max(widest, metrics.horizontalAdvance(displayName(status)));
    return widest;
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

StatusTint deadlineTint(const std::optional<QDateTime> &deadline, const QDateTime &now)
{
    switch (deadlineNearness(deadline, now)) {
    case DeadlineNearness::passed:
        return StatusTint::red;
    case DeadlineNearness::withinAWeek:
        return StatusTint::orange;
    case DeadlineNearness::none:
        break;
    }
    return StatusTint::none;
}

// The medium date of a moment. Every moment of a day gives the same text, so each day is
// formatted once per pass; the formatter is far dearer than the lookup.
QString MainListCellContext::dateText(const QDateTime &moment)
{
    if (!moment.isValid()) {
        return {};
    }
    const qint64 day = dates.dateOf(moment).toJulianDay();
    auto found = dateTexts.constFind(day);
    if (found == dateTexts.cend()) {
        found = dateTexts.insert(day, mediumDate(moment));
    }
    return *found;
}

namespace {

QString cellText(const Manuscript &record, int column, MainListCellContext &context)
{
    switch (column) {
    case 0:
        return record.title;
    case 1:
        return record.group.value_or(QString());
    case 2:
        return record.journal;
    case 3:
        return displayName(record.currentStatus);
    case 4:
        return context.dateText(record.submissionDate);
    case 5:
        return context.dateText(record.lastStatusDate());
    case 6:
        return QString::number(record.attachments ? record.attachments->size() : 0);
    case 7:
        return QString::number(record.daysInCurrentStatus(context.now, context.dates));
    case 8: {
        const std::optional<QDateTime> deadline = record.standingRevisionDeadline();
        return deadline ? context.dateText(*deadline) : QString();
    }
    case 9:
        return record.manuscriptID;
    default:
        return {};
    }
}

} // namespace

QString mainListCellText(const Manuscript &record, const QString &identifier, const QDateTime &now)
{
    MainListCellContext context(now);
    return cellText(record, mainListColumnIndex(identifier), context);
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
    const QStringList parts{
        MainListModel::tr("%n papers", nullptr, int(currentPapers.size())),
        MainListModel::tr("%n active", nullptr, int(active)),
        MainListModel::tr("%n accepted/published", nullptr, int(acceptedOrPublished)),
        MainListModel::tr("%n rejected", nullptr, int(rejected)),
        MainListModel::tr("%n groups", nullptr, int(groupCount))};
    return parts.join(u"   \u2022   "_s);
}

MainListModel::MainListModel(const ManuscriptStore &store, QObject *parent)
    : QAbstractTableModel(parent), m_store(store)
{}

MainListModel::~MainListModel() = default;

// Nothing on screen reads the snapshot, so it may change ahead of applyFilter(); the rows made
// from it are only replaced there, inside the model's reset.
void MainListModel::takeSnapshot()
{
    if (m_snapshotOf == m_store.changeCount()) {
        return;
    }
    m_currentPapers = m_store.currentPapers();
    m_groups = m_store.groups();
    m_summary = mainListSummary(m_currentPapers, m_groups.size());
    m_searchTexts.clear();
    m_searchEnds.clear();
    m_snapshotOf = m_store.changeCount();
}

void MainListModel::applyFilter(const ListFilter &filter)
{
    const QString query = trimmed(filter.searchText).toLower();
    beginResetModel();
    if (m_rowsOf != m_snapshotOf) {
        forgetCells();
        m_rowsOf = m_snapshotOf;
    }
    followCellSetting();
    std::vector<qsizetype> papers;
    if (query.isEmpty()) {
        papers.resize(std::size_t(m_currentPapers.size()));
        std::iota(papers.begin(), papers.end(), qsizetype(0));
    } else {
        papers = papersMatching(query);
    }
    // The status pop-up's title is resolved once, not translated again for every paper.
    const std::optional<ManuscriptStatus> status =
        filter.statusIndex >= 1 && !filter.statusTitle.isNull()
            ? statusFromDisplayName(filter.statusTitle)
            : std::nullopt;
    std::erase_if(papers, [this, &filter, &status](qsizetype paper) {
        return !passesPopups(m_currentPapers.at(paper), filter, status);
    });
    for (qsizetype paper : papers) {
        rowFor(paper);
    }
    if (!m_sortDescriptors.isEmpty()) {
        sortPapers(papers);
    }
    m_shown = std::move(papers);
    m_filtered.clear();
    m_filtered.reserve(qsizetype(m_shown.size()));
    for (qsizetype paper : m_shown) {
        m_filtered.append(m_currentPapers.at(paper));
    }
    endResetModel();
}

void MainListModel::forgetCells()
{
    m_rowCache.assign(std::size_t(m_currentPapers.size()), Row{});
    m_cells.assign(std::size_t(m_currentPapers.size()), Cells{});
    for (auto &keys : m_collationKeys) {
        keys.clear();
    }
}

// The cells show dates in the local zone and the locale's format and count days up to today:
// when any of these moved since the cells were made, they are made again.
void MainListModel::followCellSetting()
{
    const QDateTime now = Clock::now();
    CellSetting setting{QTimeZone::systemTimeZoneId(), userLocale().name(), 0};
    if (!m_cellContext || !m_cellSetting || m_cellSetting->zone != setting.zone) {
        m_cellContext = std::make_unique<MainListCellContext>(now);
    }
    setting.today = m_cellContext->dates.dateOf(now).toJulianDay();
    if (m_cellSetting == setting) {
        return;
    }
    m_cellContext = std::make_unique<MainListCellContext>(now);
    m_cellSetting = setting;
    forgetCells();
}

bool MainListModel::passesPopups(const Manuscript &record, const ListFilter &filter,
                                 const std::optional<ManuscriptStatus> &status) const
{
    return passesListPopups(record, filter, status);
}

bool passesListPopups(const Manuscript &record, const ListFilter &filter,
                      const std::optional<ManuscriptStatus> &status)
{
    if (filter.statusIndex >= 1 && record.currentStatus != status)
        return false;
    return filter.groupIndex < 1 || QString::compare(record.group.value_or(QString()),
                                                     filter.groupTitle, Qt::CaseInsensitive) == 0;
}

namespace {

// Appends the lower-case form of `piece`, as QString::toLower() gives it. That maps each
// character on its own, so pieces can be lowered apart and the characters one by one; only
// U+0130 lowers to two characters, and characters beyond the BMP come as surrogate pairs:
// a piece holding either is left to QString::toLower() whole.
void appendLowered(QString &out, const QString &piece)
{
    const qsizetype start = out.size();
    out.resize(start + piece.size());
    auto *to = reinterpret_cast<char16_t *>(out.data()) + start;
    const auto *begin = reinterpret_cast<const char16_t *>(piece.constData());
    for (const char16_t *c = begin; c != begin + piece.size(); ++c) {
        if (*c < 0x80) {
            *to++ = (*c >= u'A' && *c <= u'Z') ? char16_t(*c + (u'a' - u'A')) : *c;
            continue;
        }
        const char32_t lower = QChar::isSurrogate(*c) ? char32_t(*c) : QChar::toLower(char32_t(*c));
        if (*c == 0x0130 || QChar::isSurrogate(*c) || lower > 0xFFFF) {
            out.truncate(start);
            out += piece.toLower();
            return;
        }
        *to++ = char16_t(lower);
    }
}

// The record's texts and every journal its work went to, one space between each.
void appendSearchText(QString &out, const Manuscript &record, const QStringList *journalsOfWork)
{
    const QChar space(u' ');
    appendLowered(out, record.title);
    out += space;
    if (record.group) {
        appendLowered(out, *record.group);
    }
    out += space;
    appendLowered(out, record.journal);
    out += space;
    appendLowered(out, record.manuscriptID);
    out += space;
    appendLowered(out, record.correspondingAuthor);
    out += space;
    appendLowered(out, record.doi);
    out += space;
    if (!journalsOfWork) {
        return;
    }
    for (qsizetype i = 0; i < journalsOfWork->size(); ++i) {
        if (i > 0) {
            out += space;
        }
        appendLowered(out, journalsOfWork->at(i));
    }
}

} // namespace

// The current papers whose search text holds `query`, in their order. All texts lie in one
// buffer, searched in one sweep: a hit that runs past the end of its paper's text is no match,
// and neither is any later one starting in that text, so the sweep goes on at the next paper.
std::vector<qsizetype> MainListModel::papersMatching(const QString &query)
{
    if (m_searchEnds.size() != std::size_t(m_currentPapers.size())) {
        writeSearchTexts();
    }
    std::vector<qsizetype> papers;
    const QStringMatcher matcher(query);
    const QStringView texts(m_searchTexts);
    auto end = m_searchEnds.cbegin();
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = matcher.indexIn(texts, from);
        if (hit < 0) {
            break;
        }
        end = std::upper_bound(end, m_searchEnds.cend(), hit);
        if (hit + query.size() <= *end) {
            papers.push_back(qsizetype(end - m_searchEnds.cbegin()));
        }
        from = *end;
    }
    return papers;
}

// The lower-case text a query is looked for in: the record's texts and every journal its work
// went to, one space between each.
void MainListModel::writeSearchTexts()
{
    // Only a search reads the journals of every work, so a list shown without a query never
    // gathers them. They are the store's as it is now: a reload takes its snapshot right
    // before it filters, so that is the store the snapshot was taken of.
    const QHash<QUuid, QStringList> journals = journalsByWork(m_store.manuscripts());
    // Sized once: growing a buffer of millions of characters step by step copies it each time.
    qsizetype size = 0;
    for (const Manuscript &record : std::as_const(m_currentPapers)) {
        size += record.title.size() + (record.group ? record.group->size() : 0) +
                record.journal.size() + record.manuscriptID.size() +
                record.correspondingAuthor.size() + record.doi.size() + 6;
        const auto work = journals.constFind(record.workID);
        if (work != journals.cend()) {
            for (const QString &journal : *work) {
                size += journal.size() + 1;
            }
        }
    }
    m_searchTexts.clear();
    m_searchTexts.reserve(size);
    m_searchEnds.clear();
    m_searchEnds.reserve(std::size_t(m_currentPapers.size()));
    for (const Manuscript &record : std::as_const(m_currentPapers)) {
        const auto work = journals.constFind(record.workID);
        appendSearchText(m_searchTexts, record, work != journals.cend() ? &*work : nullptr);
        m_searchEnds.push_back(m_searchTexts.size());
    }
}

QString mainListSearchText(const Manuscript &record, const QStringList &journalsOfWork)
{
    QString text;
    appendSearchText(text, record, &journalsOfWork);
    return text;
}

const MainListModel::Row &MainListModel::rowFor(qsizetype paper)
{
    Row &row = m_rowCache[std::size_t(paper)];
    if (row.made) {
        return row;
    }
    static_cast<MainListSortFacts &>(row) =
        mainListSortFacts(m_currentPapers.at(paper), *m_cellContext);
    row.made = true;
    return row;
}

std::array<QString, mainListColumnCount> mainListCells(const Manuscript &record,
                                                       MainListCellContext &context)
{
    std::array<QString, mainListColumnCount> cells;
    for (int c = 0; c < mainListColumnCount; ++c) {
        cells[size_t(c)] = cellText(record, c, context);
    }
    return cells;
}

MainListRow mainListRow(const Manuscript &record, MainListCellContext &context)
{
    MainListRow row;
    static_cast<MainListSortFacts &>(row) = mainListSortFacts(record, context);
    row.cells = mainListCells(record, context);
    return row;
}

MainListSortFacts mainListSortFacts(const Manuscript &record, MainListCellContext &context)
{
    MainListSortFacts row;
    row.tint = statusTint(record.currentStatus);
    row.submitted = record.submissionDate;
    row.updated = record.lastStatusDate();
    row.files = record.attachments ? record.attachments->size() : 0;
    row.days = record.daysInCurrentStatus(context.now, context.dates);
    row.deadline = record.standingRevisionDeadline();
    row.deadlineTint = deadlineTint(row.deadline, context.now);
    row.id = record.id;
    return row;
}

// The record is the row's on screen, not the snapshot's: a snapshot taken ahead of the next
// filter must not change what the rows already listed show.
const MainListModel::Cells &MainListModel::cellsFor(qsizetype paper, const Manuscript &record) const
{
    Cells &cells = m_cells[std::size_t(paper)];
    if (cells.made) {
        return cells;
    }
    cells.texts = mainListCells(record, *m_cellContext);
    cells.made = true;
    return cells;
}

// The order of the upper-case texts of two identifiers, without writing them: hex digits sort
// as their values do, and the text shows the fields in this order.
int compareMainListIds(const QUuid &a, const QUuid &b)
{
    if (a.data1 != b.data1) {
        return a.data1 < b.data1 ? -1 : 1;
    }
    if (a.data2 != b.data2) {
        return a.data2 < b.data2 ? -1 : 1;
    }
    if (a.data3 != b.data3) {
        return a.data3 < b.data3 ? -1 : 1;
    }
    return std::memcmp(a.data4, b.data4, sizeof a.data4);
}

namespace {

// The columns as mainListColumns() lists them.
constexpr int submittedColumn = 4;
constexpr int updatedColumn = 5;
constexpr int filesColumn = 6;
constexpr int daysColumn = 7;
constexpr int deadlineColumn = 8;

// Chronologically; a record without a deadline comes after every one with a deadline.
int compareDeadlines(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    if (a.has_value() != b.has_value())
        return a ? -1 : 1;
    return a ? threeWay(*a, *b) : 0;
}

} // namespace

// No unknown column sorts by its text either.
bool isMainListTextColumn(int column)
{
    return column >= 0 && (column < submittedColumn || column > deadlineColumn);
}

int compareMainListRows(const MainListSortFacts &a, const MainListSortFacts &b, int column)
{
    switch (column) {
    case submittedColumn:
        return threeWay(a.submitted, b.submitted);
    case updatedColumn:
        return threeWay(a.updated, b.updated);
    case filesColumn:
        return threeWay(a.files, b.files);
    case daysColumn:
        return threeWay(a.days, b.days);
    case deadlineColumn:
        return compareDeadlines(a.deadline, b.deadline);
    default:
        // Any other key sorts by the empty text: all rows tie.
        return 0;
    }
}

// Text columns compare through collation keys made once per paper and column, not by asking the
// collator again in every comparison; the keys are kept with the cells.
void MainListModel::sortPapers(std::vector<qsizetype> &papers)
{
    std::vector<Criterion> criteria;
    for (const SortDescriptor &descriptor : m_sortDescriptors) {
        const int column = mainListColumnIndex(descriptor.key);
        criteria.push_back(Criterion{column, descriptor.ascending, isMainListTextColumn(column)});
    }
    const QCollator &collator = finderCollator();
    for (const Criterion &criterion : criteria) {
        if (!criterion.text) {
            continue;
        }
        auto &keys = m_collationKeys[std::size_t(criterion.column)];
        keys.resize(m_rowCache.size());
        for (qsizetype paper : papers) {
            auto &key = keys[std::size_t(paper)];
            if (!key) {
                // One column's text, not the whole row's: the other cells of papers off
                // screen are never made.
                key.emplace(collator.sortKey(
                    cellText(m_currentPapers.at(paper), criterion.column, *m_cellContext)));
            }
        }
    }
    std::sort(papers.begin(), papers.end(), [this, &criteria](qsizetype a, qsizetype b) {
        for (const Criterion &criterion : criteria) {
            const int order = compareByKey(a, b, criterion);
            if (order != 0) {
                return criterion.ascending ? order < 0 : order > 0;
            }
        }
        return compareMainListIds(m_rowCache[std::size_t(a)].id, m_rowCache[std::size_t(b)].id) < 0;
    });
}

int MainListModel::compareByKey(qsizetype a, qsizetype b, const Criterion &criterion) const
{
    if (criterion.text) {
        const auto &keys = m_collationKeys[std::size_t(criterion.column)];
        return keys[std::size_t(a)]->compare(*keys[std::size_t(b)]);
    }
    return compareMainListRows(m_rowCache[std::size_t(a)], m_rowCache[std::size_t(b)],
                               criterion.column);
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
    return parent.isValid() ? 0 : int(m_shown.size());
}

int MainListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mainListColumnCount;
}

QVariant MainListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_shown.size()) ||
        index.column() >= mainListColumnCount) {
        return {};
    }
    const qsizetype paper = m_shown[size_t(index.row())];
    const Row &row = m_rowCache[size_t(paper)];
    const bool inStatusColumn = index.column() == mainListColumnIndex(u"status"_s);
    const bool inDeadlineColumn = index.column() == mainListColumnIndex(u"deadline"_s);
    const StatusTint tint = inStatusColumn     ? row.tint
                            : inDeadlineColumn ? row.deadlineTint
                                               : StatusTint::none;
    switch (role) {
    case Qt::DisplayRole:
        return cellsFor(paper, m_filtered.at(index.row())).texts[size_t(index.column())];
    case Qt::ToolTipRole:
        return plainToolTip(
            cellsFor(paper, m_filtered.at(index.row())).texts[size_t(index.column())]);
    case Qt::AccessibleTextRole: {
        const QString &text =
            cellsFor(paper, m_filtered.at(index.row())).texts[size_t(index.column())];
        return inDeadlineColumn ? spokenDeadline(text, tint) : text;
    }
    case Qt::ForegroundRole:
        if (tint != StatusTint::none) {
            return tintColor(tint);
        }
        return {};
    case StatusTintRole:
        return int(tint);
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

QString emptyListText(qsizetype paperCount, const ListFilter &filter, const QString &newPaperKeys)
{
    if (paperCount == 0)
        return MainListModel::tr("No papers yet.\nClick “+ New Paper” or press %1 to add your "
                                 "first submission.")
            .arg(newPaperKeys);
    const QString search = trimmed(filter.searchText);
    if (!search.isEmpty())
        return MainListModel::tr("No papers match “%1”.").arg(search);
    return MainListModel::tr("No papers have the chosen status and group.");
}

} // namespace quillory
