/*
 * Tests how a table of manuscript submissions is read and planned, from header names and cell
 * texts up to the records to add or update. The first slots call the parsing functions directly:
 * fieldOfHeader, matchHeaders, parseImportDate, decideDateOrder and parseImportStatus. The later
 * ones build an ImportTable with table(), derive its column mapping with choicesFor(), adjust
 * those choices where needed and pass both to ImportPlanner::plan with the stored manuscripts and
 * a fixed present moment. They then check the action, problems and record of the planned rows. The
 * slots share only constants, so they don't depend on one another's order.
 */
#include "import/ImportColumns.h"
#include "import/ImportLimits.h"
#include "import/ImportPlanner.h"
#include "import/ImportValues.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Test data tables hold their values by Qt meta type, so the types used in addColumn and QFETCH
// are declared here. The macro specialises a Qt template and therefore stands at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(quillory::ImportField)
Q_DECLARE_METATYPE(quillory::DayMonthOrder)
Q_DECLARE_METATYPE(quillory::ColumnDateOrder)
Q_DECLARE_METATYPE(std::optional<quillory::ManuscriptStatus>)

namespace {

// Rows in the tests are positional against this list: cell 0 is the title, 1 the journal, 2 the
// submission date, 3 the status and 4 the last update. Tests that speak of column 2 by number
// depend on this order, so new columns are appended after it.
const QStringList usualHeaders = {u"Paper"_s, u"Journal"_s, u"Submitted"_s, u"Status"_s,
                                  u"Last update"_s};

// Rows may be shorter than the headers. Many tests give only a title and a journal, and count on
// the absent cells being taken as blank.
ImportTable table(const QList<QStringList> &rows, const QStringList &headers = usualHeaders)
{
    return ImportTable{headers, rows, {}, {}};
}

// The mapping holds one field per header, in column order, so a test can overwrite a single column
// by its index. The other choices stay at their defaults, under which stored manuscripts are not
// updated.
ImportChoices choicesFor(const ImportTable &t)
{
    ImportChoices choices;
    choices.mapping = matchHeaders(t.headers);
    return choices;
}

// A cell that holds only a day is expected to become that day at local noon, so expected dates are
// built the same way.
QDateTime noonOf(int year, int month, int day)
{
    return localMoment(year, month, day, 12, 0);
}

// Handed to the planner in place of the clock, which keeps results repeatable. It is later than
// the dates in the planned tables, and it is the expected submission date of a row that gives none
// and the expected update time of a changed record.
const QDateTime now = utcMoment(2026, 12, 16, 9, 0);

// Two names in another language, spelt unlike their English source.
class GermanNames final : public QTranslator
{
public:
    // The context and disambiguation are ignored, so the two names are translated wherever they
    // are looked up.
    QString translate(const char *, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        const QString text = QString::fromUtf8(source);
        if (text == "Corresponding Author"_L1)
            return u"Korrespondenzautor"_s;
        if (text == "Withdrawn"_L1)
            return u"Zurückgezogen"_s;
        // A null string tells Qt that this translator has no entry, and the lookup falls back to
        // the source text. Other names therefore stay in English during the test.
        return {};
    }
    // A translator without a loaded file counts as empty, and installTranslator would report it as
    // not installed.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per row, so the two have to be
// renamed together.
class TestImportPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headers_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<ImportField>("field");
        QTest::newRow("export header") << u"Group / Label"_s << ImportField::group;
        // Case and punctuation don't count in a match: the hyphen stands where the export header
        // has a space. The colon in "Submitted:" and the full stop in "Ms. ID" below are dropped
        // in the same way.
        QTest::newRow("export header, other case and punctuation")
            << u"corresponding-author"_s << ImportField::correspondingAuthor;
        QTest::newRow("Paper") << u"Paper"_s << ImportField::title;
        QTest::newRow("Date submitted") << u"Date submitted"_s << ImportField::submissionDate;
        QTest::newRow("Submission date") << u"SUBMISSION DATE"_s << ImportField::submissionDate;
        QTest::newRow("Submitted") << u"Submitted:"_s << ImportField::submissionDate;
        QTest::newRow("Decision") << u"Decision"_s << ImportField::status;
        QTest::newRow("Outcome") << u"Outcome"_s << ImportField::status;
        QTest::newRow("Ms ID") << u"Ms. ID"_s << ImportField::manuscriptID;
        QTest::newRow("Lab") << u"Lab"_s << ImportField::group;
        QTest::newRow("Decided") << u"Decided"_s << ImportField::decisionDate;
        QTest::newRow("Decision date") << u"Decision date"_s << ImportField::decisionDate;
        QTest::newRow("Last updated") << u"Last updated"_s << ImportField::lastUpdate;
        QTest::newRow("Last Update") << u"Last Update"_s << ImportField::lastUpdate;
        QTest::newRow("Project") << u"project"_s << ImportField::group;
        // The header contains "Status" but must not be taken for the status column, so a match
        // needs the whole header and not just a word in it. "Submission Files" guards the same
        // rule for the submission date.
        QTest::newRow("day count is not imported")
            << u"Days in Current Status"_s << ImportField::ignore;
        QTest::newRow("files are not imported") << u"Submission Files"_s << ImportField::ignore;
        QTest::newRow("unknown") << u"Coffee"_s << ImportField::ignore;
    }
    void headers()
    {
        QFETCH(QString, header);
        QFETCH(ImportField, field);
        QCOMPARE(fieldOfHeader(header), field);
    }

    // Translated names are matched as loosely as English ones: a hyphen is added to the header,
    // and the status is in capitals, including the non-ASCII Ü. The English "Withdrawn" must still
    // be read while the translator is installed, since a file may come from a user of another
    // language.
    void namesInTheUsersLanguage_areRecognised()
    {
        GermanNames german;
        QCoreApplication::installTranslator(&german);
        const ImportField header = fieldOfHeader(u"korrespondenz-autor"_s);
        const auto status = parseImportStatus(u"ZURÜCKGEZOGEN"_s);
        const auto english = parseImportStatus(u"Withdrawn"_s);
        // The translator is application-wide, and a failed QCOMPARE returns from the slot at once.
        // The results are therefore collected first and compared after the removal.
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(header, ImportField::correspondingAuthor);
        QCOMPARE(status, std::optional(ManuscriptStatus::withdrawn));
        QCOMPARE(english, std::optional(ManuscriptStatus::withdrawn));
    }

    void headerNamedTwice_goesToItsFirstColumn()
    {
        // "Status" and "Decision" both name the status field. The first column keeps it and the
        // second falls back to ignore, so two columns can't compete for one field. The extra
        // parentheses keep the commas of the braced list from splitting the macro's arguments.
        QCOMPARE(
            matchHeaders({u"Status"_s, u"Decision"_s, u"Title"_s}),
            (QList<ImportField>{ImportField::status, ImportField::ignore, ImportField::title}));
    }

    void dates_data()
    {
        // An invalid QDate in the last column means that the text must not be read as a date.
        // Where the order has no bearing on the text, as with ISO dates and month names, the rows
        // pass one that would mislead a reader who applied it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<DayMonthOrder>("order");
        QTest::addColumn<QDate>("date");
        const auto dayFirst = DayMonthOrder::dayFirst;
        const auto monthFirst = DayMonthOrder::monthFirst;
        QTest::newRow("ISO") << u"2026-03-15"_s << monthFirst << QDate(2026, 3, 15);
        QTest::newRow("ISO with a time")
            << u"2026-03-15T10:00:00"_s << dayFirst << QDate(2026, 3, 15);
        QTest::newRow("day month name year")
            << u"15 Mar 2026"_s << monthFirst << QDate(2026, 3, 15);
        QTest::newRow("month name day, year")
            << u"March 15, 2026"_s << dayFirst << QDate(2026, 3, 15);
        QTest::newRow("day first") << u"15/03/2026"_s << dayFirst << QDate(2026, 3, 15);
        QTest::newRow("month first") << u"03/15/2026"_s << monthFirst << QDate(2026, 3, 15);
        // Read day first, this asks for month 15. The reader must give up and not quietly swap the
        // two numbers, or one column could mix both orders.
        QTest::newRow("month first, wrong order") << u"03/15/2026"_s << dayFirst << QDate();
        QTest::newRow("dots, two-digit year") << u"5.3.26"_s << dayFirst << QDate(2026, 3, 5);
        // Spreadsheets store dates as day counts, and 46096 days after 1899-12-30 is 2026-03-15.
        QTest::newRow("serial number") << u"46096"_s << dayFirst << QDate(2026, 3, 15);
        // Taken as a day count, 2026 would be a day in 1905, so a bare year has to be refused and
        // not turned into a wrong date.
        QTest::newRow("a year alone is no serial") << u"2026"_s << dayFirst << QDate();
        QTest::newRow("no date") << u"soon"_s << dayFirst << QDate();
        QTest::newRow("31 February") << u"31/02/2026"_s << dayFirst << QDate();
        QTest::newRow("blank") << u"  "_s << dayFirst << QDate();
        // The text starts with a readable date, but 100 spaces and two words follow. The whole
        // cell has to be a date, not just its beginning.
        QTest::newRow("a date inside a long text")
            << u"15/03/2026"_s + QString(100, u' ') + u"and more"_s << dayFirst << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(DayMonthOrder, order);
        QFETCH(QDate, date);
        // value_or turns a missing result into the invalid date that the table uses for "no date".
        QCOMPARE(parseImportDate(text, order).value_or(QDate()), date);
    }

    // A two-digit year goes to the century that puts the day nearest to the day of the import;
    // exactly fifty years either way goes to the past.
    void twoDigitYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("date");
        const QDate today(2026, 3, 14);
        // 1998 is 28 years back and 2098 would be 72 years ahead, so the past century is nearer.
        QTest::newRow("last century") << u"14/03/98"_s << today << QDate(1998, 3, 14);
        QTest::newRow("this year") << u"14/03/26"_s << today << QDate(2026, 3, 14);
        QTest::newRow("fifty years either way") << u"14/03/76"_s << today << QDate(1976, 3, 14);
        // 1976-03-13 lies fifty years and a day back, while 2076-03-13 is a day short of fifty
        // years ahead, so the later one wins. With 15/03/76 in the next row it is the other way
        // round.
        QTest::newRow("a day past fifty years back")
            << u"13/03/76"_s << today << QDate(2076, 3, 13);
        QTest::newRow("a day within fifty years back")
            << u"15/03/76"_s << today << QDate(1976, 3, 15);
        // From the last day of 2099, 2101-01-02 is little more than a year off and 2001-01-02
        // almost 99 years back. The century can't simply be copied from today's year.
        QTest::newRow("next century, seen from its eve")
            << u"02/01/01"_s << QDate(2099, 12, 31) << QDate(2101, 1, 2);
        // 1900 and 2100 are not leap years, so 2000 is the one candidate that has this day.
        QTest::newRow("29 February in the one leap century")
            << u"29/02/00"_s << today << QDate(2000, 2, 29);
        // Around 1850 the candidates are 1800 and 1900, neither a leap year. The search must not
        // wander on to 2000 just to find a valid day.
        QTest::newRow("29 February in no century near")
            << u"29/02/00"_s << QDate(1850, 1, 1) << QDate();
    }
    void twoDigitYears()
    {
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(QDate, date);
        // The day of the import is passed in, so the expected centuries don't shift as the real
        // date moves on.
        QCOMPARE(parseImportDate(text, DayMonthOrder::dayFirst, today).value_or(QDate()), date);
    }

    void dateOrder_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<ColumnDateOrder>("order");
        // 03/04 reads either way, but 15 can't be a month, so that one value settles the order for
        // the whole column. The next row is its mirror image.
        QTest::newRow("a day over 12 first")
            << QStringList{u"03/04/2026"_s, u"15/04/2026"_s} << ColumnDateOrder::dayFirst;
        QTest::newRow("a day over 12 second")
            << QStringList{u"03/04/2026"_s, u"04/15/2026"_s} << ColumnDateOrder::monthFirst;
        // 03/04/2026 is 3 April or 4 March and nothing else decides: the blank cell and the ISO
        // date carry no hint about the order.
        QTest::newRow("both read, to different days")
            << QStringList{u"03/04/2026"_s, u""_s, u"2026-01-01"_s} << ColumnDateOrder::ambiguous;
        // 05/05/2026 is the same day in both orders, so there is nothing to ask the user and day
        // first is reported.
        QTest::newRow("both read, to the same days")
            << QStringList{u"05/05/2026"_s, u"2026-01-01"_s} << ColumnDateOrder::dayFirst;
    }
    void dateOrder()
    {
        QFETCH(QStringList, values);
        QFETCH(ColumnDateOrder, order);
        QCOMPARE(decideDateOrder(values), order);
    }

    void statuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<ManuscriptStatus>>("status");
        // The values are written as std::optional because Qt Test requires the streamed type to be
        // exactly that of the column. A bare enum value or std::nullopt would not match it.
        QTest::newRow("display name")
            << u"Under Review"_s << std::optional(ManuscriptStatus::underReview);
        QTest::newRow("any case") << u"major REVISION"_s
                                  << std::optional(ManuscriptStatus::majorRevision);
        // Common phrases from outside the application's own status names are accepted too, each
        // leading to the nearest status: "R&R" counts as a major revision and "desk reject" as
        // rejected.
        QTest::newRow("R&R") << u"R&R"_s << std::optional(ManuscriptStatus::majorRevision);
        QTest::newRow("Revise and resubmit")
            << u"Revise and resubmit"_s << std::optional(ManuscriptStatus::majorRevision);
        QTest::newRow("Desk reject")
            << u"desk reject"_s << std::optional(ManuscriptStatus::rejected);
        QTest::newRow("In review")
            << u"In review"_s << std::optional(ManuscriptStatus::underReview);
        QTest::newRow("unknown") << u"Pending"_s << std::optional<ManuscriptStatus>();
    }
    void statuses()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<ManuscriptStatus>, status);
        QCOMPARE(parseImportStatus(text), status);
    }

    void row_becomesRecordSubmittedThenInItsStatus()
    {
        // The first row has a status other than submitted, so it should yield two history entries:
        // the submission on 1 March and the major revision on the last update, 2 May. The second
        // has a blank status, which means submitted, and yields one entry.
        const ImportTable t =
            table({{u"Ice"_s, u"Tellus"_s, u"2026-03-01"_s, u"R&R"_s, u"2026-05-02"_s},
                   {u"Snow"_s, u"Tellus"_s, u"2026-03-04"_s, u""_s, u""_s}});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        QCOMPARE(plan.count(RowAction::add), 2);
        const Manuscript &ice = plan.rows.at(0).record;
        QCOMPARE(ice.currentStatus, ManuscriptStatus::majorRevision);
        QCOMPARE(ice.submissionDate, noonOf(2026, 3, 1));
        QCOMPARE(ice.history.size(), 2);
        QCOMPARE(ice.history.first().status, ManuscriptStatus::majorRevision);
        QCOMPARE(ice.history.first().date, noonOf(2026, 5, 2));
        QCOMPARE(ice.history.first().note, u"Imported"_s);
        QCOMPARE(ice.history.last().status, ManuscriptStatus::submitted);
        QCOMPARE(ice.history.last().date, noonOf(2026, 3, 1));
        const Manuscript &snow = plan.rows.at(1).record;
        QCOMPARE(snow.currentStatus, ManuscriptStatus::submitted);
        QCOMPARE(snow.history.size(), 1);
        QCOMPARE(snow.history.first().date, noonOf(2026, 3, 4));
    }

    // Each expected entry as "Status@yyyy-MM-dd", latest first as histories are kept.
    void history_datesTheStatusByDecisionElseLastUpdate_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("lastUpdate");
        QTest::addColumn<QString>("decided");
        QTest::addColumn<QStringList>("history");
        // The decision date is preferred although the last update is also filled in. Its form
        // 20/01/2024 can only be day first, so the column needs no answer from the user.
        QTest::newRow("decision date")
            << u"desk reject"_s << u"2024-02-01"_s << u"20/01/2024"_s
            << QStringList{u"Rejected@2024-01-20"_s, u"Submitted@2024-01-12"_s};
        QTest::newRow("last update")
            << u"Under Review"_s << u"2024-02-01"_s << u""_s
            << QStringList{u"Under Review@2024-02-01"_s, u"Submitted@2024-01-12"_s};
        // With no date for the status, it takes the submission day. Both entries then share a day,
        // and the status still has to come before the submission.
        QTest::newRow("neither, on the submission day")
            << u"Rejected"_s << u""_s << u""_s
            << QStringList{u"Rejected@2024-01-12"_s, u"Submitted@2024-01-12"_s};
        // The submission is already the first entry, so the later dates in the row must not add a
        // second "Submitted".
        QTest::newRow("still submitted: one entry")
            << u"Submitted"_s << u"2024-02-01"_s << u"2024-01-20"_s
            << QStringList{u"Submitted@2024-01-12"_s};
    }
    void history_datesTheStatusByDecisionElseLastUpdate()
    {
        QFETCH(QString, status);
        QFETCH(QString, lastUpdate);
        QFETCH(QString, decided);
        QFETCH(QStringList, history);
        const ImportTable t =
            table({{u"Ice"_s, u"Tellus"_s, u"2024-01-12"_s, status, lastUpdate, decided}},
                  usualHeaders + QStringList{u"Decided"_s});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::add);
        QStringList entries;
        for (const StatusHistoryEntry &entry : plan.rows.at(0).record.history) {
            // The day is taken in local time because imported days sit at local noon. In a zone 13
            // hours ahead of UTC, noon is 23:00 of the day before in UTC, and the entry would show
            // the wrong day.
            entries.append(storedName(entry.status) + u'@' +
                           entry.date.toLocalTime().date().toString(Qt::ISODate));
        }
        QCOMPARE(entries, history);
    }

    void statusDatedBeforeTheSubmission_isAProblem_data()
    {
        QTest::addColumn<QString>("lastUpdate");
        QTest::addColumn<QString>("decided");
        QTest::addColumn<QString>("problem");
        QTest::newRow("decision") << u""_s << u"2024-01-05"_s
                                  << u"The decision date 2024-01-05 is before the submission "
                                     "date 2024-01-12."_s;
        QTest::newRow("last update") << u"2024-01-11"_s << u""_s
                                     << u"The last update 2024-01-11 is before the submission "
                                        "date 2024-01-12."_s;
    }
    void statusDatedBeforeTheSubmission_isAProblem()
    {
        QFETCH(QString, lastUpdate);
        QFETCH(QString, decided);
        QFETCH(QString, problem);
        const ImportTable t =
            table({{u"Ice"_s, u"Tellus"_s, u"2024-01-12"_s, u"Rejected"_s, lastUpdate, decided}},
                  usualHeaders + QStringList{u"Decision Date"_s});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::skip);
        // The whole list is compared, so the row must report this problem and no other. The
        // message has to name the field that was used and both days.
        QCOMPARE(plan.rows.at(0).problems, QStringList{problem});
    }

    // Days are compared, not times: a paper submitted late in the evening may be decided the
    // same day, and its history still reads forwards.
    void decisionOnTheDayOfALateSubmission_isNoProblem()
    {
        // The stored submission is at 23:30, while a decision on the same day would normally be
        // placed at noon, eleven and a half hours earlier. The row leaves its submission date
        // blank, so the stored one is what the decision is measured against.
        Manuscript stored;
        stored.title = u"Ice"_s;
        stored.journal = u"Tellus"_s;
        stored.submissionDate = localMoment(2026, 1, 1, 23, 30);
        stored.history = {
            StatusHistoryEntry(ManuscriptStatus::submitted, stored.submissionDate, {})};
        const ImportTable t =
            table({{u"Ice"_s, u"Tellus"_s, u""_s, u"Rejected"_s, u""_s, u"2026-01-01"_s}},
                  usualHeaders + QStringList{u"Decided"_s});
        ImportChoices choices = choicesFor(t);
        choices.updateExisting = true;
        const ImportPlan plan = ImportPlanner::plan(t, choices, {stored}, now);
        QCOMPARE(plan.rows.at(0).problems, QStringList());
        const QList<StatusHistoryEntry> &history = plan.rows.at(0).record.history;
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.first().status, ManuscriptStatus::rejected);
        // Plain noon would fail here: the planner has to give the decision a moment no earlier
        // than the submission, or the history would run backwards.
        QVERIFY(history.first().date >= history.last().date);
    }

    void emptyRow_givesOneProblem()
    {
        // Only an ignored column holds anything.
        const ImportTable t =
            table({{u""_s, u" "_s, u""_s, u""_s, u""_s, u"aside"_s}, {u"Ice"_s, u"Tellus"_s}},
                  usualHeaders + QStringList{u"Coffee"_s});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::skip);
        // A blank row would also lack a title and a journal, but it gets this single message in
        // place of those. The cell with one space counts as blank, and the text under "Coffee"
        // doesn't count because that column is ignored.
        QCOMPARE(plan.rows.at(0).problems, QStringList{u"The row is empty."_s});
        QCOMPARE(plan.rows.at(1).action, RowAction::add);
    }

    void summary_countsSubmissions()
    {
        // The second row repeats the first, so it is counted as skipped and also explained as a
        // duplicate in the second sentence.
        const ImportTable one = table({{u"Ice"_s, u"Tellus"_s}, {u"Ice"_s, u"Tellus"_s}});
        QCOMPARE(ImportPlanner::plan(one, choicesFor(one), {}, now).summary(),
                 u"1 submission added, 0 updated, 1 skipped. 1 row named a submission already "
                 "in the database or in an earlier row."_s);
        // One title sent to two journals makes two submissions. The row without any cells is
        // skipped as a problem, not as a duplicate.
        const ImportTable two = table({{u"Ice"_s, u"Tellus"_s}, {u"Ice"_s, u"Nature"_s}, {}});
        QCOMPARE(ImportPlanner::plan(two, choicesFor(two), {}, now).summary(),
                 u"2 submissions added, 0 updated, 1 skipped. 1 row had problems: a missing "
                 "title or journal, a date that can't be read or is out of order, or an unknown "
                 "status."_s);
    }

    void rowsOfOneTitle_becomeOneWorkInSubmissionOrder()
    {
        // "ice  cores." differs from "Ice cores" in case, spacing and a full stop, yet names the
        // same work. The rows stand in the file with the June submission before the February one.
        const ImportTable t = table({{u"Ice cores"_s, u"B"_s, u"2026-06-01"_s},
                                     {u"Other"_s, u"B"_s, u"2026-01-01"_s},
                                     {u"ice  cores."_s, u"A"_s, u"2026-02-01"_s}});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        const Manuscript &later = plan.rows.at(0).record;
        const Manuscript &earlier = plan.rows.at(2).record;
        QCOMPARE(later.workID, earlier.workID);
        QVERIFY(plan.rows.at(1).record.workID != later.workID);
        // The creation times follow the submission dates and not the order of rows: the third row,
        // submitted in February, must come out as created before the first, submitted in June.
        QVERIFY(earlier.createdAt < later.createdAt);
    }

    void problems_skipTheirRows_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no title") << QStringList{u" "_s, u"Tellus"_s} << u"no title"_s;
        QTest::newRow("no journal") << QStringList{u"Ice"_s} << u"no journal"_s;
        QTest::newRow("unreadable date") << QStringList{u"Ice"_s, u"Tellus"_s, u"next week"_s}
                                         << u"“next week” under “Submitted”"_s;
        QTest::newRow("unknown status")
            << QStringList{u"Ice"_s, u"Tellus"_s, u""_s, u"Pending"_s} << u"“Pending”"_s;
    }
    void problems_skipTheirRows()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, problem);
        // A good row follows the bad one, to show that a problem skips its own row and doesn't
        // stop the rest of the import.
        const ImportTable t = table({row, {u"Fine"_s, u"Tellus"_s}});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::skip);
        // The table holds only the telling part of each message, so the wording around it may
        // change. The full text is printed on failure.
        QVERIFY2(plan.rows.at(0).problems.join(u' ').contains(problem),
                 qPrintable(plan.rows.at(0).problems.join(u' ')));
        QCOMPARE(plan.rows.at(1).action, RowAction::add);
        QCOMPARE(plan.recordsToAdd().size(), 1);
    }

    void unknownStatus_isListedOnceAndMappedByTheUser()
    {
        const ImportTable t = table(
            {{u"Ice"_s, u"A"_s, u""_s, u"Pending"_s}, {u"Snow"_s, u"A"_s, u""_s, u"PENDING!"_s}});
        ImportChoices choices = choicesFor(t);
        const ImportPlan before = ImportPlanner::plan(t, choices, {}, now);
        // "Pending" and "PENDING!" are one unknown status. The list shows the first spelling so
        // that the user is asked once, while each row keeps its own spelling.
        QCOMPARE(before.unknownStatuses, QStringList{u"Pending"_s});
        QCOMPARE(before.count(RowAction::skip), 2);
        QCOMPARE(before.rows.at(1).unknownStatus, u"PENDING!"_s);
        // Answers are stored under statusKey of the text, not the text itself, so this one entry
        // also settles the row that says "PENDING!".
        choices.statusMap.insert(statusKey(u"Pending"), ManuscriptStatus::withEditor);
        const ImportPlan after = ImportPlanner::plan(t, choices, {}, now);
        QVERIFY(after.unknownStatuses.isEmpty());
        QVERIFY(after.rows.at(1).unknownStatus.isEmpty());
        QCOMPARE(after.count(RowAction::add), 2);
        QCOMPARE(after.rows.at(1).record.currentStatus, ManuscriptStatus::withEditor);
    }

    // A workbook's rows that name one shared string share its text: they are one paper, found
    // again by the text's storage, and equal texts stored apart are still the same paper.
    void rowsSharingOneLongTitle_areOnePaper()
    {
        const QString title(ImportLimits::maxCellLength, u't');
        // Filling the list copies one QStringList 2000 times, and Qt's implicit sharing leaves the
        // copies pointing at the same title text. The row appended next builds an equal title with
        // storage of its own.
        QList<QStringList> rows(2000, {title, u"Nature"_s});
        rows.append({QString(ImportLimits::maxCellLength, u't'), u"Nature"_s});
        rows.append({title, u"Tellus"_s});
        const ImportTable t = table(rows, {u"Title"_s, u"Journal"_s});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        // 2001 rows name the title with Nature: the first is added and the other 2000 are
        // duplicates. The Tellus row is the second addition.
        QCOMPARE(plan.count(RowAction::add), 2);
        QCOMPARE(plan.count(RowAction::duplicate), 2000);
        QCOMPARE(plan.rows.last().action, RowAction::add);
        // Both submissions of the title are one work.
        QCOMPARE(plan.rows.first().record.workID, plan.rows.last().record.workID);
    }

    void longTextInAProblem_isShortened()
    {
        const QString status(ImportLimits::maxCellLength, u's');
        const ImportTable t = table({{u"Ice"_s, u"A"_s, QString(), status}});
        const ImportPlan plan = ImportPlanner::plan(t, choicesFor(t), {}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::skip);
        QVERIFY(plan.rows.at(0).problems.join(u' ').size() < 200);
        // Only the message is cut. The list of unknown statuses keeps the full text, because the
        // user's answer is stored under a key made from it.
        QCOMPARE(plan.unknownStatuses, QStringList{status});
    }

    void ambiguousDateColumn_waitsForTheUsersAnswer()
    {
        const ImportTable t = table({{u"Ice"_s, u"A"_s, u"03/04/2026"_s}});
        ImportChoices choices = choicesFor(t);
        // 2 is the index of the "Submitted" column. Its only value, 03/04/2026, fits both orders.
        QCOMPARE(ImportPlanner::plan(t, choices, {}, now).ambiguousDateColumns,
                 QList<qsizetype>{2});
        // The answer is stored by column index, and inserting again replaces it. The plan is made
        // anew each time, so the same cell gives 4 March first and 3 April after the change.
        choices.dateOrders.insert(2, DayMonthOrder::monthFirst);
        const ImportPlan plan = ImportPlanner::plan(t, choices, {}, now);
        QVERIFY(plan.ambiguousDateColumns.isEmpty());
        QCOMPARE(plan.rows.at(0).record.submissionDate, noonOf(2026, 3, 4));
        choices.dateOrders.insert(2, DayMonthOrder::dayFirst);
        QCOMPARE(ImportPlanner::plan(t, choices, {}, now).rows.at(0).record.submissionDate,
                 noonOf(2026, 4, 3));
    }

    void ignoredColumn_isNotRead()
    {
        const ImportTable t = table({{u"Ice"_s, u"A"_s, u"not a date"_s}});
        ImportChoices choices = choicesFor(t);
        // If the column were read, "not a date" would be a problem and skip the row. Ignored, it
        // leaves the row without a submission date, and the record takes the import moment itself,
        // not noon of that day.
        choices.mapping[2] = ImportField::ignore;
        const ImportPlan plan = ImportPlanner::plan(t, choices, {}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::add);
        QCOMPARE(plan.rows.at(0).record.submissionDate, now);
    }

    void duplicates_areSkippedUnlessUpdatingExisting()
    {
        Manuscript stored;
        stored.title = u"Ice Cores"_s;
        stored.journal = u"Journal of Glaciology"_s;
        stored.manuscriptID = u"kept"_s;
        stored.submissionDate = noonOf(2026, 1, 1);
        stored.currentStatus = ManuscriptStatus::underReview;
        stored.history = {
            StatusHistoryEntry(ManuscriptStatus::underReview, noonOf(2026, 1, 1), {})};
        // Both rows match the stored manuscript once case and the final full stop are set aside,
        // so they also match each other.
        const ImportTable t = table(
            {{u"ice cores"_s, u"Journal of Glaciology."_s, u""_s, u"Accepted"_s, u"2026-02-02"_s},
             {u"Ice cores"_s, u"journal of glaciology"_s}},
            usualHeaders);
        ImportChoices choices = choicesFor(t);
        const ImportPlan skipped = ImportPlanner::plan(t, choices, {stored}, now);
        QCOMPARE(skipped.count(RowAction::duplicate), 2);
        QVERIFY(skipped.summary().contains(u"0 updated, 2 skipped"_s));

        choices.updateExisting = true;
        const ImportPlan updated = ImportPlanner::plan(t, choices, {stored}, now);
        QCOMPARE(updated.rows.at(0).action, RowAction::update);
        QCOMPARE(updated.rows.at(1).action, RowAction::duplicate); // twice in the file
        const QList<Manuscript> toUpdate = updated.recordsToUpdate();
        QCOMPARE(toUpdate.size(), 1);
        const Manuscript &record = toUpdate.constFirst();
        QCOMPARE(record.id, stored.id);
        // The table has no column for the manuscript ID, and an update must leave such fields as
        // they were stored.
        QCOMPARE(record.manuscriptID, u"kept"_s);
        QCOMPARE(record.currentStatus, ManuscriptStatus::accepted);
        // The stored entry stays and the accepted status is added, dated by the row's last update
        // because there is no decision date.
        QCOMPARE(record.history.size(), 2);
        QCOMPARE(record.history.first().date, noonOf(2026, 2, 2));
        QCOMPARE(record.updatedAt, now);
    }

    void updateByImport_putsItsEntryInDateOrder()
    {
        Manuscript stored;
        stored.title = u"Ice"_s;
        stored.journal = u"Tellus"_s;
        stored.submissionDate = noonOf(2026, 1, 1);
        stored.currentStatus = ManuscriptStatus::underReview;
        stored.history = {StatusHistoryEntry(ManuscriptStatus::underReview, noonOf(2026, 3, 1), {}),
                          StatusHistoryEntry(ManuscriptStatus::submitted, noonOf(2026, 1, 1), {})};
        // The row's status is dated 1 February, between the stored entries of 1 January and 1
        // March. It must be slotted in there, not put on top as the newest, since histories are
        // kept latest first.
        const ImportTable t =
            table({{u"Ice"_s, u"Tellus"_s, u""_s, u"With editor"_s, u"2026-02-01"_s}});
        ImportChoices choices = choicesFor(t);
        choices.updateExisting = true;
        const ImportPlan plan = ImportPlanner::plan(t, choices, {stored}, now);
        QCOMPARE(plan.rows.at(0).action, RowAction::update);
        const QList<StatusHistoryEntry> &history = plan.rows.at(0).record.history;
        QCOMPARE(history.size(), 3);
        QCOMPARE(history.at(0).date, noonOf(2026, 3, 1));
        QCOMPARE(history.at(1).status, ManuscriptStatus::withEditor);
        QCOMPARE(history.at(1).date, noonOf(2026, 2, 1));
        QCOMPARE(history.at(2).date, noonOf(2026, 1, 1));
    }
};

// The generated main creates a QCoreApplication, which installTranslator needs, and no GUI. The
// moc file has to be included after the class, because a Q_OBJECT class defined in a source file
// has no header for its meta code to go with.
QTEST_GUILESS_MAIN(TestImportPlan)
#include "tst_import_plan.moc"
