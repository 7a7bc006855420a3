/*
 * Drives a ManuscriptStore through opening, adding, editing, status changes, web checks, removal
 * and preferences, and checks what it holds, writes and announces. A typical test opens a store on
 * a fresh fixture, moves the fixture's clock by hand, performs an operation, then compares the
 * store in memory with the record file decoded from disk. The fixture's recording doubles supply
 * the rest: the reminders double keeps the reschedule calls, and the errors double keeps what was
 * shown. Counts and times are exact, so a test has to clear the recorded calls and advance the
 * clock before the step it measures.
 */
#include "StoreTestDoubles.h"
#include "model/ManuscriptJson.h"
#include "store/ManuscriptStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Lets the status travel through addColumn and QFETCH, which store values as QVariant. The macro
// has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

namespace {

// The given updatedAt survives replaceAll, but add stamps the record with the clock's current
// time, so the date matters just where records go in through replaceAll.
Manuscript record(const QString &title, const QDateTime &updatedAt)
{
    Manuscript m;
    m.title = title;
    m.updatedAt = updatedAt;
    return m;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// _data. Helpers stay in the plain private section so that they aren't run as tests.
class TestStoreOperations : public QObject
{
    Q_OBJECT

private:
    // Starting time of each fixture's clock. Once a test advances the clock, m_now lies in the
    // past and Clock::now() is the value to compare stamps with.
    const QDateTime m_now = utcMoment(2026, 12, 15, 14, 7, 0);
    std::unique_ptr<StoreFixture> m_fx;

    // A file that can't be decoded gives an empty list, the same as a file with no records.
    // Comparisons that expect at least one record therefore also prove that the file was readable.
    QList<Manuscript> recordsOnDisk() const
    {
        const auto decoded = decodeRecordFile(readAll(m_fx->recordFile()));
        return decoded ? *decoded : QList<Manuscript>();
    }
    // A store holding one older record, with the counters cleared.
    std::unique_ptr<ManuscriptStore> storeWithOne(Manuscript m)
    {
        auto store = m_fx->openStore();
        store->add(std::move(m));
        // Opening the store and adding the record both reschedule reminders. Clearing here lets a
        // test expect exactly one call for the single operation it performs afterwards.
        m_fx->reminders.calls.clear();
        m_fx->errors.shown.clear();
        // One hour, 3,600,000 ms, separates the stored record's updatedAt from whatever the test
        // does next, so a later change sorts ahead of it and a fresh stamp can't be mistaken for
        // the old one.
        m_fx->clock.advance(qint64{60} * 60 * 1000);
        return store;
    }

private Q_SLOTS:
    // Runs before each test and before each data row, so no record, recorded call or clock setting
    // carries over from one row to the next.
    void init() { m_fx = std::make_unique<StoreFixture>(m_now); }
    void cleanup() { m_fx.reset(); }

    void create_withReadablePreferences_reschedulesTwiceWithNoRecords()
    {
        // The file must exist before openStore, because the saved preferences are read while the
        // store is being opened.
        QVERIFY(writeAll(m_fx->inDatabase(u"preferences.json"_s),
                         R"({"notificationsEnabled": false, "defaultReminderDays": 7})"));
        const auto store = m_fx->openStore();
        QCOMPARE(m_fx->reminders.calls.size(), 2);
        const AppPreferences expected{7, false};
        // Both calls must carry the loaded values, 7 days and notifications off, so neither of
        // them may go out with the defaults.
        for (const auto &call : m_fx->reminders.calls) {
            QVERIFY(call.manuscripts.isEmpty());
            QCOMPARE(call.preferences, expected);
        }
        QCOMPARE(store->preferences(), expected);
        QVERIFY(m_fx->errors.shown.isEmpty());
    }

    // With no preferences file there is one reschedule rather than two, and it carries
    // default-constructed preferences. Opening also creates the Attachments folder.
    void create_withoutPreferences_reschedulesOnceWithDefaults()
    {
        const auto store = m_fx->openStore();
        QCOMPARE(m_fx->reminders.calls.size(), 1);
        QCOMPARE(m_fx->reminders.calls.front().preferences, AppPreferences());
        QVERIFY(QFileInfo(m_fx->inDatabase(u"Attachments"_s)).isDir());
    }

    void change_sortsSavesReschedulesThenTellsListeners()
    {
        const auto store = m_fx->openStore();
        m_fx->reminders.calls.clear();
        QStringList steps;
        // Reads the file at the very moment of the reschedule. Finding 1 and then 2 records there
        // proves that the save is finished before the reminders are rebuilt.
        m_fx->reminders.onReschedule = [&] {
            steps.append(u"reschedule with %1 on disk"_s.arg(recordsOnDisk().size()));
        };
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged,
                         [&] { steps.append(u"records changed"_s); });
        store->add(record(u"Older"_s, m_now));
        // Both records are built with m_now, but add stamps the clock, so this second makes
        // "Newer" the later one.
        m_fx->clock.advance(1000);
        store->add(record(u"Newer"_s, m_now));

        QCOMPARE(steps, QStringList({u"reschedule with 1 on disk"_s, u"records changed"_s,
                                     u"reschedule with 2 on disk"_s, u"records changed"_s}));
        QCOMPARE(titles(m_fx->reminders.calls.back().manuscripts),
                 QStringList({u"Newer"_s, u"Older"_s}));
        QCOMPARE(recordsOnDisk(), store->manuscripts());
    }

    // Every change reaches every listener once, the reminders' input first and with what the
    // store then holds, so that the reminders are rebuilt before any window reloads.
    void change_reachesEveryListenerOnceWithWhatTheStoreHolds_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("recordsChange");
        QTest::newRow("add") << u"add"_s << true;
        QTest::newRow("update") << u"update"_s << true;
        QTest::newRow("status") << u"status"_s << true;
        QTest::newRow("remove") << u"remove"_s << true;
        // The one row that leaves the records alone: the reminders' input changes because it
        // includes the preferences, but recordsChanged must stay silent.
        QTest::newRow("preferences") << u"preferences"_s << false;
    }
    void change_reachesEveryListenerOnceWithWhatTheStoreHolds()
    {
        QFETCH(QString, change);
        QFETCH(bool, recordsChange);
        Manuscript paper = record(u"Paper"_s, m_now);
        paper.currentStatus = ManuscriptStatus::underReview;
        // The store gets a copy, while the local paper keeps the same id. That is how the update,
        // status and remove branches address the stored record.
        const auto store = storeWithOne(paper);
        QStringList heard;
        QList<QList<Manuscript>> papersHeard;
        QList<AppPreferences> preferencesHeard;
        QObject::connect(store.get(), &ManuscriptStore::remindersInputChanged,
                         [&](const QList<Manuscript> &papers, const AppPreferences &preferences) {
                             heard.append(u"reminders"_s);
                             papersHeard.append(papers);
                             preferencesHeard.append(preferences);
                         });
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged,
                         [&] { heard.append(u"first"_s); });
        // Qt calls slots in the order they were connected, so "first" before "second" is a fixed
        // expectation and not a matter of chance.
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged,
                         [&] { heard.append(u"second"_s); });
        if (change == u"add"_s) {
            store->add(record(u"Other"_s, m_now));
        } else if (change == u"update"_s) {
            paper.notes = u"edited"_s;
            store->update(paper);
        } else if (change == u"status"_s) {
            store->changeStatus(paper.id, ManuscriptStatus::accepted, m_now, {});
        } else if (change == u"remove"_s) {
            store->remove(paper.id);
        } else {
            store->setPreferences(AppPreferences{9, false});
        }
        const QStringList expected = recordsChange
                                         ? QStringList{u"reminders"_s, u"first"_s, u"second"_s}
                                         : QStringList{u"reminders"_s};
        QCOMPARE(heard, expected);
        // A failed QCOMPARE leaves the test, so front() is reached only after the comparison above
        // has shown that the reminders signal was heard once.
        QCOMPARE(papersHeard.front(), store->currentPapers());
        QCOMPARE(preferencesHeard.front(), store->preferences());
        // The scheduler given to the store hears it as well, once.
        QCOMPARE(m_fx->reminders.calls.size(), 1);
    }

    void storeOrder_latestChangeFirstThenTitleIgnoringCase()
    {
        const auto store = m_fx->openStore();
        // Four records share this time and so fall through to the title comparison; the other two
        // are placed by date alone, at the front and at the back.
        const QDateTime tie = m_now.addDays(-1);
        // replaceAll keeps the dates it is given, which makes the ties possible. A case-sensitive
        // title sort would put "Banana" ahead of "apple" and fail here.
        store->replaceAll({
            record(u"Banana"_s, tie),
            record(u"alpha second"_s, tie),
            record(u"Oldest"_s, m_now.addDays(-9)),
            record(u"apple"_s, tie),
            record(u"Alpha second"_s, tie),
            record(u"Newest"_s, m_now),
        });
        // Equal under both keys ("alpha second" and "Alpha second") keep their given order.
        QCOMPARE(titles(store->manuscripts()),
                 QStringList({u"Newest"_s, u"alpha second"_s, u"Alpha second"_s, u"apple"_s,
                              u"Banana"_s, u"Oldest"_s}));
        // The file holds the sorted order too, not the order in which the records were passed in.
        QCOMPARE(titles(recordsOnDisk()), titles(store->manuscripts()));
    }

    // A record added without history gets one entry built from its own status, so later checks
    // elsewhere in this class count from one entry and not from zero.
    void add_emptyHistory_getsInitialStatusEntry()
    {
        const auto store = storeWithOne(record(u"Earlier"_s, m_now));
        Manuscript m;
        m.currentStatus = ManuscriptStatus::underReview;
        m.submissionDate = m_now.addDays(-20);
        m.createdAt = m_now.addDays(-30);
        store->add(m);

        // The new record is in front because add stamps it an hour after "Earlier".
        const Manuscript &stored = store->manuscripts().front();
        QCOMPARE(stored.id, m.id);
        QCOMPARE(stored.history.size(), 1);
        QCOMPARE(stored.history.front().status, ManuscriptStatus::underReview);
        // The entry is dated by the submission, 20 days ago, and not by createdAt, 30 days ago, or
        // by the moment of adding.
        QCOMPARE(stored.history.front().date, m.submissionDate);
        QCOMPARE(stored.history.front().note, u"Initial status"_s);
        QCOMPARE(stored.updatedAt, Clock::now());
        QCOMPARE(stored.createdAt, m.createdAt);
        QCOMPARE(m_fx->reminders.calls.size(), 1);
    }

    // History that is already there is left as it is, with no initial entry added. The same record
    // added twice is held twice, since add doesn't reject an id it already has.
    void add_withHistory_keepsItAndAcceptsDuplicates()
    {
        const auto store = m_fx->openStore();
        Manuscript m;
        m.history = {StatusHistoryEntry(ManuscriptStatus::withEditor, m_now.addDays(-2), u"x"_s)};
        store->add(m);
        store->add(m);
        QCOMPARE(store->manuscripts().size(), 2);
        QCOMPARE(store->manuscripts().front().history, m.history);
    }

    // Accepted and rejected stamp the decision date, published stamps the publication date, and a
    // revision stamps neither.
    void update_statusChange_data()
    {
        QTest::addColumn<ManuscriptStatus>("to");
        QTest::addColumn<bool>("setsDecision");
        QTest::addColumn<bool>("setsPublication");
        QTest::newRow("accepted") << ManuscriptStatus::accepted << true << false;
        QTest::newRow("rejected") << ManuscriptStatus::rejected << true << false;
        QTest::newRow("published") << ManuscriptStatus::published << false << true;
        QTest::newRow("minor revision") << ManuscriptStatus::minorRevision << false << false;
    }
    void update_statusChange()
    {
        QFETCH(ManuscriptStatus, to);
        QFETCH(bool, setsDecision);
        QFETCH(bool, setsPublication);
        Manuscript original;
        original.currentStatus = ManuscriptStatus::underReview;
        // Both dates start a year back so that each row can tell a date that was stamped from one
        // left alone. For "accepted", the decision date becomes now and the publication date stays
        // a year old.
        original.decisionDate = m_now.addYears(-1);
        original.publicationDate = m_now.addYears(-1);
        const auto store = storeWithOne(original);
        // Takes the front place, so finding the edited record in front afterwards shows that the
        // update moved it.
        store->add(record(u"Other"_s, m_now));

        // A copy of the stored record, including the history entry that add created, so the update
        // must extend that history by exactly one.
        Manuscript edited = *store->find(original.id);
        edited.currentStatus = to;
        edited.title = u"Edited"_s;
        m_fx->clock.advance(5000);
        store->update(edited);

        const Manuscript &stored = store->manuscripts().front();
        QCOMPARE(stored.title, u"Edited"_s);
        QCOMPARE(stored.history.size(), edited.history.size() + 1);
        QCOMPARE(stored.history.back().status, to);
        QCOMPARE(stored.history.back().date, Clock::now());
        QCOMPARE(stored.history.back().note, u"Status changed in editor"_s);
        QCOMPARE(stored.decisionDate, setsDecision ? Clock::now() : original.decisionDate);
        QCOMPARE(stored.publicationDate, setsPublication ? Clock::now() : original.publicationDate);
        QCOMPARE(stored.updatedAt, Clock::now());
    }

    // With the status unchanged, update writes no history entry, but it still stamps updatedAt,
    // and that alone brings the record to the front.
    void update_titleOnly_addsNoEntryButMovesToFront()
    {
        const auto store = storeWithOne(Manuscript());
        const QUuid id = store->manuscripts().front().id;
        store->add(record(u"Other"_s, m_now));
        m_fx->clock.advance(1000);
        Manuscript edited = *store->find(id);
        edited.title = u"Renamed"_s;
        // The stored history ends up empty as well: update takes the caller's history as given and
        // doesn't restore the entry from add.
        edited.history.clear();
        store->update(edited);
        const Manuscript &stored = store->manuscripts().front();
        QCOMPARE(stored.id, id);
        QVERIFY(stored.history.isEmpty());
        QCOMPARE(stored.updatedAt, Clock::now());
    }

    // An editor opened before a status check: what the user typed lands on the checked
    // record, and the check's status, entry and message survive.
    void applyEdit_afterStatusCheck_data()
    {
        QTest::addColumn<bool>("userChangedStatus");
        QTest::addColumn<bool>("userChangedNotes");
        QTest::newRow("title only") << false << false;
        QTest::newRow("title and notes, notes changed meanwhile too") << false << true;
        QTest::newRow("status changed in the form and meanwhile") << true << false;
    }
    // Three states are involved: the record as opened, the record as it stands now, and the form's
    // result. Fields that differ between opened and edited are laid over the current record; the
    // rest keep their current values.
    void applyEdit_afterStatusCheck()
    {
        QFETCH(bool, userChangedStatus);
        QFETCH(bool, userChangedNotes);
        Manuscript m;
        m.currentStatus = ManuscriptStatus::underReview;
        m.notes = u"Before"_s;
        const auto store = storeWithOne(m);
        const Manuscript opened = *store->find(m.id);

        // Sets the status to accepted and adds an entry, so the history has two entries by now:
        // the initial one from add and this one.
        store->recordWebCheck(m.id, u"Accepted on the page"_s, ManuscriptStatus::accepted);
        Manuscript meanwhile = *store->find(m.id);
        meanwhile.notes = u"Changed meanwhile"_s;
        // Changes the notes behind the editor's back. The status equals the stored one, so this
        // adds no history entry.
        store->update(meanwhile);
        const Manuscript checked = *store->find(m.id);

        // Starts from the outdated copy, so edited still says underReview and carries the
        // one-entry history. Neither may overwrite the checked record.
        Manuscript edited = opened;
        edited.title = u"Typed title"_s;
        if (userChangedNotes)
            edited.notes = u"Typed notes"_s;
        if (userChangedStatus)
            edited.currentStatus = ManuscriptStatus::majorRevision;
        m_fx->clock.advance(5000);
        QVERIFY(store->applyEdit(opened, edited));

        const Manuscript &stored = *store->find(m.id);
        QCOMPARE(stored.title, u"Typed title"_s);
        // When both sides changed the notes, the typed text wins; when the form left them alone,
        // the change made meanwhile stays.
        QCOMPARE(stored.notes, userChangedNotes ? u"Typed notes"_s : u"Changed meanwhile"_s);
        QCOMPARE(stored.lastWebCheck, checked.lastWebCheck);
        QCOMPARE(stored.lastWebCheckMessage, u"Accepted on the page"_s);
        QCOMPARE(stored.decisionDate, checked.decisionDate);
        // Compares the leading part, because a status chosen in the form appends a third entry
        // behind the two that are already there.
        QCOMPARE(stored.history.mid(0, checked.history.size()), checked.history);
        if (userChangedStatus) {
            QCOMPARE(stored.currentStatus, ManuscriptStatus::majorRevision);
            QCOMPARE(stored.history.size(), checked.history.size() + 1);
            QCOMPARE(stored.history.back().note, u"Status changed in editor"_s);
        } else {
            QCOMPARE(stored.currentStatus, ManuscriptStatus::accepted);
            QCOMPARE(stored.history, checked.history);
        }
        QCOMPARE(recordsOnDisk().front(), stored);
    }

    // Passing the opened record as both arguments means nothing was typed. The newer title,
    // reminder days, deadline and group all stay, and just updatedAt moves.
    void applyEdit_untouchedForm_keepsTheRecordAsItIsNow()
    {
        Manuscript m;
        m.currentStatus = ManuscriptStatus::underReview;
        const auto store = storeWithOne(m);
        const Manuscript opened = *store->find(m.id);
        Manuscript meanwhile = opened;
        meanwhile.title = u"Renamed elsewhere"_s;
        meanwhile.reminderDays = 9;
        meanwhile.revisionDeadline = m_now.addDays(3);
        meanwhile.group = u"Lab"_s;
        store->update(meanwhile);
        Manuscript expected = *store->find(m.id);

        m_fx->clock.advance(5000);
        QVERIFY(store->applyEdit(opened, opened));
        expected.updatedAt = Clock::now();
        QCOMPARE(*store->find(m.id), expected);
    }

    // The private box is a field of the form like any other: ticked in the editor it is saved
    // over a record another window changed meanwhile, without undoing that change.
    void applyEdit_privateBoxIsSavedBesideAChangeMadeMeanwhile()
    {
        const auto store = storeWithOne(Manuscript());
        const Manuscript opened = store->manuscripts().front();
        Manuscript meanwhile = opened;
        meanwhile.title = u"Renamed elsewhere"_s;
        store->update(meanwhile);
        // The old title in this copy equals the one in opened, so it counts as untouched and must
        // not undo the rename.
        Manuscript edited = opened;
        edited.isPrivate = true;
        m_fx->clock.advance(5000);
        QVERIFY(store->applyEdit(opened, edited));
        QVERIFY(store->find(opened.id)->isPrivate);
        QCOMPARE(store->find(opened.id)->title, u"Renamed elsewhere"_s);
        QVERIFY(recordsOnDisk().front().isPrivate);
    }

    // The false result tells the caller that the record is gone. The edit is dropped instead of
    // being added again, in memory and on disk.
    void applyEdit_recordDeletedMeanwhile_isNotBroughtBack()
    {
        const auto store = storeWithOne(Manuscript());
        const Manuscript opened = store->manuscripts().front();
        store->remove(opened.id);
        Manuscript edited = opened;
        edited.title = u"Typed"_s;
        QVERIFY(!store->applyEdit(opened, edited));
        QVERIFY(store->manuscripts().isEmpty());
        QVERIFY(recordsOnDisk().isEmpty());
    }

    void changeStatus_data()
    {
        QTest::addColumn<ManuscriptStatus>("from");
        QTest::addColumn<ManuscriptStatus>("to");
        QTest::newRow("rejected a week ago")
            << ManuscriptStatus::underReview << ManuscriptStatus::rejected;
        QTest::newRow("accepted") << ManuscriptStatus::underReview << ManuscriptStatus::accepted;
        QTest::newRow("published") << ManuscriptStatus::accepted << ManuscriptStatus::published;
        // Unlike update, changeStatus adds an entry even when the status stays the same.
        QTest::newRow("same status again")
            << ManuscriptStatus::withEditor << ManuscriptStatus::withEditor;
    }
    void changeStatus()
    {
        QFETCH(ManuscriptStatus, from);
        QFETCH(ManuscriptStatus, to);
        Manuscript m;
        m.currentStatus = from;
        const auto store = storeWithOne(m);
        // The caller's date goes into the history entry and the decision or publication date,
        // while updatedAt takes the clock's time. A week between them keeps the two apart.
        const QDateTime weekAgo = Clock::now().addDays(-7);
        store->changeStatus(m.id, to, weekAgo, u"Editor wrote"_s);

        const Manuscript &stored = *store->find(m.id);
        QCOMPARE(stored.currentStatus, to);
        // The initial entry from add plus the one for this change.
        QCOMPARE(stored.history.size(), 2);
        QCOMPARE(stored.history.back().status, to);
        QCOMPARE(stored.history.back().date, weekAgo);
        QCOMPARE(stored.history.back().note, u"Editor wrote"_s);
        QCOMPARE(stored.updatedAt, Clock::now());
        const bool decision = to == ManuscriptStatus::accepted || to == ManuscriptStatus::rejected;
        QCOMPARE(stored.decisionDate, decision ? std::optional(weekAgo) : std::nullopt);
        QCOMPARE(stored.publicationDate,
                 to == ManuscriptStatus::published ? std::optional(weekAgo) : std::nullopt);
        QCOMPARE(recordsOnDisk().front(), stored);
    }

    // The status dialog's save: the record's own status again with only a new deadline moves
    // nothing, so the history and the days in the status stay; anything more is a move.
    void recordStatusUpdate_data()
    {
        QTest::addColumn<ManuscriptStatus>("to");
        QTest::addColumn<QString>("note");
        // Whether the update carries an answer about the deadline at all. When false, the record
        // keeps its own deadline and the deadline column isn't used.
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QDate>("deadline"); // invalid: cleared
        QTest::addColumn<bool>("moved");
        const ManuscriptStatus major = ManuscriptStatus::majorRevision;
        QTest::newRow("same status, new deadline")
            << major << QString() << true << QDate(2027, 2, 1) << false;
        QTest::newRow("same status, deadline cleared")
            << major << QString() << true << QDate() << false;
        // A note of nothing but whitespace counts as no note, so this row behaves like the first
        // one.
        QTest::newRow("same status, blank note, new deadline")
            << major << u" \t"_s << true << QDate(2027, 2, 1) << false;
        QTest::newRow("same status with a note and a new deadline")
            << major << u"Editor extended it"_s << true << QDate(2027, 2, 1) << true;
        // With no new deadline and no note there is nothing else to save, so confirming the same
        // status is recorded as a move.
        QTest::newRow("same status, same deadline")
            << major << QString() << true << QDate(2027, 1, 10) << true;
        QTest::newRow("no deadline offered")
            << ManuscriptStatus::accepted << QString() << false << QDate(2027, 1, 10) << true;
        QTest::newRow("other revision with a deadline")
            << ManuscriptStatus::minorRevision << QString() << true << QDate(2027, 3, 1) << true;
    }
    void recordStatusUpdate()
    {
        QFETCH(ManuscriptStatus, to);
        QFETCH(QString, note);
        QFETCH(bool, offered);
        QFETCH(QDate, deadline);
        QFETCH(bool, moved);
        Manuscript m;
        m.currentStatus = ManuscriptStatus::majorRevision;
        m.revisionDeadline = utcMoment(2027, 1, 10, 12);
        // History is supplied so that add doesn't create an entry; the expected sizes are 1
        // without a move and 2 with one. The entry is 20 days old, so a restarted day count shows.
        m.history = {StatusHistoryEntry(m.currentStatus, m_now.addDays(-20), u"Initial status"_s)};
        const auto store = storeWithOne(m);
        const qint64 days = store->find(m.id)->daysInCurrentStatus();
        StatusUpdate update{to, Clock::now(), note, {}};
        // Noon UTC matches the time of the deadline set above, so the row for 10 January 2027
        // yields an equal value and really tests an unchanged deadline.
        const std::optional<QDateTime> chosen =
            deadline.isValid()
                ? std::optional<QDateTime>(QDateTime(deadline, QTime(12, 0), Qt::UTC))
                : std::nullopt;
        // An offered but empty choice clears the deadline, whereas leaving the member as it was
        // initialised keeps the record's deadline.
        if (offered)
            update.deadline = chosen;
        store->recordStatusUpdate(m.id, update);

        const Manuscript &stored = *store->find(m.id);
        QCOMPARE(stored.currentStatus, to);
        QCOMPARE(stored.history.size(), moved ? 2 : 1);
        QCOMPARE(stored.daysInCurrentStatus(), moved ? 0 : days);
        QCOMPARE(stored.revisionDeadline, offered ? chosen : m.revisionDeadline);
        QCOMPARE(stored.updatedAt, Clock::now());
        QCOMPARE(recordsOnDisk().front(), stored);
    }

    // An entry is added only when a status was detected and it differs from the current one,
    // underReview.
    void recordWebCheck_data()
    {
        QTest::addColumn<std::optional<ManuscriptStatus>>("detected");
        QTest::addColumn<bool>("addsEntry");
        QTest::newRow("nothing detected") << std::optional<ManuscriptStatus>() << false;
        QTest::newRow("same as current")
            << std::optional<ManuscriptStatus>(ManuscriptStatus::underReview) << false;
        QTest::newRow("published")
            << std::optional<ManuscriptStatus>(ManuscriptStatus::published) << true;
        QTest::newRow("rejected") << std::optional<ManuscriptStatus>(ManuscriptStatus::rejected)
                                  << true;
    }
    void recordWebCheck()
    {
        QFETCH(std::optional<ManuscriptStatus>, detected);
        QFETCH(bool, addsEntry);
        Manuscript m;
        m.currentStatus = ManuscriptStatus::underReview;
        const auto store = storeWithOne(m);
        store->recordWebCheck(m.id, u"Page says so"_s, detected);

        // The clock hasn't moved since the check, so reading it now gives the very time the check
        // must have stamped.
        const QDateTime checkedAt = Clock::now();
        const Manuscript &stored = *store->find(m.id);
        // The time and message of the check are kept even when it found nothing new.
        QCOMPARE(stored.lastWebCheck, checkedAt);
        QCOMPARE(stored.lastWebCheckMessage, u"Page says so"_s);
        QCOMPARE(stored.updatedAt, checkedAt);
        QCOMPARE(stored.history.size(), addsEntry ? 2 : 1);
        if (!addsEntry) {
            QCOMPARE(stored.currentStatus, ManuscriptStatus::underReview);
            QVERIFY(!stored.decisionDate && !stored.publicationDate);
            return;
        }
        QCOMPARE(stored.currentStatus, *detected);
        QCOMPARE(stored.history.back().date, checkedAt);
        QCOMPARE(stored.history.back().note, u"Automatically detected from journal website"_s);
        // The rows that get this far are published and rejected, so the other branch stands for
        // the rejection, which stamps the decision date.
        if (*detected == ManuscriptStatus::published)
            QCOMPARE(stored.publicationDate, checkedAt);
        else
            QCOMPARE(stored.decisionDate, checkedAt);
    }

    void unknownIdentifier_changesAndSavesNothing_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("update") << 0;
        QTest::newRow("changeStatus") << 1;
        QTest::newRow("recordWebCheck") << 2;
        QTest::newRow("addAttachment") << 3;
        QTest::newRow("removeAttachment") << 4;
    }
    // Each row must leave the list and the bytes of the record file as they were and cause neither
    // a signal nor a reschedule.
    void unknownIdentifier_changesAndSavesNothing()
    {
        QFETCH(int, operation);
        const auto store = storeWithOne(Manuscript());
        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        const QList<Manuscript> before = store->manuscripts();
        const QByteArray fileBefore = readAll(m_fx->recordFile());
        // A new record with an id of its own that is never added, so no lookup in the store can
        // find it.
        Manuscript stranger;
        switch (operation) {
        case 0:
            store->update(stranger);
            break;
        case 1:
            store->changeStatus(stranger.id, ManuscriptStatus::accepted, m_now, u"n"_s);
            break;
        case 2:
            store->recordWebCheck(stranger.id, u"m"_s, ManuscriptStatus::published);
            break;
        case 3:
            // For an unknown record the call still returns true, although this test doesn't create
            // the named file.
            QVERIFY(store->addAttachment(stranger.id, AttachmentType::manuscript,
                                         QDir(m_fx->data.path()).filePath(u"nothing.pdf"_s)));
            break;
        case 4:
            store->removeAttachment(stranger.id, QUuid::createUuid());
            break;
        default:
            QFAIL("no such operation");
        }
        QCOMPARE(store->manuscripts(), before);
        QCOMPARE(readAll(m_fx->recordFile()), fileBefore);
        QCOMPARE(callbacks, 0);
        QVERIFY(m_fx->reminders.calls.isEmpty());
    }

    // remove differs from the operations above: it saves, signals and reschedules even when no
    // record matched.
    void remove_unknownIdentifier_stillSavesAndCallsBack()
    {
        const auto store = storeWithOne(Manuscript());
        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        // Deleting the file first makes the save visible, since the one remaining record can be
        // read back only if the file was written again.
        QFile::remove(m_fx->recordFile());
        store->remove(QUuid::createUuid());
        QCOMPARE(store->manuscripts().size(), 1);
        QCOMPARE(recordsOnDisk().size(), 1);
        QCOMPARE(callbacks, 1);
        QCOMPARE(m_fx->reminders.calls.size(), 1);
    }

    // add allows two records with one id, so remove must take out all matches: of the three
    // records here, just the unrelated one stays.
    void remove_takesEveryRecordWithTheIdentifier()
    {
        const auto store = m_fx->openStore();
        const Manuscript twin;
        store->add(twin);
        store->add(twin);
        store->add(Manuscript());
        store->remove(twin.id);
        QCOMPARE(store->manuscripts().size(), 1);
        QCOMPARE(recordsOnDisk(), store->manuscripts());
    }

    void setPreferences_writesAndReschedulesOnly()
    {
        const auto store = m_fx->openStore();
        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        m_fx->reminders.calls.clear();
        const AppPreferences chosen{12, false};
        store->setPreferences(chosen);
        QCOMPARE(store->preferences(), chosen);
        QCOMPARE(readAll(m_fx->inDatabase(u"preferences.json"_s)), encodePreferences(chosen));
        QCOMPARE(m_fx->reminders.calls.size(), 1);
        QCOMPARE(m_fx->reminders.calls.front().preferences, chosen);
        QCOMPARE(callbacks, 0);
        // Preferences have a file of their own. Neither opening an empty store nor saving
        // preferences may create the record file.
        QVERIFY(!QFileInfo::exists(m_fx->recordFile()));
    }
};

// Runs the tests on QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestStoreOperations)
#include "tst_store_operations.moc"
