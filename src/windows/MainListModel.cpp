#include "MainListModel.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "model/LocalDates.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
#include "store/ManuscriptStore.h"

#include <QSet>
#include <QVarLengthArray>

#include <cstring>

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
    case 8:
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
    const QString separator = QStringLiteral("   \u2022   ");
    return QString::number(currentPapers.size()) + QStringLiteral(" papers") + separator +
           QString::number(active) + QStringLiteral(" active") + separator +
           QString::number(acceptedOrPublished) + QStringLiteral(" accepted/published") +
           separator + QString::number(rejected) + QStringLiteral(" rejected") + separator +
           QString::number(groupCount) + QStringLiteral(" groups");
}

QHash<QUuid, QStringList> journalsByWork(const QList<Manuscript> &records)
{
    // Each work's submissions in store order; a work has a handful, kept without allocating.
    using Submissions = QVarLengthArray<const Manuscript *, 4>;
    QHash<QUuid, qsizetype> slotOfWork;
    slotOfWork.reserve(records.size());
    std::vector<Submissions> works;
    for (const Manuscript &record : records) {
        const auto slot = slotOfWork.constFind(record.workID);
        if (slot == slotOfWork.cend()) {
            slotOfWork.insert(record.workID, qsizetype(works.size()));
            works.emplace_back().append(&record);
        } else {
            works[std::size_t(*slot)].append(&record);
        }
    }
    // A database names a few dozen journals: each spelling is trimmed and folded once.
    struct Cleaned
    {
        QString name;
        QString folded;
    };
    QHash<QString, Cleaned> cleaned;
    QHash<QUuid, QStringList> journals;
    journals.reserve(slotOfWork.size());
    QVarLengthArray<QString, 4> taken;
    for (auto work = slotOfWork.cbegin(); work != slotOfWork.cend(); ++work) {
        Submissions &submissions = works[std::size_t(work.value())];
        std::stable_sort(submissions.begin(), submissions.end(),
                         [](const Manuscript *a, const Manuscript *b) {
                             return a->submissionDate < b->submissionDate;
                         });
        QStringList names;
        taken.clear();
        for (const Manuscript *submission : submissions) {
            auto clean = cleaned.constFind(submission->journal);
            if (clean == cleaned.cend()) {
                const QString name = trimmed(submission->journal);
                clean = cleaned.insert(submission->journal, Cleaned{name, name.toLower()});
            }
            // Folded names already taken: a short list is the quickest set.
            if (clean->name.isEmpty() || taken.contains(clean->folded)) {
                continue;
            }
            taken.append(clean->folded);
            names.append(clean->name);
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
    MainListCellContext context(Clock::now());
    QString text;
    std::vector<Row> rows;
    for (qsizetype i = 0; i < m_currentPapers.size(); ++i) {
        const Manuscript &paper = m_currentPapers.at(i);
        if (passes(paper, filter, query, text)) {
            Row row = makeRow(paper, context);
            row.paper = i;
            rows.push_back(std::move(row));
        }
    }
    if (!m_sortDescriptors.isEmpty()) {
        sortRows(rows);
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

bool MainListModel::passes(const Manuscript &record, const ListFilter &filter, const QString &query,
                           QString &text) const
{
    if (filter.statusIndex >= 1 &&
        (filter.statusTitle.isNull() || displayName(record.currentStatus) != filter.statusTitle)) {
        return false;
    }
    if (filter.groupIndex >= 1 && QString::compare(record.group.value_or(QString()),
                                                   filter.groupTitle, Qt::CaseInsensitive) != 0) {
        return false;
    }
    if (query.isEmpty()) {
        return true;
    }
    writeSearchText(record, text);
    return text.contains(query);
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
        const char32_t lower = QChar::isSurrogate(*c) ? *c : QChar::toLower(char32_t(*c));
        if (*c == 0x0130 || QChar::isSurrogate(*c) || lower > 0xFFFF) {
            out.truncate(start);
            out += piece.toLower();
            return;
        }
        *to++ = char16_t(lower);
    }
}

} // namespace

// The lower-case text a query is looked for in: the record's texts and every journal its work
// went to, one space between each. Written into `text`, whose memory serves every record.
void MainListModel::writeSearchText(const Manuscript &record, QString &text) const
{
    const QChar space(u' ');
    text.truncate(0);
    appendLowered(text, record.title);
    text += space;
    appendLowered(text, record.group.value_or(QString()));
    text += space;
    appendLowered(text, record.journal);
    text += space;
    appendLowered(text, record.manuscriptID);
    text += space;
    appendLowered(text, record.correspondingAuthor);
    text += space;
    appendLowered(text, record.doi);
    text += space;
    const auto journals = m_journalsByWork.constFind(record.workID);
    if (journals != m_journalsByWork.cend()) {
        for (qsizetype i = 0; i < journals->size(); ++i) {
            if (i > 0) {
                text += space;
            }
            appendLowered(text, journals->at(i));
        }
    }
}

MainListModel::Row MainListModel::makeRow(const Manuscript &record, MainListCellContext &context)
{
    Row row;
    for (int c = 0; c < mainListColumnCount; ++c) {
        row.cells[size_t(c)] = cellText(record, c, context);
    }
    row.tint = statusTint(record.currentStatus);
    row.submitted = record.submissionDate;
    row.updated = record.lastStatusDate();
    row.files = record.attachments ? record.attachments->size() : 0;
    row.days = record.daysInCurrentStatus(context.now, context.dates);
    row.id = record.id;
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

} // namespace

// Text columns compare through collation keys made once per row and column, not by asking the
// collator again in every comparison.
void MainListModel::sortRows(std::vector<Row> &rows) const
{
    static const QStringList textKeys = {QStringLiteral("title"), QStringLiteral("group"),
                                         QStringLiteral("journal"), QStringLiteral("status"),
                                         QStringLiteral("id")};
    std::vector<Criterion> criteria;
    for (const SortDescriptor &descriptor : m_sortDescriptors) {
        Criterion criterion{descriptor.key, descriptor.ascending, -1};
        if (textKeys.contains(descriptor.key)) {
            criterion.textColumn = mainListColumnIndex(descriptor.key);
        }
        criteria.push_back(criterion);
    }
    const QCollator &collator = finderCollator();
    for (Row &row : rows) {
        row.collationKeys.clear();
        for (const Criterion &criterion : criteria) {
            if (criterion.textColumn >= 0) {
                row.collationKeys.push_back(
                    collator.sortKey(row.cells[size_t(criterion.textColumn)]));
            }
        }
    }
    std::sort(rows.begin(), rows.end(),
              [&criteria](const Row &a, const Row &b) { return lessThan(a, b, criteria); });
}

int MainListModel::compareByKey(const Row &a, const Row &b, const Criterion &criterion,
                                std::size_t textIndex)
{
    if (criterion.textColumn >= 0) {
        return a.collationKeys[textIndex].compare(b.collationKeys[textIndex]);
    }
    const QString &key = criterion.key;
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
    // Any other key sorts by the empty text: all rows tie.
    return 0;
}

bool MainListModel::lessThan(const Row &a, const Row &b, const std::vector<Criterion> &criteria)
{
    std::size_t textIndex = 0;
    for (const Criterion &criterion : criteria) {
        const int order = compareByKey(a, b, criterion, textIndex);
        if (criterion.textColumn >= 0) {
            ++textIndex;
        }
        if (order != 0) {
            return criterion.ascending ? order < 0 : order > 0;
        }
    }
    return compareIdTexts(a.id, b.id) < 0;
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
