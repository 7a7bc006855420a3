/*
 * Runs the full backup, restore, snapshot and conflict copy commands against a store opened on a
 * test folder. The fixture supplies the clock, folder and error log, the store sits on it, and the
 * main view works on the store. File panels and alerts are faked, so a test queues its answers
 * first, then calls the command, which uses them up before it returns. Results are then read from
 * the alerts shown, the records in the store and the bytes on disk.
 */
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "platform/DateFormat.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/ConflictCopyOffer.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Picks the pop-up's entry that contains `text` before the alert is answered.
ScriptedAlertPresenter::AccessoryAction chooseContaining(const QString &text)
{
    // The text is captured by value because the action runs later, inside the alert. A failed
    // check in here leaves only this lambda, so the test function itself carries on.
    return [text](QWidget *accessory) {
        auto *popup = qobject_cast<QComboBox *>(accessory);
        QVERIFY(popup);
        for (int i = 0; i < popup->count(); ++i) {
            if (popup->itemText(i).contains(text)) {
                popup->setCurrentIndex(i);
                return;
            }
        }
        QFAIL(qPrintable(u"no entry with "_s + text));
    };
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row where a _data
// function supplies rows, so no records, files or queued answers carry over. The members are
// declared in the order they depend on one another.
class TestBackupCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreFixture> m_fx;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainView> m_main;
    std::unique_ptr<FakePlatform> m_platform;

    // Moves the clock on first, so that two records never share a creation time. It returns the
    // store's copy rather than m, since the tests go on to use updatedAt, which is not set here.
    // The copy stays usable after replaceAll() has emptied the store.
    Manuscript addRecord(const QString &title)
    {
        m_fx->clock.advance(60'000);
        Manuscript m;
        m.title = title;
        m.journal = u"Nature"_s;
        m.submissionDate = Clock::now();
        m.createdAt = Clock::now();
        m_store->add(m);
        return *m_store->find(m.id);
    }
    QStringList titles() const { return quillory::test::titles(m_store->manuscripts()); }
    const QList<ShownAlert> &alerts() const { return m_platform->alerts.shown(); }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<StoreFixture>(localMoment(2026, 6, 15, 10, 0));
        m_store = m_fx->openStore();
        m_main = std::make_unique<MainView>(*m_store);
        m_main->build();
        Platform::setMainWindow(m_main.get());
        m_platform = std::make_unique<FakePlatform>();
    }
    // Takes things down in the reverse order of init(): the view refers to the store, and the main
    // window pointer is cleared before the view it points to is gone. The error log belongs to the
    // fixture and so is checked before the fixture is dropped.
    void cleanup()
    {
        m_platform.reset();
        Platform::setMainWindow(nullptr);
        m_main.reset();
        m_store.reset();
        QVERIFY(m_fx->errors.shown.isEmpty());
        m_fx.reset();
    }

    void backUpEverything_thenRestoreBringsRecordsAndFilesBack()
    {
        addRecord(u"Vents"_s);
        const Manuscript tides = addRecord(u"Tides"_s);
        const QString picked = m_fx->data.filePath(u"scan.pdf"_s);
        // The length is given because of the zero byte: 4 bytes of %PDF, 1 zero and 6 of binary
        // make 11. Without it the array would end after the first 4, and the test would not show
        // that binary content survives.
        QVERIFY(writeAll(picked, QByteArray("%PDF\0binary", 11)));
        QVERIFY(m_store->addAttachment(tides.id, AttachmentType::manuscript, picked));
        // Snapshots are left out because the restore adds one of its own, which is counted
        // separately at the end.
        const QMap<QString, QByteArray> before =
            filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);

        const QString archive = m_fx->data.filePath(u"Quillory-backup.zip"_s);
        m_platform->panels.answerNextSave(archive);
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->backupEverything();
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().front().title, u"Backup saved"_s);
        QVERIFY(alerts().front().message.contains(QDir::toNativeSeparators(archive)));
        // Cleared so that the restore's alerts are counted from zero.
        m_platform->alerts.clear();
        const SavePanelOptions &panel = m_platform->panels.saveRequests().front();
        QCOMPARE(panel.title, u"Back Up Everything"_s);
        QCOMPARE(panel.proposedName, u"Quillory-backup.zip"_s);
        QCOMPARE(panel.allowedExtensions, QStringList{u"zip"_s});

        // Both the records and the attachment files go, so whatever is found afterwards must have
        // come out of the archive.
        m_store->replaceAll({});
        QDir(m_fx->inDatabase(u"Attachments"_s)).removeRecursively();
        // Counted after the emptying, so that the difference at the end is what the restore itself
        // added.
        const int snapshotsBefore = int(Snapshots(m_fx->data.databaseFolder()).list().size());
        m_platform->panels.answerNextOpen({archive});
        m_platform->alerts.pressNext(u"Restore"_s);
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->restore();

        QCOMPARE(alerts().size(), 2);
        QCOMPARE(alerts().back().title, u"Backup restored"_s);
        QCOMPARE(alerts().front().message,
                 u"This will replace the current Quillory database with the 2 papers and 1 file "
                 "of this archive."_s);
        QMap<QString, QByteArray> after = filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);
        QMap<QString, QByteArray> expected = before;
        // take() removes the record file from both maps while comparing it without its change
        // times. What is left in the maps can then be compared byte for byte.
        QCOMPARE(withoutChangeTimes(after.take(u"manuscripts.json"_s)),
                 withoutChangeTimes(expected.take(u"manuscripts.json"_s)));
        QVERIFY(after.remove(u"deletions.json"_s) == 1); // of the emptying before the restore
        QCOMPARE(after, expected);
        QCOMPARE(titles(), (QStringList{u"Tides"_s, u"Vents"_s}));
        QCOMPARE(Snapshots(m_fx->data.databaseFolder()).list().size(), snapshotsBefore + 1);
    }

    // A restore is one step of Edit ▸ Undo, which gives back the records it replaced.
    void restore_isOneStepToUndo_data()
    {
        QTest::addColumn<bool>("fromArchive");
        QTest::newRow("from a snapshot") << false;
        QTest::newRow("from a full backup") << true;
    }
    void restore_isOneStepToUndo()
    {
        QFETCH(bool, fromArchive);
        addRecord(u"Old"_s);
        const QString archive = m_fx->data.filePath(u"Quillory-backup.zip"_s);
        if (fromArchive) {
            m_platform->panels.answerNextSave(archive);
            m_platform->alerts.pressNext(u"OK"_s);
            m_main->backupEverything();
        } else {
            // The snapshot is taken straight from the record file while it holds only "Old", and
            // is dated two weeks before the fixture's clock.
            QVERIFY(Snapshots(m_fx->data.databaseFolder())
                        .take(readAll(m_fx->recordFile()), localMoment(2026, 6, 1, 9, 30)));
        }
        m_store->replaceAll({});
        addRecord(u"Present"_s);
        const QList<Manuscript> present = m_store->manuscripts();
        if (fromArchive) {
            m_platform->panels.answerNextOpen({archive});
            m_platform->alerts.pressNext(u"Restore"_s);
            m_platform->alerts.pressNext(u"OK"_s);
            m_main->restore();
        } else {
            // One answer is enough here, whereas the archive way needs a second one for its
            // closing message.
            m_platform->alerts.pressNext(u"Restore"_s, chooseContaining(u"1 paper"_s));
            m_main->restoreFromSnapshot();
        }
        QCOMPARE(titles(), QStringList{u"Old"_s});
        QAction *undo = m_main->commands().editMenuItems().at(0);
        QCOMPARE(undo->text(), u"&Undo Restore"_s);

        // A single trigger must lead back to "Present". Were the restore recorded as several
        // steps, the list would stop at some state in between. The id is compared too, since a new
        // record with the same title would pass the first check.
        undo->trigger();
        QCOMPARE(titles(), QStringList{u"Present"_s});
        QCOMPARE(m_store->manuscripts().front().id, present.front().id);
    }

    void restore_damagedArchiveIsRefusedBeforeAnyQuestion()
    {
        addRecord(u"Vents"_s);
        const QByteArray onDisk = readAll(m_fx->recordFile());
        const QString archive = m_fx->data.filePath(u"broken.zip"_s);
        // The file opens with the four bytes that start a zip entry, but has no zip structure
        // after them.
        QVERIFY(writeAll(archive, "PK\x03\x04 and then nothing a zip would hold"));
        m_platform->panels.answerNextOpen({archive});
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->restore();
        // A single alert means that the Restore question was never asked. The record file keeps
        // its bytes, and no snapshot is taken for a restore that does not happen.
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().front().title, u"The backup couldn't be restored"_s);
        QVERIFY2(alerts().front().message.contains(u"damaged or not a zip archive"_s),
                 qPrintable(alerts().front().message));
        QCOMPARE(readAll(m_fx->recordFile()), onDisk);
        QVERIFY(Snapshots(m_fx->data.databaseFolder()).list().isEmpty());
    }

    void restoreFromSnapshot_listsDateAndPapersAndKeepsThePresentFirst()
    {
        const Snapshots snapshots(m_fx->data.databaseFolder());
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->restoreFromSnapshot();
        QCOMPARE(alerts().back().title, u"No snapshots"_s);

        addRecord(u"Old one"_s);
        addRecord(u"Old two"_s);
        const QByteArray twoPapers = readAll(m_fx->recordFile());
        const QDateTime olderMoment = localMoment(2026, 6, 1, 9, 30);
        QVERIFY(snapshots.take(twoPapers, olderMoment));
        // Snapshots takes the bytes as they are, even JSON that is cut off. Dated a day after the
        // good one, it comes first in the newest-first list, which leaves the two papers at index
        // 1.
        QVERIFY(snapshots.take("[{\"cut off", localMoment(2026, 6, 2, 9, 30)));
        m_store->replaceAll({});
        addRecord(u"Present"_s);
        const QByteArray present = readAll(m_fx->recordFile());

        // An unreadable snapshot is said so and changes nothing.
        m_platform->alerts.pressNext(u"Restore"_s, chooseContaining(u"can't be read"_s));
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->restoreFromSnapshot();
        QCOMPARE(alerts().back().title, u"The snapshot couldn't be restored"_s);
        QCOMPARE(readAll(m_fx->recordFile()), present);
        // Still the two taken above: a refused restore does not save the present state either.
        QCOMPARE(snapshots.list().size(), 2);

        QStringList listed;
        // Collects the entries while the alert is open, since the pop-up is only reachable then.
        // Capturing the list by reference works because the command finishes within this function.
        m_platform->alerts.pressNext(u"Restore"_s, [&listed](QWidget *accessory) {
            auto *popup = qobject_cast<QComboBox *>(accessory);
            QVERIFY(popup);
            for (int i = 0; i < popup->count(); ++i)
                listed.append(popup->itemText(i));
            popup->setCurrentIndex(1);
        });
        m_main->restoreFromSnapshot();
        QCOMPARE(listed.size(), 2);
        QVERIFY2(listed.at(1).startsWith(mediumDate(olderMoment)), qPrintable(listed.at(1)));
        QVERIFY2(listed.at(1).endsWith(u" — 2 papers"_s), qPrintable(listed.at(1)));
        QVERIFY2(listed.at(0).endsWith(u" — can't be read"_s), qPrintable(listed.at(0)));
        QCOMPARE(withoutChangeTimes(readAll(m_fx->recordFile())), withoutChangeTimes(twoPapers));
        QCOMPARE(titles(), (QStringList{u"Old one"_s, u"Old two"_s}));
        // The present went into a snapshot first, the newest one.
        QCOMPARE(snapshots.list().size(), 3);
        QCOMPARE(readAll(snapshots.list().front().path), present);
    }

    // The versions merges overrode are listed after the snapshots, one line per paper, and
    // one of them comes back alone, as a change made now.
    void restoreFromSnapshot_overriddenVersionsApartOnePaperAtATime()
    {
        const Manuscript vents = addRecord(u"Vents"_s);
        addRecord(u"Tides"_s);
        Manuscript older = vents;
        // Keeps the id of "Vents", so restoring it changes the paper in the store. The other
        // version gets a new id and stands for a paper the store does not hold.
        older.notes = u"the overridden note"_s;
        Manuscript other = vents;
        other.id = QUuid::createUuid();
        other.title = u"Gone elsewhere"_s;
        const Snapshots snapshots(m_fx->data.databaseFolder());
        // Both versions go into one file, yet the pop-up lists them as two lines.
        QVERIFY(snapshots.takeOverridden(encodeRecordFile({older, other}), Clock::now()));

        QStringList listed;
        m_platform->alerts.pressNext(u"Restore"_s, [&listed](QWidget *accessory) {
            auto *popup = qobject_cast<QComboBox *>(accessory);
            QVERIFY(popup);
            for (int i = 0; i < popup->count(); ++i)
                listed.append(popup->itemText(i));
            chooseContaining(u"“Vents”"_s)(accessory);
        });
        m_main->restoreFromSnapshot();
        QCOMPARE(listed.size(), 3); // no daily snapshot yet: the separator, two papers
        QVERIFY(listed.at(0).isEmpty());
        QVERIFY2(listed.at(1).endsWith(u"overridden version of “Vents”"_s),
                 qPrintable(listed.at(1)));
        QVERIFY2(listed.at(2).endsWith(u"overridden version of “Gone elsewhere”"_s),
                 qPrintable(listed.at(2)));
        // "Gone elsewhere" was not chosen and must not come along with its neighbour from the same
        // file.
        QCOMPARE(titles(), (QStringList{u"Tides"_s, u"Vents"_s}));
        QCOMPARE(m_store->find(vents.id)->notes, u"the overridden note"_s);
        // Adding "Tides" moved the clock on after "Vents" was stored, so a change stamped now is
        // later than the old time. The file of overridden versions is still there after its use.
        QVERIFY(m_store->find(vents.id)->updatedAt > vents.updatedAt);
        QCOMPARE(snapshots.listOverridden().size(), 1);
    }

    void conflictCopy_offeredAtStartAndWhenOneAppears()
    {
        const Manuscript mine = addRecord(u"Mine"_s);
        Manuscript theirs = mine;
        theirs.title = u"Mine, changed on the laptop"_s;
        // With the same id and a change time 60 seconds later, the copy's title must win the
        // merge.
        theirs.updatedAt = mine.updatedAt.addSecs(60);
        QVERIFY(writeAll(m_fx->inDatabase(u"manuscripts (1).json"_s), encodeRecordFile({theirs})));

        ConflictCopyOffer offer(*m_store);
        m_platform->alerts.pressNext(u"Merge"_s);
        m_platform->alerts.pressNext(u"OK"_s);
        offer.check();
        QCOMPARE(alerts().size(), 2);
        QVERIFY2(alerts().at(0).message.contains(u"manuscripts (1).json"_s),
                 qPrintable(alerts().at(0).message));
        QCOMPARE(alerts().at(1).title, u"Copies merged"_s);
        QCOMPARE(titles(), QStringList{u"Mine, changed on the laptop"_s});
        QVERIFY(!QFile::exists(m_fx->inDatabase(u"manuscripts (1).json"_s)));
        // The merged copy has been removed, so a second check finds nothing to ask about.
        offer.check();
        QCOMPARE(alerts().size(), 2);

        // One that appears while the program runs is offered too; declined, it stays.
        const QString later = m_fx->inDatabase(u"manuscripts.sync-conflict-20260615-x.json"_s);
        // Queued before the file is written, because the offer may come up as soon as the wait
        // below runs the event loop.
        m_platform->alerts.pressNext(u"Not Now"_s);
        QVERIFY(writeAll(later, encodeRecordFile({})));
        QTRY_COMPARE_WITH_TIMEOUT(alerts().size(), 3, 20000);
        QVERIFY(QFile::exists(later));
        // The declined copy is still in the folder, but an explicit check does not ask about it
        // again.
        offer.check();
        QCOMPARE(alerts().size(), 3);
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc code has to be included after the whole class.
QTEST_MAIN(TestBackupCommands)
#include "tst_backup_commands.moc"
