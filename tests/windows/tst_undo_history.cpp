/*
 * Drives the main window's Undo and Redo items against a store in a fixture folder, checking what
 * the items say and what happens to the papers. A change made inside history().track becomes a
 * step, and triggering an item takes it back or makes it again. Changes from outside are played by
 * rewriting the record file and reloading; a step whose notes were changed that way is refused
 * with an alert. Answers to alerts are queued before the action that raises them.
 */
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"
#include "windows/SelectRecord.h"
#include "windows/UndoHistory.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Registers ChangeKind with Qt's meta-type system, which carries the columns of a test table for
// addColumn and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(quillory::ChangeKind)

// Edit ▸ Undo and Redo of the main window: their titles and keys, and what they do to the
// papers through the store.
class TestUndoHistory : public QObject
{
    Q_OBJECT

private:
    // The test object outlives the single tests, so init fills these pointers and cleanup empties
    // them. The window refers to the store, which the fixture opens, so they are released in the
    // opposite order.
    std::unique_ptr<StoreFixture> m_fixture;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainView> m_main;
    std::unique_ptr<FakePlatform> m_platform;

    UndoHistory &history() const { return m_main->commands().undoHistory(); }
    QAction *undoItem() const { return m_main->commands().editMenuItems().at(0); }
    QAction *redoItem() const { return m_main->commands().editMenuItems().at(1); }

    // Adds the paper straight through the store, outside track, so it leaves no undo step. The
    // result is a copy read back after the add, not the object handed in.
    Manuscript addPaper(const QString &title)
    {
        m_fixture->clock.advance(60'000);
        Manuscript m;
        m.title = title;
        m.notes = u"first notes"_s;
        m_store->add(m);
        return *m_store->find(m.id);
    }

    // The store gets the paper as it was opened together with its edited form. A failing QVERIFY
    // in here leaves only the lambda, so the caller runs on with the failure recorded.
    void editNotes(const QUuid &id, const QString &notes)
    {
        const Manuscript opened = *m_store->find(id);
        Manuscript edited = opened;
        edited.notes = notes;
        history().track(ChangeKind::edit, [&] { QVERIFY(m_store->applyEdit(opened, edited)); });
    }

    // Another computer's change to a paper's notes, taken in from the synced folder.
    void notesChangedElsewhere(const QUuid &id, const QString &notes)
    {
        QList<Manuscript> records = decodeRecordFile(readAll(m_fixture->recordFile())).value();
        for (Manuscript &record : records) {
            if (record.id == id) {
                record.notes = notes;
                // The stamp lies five seconds ahead of the clock, so the record in the file is
                // newer than the store's own.
                record.updatedAt = Clock::now().addSecs(5);
            }
        }
        // Only the file changes here; the explicit reload then makes the store look at it at once,
        // with no waiting for a file watcher.
        QVERIFY(writeFileAtomically(m_fixture->recordFile(), encodeRecordFile(records)));
        m_store->reloadChangedFiles();
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(utcMoment(2026, 12, 16, 10, 15));
        m_store = m_fixture->openStore();
        m_main = std::make_unique<MainView>(*m_store);
        m_main->build();
        m_platform = std::make_unique<FakePlatform>();
        Platform::setMainWindow(m_main.get());
    }

    void cleanup()
    {
        // The platform must let go of the window pointer before the window is destroyed.
        Platform::setMainWindow(nullptr);
        m_platform.reset();
        m_main.reset();
        m_store.reset();
        m_fixture.reset();
    }

    void items_haveThePlatformsKeys()
    {
        QCOMPARE(undoItem()->shortcuts(), QList{QKeySequence(Qt::CTRL | Qt::Key_Z)});
        QCOMPARE(redoItem()->shortcuts(), QList{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        QCOMPARE(undoItem()->text(), u"&Undo"_s);
        QCOMPARE(redoItem()->text(), u"&Redo"_s);
    }

    void items_areNamedForTheStep_data()
    {
        QTest::addColumn<ChangeKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("new paper") << ChangeKind::newPaper << u"New Paper"_s;
        QTest::newRow("status change") << ChangeKind::statusChange << u"Status Change"_s;
        QTest::newRow("edit") << ChangeKind::edit << u"Edit"_s;
        QTest::newRow("resubmission") << ChangeKind::resubmission << u"Resubmission"_s;
        QTest::newRow("delete") << ChangeKind::deletion << u"Delete"_s;
        QTest::newRow("import") << ChangeKind::import << u"Import"_s;
        QTest::newRow("restore") << ChangeKind::restore << u"Restore"_s;
        QTest::newRow("decision from a letter")
            << ChangeKind::decisionFromMail << u"Decision from E-mail"_s;
    }
    // Makes one round trip per row. The change is an add whatever the kind, so the name can only
    // come from the kind given to track: in the edit row the undo title goes from "&Undo Edit" to
    // "&Undo" and back.
    void items_areNamedForTheStep()
    {
        QFETCH(ChangeKind, kind);
        QFETCH(QString, name);
        history().track(kind, [&] { m_store->add(Manuscript()); });
        QCOMPARE(undoItem()->text(), u"&Undo "_s + name);
        QCOMPARE(redoItem()->text(), u"&Redo"_s);
        undoItem()->trigger();
        QVERIFY(m_store->manuscripts().isEmpty());
        QCOMPARE(undoItem()->text(), u"&Undo"_s);
        QCOMPARE(redoItem()->text(), u"&Redo "_s + name);
        redoItem()->trigger();
        QCOMPARE(m_store->manuscripts().size(), 1);
        QCOMPARE(undoItem()->text(), u"&Undo "_s + name);
    }

    void nothingChanged_addsNoStep()
    {
        history().track(ChangeKind::edit, [] {});
        QCOMPARE(history().steps().count(), 0);
    }

    // The Delete command's step brings the paper back with its file, where its files window
    // finds it.
    void undoDelete_bringsThePaperBackWithItsFiles()
    {
        const Manuscript paper = addPaper(u"Kelp"_s);
        const QString picked = m_fixture->data.filePath(u"picked/kelp.pdf"_s);
        QVERIFY(writeAll(picked, "%PDF-1.7 kelp"));
        QVERIFY(m_store->addAttachment(paper.id, AttachmentType::manuscript, picked));
        // Kept from before the delete, so the same attachment can be asked for afterwards: no path
        // while the paper is deleted, a path again after the undo.
        const ManuscriptAttachment file = m_store->find(paper.id)->attachmentList().front();
        QCoreApplication::processEvents();
        QVERIFY(selectRecord(*m_main, paper.id));
        // Queued first, because the alert is raised and answered during the click.
        m_platform->alerts.pressNext(u"Delete"_s);
        buttonTitled(m_main.get(), u"Delete"_s)->click();
        QVERIFY(!m_store->find(paper.id));
        QVERIFY(!m_store->managedFilePath(file));
        QCOMPARE(undoItem()->text(), u"&Undo Delete"_s);

        undoItem()->trigger();
        QVERIFY(m_store->find(paper.id));
        const std::optional<QString> found = m_store->managedFilePath(file);
        QVERIFY(found);
        QCOMPARE(readAll(*found), QByteArray("%PDF-1.7 kelp"));
    }

    void steps_surviveAReloadOfAnotherPapersChange()
    {
        const Manuscript kelp = addPaper(u"Kelp"_s);
        const Manuscript vents = addPaper(u"Vents"_s);
        editNotes(kelp.id, u"my notes"_s);
        m_fixture->clock.advance(60'000);
        notesChangedElsewhere(vents.id, u"their notes"_s);
        QCOMPARE(undoItem()->text(), u"&Undo Edit"_s);

        undoItem()->trigger();
        QCOMPARE(m_store->find(kelp.id)->notes, u"first notes"_s);
        QCOMPARE(m_store->find(vents.id)->notes, u"their notes"_s);
        // Another computer's change is no step of this one's.
        QCOMPARE(undoItem()->text(), u"&Undo"_s);
    }

    // A step that meets a newer value of the same field is dropped, not kept for another try: the
    // count falls from 1 to 0, and neither item names a step.
    void refusedUndo_saysWhyAndLeavesTheHistory()
    {
        const Manuscript kelp = addPaper(u"Kelp"_s);
        editNotes(kelp.id, u"my notes"_s);
        m_fixture->clock.advance(60'000);
        notesChangedElsewhere(kelp.id, u"their notes"_s);

        m_platform->alerts.pressNext(u"OK"_s);
        undoItem()->trigger();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &alert = m_platform->alerts.shown().front();
        QCOMPARE(alert.title, u"Can't Undo Edit"_s);
        QCOMPARE(alert.message,
                 u"“Kelp” was changed elsewhere since: Notes. Nothing was undone."_s);
        QCOMPARE(alert.style, AlertStyle::warning);
        QCOMPARE(m_store->find(kelp.id)->notes, u"their notes"_s);
        QCOMPARE(history().steps().count(), 0);
        QCOMPARE(undoItem()->text(), u"&Undo"_s);
        QCOMPARE(redoItem()->text(), u"&Redo"_s);
    }

    // Two steps are made, Vents and then Kelp. Undoing Kelp's makes it the redo step, the outside
    // change blocks it, and the refusal removes that one alone: the count falls from 2 to 1.
    void refusedRedo_saysWhyAndLeavesTheHistory()
    {
        const Manuscript kelp = addPaper(u"Kelp"_s);
        const Manuscript vents = addPaper(u"Vents"_s);
        editNotes(vents.id, u"vents notes"_s);
        editNotes(kelp.id, u"my notes"_s);
        undoItem()->trigger();
        m_fixture->clock.advance(60'000);
        notesChangedElsewhere(kelp.id, u"their notes"_s);

        m_platform->alerts.pressNext(u"OK"_s);
        redoItem()->trigger();
        QCOMPARE(m_platform->alerts.shown().front().title, u"Can't Redo Edit"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"“Kelp” was changed elsewhere since: Notes. Nothing was redone."_s);
        // The step below stays.
        QCOMPARE(history().steps().count(), 1);
        QCOMPARE(undoItem()->text(), u"&Undo Edit"_s);
        QCOMPARE(redoItem()->text(), u"&Redo"_s);
    }
};

QTEST_MAIN(TestUndoHistory)
#include "tst_undo_history.moc"
