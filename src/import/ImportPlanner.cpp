#include "ImportPlanner.h"

#include "model/JournalNames.h"

#include <QSet>
#include <QTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// A title or journal as the duplicate-journal guard compares it; text of punctuation alone by
// itself in one case.
QString comparisonKey(const QString &text)
{
    const QString key = journalComparisonKey(text);
    return key.isEmpty() ? trimmed(text).toLower() : key;
}

// What is worked out from a text, once per text: the rows of a workbook that name one shared
// string share its storage, so a text is found again by where it is stored, without reading
// it. The cache keeps each text it saw, which keeps that storage from being reused.
template<typename T>
class TextCache
{
public:
    // compute runs only when the text is not found, and its result is reused, so it must depend on
    // the text alone.
    template<typename Compute>
    T of(const QString &text, Compute compute)
    {
        auto found = m_entries.find(text.constData());
        // An address alone does not settle a text: one that starts at the same place but has
        // another length is worked out afresh and replaces the entry.
        if (found == m_entries.end() || found->text.size() != text.size())
            found = m_entries.insert(text.constData(), {text, compute(text)});
        return found->value;
    }

private:
    struct Entry
    {
        QString text;
        T value;
    };
    QHash<const QChar *, Entry> m_entries;
};

// A paper by its title and journal, compared as the duplicate-journal guard compares them:
// a number per distinct paper, and the index of the stored record it matches (-1 for none).
class PaperKeys
{
public:
    explicit PaperKeys(const QList<Manuscript> &existing)
    {
        // If two stored records have the same key, the later one replaces the earlier and is the
        // one an import updates.
        for (qsizetype i = 0; i < existing.size(); ++i)
            m_stored.insert(keyOf(existing.at(i).title, existing.at(i).journal), i);
    }

    struct Paper
    {
        qsizetype id = 0;
        qsizetype stored = -1;
    };

    // Looks first by where the two texts are stored, which costs no reading, and only then by
    // their comparison key. Equal papers stored in different places therefore still get the same
    // id.
    Paper of(const QString &title, const QString &journal)
    {
        const std::pair<const QChar *, const QChar *> storage{title.constData(),
                                                              journal.constData()};
        const auto found = m_papers.constFind(storage);
        if (found != m_papers.cend() && found->titleSize == title.size() &&
            found->journalSize == journal.size())
            return found->paper;
        // Also puts both texts into m_keys, which must happen before m_papers keeps their
        // addresses below.
        const QString key = keyOf(title, journal);
        const auto known = m_ids.constFind(key);
        // A new paper's id is the number of ids given so far: 0, then 1, then 2. A known key keeps
        // its id, and the insert below leaves it unchanged.
        const Paper paper{known != m_ids.cend() ? *known : m_ids.size(), m_stored.value(key, -1)};
        m_ids.insert(key, paper.id);
        m_papers.insert(storage, {title.size(), journal.size(), paper});
        return paper;
    }

    QString titleKey(const QString &title) { return textKey(title); }

private:
    QString textKey(const QString &text)
    {
        return m_keys.of(text, [](const QString &t) { return comparisonKey(t); });
    }
    QString keyOf(const QString &title, const QString &journal)
    {
        // The line break keeps title "ab" with journal "c" apart from title "a" with journal "bc".
        return textKey(title) + u'\n' + textKey(journal);
    }

    struct Seen
    {
        qsizetype titleSize;
        qsizetype journalSize;
        Paper paper;
    };
    TextCache<QString> m_keys; // keeps the texts m_papers points into
    QHash<std::pair<const QChar *, const QChar *>, Seen> m_papers;
    QHash<QString, qsizetype> m_ids;
    QHash<QString, qsizetype> m_stored;
};

// A cell's text as a problem quotes it: a long one is shortened.
QString quoted(const QString &text)
{
    constexpr qsizetype longest = 80;
    // A longer text keeps 79 characters and gets an ellipsis, which makes 80 again.
    return text.size() <= longest ? text : text.left(longest - 1) + u'…';
}

// A day as the date pickers store one: noon local time, so the day survives any zone shift.
QDateTime momentOf(const QDate &day)
{
    return QDateTime(day, QTime(12, 0)).toUTC();
}

// One row's cells read as `ImportChoices` say.
struct RowValues
{
    QHash<ImportField, QString> texts;
    QHash<ImportField, QDate> dates;
    std::optional<ManuscriptStatus> status;
    QString unknownStatus; // the status text as written, while no status is known for it
    QStringList problems;

    QString text(ImportField field) const { return texts.value(field); }
    std::optional<QDateTime> moment(ImportField field) const
    {
        const auto day = dates.constFind(field);
        return day == dates.cend() ? std::nullopt : std::optional<QDateTime>(momentOf(*day));
    }
};

class RowReader
{
    Q_DECLARE_TR_FUNCTIONS(ImportPlanner)

public:
    RowReader(const ImportTable &table, const ImportChoices &choices, ImportPlan &plan,
              const QDateTime &now)
        : m_table(table), m_choices(choices), m_plan(plan), m_today(now.toLocalTime().date())
    {
        // Has to come before the first read, which relies on the orders found here.
        decideDateOrders();
    }

    RowValues read(qsizetype row) const
    {
        RowValues values;
        for (qsizetype column = 0; column < m_choices.mapping.size(); ++column) {
            const ImportField field = m_choices.mapping.at(column);
            const QString text = trimmed(m_table.cell(row, column));
            if (field == ImportField::ignore || text.isEmpty())
                continue;
            if (isDateField(field))
                readDate(values, field, column, text);
            else if (field == ImportField::status)
                readStatus(values, text);
            else
                values.texts.insert(field, m_table.cell(row, column));
        }
        if (values.texts.isEmpty() && values.dates.isEmpty() && !values.status &&
            values.problems.isEmpty()) {
            // One line for a row with nothing to import, not one per missing field.
            values.problems.append(tr("The row is empty."));
            return values;
        }
        if (trimmed(values.text(ImportField::title)).isEmpty())
            values.problems.append(tr("The row has no title."));
        if (trimmed(values.text(ImportField::journal)).isEmpty())
            values.problems.append(tr("The row has no journal."));
        return values;
    }

private:
    // Looks at whole columns before any row is read, because a single date may not show which
    // number is the day. The user's choice counts only where the values leave the order open.
    void decideDateOrders()
    {
        for (qsizetype column = 0; column < m_choices.mapping.size(); ++column) {
            if (!isDateField(m_choices.mapping.at(column)))
                continue;
            QStringList values;
            for (qsizetype row = 0; row < m_table.rows.size(); ++row)
                values.append(m_table.cell(row, column));
            const ColumnDateOrder order = decideDateOrder(values, m_today);
            if (order == ColumnDateOrder::monthFirst)
                m_orders.insert(column, DayMonthOrder::monthFirst);
            else if (order == ColumnDateOrder::ambiguous && m_choices.dateOrders.contains(column))
                m_orders.insert(column, m_choices.dateOrders.value(column));
            else if (order == ColumnDateOrder::ambiguous)
                m_plan.ambiguousDateColumns.append(column);
        }
    }

    void readDate(RowValues &values, ImportField field, qsizetype column, const QString &text) const
    {
        // A column without an entry is read day first, whether its values said so or it is still
        // ambiguous.
        const auto order = m_orders.value(column, DayMonthOrder::dayFirst);
        if (const auto day = parseImportDate(text, order, m_today)) {
            values.dates.insert(field, *day);
            return;
        }
        values.problems.append(tr("The date “%1” under “%2” can't be read.")
                                   .arg(quoted(text), quoted(m_table.headers.value(column))));
    }

    void readStatus(RowValues &values, const QString &text) const
    {
        // A sheet repeats a handful of status texts: each is looked up once.
        const KnownStatus known = m_statuses.of(text, [](const QString &t) {
            return KnownStatus{parseImportStatus(t), statusKey(t)};
        });
        values.status = known.status;
        if (!values.status && m_choices.statusMap.contains(known.key))
            values.status = m_choices.statusMap.value(known.key);
        if (values.status)
            return;
        values.unknownStatus = text;
        values.problems.append(tr("The status “%1” is unknown.").arg(quoted(text)));
        if (!m_unknownKeys.contains(known.key)) {
            m_unknownKeys.insert(known.key);
            m_plan.unknownStatuses.append(text);
        }
    }

    const ImportTable &m_table;
    const ImportChoices &m_choices;
    ImportPlan &m_plan;
    QDate m_today; // two-digit years go to the century nearest to it
    QHash<qsizetype, DayMonthOrder> m_orders;
    struct KnownStatus
    {
        std::optional<ManuscriptStatus> status;
        QString key;
    };
    // Mutable because read is const and still has to remember what it looked up.
    mutable TextCache<KnownStatus> m_statuses;
    mutable QSet<QString> m_unknownKeys;
};

QString importedNote()
{
    return QCoreApplication::translate("ImportPlanner", "Imported");
}

// When a row's status was reached: at its decision, else its last update, else its
// submission; never before the submission, so that the history reads forwards. (A row without
// a submission date is dated by the import itself, later than any day it names.)
QDateTime statusReached(const RowValues &values, const QDateTime &submitted)
{
    std::optional<QDateTime> dated = values.moment(ImportField::decisionDate);
    if (!dated)
        dated = values.moment(ImportField::lastUpdate);
    return std::max(dated.value_or(submitted), submitted);
}

// A history reads forwards from the submission: a status dated before it is a slip in the
// sheet, which the user mends there rather than have the history run backwards.
void checkStatusDates(const RowValues &values, const QDateTime &submitted, QStringList &problems)
{
    // Compared by day: a record submitted late in the evening may be decided the same day.
    const QDate submittedDay = submitted.toLocalTime().date();
    const QString submittedText = submittedDay.toString(Qt::ISODate);
    const auto before = [&](ImportField field) -> std::optional<QString> {
        const auto day = values.dates.constFind(field);
        if (day == values.dates.cend() || *day >= submittedDay)
            return std::nullopt;
        return day->toString(Qt::ISODate);
    };
    if (const auto decided = before(ImportField::decisionDate)) {
        problems.append(ImportPlanner::tr("The decision date %1 is before the submission date %2.")
                            .arg(*decided, submittedText));
    }
    if (const auto updated = before(ImportField::lastUpdate)) {
        problems.append(ImportPlanner::tr("The last update %1 is before the submission date %2.")
                            .arg(*updated, submittedText));
    }
}

// The submission a row's status dates are held against: the row's own, else that of the
// record it updates; none for a new row without one, which the import itself dates.
std::optional<QDateTime> knownSubmission(const RowValues &values, const Manuscript *updated)
{
    if (auto submitted = values.moment(ImportField::submissionDate))
        return submitted;
    return updated ? std::optional(updated->submissionDate) : std::nullopt;
}

// Latest first, as histories are kept; among entries of one day the new one comes first,
// being the status the sheet says the paper is in now.
void insertInDateOrder(QList<StatusHistoryEntry> &history, StatusHistoryEntry entry)
{
    const auto at = std::find_if(history.begin(), history.end(),
                                 [&entry](const auto &kept) { return kept.date <= entry.date; });
    history.insert(at, std::move(entry));
}

// Puts the row's values into `record`; blank cells leave a field as it is.
void applyValues(Manuscript &record, const RowValues &values)
{
    // Blank cells have no entry in texts, so testing for one is enough to leave the record's value
    // alone. The status is left to the callers, as it comes with a history entry.
    const auto setText = [&values](ImportField field, QString &into) {
        if (values.texts.contains(field))
            into = values.text(field);
    };
    setText(ImportField::title, record.title);
    setText(ImportField::journal, record.journal);
    setText(ImportField::correspondingAuthor, record.correspondingAuthor);
    setText(ImportField::manuscriptID, record.manuscriptID);
    setText(ImportField::journalURL, record.journalURL);
    setText(ImportField::doi, record.doi);
    setText(ImportField::notes, record.notes);
    if (values.texts.contains(ImportField::group))
        record.group = values.text(ImportField::group);
    if (const auto submitted = values.moment(ImportField::submissionDate))
        record.submissionDate = *submitted;
    if (const auto deadline = values.moment(ImportField::revisionDeadline))
        record.revisionDeadline = deadline;
    if (const auto decided = values.moment(ImportField::decisionDate))
        record.decisionDate = decided;
    if (const auto published = values.moment(ImportField::publicationDate))
        record.publicationDate = published;
}

Manuscript newRecord(const RowValues &values, const QDateTime &now)
{
    Manuscript record;
    record.submissionDate = now;
    applyValues(record, values);
    record.currentStatus = values.status.value_or(ManuscriptStatus::submitted);
    record.history = {
        StatusHistoryEntry(ManuscriptStatus::submitted, record.submissionDate, importedNote())};
    if (record.currentStatus != ManuscriptStatus::submitted) {
        insertInDateOrder(record.history,
                          StatusHistoryEntry(record.currentStatus,
                                             statusReached(values, record.submissionDate),
                                             importedNote()));
    }
    record.createdAt = now;
    record.updatedAt = now;
    return record;
}

Manuscript updatedRecord(Manuscript record, const RowValues &values, const QDateTime &now)
{
    applyValues(record, values);
    if (values.status && *values.status != record.currentStatus) {
        record.currentStatus = *values.status;
        insertInDateOrder(record.history,
                          StatusHistoryEntry(*values.status,
                                             statusReached(values, record.submissionDate),
                                             importedNote()));
    }
    record.updatedAt = now;
    return record;
}

// Rows of one title share a work; each work's submissions are created in the order they were
// submitted, which is how lineage tells the earlier ones from the current one.
void formWorks(QList<PlannedRow> &rows, const QDateTime &now, PaperKeys &keys)
{
    // These point into rows, which must not grow or be reordered while they are in use.
    QList<Manuscript *> added;
    for (PlannedRow &row : rows) {
        if (row.action == RowAction::add)
            added.append(&row.record);
    }
    // Stable, so papers submitted at the same moment keep the order of the sheet.
    std::stable_sort(added.begin(), added.end(), [](const Manuscript *a, const Manuscript *b) {
        return a->submissionDate < b->submissionDate;
    });
    QHash<QString, QUuid> works;
    for (qsizetype i = 0; i < added.size(); ++i) {
        Manuscript &record = *added.at(i);
        const QString key = keys.titleKey(record.title);
        if (const auto work = works.constFind(key); work != works.cend())
            record.workID = *work;
        else
            works.insert(key, record.workID);
        // One millisecond apart in submission order: the first gets now, the third gets now plus 2
        // ms. This replaces the equal times newRecord gave.
        record.createdAt = now.addMSecs(i);
    }
}

} // namespace

ImportPlan ImportPlanner::plan(const ImportTable &table, const ImportChoices &choices,
                               const QList<Manuscript> &existing, const QDateTime &now,
                               ImportProgress *progress)
{
    ImportPlan plan;
    const RowReader reader(table, choices, plan, now);
    PaperKeys keys(existing);
    QSet<qsizetype> seen;
    plan.rows.reserve(table.rows.size());
    for (qsizetype row = 0; row < table.rows.size(); ++row) {
        if (stopRequested(progress))
            return plan;
        if (progress)
            progress->report(row, table.rows.size());
        RowValues values = reader.read(row);
        const PaperKeys::Paper paper =
            keys.of(values.text(ImportField::title), values.text(ImportField::journal));
        const bool updating = paper.stored >= 0 && choices.updateExisting;
        if (const auto submitted =
                knownSubmission(values, updating ? &existing.at(paper.stored) : nullptr))
            checkStatusDates(values, *submitted, values.problems);
        // Built whole: a default record would draw two identifiers only to drop them.
        PlannedRow &planned = plan.rows.emplace_back(PlannedRow{
            newRecord(values, now), RowAction::add, values.problems, values.unknownStatus});
        if (!planned.problems.isEmpty()) {
            planned.action = RowAction::skip;
            continue;
        }
        if (seen.contains(paper.id)) {
            planned.action = RowAction::duplicate;
            planned.problems.append(tr("The same paper is in an earlier row."));
        } else if (paper.stored >= 0) {
            planned.action = updating ? RowAction::update : RowAction::duplicate;
            if (updating)
                planned.record = updatedRecord(existing.at(paper.stored), values, now);
            else
                planned.problems.append(tr("The paper is already in the database."));
        }
        seen.insert(paper.id);
    }
    formWorks(plan.rows, now, keys);
    return plan;
}

// Answers the records in the order of the sheet; the order of submission is carried by createdAt
// alone.
QList<Manuscript> ImportPlan::recordsToAdd() const
{
    QList<Manuscript> records;
    for (const PlannedRow &row : rows) {
        if (row.action == RowAction::add)
            records.append(row.record);
    }
    return records;
}

// Each is the whole stored record with the row's values put in, not just the changes.
QList<Manuscript> ImportPlan::recordsToUpdate() const
{
    QList<Manuscript> records;
    for (const PlannedRow &row : rows) {
        if (row.action == RowAction::update)
            records.append(row.record);
    }
    return records;
}

int ImportPlan::count(RowAction action) const
{
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [action](const PlannedRow &row) { return row.action == action; }));
}

QString ImportPlan::summary() const
{
    // One text per count keeps each sentence whole for translators.
    const int duplicates = count(RowAction::duplicate);
    const int skipped = count(RowAction::skip);
    QString text = ImportPlanner::tr("%n submissions added", nullptr, count(RowAction::add)) +
                   u", "_s +
                   ImportPlanner::tr("%1 updated, %2 skipped.")
                       .arg(count(RowAction::update))
                       .arg(duplicates + skipped);
    if (duplicates) {
        text += u' ' + ImportPlanner::tr("%n rows named submissions already in the database or "
                                         "in earlier rows.",
                                         nullptr, duplicates);
    }
    if (skipped) {
        text += u' ' + ImportPlanner::tr("%n rows had problems: a missing title or journal, a "
                                         "date that can't be read or is out of order, or an "
                                         "unknown status.",
                                         nullptr, skipped);
    }
    return text;
}

} // namespace quillory
