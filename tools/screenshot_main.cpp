// quillory-screenshot MAIN.png [ABOUT.png [SMALL.png LARGE.png ALERT.png [INSIGHTS.png
// [IMPORT.png [DECISIONS-SMALL.png DECISIONS-LARGE.png [LAB-SMALL.png LAB-LARGE.png
// [PREFERENCES-SMALL.png PREFERENCES-LARGE.png]]]]]]]: starts Quillory exactly as the
// application does, against the database of the current environment, and saves pictures of its
// main window (and of the About window) once the list is filled. With the three further names it
// also saves the main window at 980 x 560 and at 1600 x 1000, and an alert that names a long
// path; with the next, the Insights window; with the next, the import preview of a researcher's
// own spreadsheet; then, two at a time, the decisions read from letters, the lab view over four
// members made from the demo database, and Preferences, each at both sizes.
//
// QUILLORY_SCREENSHOT_LOOK=dark gives every window the look of a user's dark theme (Fusion with a
// dark palette), =large-text a system font of 16 points. QUILLORY_SCREENSHOT_WINDOWS=FOLDER also
// saves the main window, the editor, the status dialog, Preferences and Insights at their
// minimum sizes into FOLDER, where text that does not fit shows as cut.

#include "app/App.h"
#include "app/MailWatch.h"
#include "app/Translations.h"
#include "insights_ui/InsightsWindow.h"
#include "lab_window/LabSettings.h"
#include "lab_window/LabWindow.h"
#include "mail/MailMessage.h"
#include "model/ManuscriptJson.h"
#include "platform/AlertPresenter.h"
#include "platform/MessageBoxAlertPresenter.h"
#include "store/ManuscriptStore.h"
#include "windows/AboutWindow.h"
#include "windows/DecisionsWindow.h"
#include "windows/ImportPreviewWindow.h"
#include "windows/MainView.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/PreferencesWindow.h"
#include "windows/StatusUpdateDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QPalette>
#include <QSettings>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool save(QWidget *window, const QString &path)
{
    const bool saved = window->grab().save(path);
    if (!saved) {
        QTextStream(stderr) << "could not save " << path << Qt::endl;
    }
    return saved;
}

// Lets the window take a new size, lay out and paint.
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void waitForPlan(const quillory::ImportPreviewWindow &preview)
{
    while (preview.isBusy())
        settle(50);
}

bool saveAtSize(QMainWindow *window, QSize size, const QString &path)
{
    window->resize(size);
    settle(700);
    return save(window, path);
}

// The failed restore of a backup kept deep in a folder tree: the alert must show all of it.
bool saveLongPathAlert(QWidget *parent, const QString &path)
{
    const QString backup = u"/home/researcher/Documents/Research/"_s +
                           u"Manuscripts-and-submissions-archive-2019-2026/"_s +
                           u"Collaborations/Polar-Ice-Consortium/shared-drive/"_s +
                           u"exported-backups-from-the-old-laptop/"_s + u"bad-backup.json"_s;
    const quillory::Alert alert =
        quillory::errorAlert(u"The backup couldn't be restored"_s,
                             u"The backup “%1” could not be restored. It is not a Quillory backup: "
                             "line 1 is not JSON."_s.arg(backup));
    const auto box = quillory::MessageBoxAlertPresenter::buildMessageBox(alert, parent);
    box->setWindowModality(Qt::NonModal);
    box->show();
    settle(700);
    return save(box.get(), path);
}

// A sheet as a researcher keeps one, with what the preview asks about: a day/month order only
// the user knows, a status word of the researcher's own and a column that is no field.
bool saveImportPreview(quillory::ManuscriptStore &store, const QString &path)
{
    QTemporaryDir folder;
    const QString sheet = folder.filePath(u"My submissions.csv"_s);
    QFile file(sheet);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("Paper;Journal;Date submitted;Decision;Ms ID;Lab;Coffee\n"
               "Basal melt under Thwaites;Journal of Glaciology;03/04/2026;R&R;JOG-26-0113;"
               "Polar;two\n"
               "Firn aquifers in Greenland;The Cryosphere;11/02/2026;In review;TC-2026-77;"
               "Polar;one\n"
               "Sea-ice drift from buoys;Geophysical Research Letters;05/01/2026;Desk reject;"
               "2026GL1042;Ocean;three\n"
               "Katabatic winds revisited;Tellus A;09/12/2025;Pending;TA-551;Atmosphere;none\n"
               "Supraglacial lakes;;07/03/2026;Submitted;;Polar;one\n");
    file.close();
    const auto source = quillory::openImportFile(sheet);
    const auto table = source ? quillory::readImportTable(*source) : source.error();
    if (!table)
        return false;
    quillory::ImportPreviewWindow preview(store, *source, *table);
    preview.resize(1100, 640);
    preview.show();
    // The preview plans off the window's thread; its questions appear with the plan.
    waitForPlan(preview);
    if (auto *order = preview.findChild<QComboBox *>(u"dateOrderPopup2"_s))
        order->setCurrentIndex(1);
    waitForPlan(preview);
    settle(700);
    return save(&preview, path);
}

// The window at 980 x 560 (at its smallest, where that is larger) and at 1600 x 1000.
bool saveAtBothSizes(QWidget *window, const QString &small, const QString &large, int pauseMs)
{
    window->resize(QSize(980, 560).expandedTo(window->minimumSizeHint()));
    settle(pauseMs);
    bool saved = save(window, small);
    window->resize(1600, 1000);
    settle(pauseMs);
    saved = save(window, large) && saved;
    window->close();
    return saved;
}

// A decision letter about `paper` in the words journals use; `sentence` decides it.
quillory::MailMessage letterAbout(const quillory::Manuscript &paper, const QString &sentence,
                                  int daysAgo)
{
    quillory::MailMessage letter;
    letter.messageID = u"screenshot-%1@em.example.test"_s.arg(paper.manuscriptID);
    letter.from = u"Editorial Office <em.office.0.1.2@editorialmanager.com>"_s;
    letter.subject = u"Decision on submission to "_s + paper.journal;
    letter.date = QDateTime::currentDateTimeUtc().addDays(-daysAgo);
    letter.text = u"Manuscript Number: %1R1\n\nDear Dr. Author,\n\nThank you for submitting "
                  "\"%2\" to %3. %4\n\nYours sincerely,\nThe Editor"_s.arg(
                      paper.manuscriptID, paper.title, paper.journal, sentence);
    return letter;
}

// Letters about the open papers of the demo database: a revision with its deadline, a final
// decision Apply All leaves alone, and one that names no paper.
QList<quillory::MailMessage> demoLetters(const quillory::ManuscriptStore &store)
{
    const QStringList sentences = {
        u"The reviewers ask for major revisions; please submit your revision by 30 June 2027."_s,
        u"After careful consideration, I have decided to reject your manuscript."_s,
        u"Your manuscript requires minor revisions before it can be accepted."_s};
    QList<quillory::MailMessage> letters;
    for (const quillory::Manuscript &paper : store.currentPapers()) {
        if (letters.size() == sentences.size())
            break;
        if (!paper.manuscriptID.isEmpty() && quillory::isActive(paper.currentStatus))
            letters.append(letterAbout(paper, sentences.at(letters.size()), 3));
    }
    quillory::Manuscript unknown;
    unknown.manuscriptID = u"OSR-D-26-00042"_s;
    unknown.title = u"Soil crusts after wildfire"_s;
    unknown.journal = u"Open Soil Review"_s;
    letters.append(letterAbout(unknown, u"It has been accepted for publication."_s, 1));
    return letters;
}

bool saveDecisions(quillory::App &program, const QString &small, const QString &large)
{
    program.showDecisionLetters(demoLetters(program.store()));
    QWidget *window = program.decisionsWindow();
    if (!window)
        return false;
    return saveAtBothSizes(window, small, large, 700);
}

// With the mail watch on and a mailbox that is gone, so that its message line shows too.
bool savePreferences(quillory::App &program, const QString &small, const QString &large)
{
    if (program.mailWatch())
        (void)program.mailWatch()->choose(
            {true, QDir::home().filePath(u"Mail/Local Folders/Journals/INBOX"_s)});
    program.showPreferences();
    QWidget *window = program.preferencesWindow();
    if (!window)
        return false;
    return saveAtBothSizes(window, small, large, 700);
}

void writeMember(const QDir &lab, const QString &name, const QByteArray &records)
{
    lab.mkpath(name);
    QFile file(lab.filePath(name + u"/manuscripts.json"_s));
    if (file.open(QIODevice::WriteOnly))
        file.write(records);
}

// Four members beside the demo database: its owner, a colleague tracking the papers of one of
// its groups too, one with papers of their own, and one whose file is damaged.
QString writeDemoLab(const quillory::ManuscriptStore &store)
{
    const QDir lab(QDir(store.databaseFolder()).filePath(u"../Demo Lab"_s));
    lab.mkpath(u"."_s);
    const QList<quillory::Manuscript> &records = store.manuscripts();
    const QStringList groups = store.groups();
    QList<quillory::Manuscript> colleague;
    QList<quillory::Manuscript> own;
    for (const quillory::Manuscript &record : records) {
        if (!groups.isEmpty() && record.group == groups.front())
            colleague.append(record);
        if (groups.size() > 1 && record.group == groups.back()) {
            quillory::Manuscript copy = record;
            copy.id = QUuid::createUuid();
            copy.title = u"Follow-up: "_s + record.title;
            own.append(copy);
        }
    }
    writeMember(lab, u"anna-berg"_s, quillory::encodeRecordFile(records));
    writeMember(lab, u"ben-okafor"_s, quillory::encodeRecordFile(colleague));
    writeMember(lab, u"chen-li"_s, quillory::encodeRecordFile(own));
    writeMember(lab, u"dana-novak"_s, "[{\"title\": ");
    return QDir::cleanPath(lab.absolutePath());
}

bool saveLabView(quillory::App &program, const QString &small, const QString &large)
{
    quillory::LabChoice choice;
    choice.labFolder = writeDemoLab(program.store());
    choice.names = {{choice.labFolder + u"/anna-berg"_s, u"Anna Berg"_s},
                    {choice.labFolder + u"/ben-okafor"_s, u"Ben Okafor"_s}};
    writeLabChoice(*quillory::App::settings(), choice);
    program.showLabView();
    QWidget *window = program.labWindow();
    return saveAtBothSizes(window, small, large, 800);
}

// The colours a user's dark theme gives the standard roles.
QPalette darkPalette()
{
    QPalette dark;
    const QColor text(0xe8, 0xe8, 0xe8);
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x29));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3d));
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

void applyLook(const QString &look)
{
    if (look == u"dark"_s) {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setPalette(darkPalette());
    } else if (look == u"large-text"_s) {
        QFont font = QApplication::font();
        font.setPointSizeF(16);
        QApplication::setFont(font);
    }
}

bool saveAtMinimum(QWidget *window, const QString &path)
{
    window->show();
    settle(300);
    window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
    settle(700);
    return save(window, path);
}

bool saveWindowsAtMinimum(quillory::App &program, const QString &folder)
{
    const QDir into(folder);
    QMainWindow *main = program.mainWindow();
    bool saved = saveAtMinimum(main, into.filePath(u"main-minimum.png"_s));
    main->resize(1280, 800);
    const quillory::Manuscript paper = program.store().currentPapers().value(0);
    quillory::ManuscriptEditorDialog editor(
        paper, false, {}, [](const auto &, bool) {}, main);
    saved = saveAtMinimum(&editor, into.filePath(u"editor-minimum.png"_s)) && saved;
    editor.hide();
    quillory::StatusUpdateDialog status(
        paper, [](const auto &) {}, main);
    saved = saveAtMinimum(&status, into.filePath(u"status-minimum.png"_s)) && saved;
    status.hide();
    program.showPreferences();
    saved =
        saveAtMinimum(program.preferencesWindow(), into.filePath(u"preferences-minimum.png"_s)) &&
        saved;
    program.preferencesWindow()->hide();
    program.showInsights();
    saved =
        saveAtMinimum(program.insightsWindow(), into.filePath(u"insights-minimum.png"_s)) && saved;
    program.insightsWindow()->hide();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillory"_s);
    quillory::installTranslations(QLocale::system(), quillory::translationFolders());
    QApplication::setWindowIcon(QIcon(u":/icons/quillory.svg"_s));
    applyLook(qEnvironmentVariable("QUILLORY_SCREENSHOT_LOOK"));
    const QString windowsFolder = qEnvironmentVariable("QUILLORY_SCREENSHOT_WINDOWS");
    const QStringList arguments = QApplication::arguments();
    const qsizetype count = arguments.size();
    const bool known = count == 2 || count == 3 || (count >= 6 && count <= 8) || count == 10 ||
                       count == 12 || count == 14;
    if (!known) {
        QTextStream(stderr) << "usage: quillory-screenshot MAIN.png [ABOUT.png [SMALL.png "
                               "LARGE.png ALERT.png [INSIGHTS.png [IMPORT.png [DECISIONS-SMALL.png "
                               "DECISIONS-LARGE.png [LAB-SMALL.png LAB-LARGE.png "
                               "[PREFERENCES-SMALL.png PREFERENCES-LARGE.png]]]]]]]"
                            << Qt::endl;
        return 2;
    }
    quillory::App program({arguments.at(0)});
    int status = 1;
    QTimer::singleShot(0, &program, [&] {
        program.start();
        // A selected row shows how the list looks in use.
        program.mainView()->table()->selectRow(1);
        settle(1500);
        bool saved = save(program.mainWindow(), arguments.at(1));
        if (arguments.size() >= 6) {
            QMainWindow *window = program.mainWindow();
            saved = saveAtSize(window, window->minimumSize().expandedTo(QSize(980, 560)),
                               arguments.at(3)) &&
                    saved;
            saved = saveAtSize(window, QSize(1600, 1000), arguments.at(4)) && saved;
            saved = saveLongPathAlert(window, arguments.at(5)) && saved;
        }
        if (arguments.size() >= 7) {
            program.showInsights();
            program.insightsWindow()->resize(1280, 900);
            // The route timeline shows what no table does at a glance.
            program.insightsWindow()->tabs()->setCurrentIndex(1);
            settle(1000);
            saved = save(program.insightsWindow(), arguments.at(6)) && saved;
        }
        if (arguments.size() >= 8)
            saved = saveImportPreview(program.store(), arguments.at(7)) && saved;
        if (arguments.size() >= 10)
            saved = saveDecisions(program, arguments.at(8), arguments.at(9)) && saved;
        if (arguments.size() >= 12)
            saved = saveLabView(program, arguments.at(10), arguments.at(11)) && saved;
        if (arguments.size() == 14)
            saved = savePreferences(program, arguments.at(12), arguments.at(13)) && saved;
        if (!windowsFolder.isEmpty())
            saved = saveWindowsAtMinimum(program, windowsFolder) && saved;
        if (arguments.size() >= 3) {
            program.showAbout();
            settle(300);
            saved = save(program.aboutWindow()->window(), arguments.at(2)) && saved;
        }
        status = saved ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
