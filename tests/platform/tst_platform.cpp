/*
 * Checks the layer between the program and the desktop: date texts, alerts, error reports, opening
 * links and files, sheets and file panels. Real dialogs are built through the same functions that
 * would show them and are then inspected, often without being shown. Where an answer from a user
 * is needed, FakePlatform takes the place of the real services; its alerts are scripted in advance
 * and looked up afterwards. Functions ending in _data fill a table, and Qt Test runs the function
 * of the same name once for each row.
 */
#include "platform/AlertErrorReporter.h"
#include "platform/DateFormat.h"
#include "platform/FileDialogPanels.h"
#include "platform/MessageBoxAlertPresenter.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "platform/StandardErrorAlertPresenter.h"
#include "platform/Workspace.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mediumDate_followsLocaleAndLocalTimeZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");
        const QDateTime noon = localMoment(2026, 12, 15);
        QTest::newRow("US English") << u"en_US"_s << noon << u"Dec 15, 2026"_s;
        QTest::newRow("British English") << u"en_GB"_s << noon << u"15 Dec 2026"_s;
        QTest::newRow("German") << u"de_DE"_s << noon << u"15.12.2026"_s;
        // 23:30 UTC is already the next day in Berlin (the tests' time zone).
        QTest::newRow("local day, not UTC day")
            << u"en_US"_s << utcMoment(2026, 12, 15, 23, 30) << u"Dec 16, 2026"_s;
        // A date that is not set gives an empty text and not a placeholder.
        QTest::newRow("invalid") << u"en_US"_s << QDateTime() << u""_s;
    }

    void mediumDate_followsLocaleAndLocalTimeZone()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        QCOMPARE(mediumDate(moment, QLocale(locale)), expected);
    }

    // Leaves out the locale argument that the table above passes, so the default is what gets
    // checked.
    void mediumDate_usesTheUserLocale()
    {
        // CTest runs every test with LANG=en_US.UTF-8.
        QCOMPARE(mediumDate(localMoment(2026, 12, 15)), u"Dec 15, 2026"_s);
    }

    void messageBox_keepsButtonOrderAndAnswersFromThousand()
    {
        QComboBox accessory;
        const Alert alert{u"Delete manuscript?"_s,
                          u"Gone for good."_s,
                          {u"Delete"_s, u"Keep"_s, u"Cancel"_s},
                          AlertStyle::warning,
                          &accessory};
        const auto box = MessageBoxAlertPresenter::buildMessageBox(alert, nullptr);
        QCOMPARE(box->text(), alert.title);
        QCOMPARE(box->informativeText(), alert.message);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // The alert names no default, and the first button takes that part. Delete is therefore
        // what Return presses here; an alert that wants something else has to set defaultButton.
        QCOMPARE(box->defaultButton()->text(), u"Delete"_s);
        // Cancel is found by its title and not by its position or by being the default.
        QCOMPARE(box->escapeButton()->text(), u"Cancel"_s);
        QVERIFY(box->isAncestorOf(&accessory));
        // The box is never shown, so its layout has to be worked out by hand before positions mean
        // anything.
        box->layout()->activate();
        const auto *buttonBox = box->findChild<QDialogButtonBox *>();
        // The accessory sits between the text and the buttons, not below them.
        QVERIFY(accessory.geometry().bottom() < buttonBox->geometry().top());
        for (QAbstractButton *button : box->buttons()) {
            // An answer is 1000 plus the button's place in the alert's own list: 1000 for Delete,
            // 1001 for Keep, 1002 for Cancel. The place is looked up by text because a button box
            // may arrange its buttons differently.
            QCOMPARE(MessageBoxAlertPresenter::answerFor(*box, button),
                     firstButtonAnswer + alert.buttons.indexOf(button->text()));
        }
        // The box has taken the accessory as its child and is destroyed first. Without this it
        // would delete a widget that lives on the stack.
        accessory.setParent(nullptr);
    }

    // Escape finds the cancel button by its title, which follows the user's language.
    void messageBox_escapePressesTheTranslatedCancel()
    {
        PseudoTranslator translator;
        // The translator has to be in place both when the alert takes its cancel title and when
        // the box looks for that title, so it is removed only after the box is built.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const Alert alert{u"Delete manuscript?"_s,
                          u"Gone for good."_s,
                          {u"Delete"_s, cancelButtonTitle()},
                          AlertStyle::warning};
        const auto box = MessageBoxAlertPresenter::buildMessageBox(alert, nullptr);
        QCoreApplication::removeTranslator(&translator);
        // Guards the next line: with no button matched, escapeButton returns null.
        QVERIFY(box->escapeButton());
        QCOMPARE(box->escapeButton()->text(), u"[Cancel]"_s);
    }

    void messageBox_runAnswersTheClickedButton()
    {
        MessageBoxAlertPresenter presenter;
        // run blocks in an event loop of its own until a button is pressed, so the click is queued
        // beforehand and carried out from inside that loop.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == "Second"_L1) {
                    button->click();
                }
            }
        });
        const int answer = presenter.run(
            Alert{u"Pick"_s, QString(), {u"First"_s, u"Second"_s}, AlertStyle::plain, nullptr});
        // Second is at index 1, and answers start at 1000.
        QCOMPARE(answer, 1001);
    }

    // Nobody can answer a windowless run: a question that could lose data gets its harmless
    // default, never its first button.
    void standardErrorAlerts_answerTheDefaultButton()
    {
        StandardErrorAlertPresenter presenter;
        // An error alert has a single button, so its default and its first button are the same.
        QCOMPARE(presenter.run(errorAlert(u"Failed"_s, u"Why"_s)), firstButtonAnswer);
        Alert question{u"Delete?"_s, QString(), {u"Delete"_s, u"Cancel"_s}, AlertStyle::warning};
        // An index into the buttons, counted from 0, so this points at Cancel and the answer is
        // 1001, although Delete comes first.
        question.defaultButton = 1;
        QCOMPARE(presenter.run(question), firstButtonAnswer + 1);
    }

    void scriptedAlerts_actOnAccessoryAndRecordTexts()
    {
        FakePlatform platform;
        // The script is set before the alert runs. Its function receives the accessory and changes
        // it as a user would before the button is pressed.
        platform.alerts.pressNext(u"Continue"_s, [](QWidget *accessory) {
            auto *popup = qobject_cast<QComboBox *>(accessory);
            QVERIFY(popup);
            popup->setCurrentIndex(1);
        });
        QComboBox popup;
        popup.addItems({u"All Groups"_s, u"Lab"_s});
        const int answer = runAlert(u"Choose"_s, u"Which one?"_s, {u"Continue"_s, u"Cancel"_s},
                                    AlertStyle::plain, &popup);
        QCOMPARE(answer, firstButtonAnswer);
        // Index 1 of the list is Lab. The caller reads its own widget after the alert has closed,
        // so the choice must still be there.
        QCOMPARE(popup.currentText(), u"Lab"_s);
        QCOMPARE(platform.alerts.shown().size(), 1);
        const ShownAlert &shown = platform.alerts.shown().front();
        QCOMPARE(shown.title, u"Choose"_s);
        QCOMPARE(shown.message, u"Which one?"_s);
        QCOMPARE(shown.buttons, (QStringList{u"Continue"_s, u"Cancel"_s}));
        QVERIFY(shown.hadAccessory);
    }

    void errorReporter_showsShortTitleAndTheWholeDescription_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        // The description has two paragraphs and a path, and all of it must reach the message,
        // while the title stays short.
        QTest::newRow("unreadable at start")
            << u"The database file “/data/QuilloryZaveve/manuscripts.json” could not be read. "
               u"Line 1 is not JSON.\n\nThe unreadable file was kept unchanged."_s
            << u"unreadable"_s << u"The database couldn't be read"_s;
        QTest::newRow("failed save")
            << u"The database could not be saved: No space left on device"_s << u"save"_s
            << u"Quillory couldn't save your changes"_s;
        QTest::newRow("merge") << u"Changes made elsewhere: “A” was changed on both sides."_s
                               << u"merge"_s << u"Changes made elsewhere were merged"_s;
    }

    void errorReporter_showsShortTitleAndTheWholeDescription()
    {
        QFETCH(QString, description);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        FakePlatform platform;
        // The answer is scripted before the reporter is called, as the alert is answered within
        // that call.
        platform.alerts.answerNext(firstButtonAnswer);
        AlertErrorReporter reporter;
        // Three entry points lead to the same kind of box. The "save" row goes to showError, the
        // last branch, whose title is the one about changes that were not saved.
        if (kind == u"unreadable")
            reporter.showUnreadableDatabase(description);
        else if (kind == u"merge")
            reporter.showMergeNotice(description);
        else
            reporter.showError(description);
        QCOMPARE(platform.alerts.shown().size(), 1);
        const ShownAlert &shown = platform.alerts.shown().front();
        QCOMPARE(shown.title, title);
        // Compared with the input itself: nothing may be cut off, rephrased or moved into the
        // title.
        QCOMPARE(shown.message, description);
        QCOMPARE(shown.buttons, QStringList{u"OK"_s});
        QCOMPARE(shown.style, AlertStyle::warning);
    }

    // Every alert of the program is a box like this one: whatever the texts, each is shown
    // whole, wrapped inside a box that fits on the screen, and read as plain text.
    void messageBox_showsLongPathsAndMarkupWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The run of 160 letters has no space in it, so wrapping at words alone would push the box
        // wider than a screen. The whole path is 17 + 160 + 31 = 208 characters.
        const QString longPath =
            u"/home/researcher/"_s + QString(160, u'a') + u"/papers/backups/bad-backup.json"_s;
        QVERIFY(longPath.size() >= 200);
        QTest::newRow("path in the message")
            << u"The backup couldn't be restored"_s
            << u"The backup “%1” could not be restored. It is not JSON: line 1."_s.arg(longPath);
        QTest::newRow("path in the title")
            << u"The backup “%1” could not be restored."_s.arg(longPath) << u"Not JSON."_s;
        // Without even a slash to break at, these are the hardest texts to wrap.
        QTest::newRow("one long word") << QString(220, u'x') << QString(220, u'y');
        // Tags in a title or journal name must be seen as typed and not turned into a subscript or
        // bold text.
        QTest::newRow("markup") << u"Delete “CO<sub>2</sub> <i>E. coli</i>”?"_s
                                << u"<p>Journal of <b>Glaciology</b></p>"_s;
    }

    void messageBox_showsLongPathsAndMarkupWhole()
    {
        QFETCH(QString, title);
        QFETCH(QString, message);
        const auto box = MessageBoxAlertPresenter::buildMessageBox(
            Alert{title, message, {u"OK"_s}, AlertStyle::warning, nullptr}, nullptr);
        box->show();
        // Sizes are final only once the window is on screen, so the measurements below wait for
        // that.
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QRect screen = box->screen()->availableGeometry();
        // The available area leaves out panels and docks, so the box has to fit in what is really
        // free.
        QVERIFY2(box->width() <= screen.width() && box->height() <= screen.height(),
                 qPrintable(u"%1 x %2"_s.arg(box->width()).arg(box->height())));
        // An invisible character at which a line may break. It may be present in the shown text to
        // let long words wrap, so it is taken out before the text is compared.
        const QChar zeroWidthSpace(0x200B);
        // These are the object names that QMessageBox gives its own two labels, the main text and
        // the informative text.
        const QList<std::pair<const char *, QString>> labels{
            {"qt_msgbox_label", title}, {"qt_msgbox_informativelabel", message}};
        for (const auto &[name, text] : labels) {
            const auto *label = box->findChild<QLabel *>(QLatin1StringView(name));
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(QString(label->text()).remove(zeroWidthSpace), text);
            // The label's least usable width must not exceed the width it got, or part of a line
            // would be cut off at the side.
            QVERIFY2(label->minimumSizeHint().width() <= label->width(), name);
            // The same check downwards: at its present width the wrapped text needs no more height
            // than the label has.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
            QVERIFY(box->rect().contains(label->geometry()));
        }
    }

    void nothingToOpenWith_isSaid_data()
    {
        QTest::addColumn<bool>("reveal");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("named");
        QTest::newRow("web link") << false << u"https://journal.example/status"_s
                                  << u"Nothing could open this link"_s
                                  << u"https://journal.example/status"_s;
        QTest::newRow("file") << false << u"file:///data/Attachments/paper.pdf"_s
                              << u"Nothing could open this file"_s
                              << u"/data/Attachments/paper.pdf"_s;
        QTest::newRow("reveal") << true << u"/data/Attachments/paper.pdf"_s
                                << u"No file manager could show this file"_s
                                << u"/data/Attachments/paper.pdf"_s;
    }

    void nothingToOpenWith_isSaid()
    {
        QFETCH(bool, reveal);
        QFETCH(QString, target);
        QFETCH(QString, title);
        QFETCH(QString, named);
        FakePlatform platform;
        // Revealing takes a path and opening takes a URL, so one target text serves both through
        // this function. It is called twice, first with everything working and then with nothing
        // to open the target.
        const auto run = [&] {
            return reveal ? revealOrExplain(target) : openOrExplain(QUrl(target));
        };
        QVERIFY(run());
        // Success is silent; an alert appears just for the failure that follows.
        QVERIFY(platform.alerts.shown().isEmpty());

        platform.workspace.setNothingToOpenWith(true);
        // The press is queued before the failing call, which shows its alert and takes the answer
        // before it returns.
        platform.alerts.pressNext(u"OK"_s);
        QVERIFY(!run());
        QCOMPARE(platform.alerts.shown().size(), 1);
        const ShownAlert &shown = platform.alerts.shown().front();
        QCOMPARE(shown.title, title);
        QVERIFY2(shown.message.contains(u"“"_s + named + u"”"_s), qPrintable(shown.message));
    }

    // A dialog that asks before closing and is told to stay stays on screen and presented.
    void sheets_dialogRefusingToCloseStays()
    {
        QMainWindow window;
        // Sheets attach themselves to the main window, which is a local here. It is unset at the
        // end so that the platform does not keep a pointer to a window that is gone.
        Platform::setMainWindow(&window);
        window.show();
        class Refusing final : public QDialog
        {
        public:
            // QDialog answers a close by calling reject and refuses the close if it is still
            // visible afterwards. Doing nothing here is thus how a dialog says that it stays, and
            // close returns false.
            void reject() override {}
        };
        auto *dialog = new Refusing;
        Platform::sheets().present(dialog);
        QVERIFY(!dialog->close());
        QCOMPARE(Platform::sheets().presented(), QList<QWidget *>{dialog});
        QVERIFY(dialog->isVisible());
        // Takes the dialog off without asking it, which is needed because its own reject never
        // ends it.
        Platform::sheets().dismiss(dialog);
        Platform::setMainWindow(nullptr);
    }

    void sheets_areWindowModalOnMainWindowAndForgottenWhenFinished()
    {
        QMainWindow window;
        Platform::setMainWindow(&window);
        window.show();
        auto *first = new QDialog;
        auto *second = new QDialog;
        Platform::sheets().present(first);
        Platform::sheets().present(second);
        // The list keeps the order of presentation, oldest first.
        QCOMPARE(Platform::sheets().presented(), (QList<QWidget *>{first, second}));
        // The dialog was made without a parent; presenting it is what ties it to the main window,
        // and window modality then blocks that window and not the whole program.
        QCOMPARE(first->parentWidget(), &window);
        QCOMPARE(first->windowModality(), Qt::WindowModal);
        QVERIFY(first->isVisible());

        // A dialog that ends by itself drops off the list just as a dismissed one does, and the
        // sheet below it stays.
        second->reject();
        QCOMPARE(Platform::sheets().presented(), QList<QWidget *>{first});
        // A QPointer turns null when its object is deleted, so it can be asked about the dialog
        // after dismiss without touching freed memory.
        QPointer<QDialog> dismissed(first);
        Platform::sheets().dismiss(first);
        QVERIFY(Platform::sheets().presented().isEmpty());
        // Deletion may wait for the event loop, so the pointer is polled.
        QTRY_VERIFY(!dismissed);
        Platform::setMainWindow(nullptr);
    }

    void panelFilters_comeFromExtensions_data()
    {
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("one") << QStringList{u"json"_s} << QStringList{u"JSON (*.json)"_s};
        // Several extensions make one filter that accepts them together, not one filter for each.
        QTest::newRow("two") << QStringList{u"pdf"_s, u"docx"_s}
                             << QStringList{u"PDF, DOCX (*.pdf *.docx)"_s};
        // No extensions means no filter, not one that matches nothing.
        QTest::newRow("none") << QStringList{} << QStringList{};
        // A bare * is no extension and is dropped, while the usable csv next to it still makes a
        // filter.
        QTest::newRow("unusable left out")
            << QStringList{u"*"_s, u"csv"_s} << QStringList{u"CSV (*.csv)"_s};
    }

    void panelFilters_comeFromExtensions()
    {
        QFETCH(QStringList, extensions);
        QFETCH(QStringList, filters);
        QCOMPARE(FileDialogPanels::nameFilters(extensions), filters);
    }

    void saveDialog_proposesNameAndAddsExtension()
    {
        const auto dialog = FileDialogPanels::buildSaveDialog(
            SavePanelOptions{u"Backup Database"_s, u"Quillory-backup.json"_s, {u"json"_s}},
            nullptr);
        QCOMPARE(dialog->windowTitle(), u"Backup Database"_s);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The suffix, given without its dot, is what the dialog adds to a name typed without an
        // extension.
        QCOMPARE(dialog->defaultSuffix(), u"json"_s);
        // Only the file name is compared, since the dialog returns a full path whose folder
        // depends on where the test runs.
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), u"Quillory-backup.json"_s);
    }

    void openDialog_modeFollowsOptions_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<int>("mode");
        QTest::newRow("one file") << true << false << false << int(QFileDialog::ExistingFile);
        QTest::newRow("many files") << true << false << true << int(QFileDialog::ExistingFiles);
        // Choosing folders instead of files selects the directory mode; the multiple flag decides
        // between the two file modes above.
        QTest::newRow("folder") << false << true << false << int(QFileDialog::Directory);
    }

    void openDialog_modeFollowsOptions()
    {
        QFETCH(bool, files);
        QFETCH(bool, folders);
        QFETCH(bool, multiple);
        QFETCH(int, mode);
        OpenPanelOptions options;
        options.canChooseFiles = files;
        options.canChooseDirectories = folders;
        options.allowsMultipleSelection = multiple;
        options.title = u"Open Backup"_s;
        options.message = u"Choose a file that a backup of this program wrote, to bring its "
                          u"records back."_s;
        const auto dialog = FileDialogPanels::buildOpenDialog(options, nullptr);
        QCOMPARE(int(dialog->fileMode()), mode);
        // The title bar holds the short title; the instructions are in the panel, wrapped.
        QCOMPARE(dialog->windowTitle(), options.title);
        const auto *message = dialog->findChild<QLabel *>(u"panelMessage"_s);
        // The label is found by its object name, so that name has to stay as it is in the panel
        // for this lookup to work.
        QVERIFY(message);
        QCOMPARE(message->text(), options.message);
        QVERIFY(message->wordWrap());
    }
};

// These tests create widgets, which need a QApplication; the guiless main would not provide one.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
