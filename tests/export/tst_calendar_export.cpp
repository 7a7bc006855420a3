/*
 * Checks the iCalendar export at two levels: the text and files made from a list of papers, and
 * the keeper that updates a calendar file as papers change. Written files go through an external
 * Python reader, whose JSON the tests compare by event uid, while line ends, folding and escaping
 * are checked on the raw text. The keeper writes only on a later turn of the event loop, so its
 * tests must process events before they look at the file.
 */
#include "export/CalendarExport.h"
#include "model/Clock.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Builds a paper whose last change is the given moment: its one history entry carries that moment,
// and follow-ups count from there in steps of the 14 reminder days.
Manuscript paper(const QString &title, ManuscriptStatus status, const QDateTime &changed)
{
    Manuscript m;
    m.title = title;
    m.journal = u"Astro Letters"_s;
    m.manuscriptID = u"AL-7"_s;
    m.currentStatus = status;
    m.submissionDate = changed.addDays(-10);
    m.history = {StatusHistoryEntry(status, changed, QString())};
    m.reminderDays = 14;
    return m;
}

// What a real iCalendar reader finds in the file; an unreadable file fails the test.
QJsonArray parsedEvents(const QString &path)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {sourceFile(u"export/parse_calendar.py"_s), path});
    // waitForFinished is also false when the program can't start or runs past two minutes. The
    // empty array then makes the caller's comparison of uids fail; QVERIFY can't be used here,
    // because it leaves its function with a bare return.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning("The calendar reader failed: %s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object()[u"events"_s].toArray();
}

QJsonObject eventWithUid(const QJsonArray &events, const QString &uid)
{
    for (const QJsonValue event : events) {
        if (event[u"uid"_s].toString() == uid)
            return event.toObject();
    }
    return {};
}

QStringList uids(const QJsonArray &events)
{
    QStringList result;
    for (const QJsonValue event : events)
        result.append(event[u"uid"_s].toString());
    return result;
}

} // namespace

// Qt Test runs the private slots as tests and repeats one for each row that its _data slot adds.
// The function fixture() is no slot, so it isn't run as a test.
class TestCalendarExport : public QObject
{
    Q_OBJECT

private:
    const QDateTime m_now = localMoment(2027, 3, 1, 14);
    // Long, with every character that must be escaped and some that take several octets.
    const QString m_awkwardTitle =
        u"Halo shapes; dwarfs, \"cores\" \\ cusps\nand a title long enough to fold: "
        "Größenverteilung der Zwerggalaxien 星系 across the Local Group"_s;

    // One paper for each case: the first has a deadline and a follow-up ahead, the second a
    // follow-up long overdue, the third is accepted.
    QList<Manuscript> fixture() const
    {
        Manuscript revising =
            paper(m_awkwardTitle, ManuscriptStatus::majorRevision, localMoment(2027, 2, 20, 10));
        revising.revisionDeadline = localMoment(2027, 3, 30, 23, 30);
        Manuscript reviewed =
            paper(u"Cold streams"_s, ManuscriptStatus::underReview, localMoment(2027, 1, 1, 10));
        Manuscript accepted =
            paper(u"Old news"_s, ManuscriptStatus::accepted, localMoment(2027, 2, 1));
        // This deadline lies after m_now, so the paper's missing event is due to its status and
        // not to a date in the past.
        accepted.revisionDeadline = localMoment(2027, 4, 1);
        return {revising, reviewed, accepted};
    }

private Q_SLOTS:
    void calendar_readByARealParser_withStableUids()
    {
        TestDataFolder data;
        const QString path = data.filePath(u"out.ics"_s);
        QList<Manuscript> papers = fixture();
        QVERIFY(CalendarExport::write(path, papers, {}, m_now).ok());

        const QJsonArray events = parsedEvents(path);
        const QString revising = uuidText(papers[0].id);
        const QString reviewed = uuidText(papers[1].id);
        // The accepted paper has nothing left to plan.
        QCOMPARE(uids(events), (QStringList{revising + u"-revision@quillory"_s,
                                            revising + u"-follow-up@quillory"_s,
                                            reviewed + u"-follow-up@quillory"_s}));
        const QJsonObject deadline = eventWithUid(events, revising + u"-revision@quillory"_s);
        QCOMPARE(deadline[u"start"_s].toString(), u"2027-03-30"_s);
        // The end of an all-day event is the first day after it, so a single day runs from the
        // 30th to the 31st.
        QCOMPARE(deadline[u"end"_s].toString(), u"2027-03-31"_s);
        QVERIFY(deadline[u"allDay"_s].toBool());
        QCOMPARE(deadline[u"summary"_s].toString(), u"Revision due: "_s + m_awkwardTitle);
        QCOMPARE(deadline[u"description"_s].toString(), u"Astro Letters · AL-7"_s);
        QCOMPARE(deadline[u"stamp"_s].toString(), u"2027-03-01T13:00:00+00:00"_s);
        // 14 days after the last change, and for an overdue paper the next one after today.
        QCOMPARE(eventWithUid(events, revising + u"-follow-up@quillory"_s)[u"start"_s].toString(),
                 u"2027-03-06"_s);
        // Steps of 14 days from 1 January give 15 and 29 January, 12 and 26 February and then 12
        // March, the first one after 1 March.
        QCOMPARE(eventWithUid(events, reviewed + u"-follow-up@quillory"_s)[u"start"_s].toString(),
                 u"2027-03-12"_s);

        // A moved deadline and a new status: the same events, updated.
        papers[0].revisionDeadline = localMoment(2027, 4, 2);
        papers[1].history.append(
            StatusHistoryEntry(ManuscriptStatus::withEditor, localMoment(2027, 2, 28), QString()));
        papers[1].currentStatus = ManuscriptStatus::withEditor;
        QVERIFY(CalendarExport::write(path, papers, {}, m_now.addDays(1)).ok());
        const QJsonArray again = parsedEvents(path);
        QCOMPARE(uids(again), uids(events));
        QCOMPARE(eventWithUid(again, revising + u"-revision@quillory"_s)[u"start"_s].toString(),
                 u"2027-04-02"_s);
        // The new change on 28 February restarts the count, and 14 days later is 14 March.
        QCOMPARE(eventWithUid(again, reviewed + u"-follow-up@quillory"_s)[u"start"_s].toString(),
                 u"2027-03-14"_s);
    }

    // What a strict reader insists on, which a lenient one lets pass.
    void calendar_linesAreCrlfAndFoldedAt75Octets()
    {
        const QByteArray text = CalendarExport::calendarText(fixture(), {}, m_now);
        QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(!text.contains("\n\n"));
        // Without the final CRLF the split gives no empty last element, but the last line then
        // lacks its carriage return, hence the exception below. The list is const, so back()
        // doesn't detach it and the addresses can be compared.
        const QList<QByteArray> lines = text.chopped(2).split('\n');
        bool folded = false;
        // A character cut in two decodes to U+FFFD, which encodes to other bytes than the line
        // had; that is how the round trip below finds a bad fold.
        for (const QByteArray &line : lines) {
            QVERIFY2(line.endsWith('\r') || &line == &lines.back(), line.constData());
            QVERIFY2(line.size() - 1 <= 75, line.constData());
            // A fold never splits a character: every physical line is valid UTF-8 on its own.
            QVERIFY(QString::fromUtf8(line).toUtf8() == line);
            folded = folded || line.startsWith(' ');
        }
        // Without this, the checks above would also pass on text that has no folded line at all.
        QVERIFY(folded);
    }

    void escapedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"Halo"_s << u"Halo"_s;
        QTest::newRow("separators") << u"a,b;c\\d"_s << u"a\\,b\\;c\\\\d"_s;
        QTest::newRow("line breaks") << u"a\r\nb\nc\rd"_s << u"a\\nb\\nc\\nd"_s;
        QTest::newRow("colon and quotes stay") << u"x: \"y\""_s << u"x: \"y\""_s;
        QTest::newRow("control characters dropped") << u"a\u0007b\tc"_s << u"abc"_s;
    }
    void escapedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CalendarExport::escapedText(text), expected);
    }

    void keeper_writesOnlyWhenAsked_andOnlyRealChanges()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        QDir().mkpath(folder);
        FixedClock clock(m_now);
        CalendarFileKeeper keeper;
        keeper.setDatabaseFolder(folder);
        const QString path = QDir(folder).filePath(u"Quillory.ics"_s);
        QCOMPARE(keeper.filePath(), path);

        const QList<Manuscript> papers = fixture();
        AppPreferences preferences;
        keeper.update(papers, preferences);
        QCoreApplication::processEvents();
        QVERIFY(!QFileInfo::exists(path));
        // Changes in one turn of the event loop: only the last reaches the file.
        preferences.keepCalendarFile = true;
        // The empty list has no deadline to write, so finding one after the loop's turn shows that
        // the second call won.
        keeper.update({}, preferences);
        keeper.update(papers, preferences);
        QVERIFY(!QFileInfo::exists(path));
        QCoreApplication::processEvents();
        const QByteArray first = readAll(path);
        QVERIFY(first.contains("Revision due: "));
        // Later, with nothing changed: the stamp alone does not rewrite the file.
        clock.advance(3'600'000);
        keeper.update(papers, preferences);
        QCoreApplication::processEvents();
        QCOMPARE(readAll(path), first);
        // A change still waiting is written when the keeper goes.
        {
            CalendarFileKeeper leaving;
            leaving.setDatabaseFolder(folder);
            // Without the first paper no deadline is left. No events are processed after this
            // call, so the text can only be gone because the keeper's destruction wrote the file.
            leaving.update(papers.mid(1), preferences);
        }
        QVERIFY(!readAll(path).contains("Revision due: "));
    }

    // A calendar file that is a link (a synced folder can hold one pointing anywhere) is never
    // written through: the file it names stays as it was.
    void keeper_neverWritesThroughALink()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        QDir().mkpath(folder);
        const QString outside = data.filePath(u"outside.txt"_s);
        QVERIFY(writeAll(outside, "not a calendar"));
        const QString path = QDir(folder).filePath(u"Quillory.ics"_s);
        QVERIFY(QFile::link(outside, path));
        FixedClock clock(m_now);
        CalendarFileKeeper keeper;
        keeper.setDatabaseFolder(folder);
        AppPreferences preferences;
        // Switched on, because with it off no file would be written and the checks below would
        // prove nothing.
        preferences.keepCalendarFile = true;
        keeper.update(fixture(), preferences);
        QCoreApplication::processEvents();
        QCOMPARE(readAll(outside), QByteArray("not a calendar"));
        QVERIFY(QFileInfo(path).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestCalendarExport)
#include "tst_calendar_export.moc"
