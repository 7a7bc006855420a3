// The decisions window: each letter's proposal applied or ignored row by row, Apply All leaving
// final decisions to the user, unmatched letters applied to a chosen paper; and the ways
// letters reach it from the main window (the file panel, a drop, the clipboard).

#include "mail/MimeAdapter.h"
#include "mail/MimeLoader.h"
#include "model/FileIO.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/DecisionsWindow.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"
#include "windows/UndoHistory.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// The parts of a test letter as plain text. sourceOf() sets them into a complete mail message, and
// messageOf() reads that message back through the mail reader, so the tests work on parsed letters
// rather than on hand-filled ones.
struct Letter
{
    // Kept without angle brackets, which sourceOf() adds around it. The reader gives the ID back
    // without them, so row() can find a row by this very text; brackets here would break that
    // lookup.
    QString id;
    QString from;
    QString subject;
    // Goes into the Date header unchanged, so it must be written in the header's own form, with
    // its offset from UTC.
    QString date;
    QString body;
};

// The blank line after Content-Type ends the headers, so the body must stay the last part. The
// bytes are UTF-8 because the charset header says so. Nothing is folded or encoded, so a line
// break in any field but the body would spoil the headers.
QByteArray sourceOf(const Letter &letter)
{
    return (u"From: "_s + letter.from + u"\nTo: a.author@example.org\nSubject: "_s +
            letter.subject + u"\nDate: "_s + letter.date + u"\nMessage-ID: <"_s + letter.id +
            u">\nMIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n\n"_s + letter.body +
            u'\n')
        .toUtf8();
}

// A source that can't be parsed gives a default-made message instead of stopping here, so a broken
// test letter is noticed by the checks that follow in the calling test.
MailMessage messageOf(const Letter &letter)
{
    return messageFromBytes(sourceOf(letter)).value_or(MailMessage());
}

// The letter's ID ends in ".R1" while init() stores the paper as MEE-26-03-251, so a match has to
// see past the revision suffix. The 29-Jun-2026 in the body is the deadline the apply test
// expects.
const Letter majorRevision{
    u"major-251@mc.example.test"_s,
    u"Journal of Marine Echoes <onbehalfof@manuscriptcentral.com>"_s,
    u"Journal of Marine Echoes - Decision on Manuscript ID MEE-26-03-251.R1"_s,
    u"Mon, 18 May 2026 14:02:11 +0000"_s,
    u"Manuscript ID MEE-26-03-251.R1 has been reviewed.\n\nI invite you to prepare a revision "
    "of your manuscript. Please submit your revised manuscript by 29-Jun-2026."_s};
// Here the revision suffix follows the number without a dot: 01884R1 against the stored 01884. The
// text has no form of the word "reject"; returning the paper without external review is what must
// be taken as the rejection.
const Letter deskReject{
    u"desk-01884@em.example.test"_s,
    u"Ecological Informatics Letters <em.ecoinf.0.1.2@editorialmanager.com>"_s,
    u"Decision on submission to Ecological Informatics Letters"_s,
    u"Wed, 20 May 2026 15:00:00 -0500"_s,
    u"Manuscript Number: ECOINF-D-26-01884R1\n\nDear Dr. Author,\n\nI have decided to return "
    "it without external review."_s};
// The sentence speaks of minor revisions and of being accepted at once. The tests expect
// minorRevision, so the later word must not win.
const Letter minorRevision{
    u"minor-00310@em.example.test"_s,
    u"Journal of Quiet Algebra <em.jqa.0.3.4@editorialmanager.com>"_s,
    u"Decision on submission to Journal of Quiet Algebra"_s, u"Thu, 21 May 2026 09:00:00 +0200"_s,
    u"Manuscript Number: JQA-D-26-00310R1\n\nDear Dr. Author,\n\nYour manuscript requires minor "
    "revisions before it can be accepted."_s};
// Names no manuscript: its journal holds two papers on soil crusts.
const Letter soilMinor{
    u"soil-minor@ojs.example.test"_s, u"Open Soil Review <editor@osr.example.test>"_s,
    u"[OSR] Editor Decision"_s, u"Fri, 22 May 2026 10:00:00 +0000"_s,
    u"Dear author,\n\nWe have reached a decision regarding your submission to Open Soil Review, "
    "\"Soil crusts\". Our decision is: Revisions Required."_s};

// The paper starts with a single history entry that agrees with its current status and is dated 1
// March 2026. The four letters above, from May, are later than that entry. An empty `id` makes a
// paper that no manuscript number can point to.
Manuscript paper(const QString &title, const QString &journal, const QString &id,
                 ManuscriptStatus status)
{
    Manuscript m;
    m.title = title;
    m.journal = journal;
    m.manuscriptID = id;
    m.submissionDate = utcMoment(2026, 3, 1);
    m.currentStatus = status;
    m.history = {StatusHistoryEntry(status, m.submissionDate, initialStatusNote())};
    return m;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so no records
// carry over. The tests of the window hand parsed letters straight to m_window; those of the main
// window drive m_main and catch what it read with a spy on decisionLettersRead.
class TestDecisionsWindow : public QObject
{
    Q_OBJECT

private:
    // The later members lean on the earlier ones: the store comes from the fixture, and both the
    // main view and the decisions window are built on a reference to the store. cleanup()
    // therefore releases them explicitly, in the reverse of the order in which init() made them.
    std::unique_ptr<StoreFixture> m_fixture;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<MainView> m_main;
    std::unique_ptr<DecisionsWindow> m_window;

    // The name's suffix matters to the tests as much as the bytes do: the drag test writes the
    // same letter under several names and expects different answers.
    QString file(const QString &name, const QByteArray &bytes) const
    {
        QString path = m_fixture->data.filePath(u"letters/"_s + name);
        writeAll(path, bytes);
        return path;
    }

    // The caller must keep the result alive for as long as an event made from it is in use, since
    // Qt's drag and drop events hold a bare pointer to the data and don't own it.
    static std::unique_ptr<QMimeData> urlsOf(const QStringList &paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    // Looks a paper up by title, which works because the titles made in init() all differ. The
    // tests call it afresh after each change of the records rather than keep an earlier reference.
    // qFatal() ends the process, so no value is needed after the loop.
    const Manuscript &record(const QString &title) const
    {
        for (const Manuscript &m : m_store->manuscripts()) {
            if (m.title == title)
                return m;
        }
        qFatal("no paper %s", qPrintable(title));
    }

    // Null once the letter has left the list, which several tests use as their check that a row is
    // gone.
    QWidget *row(const Letter &letter) const { return m_window->rowFor(letter.id); }

    // A failed check here returns from click() alone; the calling test has the failure recorded
    // but may run on.
    void click(const Letter &letter, const QString &button)
    {
        QWidget *shown = row(letter);
        QVERIFY(shown);
        QPushButton *pressed = child<QPushButton>(shown, button);
        // QPushButton::click() does nothing on a disabled button, so without this check a press
        // without effect would show up later as a puzzling wrong status.
        QVERIFY(pressed->isEnabled());
        pressed->click();
    }

    // Lets the window follow a change of the records.
    void settle() { QCoreApplication::processEvents(); }

    // Hands `letter` to the main view in the row's way: "read" (from the files the panel gives),
    // "paste" (from the clipboard) or "drop".
    void handOver(const QString &way, const QString &letter)
    {
        // `letter` is used by the drop alone. For "read" the caller must already have set the
        // panel's answer, and for "paste" it must have filled the clipboard.
        if (way == "read"_L1) {
            m_main->readDecisionMail();
        } else if (way == "paste"_L1) {
            m_main->pasteDecisionMail();
        } else {
            const auto data = urlsOf({letter});
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, {});
            // event() is protected in QWidget but public in QObject, so the call goes through the
            // base class and still reaches the main view's own handler, being virtual.
            static_cast<QObject *>(m_main.get())->event(&drop);
        }
    }

private Q_SLOTS:
    void init()
    {
        // The fixture's moment, 25 May 2026, lies after the dates of all four letters, the latest
        // of which is from 22 May.
        m_fixture = std::make_unique<StoreFixture>(utcMoment(2026, 5, 25));
        m_store = m_fixture->openStore();
        m_store->add(paper(u"Echoes of <small> fish & schools"_s, u"Journal of Marine Echoes"_s,
                           u"MEE-26-03-251"_s, ManuscriptStatus::revisionSubmitted));
        m_store->add(paper(u"Tree rings in alpine soils"_s, u"Ecological Informatics Letters"_s,
                           u"ECOINF-D-26-01884"_s, ManuscriptStatus::underReview));
        m_store->add(paper(u"Lattice counts in quiet algebras"_s, u"Journal of Quiet Algebra"_s,
                           u"JQA-D-26-00310"_s, ManuscriptStatus::underReview));
        // The two soil papers share a journal and have no manuscript ID, so a letter about "Soil
        // crusts" fits both equally. Wildfire is added before floods on purpose for the tests: a
        // list sorted by title must turn them round.
        m_store->add(paper(u"Soil crusts after wildfire"_s, u"Open Soil Review"_s, QString(),
                           ManuscriptStatus::underReview));
        m_store->add(paper(u"Soil crusts after floods"_s, u"Open Soil Review"_s, QString(),
                           ManuscriptStatus::underReview));
        m_main = std::make_unique<MainView>(*m_store);
        m_main->build();
        // Platform is given a bare pointer here, so cleanup() takes it back before m_main is
        // destroyed.
        Platform::setMainWindow(m_main.get());
        m_platform = std::make_unique<FakePlatform>();
        // Made without an undo history; the undo test replaces it with a window that has one.
        // Nothing here joins it to m_main, so a test that needs both passes the letters on itself.
        m_window = std::make_unique<DecisionsWindow>(*m_store);
    }

    void cleanup()
    {
        // Cleared first, because a test that failed midway may have left its write fault in place,
        // and it would then spoil the tests that follow.
        setWriteFaultHookForTesting(nullptr);
        m_window.reset();
        m_platform.reset();
        Platform::setMainWindow(nullptr);
        m_main.reset();
        m_store.reset();
        // Looked at after the store is gone, so an error reported while it closes counts too. A
        // test that provokes an error on purpose has to clear the list before it ends.
        QVERIFY(m_fixture->errors.shown.isEmpty());
        m_fixture.reset();
    }

    void window_isTitledAndNotModal()
    {
        QCOMPARE(m_window->windowTitle(), u"Decisions from E-mail"_s);
        // The window has no parent to sit in, and being non-modal it leaves the main window usable
        // while letters are listed.
        QVERIFY(m_window->isWindow());
        QCOMPARE(m_window->windowModality(), Qt::NonModal);
    }

    void apply_recordsStatusDateNoteDeadlineAndLetter()
    {
        const MailMessage message = messageOf(majorRevision);
        // addLetters() returns how many letters were newly listed, not how many were passed;
        // letterSeenTwice_isListedOnce() shows the difference.
        QCOMPARE(m_window->addLetters({message}), 1);
        QWidget *shown = row(majorRevision);
        QVERIFY(shown);
        // The title holds an angle-bracketed word and an ampersand, and the label's text must
        // carry both as they are. The sentence line below is the opposite case: its text is
        // markup, with the telling phrase in bold.
        QCOMPARE(child<QLabel>(shown, u"paperLine"_s)->text(),
                 u"Echoes of <small> fish & schools — Journal of Marine Echoes"_s);
        QVERIFY(child<QLabel>(shown, u"changeLine"_s)->text().contains(u"Major Revision"_s));
        // Just the year is looked for, so the check doesn't depend on how the date is written out.
        QVERIFY(child<QLabel>(shown, u"deadlineLine"_s)->text().contains(u"2026"_s));
        QVERIFY(child<QLabel>(shown, u"sentenceLine"_s)->text().contains(u"<b>"_s));

        click(majorRevision, u"applyButton"_s);
        const Manuscript &changed = record(u"Echoes of <small> fish & schools"_s);
        QCOMPARE(changed.currentStatus, ManuscriptStatus::majorRevision);
        // The "29-Jun-2026" of the letter becomes the start of that day in local time.
        QCOMPARE(changed.revisionDeadline, std::optional(QDate(2026, 6, 29).startOfDay()));
        const StatusHistoryEntry &entry = changed.history.last();
        // The history entry takes the letter's own date, 18 May, rather than the moment at which
        // Apply was pressed.
        QCOMPARE(entry.date, message.date);
        QVERIFY(entry.note.startsWith(u"From e-mail: "_s + message.subject));
        QCOMPARE(entry.messageID, message.messageID);
        // The row goes as part of the click itself: the test looks without calling settle() first.
        QVERIFY(m_window->proposals().isEmpty());
        QVERIFY(!row(majorRevision));
        QVERIFY(m_window->outcomeLine()->text().contains(u"Major Revision"_s));
    }

    void ignore_dropsTheRowAndChangesNothing()
    {
        m_window->addLetters({messageOf(minorRevision)});
        // A copy, not a reference, so that it still holds the old entries when the click has been
        // handled.
        const QList<StatusHistoryEntry> before =
            record(u"Lattice counts in quiet algebras"_s).history;
        click(minorRevision, u"ignoreButton"_s);
        QVERIFY(m_window->proposals().isEmpty());
        QCOMPARE(record(u"Lattice counts in quiet algebras"_s).history, before);
    }

    // A rejection is applied by its own row only; the revisions go at once.
    void applyAll_leavesFinalDecisionsToTheirRows()
    {
        QCOMPARE(m_window->addLetters(
                     {messageOf(majorRevision), messageOf(deskReject), messageOf(minorRevision)}),
                 3);
        QWidget *rejection = row(deskReject);
        // The rejection's row carries an extra line and a tooltip on its button, which tell the
        // user that this letter has to be applied by itself.
        QVERIFY(rejection->findChild<QLabel *>(u"ownApplyLine"_s));
        QVERIFY(!child<QPushButton>(rejection, u"applyButton"_s)->toolTip().isEmpty());
        m_window->applyAllButton()->click();
        QCOMPARE(record(u"Echoes of <small> fish & schools"_s).currentStatus,
                 ManuscriptStatus::majorRevision);
        QCOMPARE(record(u"Lattice counts in quiet algebras"_s).currentStatus,
                 ManuscriptStatus::minorRevision);
        QCOMPARE(record(u"Tree rings in alpine soils"_s).currentStatus,
                 ManuscriptStatus::underReview);
        // Of three letters the two revisions are gone and the rejection is left. Apply All is then
        // disabled although the list isn't empty: it depends on there being a letter it may apply,
        // not on the number of rows.
        QCOMPARE(m_window->proposals().size(), 1);
        QVERIFY(!m_window->applyAllButton()->isEnabled());

        click(deskReject, u"applyButton"_s);
        QCOMPARE(record(u"Tree rings in alpine soils"_s).currentStatus, ManuscriptStatus::rejected);
    }

    // Apply All is one step of Edit ▸ Undo, and a row's own Apply another.
    void applied_isUndoneAsOneStepEach()
    {
        UndoHistory &history = m_main->commands().undoHistory();
        // The history belongs to the main view's commands, so this window must go before m_main
        // does, as cleanup() sees to. The window made by init() is destroyed by the assignment.
        m_window = std::make_unique<DecisionsWindow>(*m_store, &history);
        m_window->addLetters(
            {messageOf(majorRevision), messageOf(deskReject), messageOf(minorRevision)});
        m_window->applyAllButton()->click();
        click(deskReject, u"applyButton"_s);
        // Three papers changed, but in two steps: both revisions together by Apply All, then the
        // rejection by its own button.
        QCOMPARE(history.steps().count(), 2);
        QCOMPARE(history.undoAction()->text(), u"&Undo Decision from E-mail"_s);

        // Steps come back last first. This one restores the rejected paper alone and the minor
        // revision stays; the second undo takes back both revisions at once.
        history.undo();
        QCOMPARE(record(u"Tree rings in alpine soils"_s).currentStatus,
                 ManuscriptStatus::underReview);
        QCOMPARE(record(u"Lattice counts in quiet algebras"_s).currentStatus,
                 ManuscriptStatus::minorRevision);
        history.undo();
        QCOMPARE(record(u"Echoes of <small> fish & schools"_s).currentStatus,
                 ManuscriptStatus::revisionSubmitted);
        QCOMPARE(record(u"Lattice counts in quiet algebras"_s).currentStatus,
                 ManuscriptStatus::underReview);
    }

    // The same letter read again, before or after it was applied, lists nothing new.
    void letterSeenTwice_isListedOnce()
    {
        const MailMessage message = messageOf(minorRevision);
        // The same letter twice in one call counts as 1. Passed again while its row still stands
        // it counts as 0, and after it was applied and its row is gone it is still 0.
        QCOMPARE(m_window->addLetters({message, message}), 1);
        QCOMPARE(m_window->addLetters({message}), 0);
        click(minorRevision, u"applyButton"_s);
        settle();
        QCOMPARE(m_window->addLetters({message}), 0);
        QVERIFY(m_window->proposals().isEmpty());
    }

    void unmatchedLetter_isAppliedToTheChosenPaper()
    {
        QCOMPARE(m_window->addLetters({messageOf(soilMinor)}), 1);
        // The letter is listed although no paper could be settled on; the proposal's paper is
        // simply left unset.
        QVERIFY(!m_window->proposals().front().paper);
        QWidget *shown = row(soilMinor);
        auto *choice = child<QComboBox>(shown, u"paperChoice"_s);
        QPushButton *apply = child<QPushButton>(shown, u"applyButton"_s);
        // With no paper chosen there is nothing to apply to, so both the row's button and Apply
        // All start out disabled.
        QVERIFY(!apply->isEnabled());
        QVERIFY(!m_window->applyAllButton()->isEnabled());
        // The two candidates, by title, after the prompt.
        QCOMPARE(choice->count(), 3);
        // Item 0 is the prompt, so the candidates start at 1. Floods comes before wildfire by
        // title, though init() added them the other way round.
        QCOMPARE(choice->itemText(1), u"Soil crusts after floods — Open Soil Review"_s);
        QCOMPARE(choice->itemText(2), u"Soil crusts after wildfire — Open Soil Review"_s);
        // Takes the second candidate, so an Apply that fell back on the first one would change the
        // wrong paper and fail the checks below.
        choice->setCurrentIndex(2);
        QVERIFY(apply->isEnabled());
        apply->click();
        QCOMPARE(record(u"Soil crusts after wildfire"_s).currentStatus,
                 ManuscriptStatus::minorRevision);
        QCOMPARE(record(u"Soil crusts after floods"_s).currentStatus,
                 ManuscriptStatus::underReview);
    }

    // Rows follow the records: a paper deleted leaves its letter to be matched by hand, a
    // letter applied elsewhere leaves the list.
    void recordsChange_rematchesOrDropsRows()
    {
        m_window->addLetters({messageOf(majorRevision), messageOf(minorRevision)});
        // Both changes are made behind the window's back, on the store itself: this removes the
        // paper of the first letter, and applyProposal() below applies the second letter without
        // its row.
        m_store->remove(record(u"Echoes of <small> fish & schools"_s).id);
        const std::optional<MailProposal> minor = m_window->proposals().value(1);
        QVERIFY(minor);
        QCOMPARE(applyProposal(*m_store, *minor), ApplyOutcome::statusChanged);
        // The window catches up with the records when events are processed, so the checks below
        // would meet the old rows without this.
        settle();
        QCOMPARE(m_window->proposals().size(), 1);
        QVERIFY(!m_window->proposals().front().paper);
        // No candidate left: every paper, by title.
        auto *choice = row(majorRevision)->findChild<QComboBox *>(u"paperChoice"_s);
        QVERIFY(choice);
        QStringList offered;
        // Starts at 1 to pass over the prompt. Each item reads title, dash, journal, and section()
        // keeps the part before the dash. Four of the five papers are left to offer, since one was
        // removed.
        for (int item = 1; item < choice->count(); ++item)
            offered.append(choice->itemText(item).section(u" — "_s, 0, 0));
        QCOMPARE(offered,
                 (QStringList{u"Lattice counts in quiet algebras"_s, u"Soil crusts after floods"_s,
                              u"Soil crusts after wildfire"_s, u"Tree rings in alpine soils"_s}));
        QVERIFY(!row(minorRevision));
    }

    // Applied elsewhere after it was listed, before the window followed: said plainly.
    void letterAppliedMeanwhile_isSaidToBeAlreadyApplied()
    {
        m_window->addLetters({messageOf(minorRevision)});
        // No settle() follows, on purpose: the row still stands and its button still works, so the
        // click has to find out for itself that the letter is already in the records.
        QCOMPARE(applyProposal(*m_store, m_window->proposals().front()),
                 ApplyOutcome::statusChanged);
        const qsizetype entries = record(u"Lattice counts in quiet algebras"_s).history.size();
        click(minorRevision, u"applyButton"_s);
        QVERIFY(m_window->outcomeLine()->text().contains(u"already applied"_s));
        // The count was taken after the first application, so a second entry for the same letter
        // would show here.
        QCOMPARE(record(u"Lattice counts in quiet algebras"_s).history.size(), entries);
    }

    // A save that fails is told by the store's reporter, and the window's line keeps it in view.
    void applyWhoseSaveFails_saysTheChangeIsNotSaved()
    {
        m_window->addLetters({messageOf(minorRevision)});
        // The hook answers with an error text whatever the path, so every write that asks it fails
        // until it is taken away.
        setWriteFaultHookForTesting(
            [](const QString &) -> std::optional<QString> { return u"The disk is full."_s; });
        click(minorRevision, u"applyButton"_s);
        setWriteFaultHookForTesting(nullptr);
        QVERIFY(!m_fixture->errors.shown.isEmpty());
        QVERIFY(m_window->outcomeLine()->text().contains(u"not saved"_s));
        // The error was expected. Left in the list, it would fail the check in cleanup().
        m_fixture->errors.shown.clear();
    }

    void letterOlderThanTheLastStatus_saysItGoesIntoTheHistory()
    {
        Letter older = minorRevision;
        // An ID of its own makes this a different letter from the one it was copied from.
        older.id = u"minor-older@em.example.test"_s;
        // A month before the paper's first history entry of 1 March 2026, so the letter can't
        // stand for the current status.
        older.date = u"Sun, 1 Feb 2026 09:00:00 +0000"_s;
        m_window->addLetters({messageOf(older)});
        QVERIFY(child<QLabel>(row(older), u"changeLine"_s)->text().contains(u"history"_s));
    }

    void highlightedSentence_escapesAndMarksThePhrase_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("html");
        // The phrase is found whatever its case, and the sentence keeps its own: "minor revisions"
        // marks "Minor Revisions". The ampersand outside the phrase is escaped, while the bold
        // tags around it are not.
        QTest::newRow("phrase") << u"It needs Minor Revisions & care."_s << u"minor revisions"_s
                                << u"It needs <b>Minor Revisions</b> &amp; care."_s;
        QTest::newRow("markup") << u"<i>a</i> is accepted"_s << u"accepted"_s
                                << u"&lt;i&gt;a&lt;/i&gt; is <b>accepted</b>"_s;
        // With no phrase the sentence is just escaped, and no bold is put in.
        QTest::newRow("no phrase") << u"a < b"_s << QString() << u"a &lt; b"_s;
    }
    void highlightedSentence_escapesAndMarksThePhrase()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, phrase);
        QFETCH(QString, html);
        QCOMPARE(highlightedSentence(sentence, phrase), html);
    }

    void readCommand_isTitledAndWantsPapers()
    {
        QAction *read = m_main->commands().readDecisionMail();
        QCOMPARE(read->text(), u"Read &Decision E-mails\u2026"_s);
        QVERIFY(read->isEnabled());
        m_store->replaceAll({});
        // The command's state may follow the records a little later, so the check is repeated
        // while events run instead of being made once.
        QTRY_VERIFY(!read->isEnabled());
    }

    void readCommand_readsTheChosenFilesAndNamesUnreadableOnes()
    {
        const QString good = file(u"decision.eml"_s, sourceOf(deskReject));
        // The length is given because the data ends in two zero bytes: taken as a C string it
        // would stop at 8 bytes instead of 10. The name passes for a mailbox, so it is the content
        // that can't be read.
        const QString bad = file(u"photo.mbox"_s, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
        // The answers for the panel and the alert are laid down before readDecisionMail() is
        // called, as both are asked for during that call.
        m_platform->panels.answerNextOpen({good, bad});
        m_platform->alerts.answerNext(firstButtonAnswer);
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        m_main->readDecisionMail();
        QVERIFY(m_platform->panels.openRequests().front().allowsMultipleSelection);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"photo.mbox"_s));
        QVERIFY(!m_platform->alerts.shown().front().message.contains(u"decision.eml"_s));
        // One signal carries the whole reading. The unreadable file is named in the alert and
        // holds back neither the signal nor the good letter in it.
        QCOMPARE(read.size(), 1);
        const auto letters = read.front().at(0).value<QList<MailMessage>>();
        QCOMPARE(letters.size(), 1);
        QCOMPARE(letters.front().messageID, deskReject.id);
    }

    void drag_isAcceptedForLetterFilesOnly_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one message") << QStringList{u"a.eml"_s} << true;
        // The suffix counts whatever its case, as "b.EML" shows.
        QTest::newRow("messages and a mailbox")
            << QStringList{u"a.eml"_s, u"b.EML"_s, u"inbox.mbox"_s} << true;
        QTest::newRow("a text file") << QStringList{u"notes.txt"_s} << false;
        // One file of another kind is enough to have the whole drag refused.
        QTest::newRow("a message and a text file")
            << QStringList{u"a.eml"_s, u"notes.txt"_s} << false;
    }
    void drag_isAcceptedForLetterFilesOnly()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        QStringList paths;
        for (const QString &name : names)
            paths.append(file(name, sourceOf(minorRevision)));
        const auto data = urlsOf(paths);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_main.get(), &enter);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void drop_readsTheDroppedMessage()
    {
        const auto data = urlsOf({file(u"decision.eml"_s, sourceOf(majorRevision))});
        // The spy must stand before the event is delivered, as the signal comes while the drop is
        // handled.
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        // Straight to the window: the application's dispatch of a drop wants a drag under way.
        static_cast<QObject *>(m_main.get())->event(&drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(read.size(), 1);
        const auto letters = read.front().at(0).value<QList<MailMessage>>();
        QCOMPARE(letters.size(), 1);
        QCOMPARE(letters.front().subject, majorRevision.subject);
    }

    // A file manager's drag of files carries their names as text too, which a line edit
    // would take: letter files dropped on the search field are read all the same, and a
    // plain text still goes into the field.
    void dropOnTheSearchField_readsLetterFilesAndTakesText_data()
    {
        QTest::addColumn<bool>("letterFile");
        QTest::addColumn<QString>("searchText");
        QTest::newRow("letter file") << true << QString();
        QTest::newRow("plain text") << false << u"crusts"_s;
    }
    void dropOnTheSearchField_readsLetterFilesAndTakesText()
    {
        QFETCH(bool, letterFile);
        QFETCH(QString, searchText);
        const QString letter = file(u"decision.eml"_s, sourceOf(majorRevision));
        std::unique_ptr<QMimeData> data =
            letterFile ? urlsOf({letter}) : std::make_unique<QMimeData>();
        // The letter file's path goes in as text beside its URL, as the comment above describes.
        // If the field took the drop itself, that path would end up in the search text, which the
        // last check expects to be empty.
        data->setText(letterFile ? letter : u"crusts"_s);
        QLineEdit *search = m_main->search();
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        // The enter makes the field the drag's target, which the drop then goes to.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(search, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(search, &drop);
        QVERIFY(drop.isAccepted());
        // The two outcomes exclude each other: the letter file gives one signal and an empty
        // field, the plain text no signal and "crusts" in the field.
        QCOMPARE(read.size(), letterFile ? 1 : 0);
        QCOMPARE(search->text(), searchText);
    }

    // Without a paper to propose anything for, the letters are not listed at all.
    void withNoPapers_readDropAndPasteSayThereAreNone_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("read") << u"read"_s;
        QTest::newRow("drop") << u"drop"_s;
        QTest::newRow("paste") << u"paste"_s;
    }
    void withNoPapers_readDropAndPasteSayThereAreNone()
    {
        QFETCH(QString, way);
        m_store->replaceAll({});
        const QString letter = file(u"decision.eml"_s, sourceOf(majorRevision));
        // The clipboard and the file both hold a letter that can be read, so the lack of papers is
        // the one thing left that can stop the three ways.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(sourceOf(majorRevision)));
        m_platform->alerts.answerNext(firstButtonAnswer);
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        // Told before any file is chosen.
        handOver(way, letter);
        QCOMPARE(read.size(), 0);
        // For "read" this shows that the records are checked before the file panel is opened.
        QVERIFY(m_platform->panels.openRequests().isEmpty());
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"No papers to apply decisions to"_s);
    }

    void withoutTheReader_readDropAndPasteSayWhy_data()
    {
        // Borrows the three rows "read", "drop" and "paste", so both tests cover the same ways in.
        withNoPapers_readDropAndPasteSayThereAreNone_data();
    }
    // Without the letter reader the files are not called empty: the alert says why no letter
    // can be read, and nothing is handed on.
    void withoutTheReader_readDropAndPasteSayWhy()
    {
        QFETCH(QString, way);
        const QStringList folders = MimeLoader::searchFolders();
        // The loader's settings are static and would outlast this test. The guard puts them back
        // on every way out, including the early return of a failed check.
        const auto restore = qScopeGuard([&] {
            MimeLoader::setSearchFoldersForTesting(folders);
            MimeLoader::setReaderForTesting(nullptr);
        });
        const QString letter = file(u"decision.eml"_s, sourceOf(majorRevision));
        // The letter's own folder serves as a search folder in which no reader will be found. The
        // reader in use is then dropped too, since changing the folders alone would leave it at
        // work.
        MimeLoader::setSearchFoldersForTesting({QFileInfo(letter).absolutePath()});
        MimeLoader::setReaderForTesting(nullptr);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(sourceOf(majorRevision)));
        m_platform->alerts.answerNext(firstButtonAnswer);
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        // The papers are still there in this test, so the read command may get as far as the panel
        // and needs an answer ready.
        if (way == "read"_L1)
            m_platform->panels.answerNextOpen({letter});
        handOver(way, letter);
        QCOMPARE(read.size(), 0);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &alert = m_platform->alerts.shown().front();
        QCOMPARE(alert.title, u"E-mails can’t be read"_s);
        QVERIFY2(alert.message.startsWith(u"Quillory could not load its letter reader"_s),
                 qPrintable(alert.message));
        // The alert names the file that is wanted, so the user can tell what is absent from the
        // installation.
        QVERIFY(alert.message.contains(MimeLoader::fileName()));
    }

    void paste_readsTheLetterOnTheClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("messageID");
        QTest::addColumn<QDateTime>("date");
        QTest::newRow("message source") << QString::fromUtf8(sourceOf(minorRevision))
                                        << minorRevision.id << messageOf(minorRevision).date;
        // As a web mail's page shows it: a line above the headers, a date of its own form.
        QTest::newRow("web mail page")
            << u"Inbox\nSubject: %1\nFrom: %2\nDate: 21 May 2026, 09:00\n\n%3"_s.arg(
                   minorRevision.subject, minorRevision.from, minorRevision.body)
            << QString() << QDateTime(QDate(2026, 5, 21), QTime(9, 0));
    }
    void paste_readsTheLetterOnTheClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, messageID);
        QFETCH(QDateTime, date);
        QGuiApplication::clipboard()->setText(clipboard);
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        m_main->pasteDecisionMail();
        // No alert answer is set up here, as a paste that can be read is expected to pass without
        // a question.
        QCOMPARE(read.size(), 1);
        const auto letters = read.front().at(0).value<QList<MailMessage>>();
        QCOMPARE(letters.size(), 1);
        QCOMPARE(letters.front().subject, minorRevision.subject);
        // The web mail page shows no Message-ID, so its row expects an empty one. Its date names
        // no offset and is taken as local time: 21 May 2026, 09:00.
        QCOMPARE(letters.front().messageID, messageID);
        QCOMPARE(letters.front().date, date);
        // What the window makes of it: the revision of the paper it names.
        QCOMPARE(m_window->addLetters(letters), 1);
        QCOMPARE(m_window->proposals().front().status, ManuscriptStatus::minorRevision);
    }

    void paste_withNothingUsable_saysWhatItExpects()
    {
        // Spaces and line breaks alone count as nothing to read. The user gets an alert on what
        // can be pasted, and no empty list of letters is sent on.
        QGuiApplication::clipboard()->setText(u"  \n "_s);
        m_platform->alerts.answerNext(firstButtonAnswer);
        QSignalSpy read(m_main.get(), &MainView::decisionLettersRead);
        m_main->pasteDecisionMail();
        QCOMPARE(read.size(), 0);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"web mail"_s));
    }
};

// Supplies main() with the application object that the widgets and the clipboard need. The
// generated moc file is included below because the class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_MAIN(TestDecisionsWindow)
#include "tst_decisions_window.moc"
