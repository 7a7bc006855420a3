// The figures of a dozen records, every one worked out by hand. Days are local calendar days
// in Europe/Berlin (set by CTest). "Today" is 2025-06-30.

#include "insights/Insights.h"
#include "model/LocalDates.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace quillory {
namespace {

using S = ManuscriptStatus;

// Reads an ISO text. The trailing Z in the fixture's texts makes the result UTC, so each names the
// same instant whatever zone the test runs in; the local day comes from a later conversion. A text
// that does not parse gives an invalid QDateTime, not an error.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// One history entry in short form. The date stays a literal until record() passes it through
// utc().
struct Step
{
    S status;
    const char *date;
};

// Builds one submission. The current status is given apart from the steps and nothing here
// compares the two, so a new record has to keep them in agreement by hand: R7 is withdrawn, and
// its last step says so as well.
Manuscript record(const QString &name, const QUuid &work, const QString &journal,
                  const char *submitted, S current, const QList<Step> &steps,
                  const QString &group = u"Lab"_s)
{
    Manuscript m;
    m.title = name;
    m.workID = work;
    m.journal = journal;
    m.group = group;
    m.submissionDate = utc(submitted);
    m.currentStatus = current;
    // Steps are appended in the order given, not sorted by date. R3 and R4 depend on this: sorting
    // here would take away the out-of-order histories they exist to test.
    for (const Step &step : steps)
        m.history.append(StatusHistoryEntry(step.status, utc(step.date), QString()));
    return m;
}

// Random, but fixed for the whole run, so that repeated calls of fixture() group the records into
// the same works. They differ from run to run, so no expected value can contain one.
const QUuid workA = QUuid::createUuid(), workB = QUuid::createUuid(), workC = QUuid::createUuid(),
            workD = QUuid::createUuid(), workE = QUuid::createUuid(), workF = QUuid::createUuid(),
            workG = QUuid::createUuid(), workH = QUuid::createUuid();

// Passed to computeInsights() in place of the real date. Open stops are counted up to it: R12,
// submitted on 1 April, stands at 90 days, and R6, submitted on 1 December 2024, at 211. Moving it
// breaks those rows.
const QDate today(2025, 6, 30);

// Returns a fresh list at each call: eleven submissions of eight works, and one draft. Except for
// the median rows, the expected values below are worked out from these records together, so a
// changed date or an added record can touch the journal, work, year and filter rows at once.
QList<Manuscript> fixture()
{
    const QString glaciology = u"Journal of Glaciology"_s;
    return {
        // Two revision rounds, then accepted and published.
        record(u"R1"_s, workA, glaciology, "2024-01-10T10:00:00Z", S::published,
               {{S::submitted, "2024-01-10T10:00:00Z"},
                {S::underReview, "2024-01-20T10:00:00Z"},
                {S::majorRevision, "2024-03-10T10:00:00Z"},
                {S::revisionSubmitted, "2024-04-09T10:00:00Z"},
                {S::minorRevision, "2024-05-01T10:00:00Z"},
                {S::revisionSubmitted, "2024-05-11T10:00:00Z"},
                {S::accepted, "2024-06-08T10:00:00Z"},
                {S::published, "2024-09-01T10:00:00Z"}}),
        // Work B goes to three journals: desk-rejected, rejected after review, accepted.
        record(u"R2"_s, workB, u"Ice Letters"_s, "2024-02-01T10:00:00Z", S::rejected,
               {{S::rejected, "2024-02-05T10:00:00Z"}}),
        // The guard's other spelling; the review entry was recorded after the rejection.
        record(u"R3"_s, workB, u"journal  of glaciology."_s, "2024-02-20T10:00:00Z", S::rejected,
               {{S::rejected, "2024-05-20T10:00:00Z"}, {S::underReview, "2024-03-01T10:00:00Z"}}),
        // The acceptance was recorded before the round that led to it.
        record(u"R4"_s, workB, u"Polar Science"_s, "2024-06-01T10:00:00Z", S::accepted,
               {{S::accepted, "2024-08-01T10:00:00Z"},
                {S::underReview, "2024-06-10T10:00:00Z"},
                {S::minorRevision, "2024-07-01T10:00:00Z"},
                {S::revisionSubmitted, "2024-07-15T10:00:00Z"}}),
        // Rejected on the day of submission.
        record(u"R5"_s, workC, glaciology, "2024-11-05T09:00:00Z", S::rejected,
               {{S::rejected, "2024-11-05T15:00:00Z"}}),
        // No decision yet.
        record(u"R6"_s, workC, u"Ice Letters"_s, "2024-12-01T10:00:00Z", S::underReview,
               {{S::underReview, "2024-12-20T10:00:00Z"}}),
        record(u"R7"_s, workD, glaciology, "2025-01-15T10:00:00Z", S::withdrawn,
               {{S::underReview, "2025-02-01T10:00:00Z"}, {S::withdrawn, "2025-03-01T10:00:00Z"}}),
        // Submitted at 00:30 local time on 2 March, which is still 1 March in UTC.
        record(u"R8"_s, workE, glaciology, "2025-03-01T23:30:00Z", S::accepted,
               {{S::accepted, "2025-04-01T10:00:00Z"}}),
        record(u"R9"_s, workF, u"Arctic Review"_s, "2025-02-10T10:00:00Z", S::rejected,
               {{S::rejected, "2025-02-20T10:00:00Z"}}, u"Other"_s),
        // Not submitted: no part in any figure.
        record(u"R10"_s, QUuid::createUuid(), glaciology, "2025-01-01T10:00:00Z", S::draft, {}),
        record(u"R11"_s, workG, u"Journal of Glaciology "_s, "2023-05-01T10:00:00Z", S::rejected,
               {{S::underReview, "2023-05-10T10:00:00Z"},
                {S::majorRevision, "2023-07-01T10:00:00Z"},
                {S::revisionSubmitted, "2023-08-01T10:00:00Z"},
                {S::rejected, "2023-09-01T10:00:00Z"}}),
        // A revision asked for and not yet sent; the group spelled another way.
        record(u"R12"_s, workH, u"Ice Letters"_s, "2025-04-01T10:00:00Z", S::minorRevision,
               {{S::minorRevision, "2025-05-01T10:00:00Z"}}, u" lab"_s),
    };
}

// A missing figure becomes "-", which keeps it apart from a real zero such as the 0 days of R5.
// QString::number() writes a whole double without decimals, so a median of 60.0 reads "60" and a
// rate reads "0.4".
QString text(const std::optional<double> &value)
{
    return value ? QString::number(*value) : u"-"_s;
}

// The same for whole-number figures. Both overloads are needed because the shortest and longest
// times are integers while the medians can fall on half a day.
QString text(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : u"-"_s;
}

// Gives fixed words for the expected texts, independent of the display names that submission()
// uses for decisions.
QString outcomeKey(SubmissionOutcome outcome)
{
    switch (outcome) {
    case SubmissionOutcome::open:
        return u"open"_s;
    case SubmissionOutcome::accepted:
        return u"accepted"_s;
    case SubmissionOutcome::rejected:
        return u"rejected"_s;
    case SubmissionOutcome::withdrawn:
        return u"withdrawn"_s;
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets the
    // compiler warn when a new outcome is not handled above.
    return {};
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that partner, fetching the
// columns by name. The slots that need the records build them anew and share no state, so they can
// run singly and in any order.
class InsightsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void submission_data();
    void submission();
    void journal_data();
    void journal();
    void sampleSize_data();
    void sampleSize();
    void journalOrder();
    void work_data();
    void work();
    void years();
    void filter_data();
    void filter();
    void median_data();
    void median();
};

// first decision, its days, desk, outcome, days to acceptance, rounds, revision days, ended
void InsightsTest::submission_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // 10 January to 10 March 2024 is 21 + 29 + 10 = 60 days, with the leap day. The end is the
    // acceptance on 8 June, day 150, not the publication in September.
    QTest::newRow("two rounds, accepted")
        << u"R1"_s << u"Major Revision 60 no accepted 150 2 [30,10] 2024-06-08"_s;
    // There is no review entry in the history, which is what makes this rejection a desk
    // rejection.
    QTest::newRow("desk rejection") << u"R2"_s << u"Rejected 4 desk rejected - 0 [] 2024-02-05"_s;
    // 20 February to 20 May is 90 days. The review entry dated 1 March follows the rejection in
    // the list but still rules out a desk rejection, so the dates count and not the positions.
    QTest::newRow("entries out of date order")
        << u"R3"_s << u"Rejected 90 no rejected - 0 [] 2024-05-20"_s;
    // The acceptance comes first in the list, yet the first decision has to be the minor revision
    // of 1 July, 30 days in. The answer on 15 July gives the 14, and 1 August the 61.
    QTest::newRow("one minor round, recorded out of order")
        << u"R4"_s << u"Minor Revision 30 no accepted 61 1 [14] 2024-08-01"_s;
    // Six hours apart on one calendar day gives 0, a figure in its own right and not a missing
    // one.
    QTest::newRow("decision on the day of submission")
        << u"R5"_s << u"Rejected 0 desk rejected - 0 [] 2024-11-05"_s;
    QTest::newRow("no decision") << u"R6"_s << u"- - no open - 0 [] -"_s;
    // A withdrawal ends the submission without being a decision: the end date is filled while the
    // first decision and its days stay empty.
    QTest::newRow("withdrawn") << u"R7"_s << u"- - no withdrawn - 0 [] 2025-03-01"_s;
    // 2 March to 1 April local time is 30 days; counting from the UTC date, 1 March, would give
    // 31.
    QTest::newRow("submitted after local midnight")
        << u"R8"_s << u"Accepted 30 no accepted 30 0 [] 2025-04-01"_s;
    // The round counts as soon as the revision is asked for, but the list of revision days stays
    // empty until it is answered. A minor revision is a first decision that leaves the submission
    // open.
    QTest::newRow("revision not yet sent") << u"R12"_s << u"Minor Revision 30 no open - 1 [] -"_s;
}

void InsightsTest::submission()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QList<Manuscript> records = fixture();
    // Records are found by title, so titles in the fixture have to be unique; with a duplicate the
    // first would be tested.
    const auto it = std::find_if(records.begin(), records.end(),
                                 [&](const Manuscript &m) { return m.title == name; });
    QVERIFY(it != records.end());
    LocalDates dates;
    const SubmissionFigures f = submissionFigures(*it, dates);
    QStringList revisions;
    for (qint64 days : f.revisionDays)
        revisions.append(QString::number(days));
    // Joins all eight figures into one text, so that a failing row shows them side by side. The
    // order is the one given above submission_data().
    const QString actual = QStringList{f.firstDecision ? displayName(*f.firstDecision) : u"-"_s,
                                       text(f.daysToFirstDecision),
                                       f.deskRejection ? u"desk"_s : u"no"_s,
                                       outcomeKey(f.outcome),
                                       text(f.daysToAcceptance),
                                       QString::number(f.revisionRounds),
                                       u"["_s + revisions.join(u',') + u"]"_s,
                                       f.ended ? f.ended->toString(Qt::ISODate) : u"-"_s}
                               .join(u' ');
    QCOMPARE(actual, expected);
}

// total open accepted desk afterReview withdrawn | rate | median min max | desk | accept | rounds
// | the author's revision days (R1 answered in 30 and 10 days, R11 in 31)
void InsightsTest::journal_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("expected");
    // True where the journal has too few decided submissions for its figures to mean much. Here
    // that is one decided against the five of Journal of Glaciology.
    QTest::addColumn<bool>("few");
    // R1 R3 R5 R7 R8 R11 under three spellings; first decisions 0 30 60 61 90.
    QTest::newRow("spelled three ways")
        << u"Journal of Glaciology"_s << u"6 0 2 1 2 1 | 0.4 | 60 0 90 | 0 | 90 | 0 | 30"_s
        << false;
    // R2 was rejected after 4 days and R12 got its revision request after 30: the median is (4 +
    // 30) / 2 = 17. The rate is 0 out of one decided, since R6 and R12 are still open.
    QTest::newRow("one decided, two open")
        << u"Ice Letters"_s << u"3 2 0 1 0 0 | 0 | 17 4 30 | 4 | - | 0 | -"_s << true;
    // The record R4: no desk rejection, hence "-", and a single first decision that is median,
    // minimum and maximum at once.
    QTest::newRow("one accepted") << u"Polar Science"_s
                                  << u"1 0 1 0 0 0 | 1 | 30 30 30 | - | 61 | 1 | 14"_s << true;
    QTest::newRow("other group") << u"Arctic Review"_s
                                 << u"1 0 0 1 0 0 | 0 | 10 10 10 | 10 | - | 0 | -"_s << true;
}

void InsightsTest::journal()
{
    QFETCH(QString, journal);
    QFETCH(QString, expected);
    QFETCH(bool, few);
    // An empty filter takes every group and year.
    const Insights insights = computeInsights(fixture(), {}, today);
    const auto it = std::find_if(insights.journals.begin(), insights.journals.end(),
                                 [&](const JournalFigures &j) { return j.journal == journal; });
    QVERIFY2(it != insights.journals.end(), qPrintable(journal));
    const JournalFigures &j = *it;
    // The single arg() calls fill %1 to %6 in turn, and the last call fills %7 to %14 in one pass.
    // A new figure needs its marker, its argument and its place in every expected row.
    const QString actual =
        u"%1 %2 %3 %4 %5 %6 | %7 | %8 %9 %10 | %11 | %12 | %13 | %14"_s.arg(j.total)
            .arg(j.open)
            .arg(j.accepted)
            .arg(j.deskRejected)
            .arg(j.rejectedAfterReview)
            .arg(j.withdrawn)
            .arg(text(j.acceptanceRate), text(j.medianDaysToFirstDecision),
                 text(j.minDaysToFirstDecision), text(j.maxDaysToFirstDecision),
                 text(j.medianDaysToDeskRejection), text(j.medianDaysToAcceptance),
                 text(j.medianRevisionRounds), text(j.medianAuthorRevisionDays));
    QCOMPARE(actual, expected);
    QCOMPARE(j.fewDecided(), few);
}

void InsightsTest::sampleSize_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<JournalFigure>("figure");
    QTest::addColumn<qint64>("expected");
    const QString glaciology = u"Journal of Glaciology"_s;
    // Only R2 is decided; R6 and R12 are open and stay out of the rate.
    QTest::newRow("acceptance rate: the decided, not the open")
        << u"Ice Letters"_s << JournalFigure::acceptanceRate << qint64(1);
    // R12 is open but has its revision request as a first decision, so it counts with R2. R6 has
    // none.
    QTest::newRow("first decision: open submissions with one count too")
        << u"Ice Letters"_s << JournalFigure::daysToFirstDecision << qint64(2);
    // Six submissions less R7, which was withdrawn before any decision.
    QTest::newRow("first decision: withdrawn without one does not")
        << glaciology << JournalFigure::daysToFirstDecision << qint64(5);
    QTest::newRow("desk rejection: only the desk rejections")
        << glaciology << JournalFigure::daysToDeskRejection << qint64(1);
    QTest::newRow("acceptance: only the accepted")
        << glaciology << JournalFigure::daysToAcceptance << qint64(2);
    QTest::newRow("acceptance: none accepted")
        << u"Ice Letters"_s << JournalFigure::daysToAcceptance << qint64(0);
    // R1, R3, R5, R8 and R11, with 2, 0, 0, 0 and 1 rounds. Those without a round count too, which
    // is why the median is 0.
    QTest::newRow("revision rounds: every decided one, rounds or not")
        << glaciology << JournalFigure::revisionRounds << qint64(5);
    // Counts requests and not submissions: two from R1 and one from R11.
    QTest::newRow("days to revise: each answered request")
        << glaciology << JournalFigure::authorRevisionDays << qint64(3);
    QTest::newRow("days to revise: a request not yet answered")
        << u"Ice Letters"_s << JournalFigure::authorRevisionDays << qint64(0);
}

void InsightsTest::sampleSize()
{
    QFETCH(QString, journal);
    QFETCH(JournalFigure, figure);
    QFETCH(qint64, expected);
    const Insights insights = computeInsights(fixture(), {}, today);
    const auto it = std::find_if(insights.journals.begin(), insights.journals.end(),
                                 [&](const JournalFigures &j) { return j.journal == journal; });
    QVERIFY2(it != insights.journals.end(), qPrintable(journal));
    // Qualified because the test slot of the same name would hide the function.
    QCOMPARE(quillory::sampleSize(*it, figure), expected);
}

void InsightsTest::journalOrder()
{
    QStringList names;
    for (const JournalFigures &j : computeInsights(fixture(), {}, today).journals)
        names.append(j.journal);
    // Most submissions first, 6 and 3. The two journals with one each are then ordered by name.
    QCOMPARE(names, (QStringList{u"Journal of Glaciology"_s, u"Ice Letters"_s, u"Arctic Review"_s,
                                 u"Polar Science"_s}));
}

void InsightsTest::work_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("toAcceptance");
    // Works are listed by their latest submission, newest first, so the index in each row is part
    // of what is tested.
    QTest::newRow("open until today") << 0 << u"R12"_s << u"Ice Letters open 90"_s << u"-"_s;
    QTest::newRow("accepted at first")
        << 1 << u"R8"_s << u"Journal of Glaciology accepted 30"_s << u"30"_s;
    QTest::newRow("desk-rejected") << 2 << u"R9"_s << u"Arctic Review rejected 10"_s << u"-"_s;
    QTest::newRow("withdrawn") << 3 << u"R7"_s << u"Journal of Glaciology withdrawn 45"_s << u"-"_s;
    QTest::newRow("rejected, then waiting")
        << 4 << u"R6"_s << u"Journal of Glaciology rejected 0; Ice Letters open 211"_s << u"-"_s;
    // The title is that of the latest submission, while the route keeps each journal as it was
    // spelled. The 182 days run from the first submission, on 1 February, to the acceptance on 1
    // August, including the gaps between journals.
    QTest::newRow("three journals")
        << 5 << u"R4"_s
        << u"Ice Letters rejected 4; journal  of glaciology. rejected 90; Polar Science accepted 61"_s
        << u"182"_s;
    QTest::newRow("two rounds") << 6 << u"R1"_s << u"Journal of Glaciology accepted 150"_s
                                << u"150"_s;
    QTest::newRow("oldest, trailing blank dropped")
        << 7 << u"R11"_s << u"Journal of Glaciology rejected 123"_s << u"-"_s;
}

void InsightsTest::work()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, route);
    QFETCH(QString, toAcceptance);
    const Insights insights = computeInsights(fixture(), {}, today);
    // Checked before at() is called, which requires a valid index. The draft R10 has a work ID of
    // its own and must not add a ninth work.
    QCOMPARE(insights.works.size(), 8);
    const WorkFigures &work = insights.works.at(index);
    QCOMPARE(work.title, title);
    QStringList stops;
    for (const RouteStop &stop : work.route)
        stops.append(u"%1 %2 %3"_s.arg(stop.journal, outcomeKey(stop.outcome)).arg(stop.days));
    QCOMPARE(stops.join(u"; "_s), route);
    QCOMPARE(text(work.daysToAcceptance), toAcceptance);
}

void InsightsTest::years()
{
    const Insights insights = computeInsights(fixture(), {}, today);
    // The fields are year, submitted, accepted, rejected and published. Withdrawn and open
    // submissions appear under submitted alone, so in 2025 the four submitted face one accepted
    // and one rejected.
    const QList<YearFigures> expected = {
        {2023, 1, 0, 1, 0},
        {2024, 6, 2, 3, 1},
        {2025, 4, 1, 1, 0},
    };
    QCOMPARE(insights.years, expected);
    QCOMPARE(insights.firstYear, 2023);
    QCOMPARE(insights.lastYear, 2025);
}

void InsightsTest::filter_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("journals");
    QTest::addColumn<QString>("years");
    QTest::addColumn<int>("works");
    // Both "Lab" and " lab" match "LAB ", so R12 is included and only work F, from the other
    // group, is missing.
    QTest::newRow("group, any case and blanks")
        << u"LAB "_s << 0 << 0 << u"Journal of Glaciology 6, Ice Letters 3, Polar Science 1"_s
        << u"2023 1/0/1/0, 2024 6/2/3/1, 2025 3/1/0/0"_s << 7;
    QTest::newRow("other group") << u"Other"_s << 0 << 0 << u"Arctic Review 1"_s
                                 << u"2025 1/0/1/0"_s << 1;
    // Journals and works take the submissions of 2024 only, the year table only 2024.
    QTest::newRow("one year") << QString() << 2024 << 2024
                              << u"Journal of Glaciology 3, Ice Letters 2, Polar Science 1"_s
                              << u"2024 6/2/3/1"_s << 3;
    QTest::newRow("from a year on")
        << QString() << 2025 << 0 << u"Journal of Glaciology 2, Arctic Review 1, Ice Letters 1"_s
        << u"2025 4/1/1/0"_s << 4;
    // With both bounds given, 2024 keeps a row of zeros instead of being dropped.
    QTest::newRow("a year with nothing in it") << u"Other"_s << 2024 << 2025 << u"Arctic Review 1"_s
                                               << u"2024 0/0/0/0, 2025 1/0/1/0"_s << 1;
    QTest::newRow("no records") << u"Nobody"_s << 0 << 0 << QString() << QString() << 0;
}

void InsightsTest::filter()
{
    QFETCH(QString, group);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, journals);
    QFETCH(QString, years);
    QFETCH(int, works);
    InsightsFilter filter;
    // A null string in a row means no group filter, and a year of 0 means no bound on that side.
    // These fields are then left unset.
    if (!group.isNull())
        filter.group = group;
    if (from)
        filter.fromYear = from;
    if (to)
        filter.toYear = to;
    const Insights insights = computeInsights(fixture(), filter, today);
    QStringList names;
    for (const JournalFigures &j : insights.journals)
        names.append(u"%1 %2"_s.arg(j.journal).arg(j.total));
    QCOMPARE(names.join(u", "_s), journals);
    QStringList counts;
    for (const YearFigures &y : insights.years)
        counts.append(u"%1 %2/%3/%4/%5"_s.arg(y.year)
                          .arg(y.submitted)
                          .arg(y.accepted)
                          .arg(y.rejected)
                          .arg(y.published));
    QCOMPARE(counts.join(u", "_s), years);
    QCOMPARE(insights.works.size(), works);
}

void InsightsTest::median_data()
{
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QList<qint64>{} << u"-"_s;
    QTest::newRow("one") << QList<qint64>{7} << u"7"_s;
    QTest::newRow("odd, unsorted") << QList<qint64>{9, 1, 5} << u"5"_s;
    // Sorted this is 4 and 30, so the result is 34 / 2 = 17.
    QTest::newRow("even: mean of the middle two") << QList<qint64>{30, 4} << u"17"_s;
    QTest::newRow("even, half day") << QList<qint64>{1, 2, 3, 10} << u"2.5"_s;
}

void InsightsTest::median()
{
    QFETCH(QList<qint64>, values);
    QFETCH(QString, expected);
    // Qualified for the same reason as in sampleSize(). An empty list has no median and reads "-".
    QCOMPARE(text(quillory::median(values)), expected);
}

} // namespace quillory

// The guiless main starts a QCoreApplication, which is enough because no widget is used here.
QTEST_GUILESS_MAIN(quillory::InsightsTest)
#include "tst_insights.moc"
