/*
 * Checks that a tracked store command can be undone and redone, both in memory and in the record
 * file. A test runs an action inside track(), which hands back a RecordChange, and later passes
 * that value to undo() or redo(), sometimes after the folder was altered behind the store's back
 * or the store was reopened. init() gives each test a new fixture with the papers "Kelp", which
 * has one attached file, and "Vents". Time comes from the fixture's clock and is moved on by hand,
 * so the order of change times is exact.
 */
#include "StoreTestDoubles.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/DeletionRecords.h"
#include "store/FilesAside.h"
#include "store/ManuscriptStore.h"
#include "store/RecordChange.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// The moment the fixture's clock is given. init() moves it on twice by a minute, so a test body
// begins two minutes after this, and dates such as start.addSecs(90) already lie in its past.
const QDateTime start = utcMoment(2026, 12, 16, 10, 15, 0);

// What a step does to the store, once the papers "Kelp" and "Vents" are in it.
using StoreAction = std::function<void(ManuscriptStore &)>;
// What another computer does to a paper before its file reaches this one.
using OutsideEdit = std::function<void(Manuscript &)>;

Manuscript paper(const QString &title, ManuscriptStatus status = ManuscriptStatus::underReview)
{
    Manuscript m;
    m.title = title;
    m.journal = u"Marine Biology"_s;
    m.currentStatus = status;
    // Forty days back leaves room for history entries dated between submission and now, such as
    // the letter of thirty days ago in the status test.
    m.submissionDate = start.addDays(-40);
    m.notes = u"first notes"_s;
    return m;
}

// Finds a paper by its title, which must be in the store and should be there once. The result
// refers into the store's own list, so callers that go on to change the store take a copy first.
const Manuscript &titled(const ManuscriptStore &store, const QString &title)
{
    const auto &records = store.manuscripts();
    const auto it = std::find_if(records.cbegin(), records.cend(),
                                 [&](const Manuscript &m) { return m.title == title; });
    Q_ASSERT(it != records.cend());
    return *it;
}

// The records as a change leaves them, in id order and without their change times, which an
// undo sets anew.
QByteArray comparable(QList<Manuscript> records)
{
    // The list came by value, so sorting and clearing times leaves the store's records as they
    // are. The sort is needed because a paper brought back by an undo need not return to its old
    // place in the list.
    std::sort(records.begin(), records.end(),
              [](const Manuscript &a, const Manuscript &b) { return a.id < b.id; });
    for (Manuscript &record : records)
        record.updatedAt = QDateTime();
    return encodeRecordFile(records);
}

// Reads the file itself and not the store, so comparing the two shows that a change was saved and
// not merely held in memory.
QList<Manuscript> onDisk(const StoreFixture &fixture)
{
    return decodeRecordFile(readAll(fixture.recordFile())).value();
}

// Another computer's change to one paper, arriving through the synced folder.
void changeElsewhere(StoreFixture &fixture, const QString &title, const OutsideEdit &edit)
{
    QList<Manuscript> records = onDisk(fixture);
    for (Manuscript &record : records) {
        if (record.title == title) {
            edit(record);
            // Five seconds ahead of the clock makes this change newer than whatever the store has
            // just stamped, so a merge by change time prefers it.
            record.updatedAt = Clock::now().addSecs(5);
        }
    }
    // Inside a helper a failed QVERIFY only leaves the helper: the failure is recorded, but the
    // calling test runs on.
    QVERIFY(writeFileAtomically(fixture.recordFile(), encodeRecordFile(records)));
}

// Another computer's deletion of a paper, as it leaves the two files.
void deleteElsewhere(StoreFixture &fixture, const QString &title)
{
    QList<Manuscript> records = onDisk(fixture);
    // Starts empty, so the file written below holds this one deletion and replaces whatever
    // deletions were recorded there before.
    Deletions deletions;
    for (const Manuscript &record : std::as_const(records)) {
        if (record.title == title)
            deletions.insert(record.id, Clock::now().addSecs(5));
    }
    // Must come after the loop above, which needs the record still in the list to learn the id
    // that belongs to the title.
    records.removeIf([&](const Manuscript &record) { return record.title == title; });
    QVERIFY(
        writeFileAtomically(fixture.inDatabase(deletionsFileName()), encodeDeletions(deletions)));
    QVERIFY(writeFileAtomically(fixture.recordFile(), encodeRecordFile(records)));
}

StoreAction editNotes(const QString &title, const QString &notes)
{
    return [=](ManuscriptStore &store) {
        // The copy keeps the state the user opened. applyEdit() gets it along with the edited one,
        // so what the user changed can be told from what was different already.
        const Manuscript opened = titled(store, title);
        Manuscript edited = opened;
        edited.notes = notes;
        // A second field beside the notes: a conflict over the notes alone must then hold back the
        // undo of the journal too, and an undo that goes through must restore both.
        edited.journal = u"Ocean Letters"_s;
        QVERIFY(store.applyEdit(opened, edited));
    };
}

StoreAction acceptPaper(const QString &title)
{
    return [=](ManuscriptStore &store) {
        // The update carries its own date, 90 seconds after start, which is earlier than the clock
        // in a test body. The status test expects this date as the decision date, and not the time
        // of the call.
        store.recordStatusUpdate(
            titled(store, title).id,
            {ManuscriptStatus::accepted, start.addSecs(90), u"Minor edits"_s, {}});
    };
}

// Builds the path from the record's first attachment, so the paper must have at least one.
QString managedFile(const ManuscriptStore &store, const QString &title)
{
    return QDir(store.databaseFolder())
        .filePath(titled(store, title).attachmentList().front().relativePath);
}

} // namespace

// The data tables below keep these types in columns, and addColumn() and QFETCH go through Qt's
// meta-type system. The macros stand outside the namespaces because they specialise a template of
// Qt's own.
Q_DECLARE_METATYPE(StoreAction)
Q_DECLARE_METATYPE(OutsideEdit)
Q_DECLARE_METATYPE(quillory::ChangeKind)

// Undo and redo of the store's commands, each a change made now that the synced folder carries
// on, applied onto the records as they are by then.
class TestStoreUndo : public QObject
{
    Q_OBJECT

private:
    // Declared before the store so that it is destroyed after it, as members go in reverse order.
    std::unique_ptr<StoreFixture> m_fixture;
    std::unique_ptr<ManuscriptStore> m_store;
    // Noted once in init(), since neither path nor id can be looked up in the store while Kelp is
    // deleted.
    QString m_kelpFile;
    QUuid m_kelpID;

    void reopenStore()
    {
        // Assigning alone would open the new store while the old one still lived, as a unique_ptr
        // lets go of its old object only after the new one exists. A restart needs the old one
        // gone first.
        m_store.reset();
        m_store = m_fixture->openStore();
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(start);
        m_store = m_fixture->openStore();
        m_store->add(paper(u"Kelp"_s));
        m_fixture->clock.advance(60'000);
        m_store->add(paper(u"Vents"_s));
        const QString picked = m_fixture->data.filePath(u"picked/kelp.pdf"_s);
        QVERIFY(writeAll(picked, "%PDF-1.7 kelp forests"));
        QVERIFY(m_store->addAttachment(titled(*m_store, u"Kelp"_s).id, AttachmentType::manuscript,
                                       picked));
        m_kelpFile = managedFile(*m_store, u"Kelp"_s);
        m_kelpID = titled(*m_store, u"Kelp"_s).id;
        m_fixture->clock.advance(60'000);
    }

    void cleanup()
    {
        // The store works on the folder and clock of the fixture, so it has to go first. Qt Test
        // runs this after a failed test as well.
        m_store.reset();
        m_fixture.reset();
    }

    void undoThenRedo_givesBackEachStateOnDiskToo_data()
    {
        QTest::addColumn<ChangeKind>("kind");
        QTest::addColumn<StoreAction>("action");
        // How many records the change should hold: a resubmission counts two, the new paper and
        // the first one it withdraws.
        QTest::addColumn<int>("touched");
        QTest::newRow("new paper")
            << ChangeKind::newPaper
            << StoreAction([](ManuscriptStore &store) { store.add(paper(u"Corals"_s)); }) << 1;
        QTest::newRow("status change") << ChangeKind::statusChange << acceptPaper(u"Vents"_s) << 1;
        QTest::newRow("edit") << ChangeKind::edit << editNotes(u"Vents"_s, u"new notes"_s) << 1;
        QTest::newRow("resubmission withdrawing the first")
            << ChangeKind::resubmission << StoreAction([](ManuscriptStore &store) {
                   const QUuid first = titled(store, u"Vents"_s).id;
                   Manuscript next = *store.resubmission(first);
                   next.journal = u"Deep-Sea Research"_s;
                   store.addResubmission(next, first);
               })
            << 2;
        QTest::newRow("delete with files")
            << ChangeKind::deletion << StoreAction([](ManuscriptStore &store) {
                   store.remove(titled(store, u"Kelp"_s).id);
               })
            << 1;
        QTest::newRow("import") << ChangeKind::import << StoreAction([](ManuscriptStore &store) {
            // A copy keeps the id of Vents, so the import takes it as an update to that paper,
            // while Corals is new: two records touched.
            Manuscript updated = titled(store, u"Vents"_s);
            updated.doi = u"10.1000/vents"_s;
            QVERIFY(store.applyImport({paper(u"Corals"_s)}, {updated}));
        }) << 2;
        QTest::newRow("restore dropping, changing and adding")
            << ChangeKind::restore << StoreAction([](ManuscriptStore &store) {
                   // Kelp is missing from the restored list and is dropped, Vents keeps its id and
                   // is changed, and Corals is added, which makes the three touched records.
                   Manuscript older = titled(store, u"Vents"_s);
                   older.notes = u"notes of the backup"_s;
                   older.currentStatus = ManuscriptStatus::submitted;
                   store.restoreRecords({older, paper(u"Corals"_s)});
               })
            << 3;
    }
    void undoThenRedo_givesBackEachStateOnDiskToo()
    {
        QFETCH(ChangeKind, kind);
        QFETCH(StoreAction, action);
        QFETCH(int, touched);
        const QByteArray before = comparable(m_store->manuscripts());
        const RecordChange change = m_store->track(kind, [&] { action(*m_store); });
        const QByteArray after = comparable(m_store->manuscripts());
        QCOMPARE(change.kind, kind);
        QCOMPARE(change.records.size(), touched);

        // Moves the time on so that the undo's change time differs from that of the action.
        // Without it the check of updatedAt below could pass on the old stamp.
        m_fixture->clock.advance(60'000);
        QVERIFY(m_store->undo(change));
        QCOMPARE(comparable(m_store->manuscripts()), before);
        QCOMPARE(comparable(onDisk(*m_fixture)), before);
        QCOMPARE(readAll(m_kelpFile), QByteArray("%PDF-1.7 kelp forests"));
        // An undo is a change made now, which wins on the other computers.
        for (const TouchedRecord &record : change.records) {
            // A paper that the undo removed, as in the "new paper" row, has no record left to
            // check.
            if (const Manuscript *now = m_store->find(record.id))
                QCOMPARE(now->updatedAt, Clock::now());
        }

        m_fixture->clock.advance(60'000);
        QVERIFY(m_store->redo(change));
        QCOMPARE(comparable(m_store->manuscripts()), after);
        QCOMPARE(comparable(onDisk(*m_fixture)), after);
        // A paper the redo takes away again has its files set aside again.
        QCOMPARE(QFileInfo::exists(m_kelpFile), m_store->find(m_kelpID) != nullptr);
        QVERIFY2(m_fixture->errors.shown.isEmpty(),
                 qPrintable(m_fixture->errors.shown.join(u'\n')));
    }

    void delete_setsTheFilesAsideAndUndoPutsThemBack()
    {
        // A copy, because the record is gone from the store by the time its attachment path is
        // compared.
        const Manuscript kelp = titled(*m_store, u"Kelp"_s);
        const RecordChange change =
            m_store->track(ChangeKind::deletion, [&] { m_store->remove(kelp.id); });
        QVERIFY(!QFileInfo::exists(m_kelpFile));
        const QString aside = FilesAside(m_fixture->data.databaseFolder()).folder();
        const QStringList kept = filesUnder(aside).keys();
        QCOMPARE(kept.size(), 1);
        // The file set aside keeps its relative path at the end of its new one, which ties it to
        // the place it came from.
        QVERIFY2(kept.front().endsWith(kelp.attachmentList().front().relativePath),
                 qPrintable(kept.front()));

        QVERIFY(m_store->undo(change));
        // The files window finds the paper's file where it was.
        const std::optional<QString> found =
            m_store->managedFilePath(m_store->find(kelp.id)->attachmentList().front());
        QVERIFY(found);
        QCOMPARE(readAll(*found), QByteArray("%PDF-1.7 kelp forests"));
        QVERIFY(filesUnder(aside).isEmpty());
    }

    void delete_fileSharedWithAResubmission_staysInPlace()
    {
        const Manuscript kelp = titled(*m_store, u"Kelp"_s);
        Manuscript next = *m_store->resubmission(kelp.id);
        next.journal = u"Ocean Letters"_s;
        // Both records now name the same file, so removing Kelp alone must not take it from the
        // resubmission.
        next.attachments = kelp.attachments; // carried forward
        m_store->add(next);
        m_store->remove(kelp.id);
        QCOMPARE(readAll(m_kelpFile), QByteArray("%PDF-1.7 kelp forests"));
    }

    // A record file from anywhere may name any path: deleting its paper moves nothing but
    // managed files, plainly spelt.
    void delete_movesNothingOutsideTheManagedFiles_data()
    {
        // The path as the record spells it, and beside it the file in the database folder which
        // that path reaches. "Attachments/../preferences.json" begins like a managed file but ends
        // at preferences.json.
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("file");
        QTest::newRow("through ..")
            << u"Attachments/../preferences.json"_s << u"preferences.json"_s;
        QTest::newRow("deeper through ..")
            << u"Attachments/X/../../preferences.json"_s << u"preferences.json"_s;
        QTest::newRow("beside the folder") << u"preferences.json"_s << u"preferences.json"_s;
        QTest::newRow("a snapshot") << u"Snapshots/kept.json"_s << u"Snapshots/kept.json"_s;
    }
    void delete_movesNothingOutsideTheManagedFiles()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, file);
        const QString path = m_fixture->inDatabase(file);
        QVERIFY(writeAll(path, "{}"));
        Manuscript crafted = paper(u"Crafted"_s);
        // Set on the record directly and not through addAttachment(), so the path reaches the
        // store just as a foreign record file would spell it.
        crafted.attachments = QList{
            ManuscriptAttachment(AttachmentType::manuscript, u"x.pdf"_s, relativePath, start)};
        m_store->add(crafted);
        // Relies on add() keeping the id the paper was made with. Otherwise nothing would be
        // removed and the checks below would prove nothing.
        m_store->remove(crafted.id);
        QCOMPARE(readAll(path), QByteArray("{}"));
        QVERIFY(filesUnder(FilesAside(m_fixture->data.databaseFolder()).folder()).isEmpty());
    }

    void undoDelete_afterARestart_bringsFilesBackWithinThirtyDays_data()
    {
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<bool>("filesBack");
        QTest::newRow("the next day") << 1 << true;
        // Counting the day of the deletion as the first, 29 days later is the thirtieth. The rows
        // stay a day clear of the limit on either side, so the exact moment is not pinned down.
        QTest::newRow("on the thirtieth day") << 29 << true;
        QTest::newRow("after thirty days") << 31 << false;
    }
    void undoDelete_afterARestart_bringsFilesBackWithinThirtyDays()
    {
        QFETCH(int, daysLater);
        QFETCH(bool, filesBack);
        const QUuid kelp = titled(*m_store, u"Kelp"_s).id;
        const RecordChange change =
            m_store->track(ChangeKind::deletion, [&] { m_store->remove(kelp); });
        // The product needs 64 bits: 29 days are 2,505,600,000 ms, above the 2,147,483,647 a
        // 32-bit int can hold.
        m_fixture->clock.advance(qint64{daysLater} * 86'400'000);
        reopenStore(); // the start-up clears what is past its time

        const QString aside = FilesAside(m_fixture->data.databaseFolder()).folder();
        QCOMPARE(filesUnder(aside).isEmpty(), !filesBack);
        // The change outlives the store it was tracked on, and the reopened one accepts it. The
        // record comes back in every row, even where its file has been cleared and only the paper
        // can return.
        QVERIFY(m_store->undo(change));
        QVERIFY(m_store->find(kelp));
        QCOMPARE(QFileInfo::exists(m_kelpFile), filesBack);
    }

    void undo_afterAChangeElsewhere_data()
    {
        QTest::addColumn<StoreAction>("action");
        QTest::addColumn<QString>("changedPaper");
        QTest::addColumn<OutsideEdit>("outside");
        // When false, the outside change is still only on disk as undo() is called, so undo() has
        // to notice it by itself.
        QTest::addColumn<bool>("reloadFirst");
        QTest::addColumn<QString>("refusal"); // empty: the undo goes through
        const StoreAction edit = editNotes(u"Vents"_s, u"new notes"_s);
        const OutsideEdit theirNotes = [](Manuscript &m) {
            m.notes = u"their notes"_s;
        };
        const OutsideEdit theirURL = [](Manuscript &m) {
            m.journalURL = u"https://journal.example/vents"_s;
        };
        // Sets the same two fields as the tracked acceptance, and adds a history entry. The
        // expected message names the two fields but not the entry.
        const OutsideEdit decision = [](Manuscript &m) {
            m.currentStatus = ManuscriptStatus::rejected;
            m.decisionDate = start;
            m.history.append(StatusHistoryEntry(m.currentStatus, start, u"From a letter"_s));
        };
        const QString notesRefused =
            u"“Vents” was changed elsewhere since: Notes. Nothing was undone."_s;
        QTest::newRow("same field, reloaded")
            << edit << u"Vents"_s << theirNotes << true << notesRefused;
        QTest::newRow("same field, still only on disk")
            << edit << u"Vents"_s << theirNotes << false << notesRefused;
        QTest::newRow("another field") << edit << u"Vents"_s << theirURL << true << QString();
        QTest::newRow("another paper") << edit << u"Kelp"_s << theirNotes << true << QString();
        QTest::newRow("status change, then a decision elsewhere")
            << acceptPaper(u"Vents"_s) << u"Vents"_s << decision << true
            << u"“Vents” was changed elsewhere since: Status and Decision date. "
               "Nothing was undone."_s;
        QTest::newRow("new paper, then an edit elsewhere")
            << StoreAction([](ManuscriptStore &store) { store.add(paper(u"Corals"_s)); })
            << u"Corals"_s << theirURL << true
            << u"“Corals” was changed elsewhere since: Journal URL. Nothing was undone."_s;
        // An empty function has no edit to make and stands for a deletion elsewhere.
        QTest::newRow("edit, then the paper deleted elsewhere")
            << edit << u"Vents"_s << OutsideEdit() << true
            << u"“Vents” was deleted since. Nothing was undone."_s;
    }
    // Undoing never takes back what another computer, a status check or a letter changed: a
    // step that would is refused whole, and one that touches other fields goes through.
    void undo_afterAChangeElsewhere()
    {
        QFETCH(StoreAction, action);
        QFETCH(QString, changedPaper);
        QFETCH(OutsideEdit, outside);
        QFETCH(bool, reloadFirst);
        QFETCH(QString, refusal);
        // The kind is edit for every row, whatever the action does, as this test does not look at
        // it.
        const RecordChange change = m_store->track(ChangeKind::edit, [&] { action(*m_store); });
        // With the five seconds added by the helpers, the outside change is 65 seconds newer than
        // the action, and the undo, a minute further on, is 55 seconds newer than the outside
        // change.
        m_fixture->clock.advance(60'000);
        if (outside)
            changeElsewhere(*m_fixture, changedPaper, outside);
        else
            deleteElsewhere(*m_fixture, changedPaper);
        if (reloadFirst)
            m_store->reloadChangedFiles();
        const QByteArray beforeUndo = readAll(m_fixture->recordFile());

        m_fixture->clock.advance(60'000);
        const Outcome undone = m_store->undo(change);
        if (!refusal.isEmpty()) {
            QVERIFY(!undone);
            QCOMPARE(undone.errorMessage(), refusal);
            // After a reload the store already knows the outside change, so a refused undo has no
            // reason to write and the file must match byte for byte. Without one the bytes are
            // left unchecked.
            if (reloadFirst)
                QCOMPARE(readAll(m_fixture->recordFile()), beforeUndo);
            return;
        }
        QVERIFY2(undone, qPrintable(undone.errorMessage()));
        const Manuscript vents = titled(*m_store, u"Vents"_s);
        // From here on the checks fit only rows that use the edit action, with their URL on Vents
        // or their notes on Kelp. A new row that goes through with anything else needs checks of
        // its own.
        QCOMPARE(vents.notes, u"first notes"_s);
        QCOMPARE(vents.journal, u"Marine Biology"_s);
        if (changedPaper == u"Vents"_s)
            QCOMPARE(vents.journalURL, u"https://journal.example/vents"_s);
        else
            QCOMPARE(titled(*m_store, u"Kelp"_s).notes, u"their notes"_s);
    }

    // A change another computer made before this one's edit was read in is not part of it.
    void track_leavesOutWhatCameFromElsewhereBeforeIt()
    {
        // The store is not told to reload, so this change is still only on disk when the tracked
        // edit begins.
        changeElsewhere(*m_fixture, u"Vents"_s,
                        [](Manuscript &m) { m.journalURL = u"https://journal.example/v"_s; });
        const RecordChange change =
            m_store->track(ChangeKind::edit, [&] { editNotes(u"Vents"_s, u"mine"_s)(*m_store); });
        QVERIFY(m_store->undo(change));
        // Had the change taken its starting point from before the outside URL was read in, the
        // undo would have wiped that URL.
        QCOMPARE(titled(*m_store, u"Vents"_s).journalURL, u"https://journal.example/v"_s);
        QCOMPARE(titled(*m_store, u"Vents"_s).notes, u"first notes"_s);
    }

    void undoStatusChange_removesItsEntryAndRedoBringsItBackAsItWas()
    {
        const QUuid vents = titled(*m_store, u"Vents"_s).id;
        const qsizetype entries = m_store->find(vents)->history.size();
        const RecordChange change =
            m_store->track(ChangeKind::statusChange, [&] { acceptPaper(u"Vents"_s)(*m_store); });
        // Copied now, so that the redo can be held to this very entry, with its date and note, and
        // not just to some new one with the same status.
        const StatusHistoryEntry added = m_store->find(vents)->history.last();
        // A dated entry from a letter arrives meanwhile and stays through both.
        m_fixture->clock.advance(60'000);
        m_store->addPastStatus(vents, StatusHistoryEntry(ManuscriptStatus::withEditor,
                                                         start.addDays(-30), u"Letter"_s));

        QVERIFY(m_store->undo(change));
        // The acceptance and the letter made two more entries than at first. The undo takes away
        // one of them, and the redo below brings the count back to two more.
        QCOMPARE(m_store->find(vents)->history.size(), entries + 1);
        QCOMPARE(m_store->find(vents)->currentStatus, ManuscriptStatus::underReview);
        QVERIFY(!m_store->find(vents)->decisionDate);
        QVERIFY(m_store->redo(change));
        const QList<StatusHistoryEntry> &history = m_store->find(vents)->history;
        QCOMPARE(history.size(), entries + 2);
        QVERIFY(history.contains(added));
        QCOMPARE(m_store->find(vents)->decisionDate, start.addSecs(90));
    }

    // A status check that ends while an alert of the tracked change waits for the user is not
    // part of that change.
    void track_keepsOnlyTheFirstChange()
    {
        const QUuid kelp = titled(*m_store, u"Kelp"_s).id;
        const RecordChange change = m_store->track(ChangeKind::edit, [&] {
            editNotes(u"Vents"_s, u"mine"_s)(*m_store);
            m_store->recordWebCheck(kelp, u"Under review"_s, ManuscriptStatus::underReview);
        });
        // Both calls ran inside track(), but only the edit to Vents, the first to change anything,
        // is in the result.
        QCOMPARE(change.records.size(), 1);
        QCOMPARE(change.records.front().after->title, u"Vents"_s);
    }

    // Several letters applied at once are one step: undone together, each record back to how
    // the first change found it.
    void changesFollowedByOneAnother_areUndoneAsOneStep()
    {
        const QUuid vents = titled(*m_store, u"Vents"_s).id;
        const Manuscript ventsBefore = *m_store->find(vents);
        const Manuscript kelpBefore = titled(*m_store, u"Kelp"_s);
        RecordChange step = m_store->track(ChangeKind::decisionFromMail,
                                           [&] { acceptPaper(u"Vents"_s)(*m_store); });
        // followedBy() returns the joined step, so the result has to be assigned each time.
        step = step.followedBy(m_store->track(ChangeKind::decisionFromMail, [&] {
            editNotes(u"Vents"_s, u"accepted, said the letter"_s)(*m_store);
        }));
        step = step.followedBy(m_store->track(ChangeKind::decisionFromMail, [&] {
            editNotes(u"Kelp"_s, u"minor revision"_s)(*m_store);
        }));
        Manuscript passing;
        passing.title = u"Made and gone within the step"_s;
        step = step.followedBy(
            m_store->track(ChangeKind::decisionFromMail, [&] { m_store->add(passing); }));
        // The paper was added by the step before and is removed by this one, so over the whole
        // step it neither existed before nor exists after.
        step = step.followedBy(
            m_store->track(ChangeKind::decisionFromMail, [&] { m_store->remove(passing.id); }));
        // Five changes leave two records: Vents, touched twice, counts once, Kelp counts once, and
        // the passing paper cancels out.
        QCOMPARE(step.records.size(), 2);

        QVERIFY(m_store->undo(step));
        // The status was changed by the first of the two changes to Vents and the notes by the
        // second, so both are right only if the undo goes back to the state before the first.
        QCOMPARE(m_store->find(vents)->currentStatus, ventsBefore.currentStatus);
        QCOMPARE(m_store->find(vents)->history, ventsBefore.history);
        QCOMPARE(m_store->find(vents)->notes, ventsBefore.notes);
        QCOMPARE(titled(*m_store, u"Kelp"_s).notes, kelpBefore.notes);
        QVERIFY(m_store->redo(step));
        QCOMPARE(m_store->find(vents)->currentStatus, ManuscriptStatus::accepted);
        QCOMPARE(titled(*m_store, u"Kelp"_s).notes, u"minor revision"_s);
    }

    void track_ofNothingChanged_isEmpty()
    {
        // The action touches nothing, which must give an empty change and not one holding
        // unchanged records, so a caller can tell that there is nothing to undo.
        const RecordChange change = m_store->track(ChangeKind::edit, [] {});
        QVERIFY(change.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStoreUndo)
#include "tst_store_undo.moc"
