/*
 * Tests when follow-up reminders are scheduled, what they say and which are remembered as shown.
 * Records go through ReminderManager::reschedule into a center, where a test reads the requests as
 * pending or has them delivered up to a given moment; reminderRequest is also tested alone, with
 * the moment passed in. Desktop keeps one center while replacing the manager, so the new manager
 * can learn only from the database folder what was shown. Some tests put a ManuscriptStore in
 * front, which reschedules by itself when records change. Where reschedule is used, a FixedClock
 * has to be in place first.
 */
#include "model/FileIO.h"
#include "reminders/InMemoryNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

#include <limits>
#include <thread>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// These types travel through test table columns. The macro needs global scope, which is why
// StateFile, defined in the unnamed namespace, is registered only after that namespace closes.
Q_DECLARE_METATYPE(quillory::NotificationService)
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)
Q_DECLARE_METATYPE(quillory::DateComponents)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The one history entry dates the current status, and follow-ups count from that date. Without
// reminderDays the record has no interval of its own and the default from the preferences applies.
Manuscript recordInStatus(ManuscriptStatus status, const QDateTime &lastChange,
                          std::optional<qint64> reminderDays = std::nullopt)
{
    Manuscript m;
    m.title = u"Halo shapes"_s;
    m.currentStatus = status;
    m.submissionDate = lastChange.addDays(-3);
    m.history = {StatusHistoryEntry(status, lastChange, QString())};
    m.reminderDays = reminderDays;
    return m;
}

// The second stays empty, which marks a reminder planned for a day rather than for an exact
// moment.
DateComponents atNine(int year, int month, int day)
{
    return DateComponents{year, month, day, 9, 0, std::nullopt};
}

// Converts to local time because triggers are held as local calendar fields. The second is set
// even when it is 0, so the result can be told from a trigger without one.
DateComponents exactly(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    return DateComponents{local.date().year(), local.date().month(),  local.date().day(),
                          local.time().hour(), local.time().minute(), local.time().second()};
}

// A center that answers from a thread of its own, as the desktop's may.
class OtherThreadCenter final : public NotificationCenter
{
public:
    // Nothing is cleared here: the one test that uses this center schedules once, so the list
    // holds just that call's requests.
    void removeAllPendingRequests() override {}
    void checkService(std::function<void(NotificationService)> callback) override
    {
        // The join completes the answer before checkService returns, so a test can read the added
        // requests right after reschedule, with no lock and no event loop.
        std::thread([callback] { callback(NotificationService::available); }).join();
    }
    // Reached from the center's own thread, which is joined before the answer returns.
    void addRequest(const NotificationRequest &request) override { added.append(request); }

    QList<NotificationRequest> added;
};

// The identifier depends on the record alone, so each follow-up for the same paper has the same
// one, whatever its interval or status.
QString reminderId(const Manuscript &record)
{
    return u"quillory-"_s + uuidText(record.id);
}

// A desktop as the reminders see it across runs: a center that delivers when told, and a
// scheduler on a database folder that a restart opens again.
struct Desktop
{
    // The parameter is moved from; restart reads the member of the same name, which is filled by
    // then, as is the center.
    explicit Desktop(QString folder) : folder(std::move(folder)) { restart(); }

    // The old manager goes first, so two never work on the folder at once. The center stays: its
    // pending and delivered requests outlive the restart, while the manager's memory has to come
    // back from the folder.
    void restart()
    {
        manager.reset();
        manager = std::make_unique<ReminderManager>(&center);
        manager->setDatabaseFolder(folder);
    }
    // Reschedules and lets the moments that have come by the clock's now be delivered.
    QList<NotificationRequest> shownAfter(const QList<Manuscript> &records)
    {
        // Deliveries pile up in the center, so only those past this count belong to this call. An
        // overdue reminder is set 15 seconds ahead: at 14:07:00 its trigger is 14:07:15, which the
        // delivery below just reaches without moving the clock.
        const qsizetype before = center.deliveredRequests().size();
        manager->reschedule(records, {});
        center.deliverDue(Clock::now().addSecs(15));
        return center.deliveredRequests().mid(before);
    }

    QString folder;
    // Declared before the manager and so destroyed after it, since the manager is given a pointer
    // to it.
    InMemoryNotificationCenter center{NotificationService::available};
    std::unique_ptr<ReminderManager> manager;
};

// Returns the path so that the folder can be made inside a constructor call, before a manager
// first looks at it.
QString madeFolder(const QString &folder)
{
    QDir().mkpath(folder);
    return folder;
}

QStringList identifiers(const QList<NotificationRequest> &requests)
{
    QStringList result;
    for (const NotificationRequest &request : requests)
        result.append(request.identifier);
    return result;
}

// Conditions of reminders.json at the start of a run. The first three still let the manager write
// it; with the last three nothing can be kept for the next run.
enum class StateFile { missing, garbage, oddEntries, folderInItsPlace, writeRefused, noFolder };

} // namespace

Q_DECLARE_METATYPE(StateFile)

class TestReminderManager : public QObject
{
    Q_OBJECT

private:
    // Nine o'clock has passed by this time, so a reminder planned for nine today is already late.
    // The seconds are zero, which puts an overdue trigger at 14:07:15.
    const QDateTime m_now = localMoment(2026, 12, 15, 14, 7, 0);

    // No database folder is set, so nothing is remembered from one call to the next. Nothing is
    // delivered either, so overdue reminders are still among the requests returned.
    QList<NotificationRequest> scheduled(const QList<Manuscript> &records,
                                         AppPreferences preferences = {})
    {
        InMemoryNotificationCenter center(NotificationService::available);
        ReminderManager manager(&center);
        manager.reschedule(records, preferences);
        return center.pendingRequests();
    }

private Q_SLOTS:
    void reschedule_clearsPendingAndAddsOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<NotificationService>("service");
        QTest::addColumn<int>("expectedPending");
        QTest::newRow("service available") << true << NotificationService::available << 2;
        // With no service or with reminders switched off, the old requests are cleared all the
        // same; just the adding is skipped.
        QTest::newRow("no service") << true << NotificationService::missing << 0;
        QTest::newRow("switched off") << false << NotificationService::available << 0;
    }
    void reschedule_clearsPendingAndAddsOnlyWhenAllowed()
    {
        QFETCH(bool, enabled);
        QFETCH(NotificationService, service);
        QFETCH(int, expectedPending);
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(service);
        // A request the manager did not make. It has to go too: the clearing takes the whole
        // center, not just identifiers the manager knows.
        NotificationRequest foreign;
        foreign.identifier = u"something-else"_s;
        foreign.trigger = atNine(2027, 1, 1);
        center.addRequest(foreign);

        ReminderManager manager(&center);
        const QList<Manuscript> records = {
            recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-2)),
            recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50)),
        };
        // With 45 days the first record is due in 43 days and the second is 5 days overdue. Both
        // count as pending, because nothing is delivered until deliverDue is called.
        manager.reschedule(records, AppPreferences{45, enabled});

        QCOMPARE(center.removeAllCount(), 1);
        QCOMPARE(center.pendingRequests().size(), expectedPending);
        for (const NotificationRequest &request : center.pendingRequests())
            QVERIFY(request.identifier.startsWith(u"quillory-"_s));
        QVERIFY(center.deliveredRequests().isEmpty());
    }

    void reschedule_onlyActiveRecordsGetOneReminderEach_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<bool>("expected");
        // The expected value comes from isActive itself, so a status added to allStatuses gets its
        // row without a change here. The test shows that scheduling follows isActive, not which
        // statuses are active.
        for (ManuscriptStatus status : allStatuses)
            QTest::newRow(qPrintable(displayName(status))) << status << isActive(status);
    }
    void reschedule_onlyActiveRecordsGetOneReminderEach()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(bool, expected);
        FixedClock clock(m_now);
        const Manuscript record = recordInStatus(status, m_now.addDays(-1));
        const QList<NotificationRequest> requests = scheduled({record});
        QCOMPARE(requests.size(), expected ? 1 : 0);
        if (expected)
            QCOMPARE(requests.front().identifier, u"quillory-"_s + uuidText(record.id));
    }

    // The second call has to drop the rejected record's request left by the first. Merging by
    // identifier would keep it pending, and the size would be 2.
    void reschedule_again_replacesTheWholeSet()
    {
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(NotificationService::available);
        ReminderManager manager(&center);
        QList<Manuscript> records = {
            recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-2)),
            recordInStatus(ManuscriptStatus::withEditor, m_now.addDays(-3)),
        };
        manager.reschedule(records, {});
        records.front().currentStatus = ManuscriptStatus::rejected;
        manager.reschedule(records, {});
        const QList<NotificationRequest> pending = center.pendingRequests();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.front().identifier, u"quillory-"_s + uuidText(records.back().id));
    }

    // One edit or one start used to bring every overdue reminder back.
    void followUp_isShownOncePerDueMoment_acrossEditsAndRestarts()
    {
        FixedClock clock(m_now);
        TestDataFolder data;
        Desktop desktop(madeFolder(data.databaseFolder()));
        // Its second interval ran out two days ago (14:07 on the 13th); the third ends on the
        // 27th at 14:07, the fourth on 10 January.
        const Manuscript record =
            recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-30), 14);
        const QList<NotificationRequest> first = desktop.shownAfter({record});
        QCOMPARE(identifiers(first), QStringList{reminderId(record)});
        QCOMPARE(first.front().body, u"\"Halo shapes\" has been Under Review for 30 days."_s);

        // Here the manager's own memory is enough; after the restart the answer has to come from
        // the folder.
        QVERIFY(desktop.shownAfter({record}).isEmpty());
        desktop.restart();
        QVERIFY(desktop.shownAfter({record}).isEmpty());
        QCOMPARE(identifiers(desktop.center.pendingRequests()), QStringList{reminderId(record)});
        QCOMPARE(desktop.center.pendingRequests().front().trigger,
                 std::optional(atNine(2026, 12, 27)));

        // Shown at nine, it stands for the whole day's due moment, also after a start.
        clock.set(localMoment(2026, 12, 27, 9, 0));
        // Delivered at nine, five hours before the due moment at 14:07. By 15:00 that moment has
        // passed, and a check by the clock alone would call it overdue and show it again.
        QCOMPARE(desktop.center.deliverDue(Clock::now()), 1);
        clock.set(localMoment(2026, 12, 27, 15, 0));
        desktop.restart();
        QVERIFY(desktop.shownAfter({record}).isEmpty());

        // The fourth interval ended on 10 January at 14:07, so its reminder is overdue. The 57
        // days are calendar dates from 15 November to 11 January; full spans of 24 hours would
        // give 56, as it is only 8:00.
        clock.set(localMoment(2027, 1, 11, 8, 0));
        desktop.restart();
        const QList<NotificationRequest> fourth = desktop.shownAfter({record});
        QCOMPARE(identifiers(fourth), QStringList{reminderId(record)});
        QCOMPARE(fourth.front().body, u"\"Halo shapes\" has been Under Review for 57 days."_s);
        QVERIFY(desktop.shownAfter({record}).isEmpty());
    }

    // Due later today, after nine: the day's reminder goes out at once, and stands for the
    // moment to come.
    void followUp_dueLaterToday_isShownOnceAhead()
    {
        FixedClock clock(m_now);
        TestDataFolder data;
        Desktop desktop(madeFolder(data.databaseFolder()));
        // Due on 15 December at 18:00, almost four hours from now. Its trigger is nine that
        // morning, which has passed, so the first delivery takes it.
        const Manuscript record =
            recordInStatus(ManuscriptStatus::submitted, localMoment(2026, 12, 1, 18, 0), 14);
        QCOMPARE(desktop.shownAfter({record}).size(), 1);
        QVERIFY(desktop.shownAfter({record}).isEmpty());
        desktop.restart();
        QVERIFY(desktop.shownAfter({record}).isEmpty());

        // Half an hour past the due moment that was shown ahead. It stays covered, and the next
        // interval ends on 29 December.
        clock.set(localMoment(2026, 12, 15, 18, 30));
        desktop.restart();
        QVERIFY(desktop.shownAfter({record}).isEmpty());
        QCOMPARE(desktop.center.pendingRequests().front().trigger,
                 std::optional(atNine(2026, 12, 29)));
    }

    // An interval that ran out a week ago is shown late, at 14:07; the next one runs out at
    // 18:00 the same day, its trigger at nine already past. A save or a start soon after used to
    // post it again within seconds.
    void followUp_shownLate_coversTheDaysDueMoment_acrossSavesAndRestarts()
    {
        FixedClock clock(m_now);
        TestDataFolder data;
        InMemoryNotificationCenter center(NotificationService::available);
        auto manager = std::make_unique<ReminderManager>(&center);
        RecordingErrorReporter errors;
        // The store calls reschedule itself, when it opens the folder as well as on add and
        // update. It is given a plain pointer, so the manager has to outlive it.
        auto store =
            std::make_unique<ManuscriptStore>(data.databaseFolder(), &errors, manager.get());
        Manuscript record =
            recordInStatus(ManuscriptStatus::submitted, localMoment(2026, 12, 1, 18, 0), 7);
        store->add(record);
        // Moves to 14:07:15, the trigger of the overdue reminder. The interval it stands for ended
        // on 8 December at 18:00.
        clock.advance(15'000);
        QCOMPARE(center.deliverDue(Clock::now()), 1);

        clock.advance(2000);
        record.notes = u"Asked the editor"_s;
        store->update(record);
        QCOMPARE(center.deliverDue(Clock::now()), 0);
        clock.advance(30'000);
        // The store goes before the manager it points to. The new pair shares only the folder and
        // the center with the old one.
        store.reset();
        manager = std::make_unique<ReminderManager>(&center);
        store = std::make_unique<ManuscriptStore>(data.databaseFolder(), &errors, manager.get());
        QCOMPARE(center.deliverDue(Clock::now()), 0);
        QCOMPARE(identifiers(center.pendingRequests()), QStringList{reminderId(record)});
        // The interval ending at 18:00 today counts as shown, so the series goes on a week later,
        // with 22 December.
        QCOMPARE(center.pendingRequests().front().trigger, std::optional(atNine(2026, 12, 22)));
        QVERIFY(errors.shown.isEmpty());
    }

    void followUp_newStatusDate_startsANewSeries()
    {
        FixedClock clock(m_now);
        TestDataFolder data;
        Desktop desktop(madeFolder(data.databaseFolder()));
        // Its second interval ended on 13 December. The status set below counts from 25 November,
        // and 14 days on is 9 December, which is earlier. A memory of the latest due moment alone
        // would take that as shown, so the status date has to be part of what is compared.
        Manuscript record = recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-30), 14);
        QCOMPARE(desktop.shownAfter({record}).size(), 1);
        // Under review for 20 days: its interval ran out six days ago, before the due moment
        // shown for the earlier status, yet it is a reminder of its own.
        record.currentStatus = ManuscriptStatus::underReview;
        record.history.append(
            StatusHistoryEntry(ManuscriptStatus::underReview, m_now.addDays(-20), QString()));
        const QList<NotificationRequest> again = desktop.shownAfter({record});
        QCOMPARE(identifiers(again), QStringList{reminderId(record)});
        QCOMPARE(again.front().body, u"\"Halo shapes\" has been Under Review for 20 days."_s);
        QVERIFY(desktop.shownAfter({record}).isEmpty());
    }

    void shownState_keepsOnlyRecordsThatCanStillRemind()
    {
        FixedClock clock(m_now);
        TestDataFolder data;
        Desktop desktop(madeFolder(data.databaseFolder()));
        // Fifty days exceed the default interval, so all three records are overdue. Three still
        // come one by one rather than as a summary, hence the 3 below.
        const Manuscript kept = recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50));
        Manuscript decided = recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50));
        const Manuscript deleted = recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50));
        QCOMPARE(desktop.shownAfter({kept, decided, deleted}).size(), 3);
        // The store reschedules once before its records are read: that forgets nothing.
        desktop.restart();
        desktop.manager->reschedule({}, {});
        QCOMPARE(desktop.manager->shownReminders().size(), 3);

        decided.currentStatus = ManuscriptStatus::rejected;
        const Manuscript added = recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50));
        // Only the added record is new, so one reminder is shown. The rejected record and the one
        // no longer in the list are both forgotten by this call.
        QCOMPARE(desktop.shownAfter({kept, decided, added}).size(), 1);
        QList<QUuid> expected{kept.id, added.id};
        // Neither the ids nor the keys come in a known order, so both lists are sorted before they
        // are compared.
        std::sort(expected.begin(), expected.end());
        desktop.restart();
        QList<QUuid> remembered = desktop.manager->shownReminders().keys();
        std::sort(remembered.begin(), remembered.end());
        QCOMPARE(remembered, expected);
    }

    void stateFile_unusable_meansNothingShownYet_data()
    {
        QTest::addColumn<StateFile>("state");
        QTest::newRow("missing") << StateFile::missing;
        QTest::newRow("garbage") << StateFile::garbage;
        QTest::newRow("odd entries") << StateFile::oddEntries;
        QTest::newRow("a folder in its place") << StateFile::folderInItsPlace;
        QTest::newRow("write refused") << StateFile::writeRefused;
        QTest::newRow("no database folder") << StateFile::noFolder;
    }
    void stateFile_unusable_meansNothingShownYet()
    {
        QFETCH(StateFile, state);
        FixedClock clock(m_now);
        TestDataFolder data;
        // For noFolder the path lies under a parent that is never made, so there is nowhere to
        // write the file.
        const QString folder = state == StateFile::noFolder
                                   ? data.filePath(u"gone/QuilloryZaveve"_s)
                                   : data.databaseFolder();
        const QString file = QDir(folder).filePath(u"reminders.json"_s);
        // The hook is global and outlives a row. The guard clears it even when a failed check
        // returns early; otherwise later rows could not write either.
        const auto noFaults = qScopeGuard([] { setWriteFaultHookForTesting({}); });
        const Manuscript record = recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50));
        if (state != StateFile::noFolder)
            QVERIFY(QDir().mkpath(folder));
        // Cut off in the middle, so it doesn't parse as JSON, though the record's id stands in it.
        // That must not count as shown.
        if (state == StateFile::garbage)
            QVERIFY(writeAll(file, "{\"shown\": [{\"id\": \"" + uuidText(record.id).toLatin1()));
        if (state == StateFile::oddEntries) {
            // Valid JSON without one usable entry: a number, an object with no dates, and one
            // whose dates are words. The last two name the record, so accepting either as shown
            // would suppress the reminder expected below.
            const QJsonArray entries{5, QJsonObject{{u"id"_s, uuidText(record.id)}},
                                     QJsonObject{{u"id"_s, uuidText(record.id)},
                                                 {u"statusDate"_s, u"last week"_s},
                                                 {u"due"_s, u"yesterday"_s}}};
            QVERIFY(writeAll(file, QJsonDocument(QJsonObject{{u"shown"_s, entries}}).toJson()));
        }
        // A folder under the file's name keeps the manager from writing a file there.
        if (state == StateFile::folderInItsPlace)
            QVERIFY(QDir().mkpath(file));
        if (state == StateFile::writeRefused) {
            // Only reminders.json is refused. For other paths the hook returns no error, so
            // manuscripts.json can still be saved further down.
            setWriteFaultHookForTesting([](const QString &path) -> std::optional<QString> {
                return path.endsWith(u"reminders.json"_s) ? std::optional(u"Disk full"_s)
                                                          : std::nullopt;
            });
        }

        Desktop desktop(folder);
        QCOMPARE(desktop.shownAfter({record}).size(), 1);
        // Remembered within the run, even where it cannot be written down.
        QVERIFY(desktop.shownAfter({record}).isEmpty());
        const bool writable = state == StateFile::missing || state == StateFile::garbage ||
                              state == StateFile::oddEntries;
        desktop.restart();
        // Where the file could not be written, the new manager knows nothing of the first run and
        // shows the reminder a second time.
        QCOMPARE(desktop.shownAfter({record}).size(), writable ? 0 : 1);

        // The records are saved as ever and nothing is reported.
        RecordingErrorReporter errors;
        ManuscriptStore store(folder, &errors, desktop.manager.get());
        store.add(recordInStatus(ManuscriptStatus::submitted, m_now));
        QVERIFY(errors.shown.isEmpty());
        // With noFolder the test itself never makes the folder, so a readable file shows that
        // saving the records creates it.
        QVERIFY(readWholeFile(QDir(folder).filePath(u"manuscripts.json"_s)));
    }

    void dueTogether_moreThanThreeComeAsOneSummary_data()
    {
        // Three is the largest number that comes singly. Four gives the smallest summary, with
        // three titles and "1 more".
        QTest::addColumn<int>("count");
        QTest::newRow("three") << 3;
        QTest::newRow("four") << 4;
        QTest::newRow("fifty") << 50;
    }
    void dueTogether_moreThanThreeComeAsOneSummary()
    {
        QFETCH(int, count);
        FixedClock clock(m_now);
        TestDataFolder data;
        Desktop desktop(madeFolder(data.databaseFolder()));
        QList<Manuscript> records;
        QStringList singles;
        for (int i = 1; i <= count; ++i) {
            // Each record was due on 9 December, so all are overdue at once and share the trigger
            // 14:07:15.
            records.append(recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-20), 14));
            records.back().title = u"Paper %1"_s.arg(i);
            singles.append(reminderId(records.back()));
        }

        const QList<NotificationRequest> shown = desktop.shownAfter(records);
        if (count <= 3) {
            // This checks the order too: single reminders come in the order of the records.
            QCOMPARE(identifiers(shown), singles);
        } else {
            QCOMPARE(shown.size(), 1);
            // A summary stands for several records, so its identifier carries the trigger's local
            // moment instead of one record's id.
            QCOMPARE(shown.front().identifier, u"quillory-followups-2026-12-15T14:07:15"_s);
            QCOMPARE(shown.front().title, u"Quillory follow-up"_s);
            // For 50 papers this names three and says "47 more". Each arg call fills the lowest
            // number left, so the total has to be passed first.
            QCOMPARE(shown.front().body, u"%1 papers need a follow-up: \"Paper 1\", \"Paper 2\", "
                                         u"\"Paper 3\" and %2 more."_s.arg(count)
                                             .arg(count - 3));
            QVERIFY(shown.front().defaultSound);
        }
        // The summary stands for every paper it counts.
        QCOMPARE(desktop.manager->shownReminders().size(), count);
        QVERIFY(desktop.shownAfter(records).isEmpty());
        // The next round falls due together as well, and is grouped the same way.
        const QList<NotificationRequest> next = desktop.center.pendingRequests();
        // Counted from 25 November, the second interval ends on 23 December for every record, so
        // the grouping rule applies to planned reminders as it does to late ones.
        QCOMPARE(next.size(), count <= 3 ? count : 1);
        for (const NotificationRequest &request : next)
            QCOMPARE(request.trigger, std::optional(atNine(2026, 12, 23)));
    }

    void resubmittedWork_onlyItsCurrentSubmissionReminds()
    {
        FixedClock clock(m_now);
        TestDataFolder data;
        InMemoryNotificationCenter center(NotificationService::available);
        ReminderManager manager(&center);
        RecordingErrorReporter errors;
        ManuscriptStore store(data.databaseFolder(), &errors, &manager);
        // Long overdue, so it would have a request of its own pending if the resubmission didn't
        // take its place. Nothing is delivered in this test.
        Manuscript first = recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-90), 14);
        store.add(first);
        // The fixed clock stands still by itself; without this step both papers would be saved at
        // the same moment.
        clock.advance(1000);
        Manuscript second = *store.resubmission(first.id);
        second.journal = u"Second Journal"_s;
        store.add(second);
        QCOMPARE(identifiers(center.pendingRequests()), QStringList{reminderId(second)});

        // Changed later than its resubmission, the earlier one still stays out of the list.
        clock.advance(1000);
        first.notes = u"Still under review there"_s;
        store.update(first);
        QCOMPARE(store.currentPapers().size(), 1);
        QCOMPARE(identifiers(center.pendingRequests()), QStringList{reminderId(second)});
        QVERIFY(errors.shown.isEmpty());
    }

    void reminderRequest_hasExactTexts()
    {
        FixedClock clock(m_now);
        Manuscript record = recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-21));
        record.title = u"Dark \"matter\" halos"_s;
        // Called directly, with 45 as the default interval and the moment passed in, so no center
        // or preferences take part.
        const NotificationRequest request = ReminderManager::reminderRequest(record, 45, m_now);
        QCOMPARE(request.identifier, u"quillory-"_s + uuidText(record.id));
        // The prefix "quillory-" is 9 characters long; what follows is the id, which has to be in
        // upper case.
        QVERIFY(request.identifier.mid(9) == request.identifier.mid(9).toUpper());
        QCOMPARE(request.title, u"Quillory follow-up"_s);
        // Quotation marks in the title go through unchanged, so they nest inside the pair put
        // around it.
        QCOMPARE(request.body, u"\"Dark \"matter\" halos\" has been Under Review for 21 days."_s);
        QVERIFY(request.defaultSound);
    }

    // At the shortest interval a reminder comes after one day, which reads in the singular.
    void reminderRequest_countsDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("body");
        QTest::newRow("one") << 1 << u"\"Halo shapes\" has been Under Review for 1 day."_s;
        QTest::newRow("two") << 2 << u"\"Halo shapes\" has been Under Review for 2 days."_s;
    }
    void reminderRequest_countsDays()
    {
        QFETCH(int, days);
        QFETCH(QString, body);
        FixedClock clock(m_now);
        // The interval is 1 day in both rows, so the second record is a day overdue: the text
        // counts the days since the change, not the length of the interval.
        Manuscript record = recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-days));
        QCOMPARE(ReminderManager::reminderRequest(record, 1, m_now).body, body);
    }

    void reminderRequest_trigger_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("lastChange");
        QTest::addColumn<std::optional<qint64>>("reminderDays");
        QTest::addColumn<qint64>("defaultDays");
        QTest::addColumn<DateComponents>("expected");

        const QDateTime now = localMoment(2026, 12, 15, 14, 7, 0);
        // Due on 18 December at 23:30. The reminder comes at nine that day, 14.5 hours ahead.
        QTest::newRow("due in 3 days, changed late evening")
            << now << localMoment(2026, 12, 4, 23, 30) << std::optional<qint64>(14) << qint64(45)
            << atNine(2026, 12, 18);
        // Due at 6:10 on the same day, so nine o'clock comes after the due moment. Only the date
        // decides.
        QTest::newRow("due in 3 days, changed early morning")
            << now << localMoment(2026, 12, 4, 6, 10) << std::optional<qint64>(14) << qint64(45)
            << atNine(2026, 12, 18);
        QTest::newRow("no own interval uses the default")
            << now << localMoment(2026, 12, 10, 8, 0) << std::optional<qint64>() << qint64(10)
            << atNine(2026, 12, 20);
        // Taken as 0 days it would have been due at 8:00 today and so be overdue; as 1 day it is
        // due tomorrow.
        QTest::newRow("zero days counts as one")
            << now << localMoment(2026, 12, 15, 8, 0) << std::optional<qint64>(0) << qint64(45)
            << atNine(2026, 12, 16);
        QTest::newRow("negative days count as one")
            << now << localMoment(2026, 12, 15, 8, 0) << std::optional<qint64>(-7) << qint64(45)
            << atNine(2026, 12, 16);
        // The lower limit of one day holds for the default as it does for a record's own interval.
        QTest::newRow("negative default counts as one")
            << now << localMoment(2026, 12, 15, 8, 0) << std::optional<qint64>() << qint64(-3)
            << atNine(2026, 12, 16);
        // Two intervals of 14 days have run out since 15 November. The trigger needs its second:
        // cut to the minute it would be 14:07, which is no longer ahead.
        QTest::newRow("overdue fires 15 s from now, to the second")
            << now << now.addDays(-30) << std::optional<qint64>(14) << qint64(45)
            << exactly(now.addSecs(15));
        // Due at 18:00 today. The trigger is neither moved nor made exact although nine has
        // passed.
        QTest::newRow("due later today after nine keeps nine o'clock")
            << now << localMoment(2026, 12, 5, 18, 0) << std::optional<qint64>(10) << qint64(45)
            << atNine(2026, 12, 15);
        // Forty seconds are left, so the trigger is the due moment itself, 14:07:40, and not nine
        // o'clock.
        QTest::newRow("due within a minute is exact")
            << now << localMoment(2026, 12, 14, 14, 7, 40) << std::optional<qint64>(1) << qint64(45)
            << exactly(localMoment(2026, 12, 15, 14, 7, 40));
        // Across the spring change a day is 23 hours long: a calendar day keeps the clock time.
        QTest::newRow("calendar days across daylight saving")
            << localMoment(2026, 3, 29, 23, 29, 30) << localMoment(2026, 3, 28, 23, 30)
            << std::optional<qint64>(1) << qint64(45)
            << exactly(localMoment(2026, 3, 29, 23, 30, 0));
        // The addition can't give a real date. Such an interval is treated as overdue, not as
        // never due.
        QTest::newRow("beyond any calendar fires 15 s from now")
            << now << now.addDays(-1) << std::optional<qint64>(std::numeric_limits<qint64>::max())
            << qint64(45) << exactly(now.addSecs(15));
        // 2^39 days fit in 64 bits, but in milliseconds they come to about 4.7e19, past the limit
        // of about 9.2e18. The result has to be the same as for the largest number.
        QTest::newRow("far beyond the date range fires 15 s from now")
            << now << now.addDays(-1) << std::optional<qint64>(qint64(1) << 39) << qint64(45)
            << exactly(now.addSecs(15));
    }
    void reminderRequest_trigger()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, lastChange);
        QFETCH(std::optional<qint64>, reminderDays);
        QFETCH(qint64, defaultDays);
        QFETCH(DateComponents, expected);
        const Manuscript record =
            recordInStatus(ManuscriptStatus::submitted, lastChange, reminderDays);
        const NotificationRequest request =
            ReminderManager::reminderRequest(record, defaultDays, now);
        QVERIFY(request.trigger.has_value());
        const DateComponents &actual = *request.trigger;
        // Compared as QDate and QTime, so that a failure prints readable values. A missing second
        // reads as 0 here; the last check tells it from a real 0, as in the row due at 23:30:00.
        QCOMPARE(QDate(actual.year, actual.month, actual.day),
                 QDate(expected.year, expected.month, expected.day));
        QCOMPARE(QTime(actual.hour, actual.minute, actual.second.value_or(0)),
                 QTime(expected.hour, expected.minute, expected.second.value_or(0)));
        QCOMPARE(actual.second.has_value(), expected.second.has_value());
    }

    // Reminders are computed from a table of the zone's offsets; around the changes of the
    // clocks they must still fall where QDateTime's calendar arithmetic puts them.
    void reminderRequest_aroundClockChanges_keepsTheClockTime()
    {
        // The last Sundays of March and October 2026, when Central European clocks change.
        for (const QDate &change : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
            const QDateTime start(change.addDays(-9), QTime(0, 0), Qt::UTC);
            // Covers ten days in steps of 53 minutes, from nine days before the change to the end
            // of its day in UTC. Since 53 shares no factor with 60, the minute of the hour keeps
            // shifting instead of hitting the same few values.
            for (qint64 minutes = 0; minutes < qint64{10} * 24 * 60; minutes += 53) {
                const QDateTime lastChange = start.addSecs(minutes * 60);
                for (qint64 days : {1, 2, 8, 30}) {
                    // Days are added in local time, which keeps the clock time. Added in UTC they
                    // would be plain spans of 24 hours and end an hour off across a change.
                    const QDateTime base = lastChange.toLocalTime().addDays(days).toUTC();
                    // Thirty seconds before it is due, a reminder gets its exact moment. Further
                    // ahead the trigger would be nine o'clock, and an error of an hour could go
                    // unnoticed.
                    const QDateTime now = base.addSecs(-30);
                    const Manuscript record =
                        recordInStatus(ManuscriptStatus::underReview, lastChange, days);
                    const NotificationRequest request =
                        ReminderManager::reminderRequest(record, 45, now);
                    QCOMPARE(request.trigger, std::optional(exactly(base)));
                }
            }
        }
    }

    void reschedule_usesTheClockAndTheDaysAtSchedulingTime()
    {
        FixedClock clock(m_now);
        const Manuscript record =
            recordInStatus(ManuscriptStatus::majorRevision, m_now.addDays(-30), 14);
        const QList<NotificationRequest> requests = scheduled({record});
        QCOMPARE(requests.size(), 1);
        // The caller passes no moment to reschedule: both this trigger and the 30 days below come
        // from the fixed clock.
        QCOMPARE(*requests.front().trigger, exactly(m_now.addSecs(15)));
        QVERIFY(requests.front().body.endsWith(u" for 30 days."_s));
    }

    void reschedule_schedulerGoneBeforeAnswer_addsNothing()
    {
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(NotificationService::available);
        // The center now holds back its answer about the service until runDeferredCallbacks.
        center.setDeferCallbacks(true);
        {
            // The inner block ends the manager's life while the answer is still outstanding. The
            // callback runs afterwards all the same and must not reach the destroyed manager.
            ReminderManager manager(&center);
            manager.reschedule({recordInStatus(ManuscriptStatus::submitted, m_now)}, {});
        }
        center.runDeferredCallbacks();
        QVERIFY(center.pendingRequests().isEmpty());
    }

    void reschedule_keepsTheRecordsAsPassed()
    {
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(NotificationService::available);
        center.setDeferCallbacks(true);
        ReminderManager manager(&center);
        QList<Manuscript> records = {recordInStatus(ManuscriptStatus::submitted, m_now)};
        manager.reschedule(records, {});
        // Changed after the call but before the answer. An accepted record gets no reminder, so
        // the one pending request shows that the list was kept as it was passed.
        records.front().currentStatus = ManuscriptStatus::accepted;
        center.runDeferredCallbacks();
        QCOMPARE(center.pendingRequests().size(), 1);
    }

    // The desktop's center may answer on a thread of its own: the reminders come all the same.
    void reschedule_centerAnsweringOnItsOwnThread_stillPosts()
    {
        FixedClock clock(m_now);
        OtherThreadCenter center;
        ReminderManager manager(&center);
        // The adding has to be finished when this call returns. Requests handed to an event loop
        // instead would never arrive, as none runs here.
        manager.reschedule({recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-2))},
                           AppPreferences{45, true});
        QCOMPARE(center.added.size(), 1);
        QVERIFY(center.added.front().identifier.startsWith(u"quillory-"_s));
    }

    // Until the application installs the desktop's center, the stand-in shows nothing.
    void shared_postsToAnInMemoryCenterUntilOneIsInstalled()
    {
        // The cast gives null for another kind of center, so this test relies on none having been
        // installed; the check then ends it before the pointer is used.
        auto *standIn =
            dynamic_cast<InMemoryNotificationCenter *>(ReminderManager::shared().center());
        QVERIFY(standIn);
        FixedClock clock(m_now);
        ReminderManager::shared().reschedule(
            {recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50))},
            AppPreferences{45, true});
        QVERIFY(standIn->pendingRequests().isEmpty());
        QVERIFY(standIn->deliveredRequests().isEmpty());
        QCOMPARE(&ReminderManager::shared(), &ReminderManager::shared());
    }
};

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestReminderManager)
#include "tst_reminder_manager.moc"
