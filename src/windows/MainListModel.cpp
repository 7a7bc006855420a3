#include "MainListModel.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "model/LocalDates.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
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

// What the cells of one pass over the list share: the moment the day counts are taken at, the
// local calendar, and the medium date of every day met so far.
StatusTint deadlineTint(const std::optional<QDateTime> &deadline, const QDateTime &now)
{
    if (!deadline || !deadline->isValid())
        return StatusTint::none;
    // By local days: a deadline today is not yet passed, and next week's same weekday is near.
    const qint64 daysLeft = now.toLocalTime().date().daysTo(deadline->toLocalTime().date());
    if (daysLeft < 0)
        return StatusTint::red;
    return daysLeft <= 7 ? StatusTint::orange : StatusTint::none;
}

struct MainListCellContext
{
    explicit MainListCellContext(QDateTime now) : now(std::move(now)) {}

    QString dateText(const QDateTime &moment);

    const QDateTime now;
    LocalDates dates;
    QHash<qint64, QString> dateTexts;
};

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
    // English has one singular: the source texts keep it apart, a translation has its forms.
    const int papers = int(currentPapers.size());
    const int groups = int(groupCount);
    const QStringList parts{
        papers == 1 ? MainListModel::tr("%n paper", nullptr, papers)
                    : MainListModel::tr("%n papers", nullptr, papers),
        MainListModel::tr("%n active", nullptr, int(active)),
        MainListModel::tr("%n accepted/published", nullptr, int(acceptedOrPublished)),
        MainListModel::tr("%n rejected", nullptr, int(rejected)),
        groups == 1 ? MainListModel::tr("%n group", nullptr, groups)
                    : MainListModel::tr("%n groups", nullptr, groups)};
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
    m_journalsByWork = journalsByWork(m_store.manuscripts());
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
    const QChar space(u' ');
    // Sized once: growing a buffer of millions of characters step by step copies it each time.
    qsizetype size = 0;
    for (const Manuscript &record : std::as_const(m_currentPapers)) {
        size += record.title.size() + (record.group ? record.group->size() : 0) +
                record.journal.size() + record.manuscriptID.size() +
                record.correspondingAuthor.size() + record.doi.size() + 6;
        const auto work = m_journalsByWork.constFind(record.workID);
        if (work != m_journalsByWork.cend()) {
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
        appendLowered(m_searchTexts, record.title);
        m_searchTexts += space;
        if (record.group) {
            appendLowered(m_searchTexts, *record.group);
        }
        m_searchTexts += space;
        appendLowered(m_searchTexts, record.journal);
        m_searchTexts += space;
        appendLowered(m_searchTexts, record.manuscriptID);
        m_searchTexts += space;
        appendLowered(m_searchTexts, record.correspondingAuthor);
        m_searchTexts += space;
        appendLowered(m_searchTexts, record.doi);
        m_searchTexts += space;
        const auto work = m_journalsByWork.constFind(record.workID);
        if (work != m_journalsByWork.cend()) {
            for (qsizetype i = 0; i < work->size(); ++i) {
                if (i > 0) {
                    m_searchTexts += space;
                }
                appendLowered(m_searchTexts, work->at(i));
            }
        }
        m_searchEnds.push_back(m_searchTexts.size());
    }
}

const MainListModel::Row &MainListModel::rowFor(qsizetype paper)
{
    Row &row = m_rowCache[std::size_t(paper)];
    if (row.made) {
        return row;
    }
    const Manuscript &record = m_currentPapers.at(paper);
    MainListCellContext &context = *m_cellContext;
    for (int c = 0; c < mainListColumnCount; ++c) {
        row.cells[size_t(c)] = cellText(record, c, context);
    }
    row.tint = statusTint(record.currentStatus);
    row.submitted = record.submissionDate;
    row.updated = record.lastStatusDate();
    row.files = record.attachments ? record.attachments->size() : 0;
    row.days = record.daysInCurrentStatus(context.now, context.dates);
    row.deadline = record.standingRevisionDeadline();
    row.deadlineTint = deadlineTint(row.deadline, context.now);
    row.id = record.id;
    row.made = true;
    return row;
}

namespace {

// The order of the upper-case texts of two identifiers, without writing them: hex digits sort
// as their values do, and the text shows the fields in this order.
int compareIdTexts(const QUuid &a, const QUuid &b)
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

// The columns as mainListColumns() lists them.
constexpr int submittedColumn = 4;
constexpr int updatedColumn = 5;
constexpr int filesColumn = 6;
constexpr int daysColumn = 7;
constexpr int deadlineColumn = 8;

// Whether a column sorts by its text: all but the dates and the counts (and no unknown one).
bool isTextColumn(int column)
{
    return column >= 0 && (column < submittedColumn || column > deadlineColumn);
}

// Chronologically; a record without a deadline comes after every one with a deadline.
int compareDeadlines(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    if (a.has_value() != b.has_value())
        return a ? -1 : 1;
    return a ? threeWay(*a, *b) : 0;
}

} // namespace

// Text columns compare through collation keys made once per paper and column, not by asking the
// collator again in every comparison; the keys are kept with the cells.
void MainListModel::sortPapers(std::vector<qsizetype> &papers)
{
    std::vector<Criterion> criteria;
    for (const SortDescriptor &descriptor : m_sortDescriptors) {
        const int column = mainListColumnIndex(descriptor.key);
        criteria.push_back(Criterion{column, descriptor.ascending, isTextColumn(column)});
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
                key.emplace(collator.sortKey(
                    m_rowCache[std::size_t(paper)].cells[std::size_t(criterion.column)]));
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
        return compareIdTexts(m_rowCache[std::size_t(a)].id, m_rowCache[std::size_t(b)].id) < 0;
    });
}

int MainListModel::compareByKey(qsizetype a, qsizetype b, const Criterion &criterion) const
{
    if (criterion.text) {
        const auto &keys = m_collationKeys[std::size_t(criterion.column)];
        return keys[std::size_t(a)]->compare(*keys[std::size_t(b)]);
    }
    const Row &rowA = m_rowCache[std::size_t(a)];
    const Row &rowB = m_rowCache[std::size_t(b)];
    switch (criterion.column) {
    case submittedColumn:
        return threeWay(rowA.submitted, rowB.submitted);
    case updatedColumn:
        return threeWay(rowA.updated, rowB.updated);
    case filesColumn:
        return threeWay(rowA.files, rowB.files);
    case daysColumn:
        return threeWay(rowA.days, rowB.days);
    case deadlineColumn:
        return compareDeadlines(rowA.deadline, rowB.deadline);
    default:
        // Any other key sorts by the empty text: all rows tie.
        return 0;
    }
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
    const Row &row = m_rowCache[size_t(m_shown[size_t(index.row())])];
    const bool statusColumn = index.column() == mainListColumnIndex(u"status"_s);
    const bool deadlineColumn = index.column() == mainListColumnIndex(u"deadline"_s);
    const StatusTint tint = statusColumn     ? row.tint
                            : deadlineColumn ? row.deadlineTint
                                             : StatusTint::none;
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[size_t(index.column())];
    case Qt::ToolTipRole:
        return plainToolTip(row.cells[size_t(index.column())]);
    case Qt::AccessibleTextRole:
        return deadlineColumn ? spokenDeadline(row.cells[size_t(index.column())], tint)
                              : row.cells[size_t(index.column())];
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
