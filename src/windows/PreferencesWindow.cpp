/*
 * Shows the store's preferences, the mail folder choice and the database folder, and carries the
 * user's changes back. Values flow in through loadSettings and loadMailWatch with signals blocked,
 * and out through apply and applyMailWatch, which compare with what is kept before they write. A
 * new database folder is checked first, then opened through the application's callback, with a
 * copy made beforehand if the folder is empty. The store and the mail watch belong to others and
 * have to stay alive while the window points to them.
 */
#include "PreferencesWindow.h"

#include "model/FileIO.h"
#include "platform/AlertPresenter.h"
#include "platform/Appearance.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "store/DatabaseFolder.h"
#include "store/ManuscriptStore.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {
// The lowest the minimum width ever gets; event() raises it when the contents need more.
constexpr int minimumWindowWidth = 480;
} // namespace

// Builds the whole form before the first load. The two make… functions also create widgets that
// loadSettings writes to, so both must have run before it.
PreferencesWindow::PreferencesWindow(ManuscriptStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(&store)
    , m_reminderDays(new QSpinBox)
    , m_notifications(new QCheckBox(tr("Post follow-up reminders as notifications")))
    , m_calendarFile(new QCheckBox(tr("Keep a calendar file up to date")))
    , m_remindWhenClosed(new QCheckBox(tr("Remind me when Quillory is not running")))
{
    setWindowTitle(tr("Preferences"));
    m_reminderDays->setRange(1, maximumReminderDays);
    m_reminderDays->setSuffix(tr(" days"));
    // Typing "30" must not save "3" on the way.
    m_reminderDays->setKeyboardTracking(false);

    auto *hint = new QLabel(tr("After this long in one status a manuscript gets a follow-up "
                               "reminder, unless it has an interval of its own."));
    hint->setWordWrap(true);
    hint->setFont(systemFont(11));
    setTextColor(hint, secondaryLabelColor());

    auto *form = new QFormLayout(this);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(10);
    form->addRow(tr("Default reminder interval:"), m_reminderDays);
    form->addRow(QString(), hint);
    form->addRow(QString(), m_notifications);
    form->addRow(QString(), m_remindWhenClosed);
    form->addRow(QString(), m_calendarFile);
    form->addRow(QString(), makeMailWatchSection());
    form->addRow(tr("Database folder:"), makeDatabaseFolderRow());
    m_databaseFolderNote = new QLabel(tr("Opened with “--database” for this run only; the next "
                                         "start opens the folder chosen here."));
    m_databaseFolderNote->setWordWrap(true);
    m_databaseFolderNote->setFont(systemFont(11));
    setTextColor(m_databaseFolderNote, secondaryLabelColor());
    form->addRow(QString(), m_databaseFolderNote);
    // Changes apply at once, so closing is all there is left to do.
    auto *close = new QPushButton(tr("Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    form->addRow(buttons);
    // A plain QWidget does not close on Escape the way a QDialog does, so the key needs its own
    // shortcut.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    setMinimumWidth(minimumWindowWidth);
    // The layout's own minimum ignores that wrapped hints grow taller as the window narrows;
    // resizeEvent keeps the minimum height instead.
    form->setSizeConstraint(QLayout::SetNoConstraint);

    connect(m_reminderDays, &QSpinBox::valueChanged, this, &PreferencesWindow::apply);
    connect(m_notifications, &QCheckBox::toggled, this, &PreferencesWindow::apply);
    for (QCheckBox *box : {m_calendarFile, m_remindWhenClosed})
        connect(box, &QCheckBox::toggled, this, &PreferencesWindow::apply);
    // No callback and no mail watch are set yet, so this first load disables “Choose…” and hides
    // the mail section. The setters load again once they have something to offer.
    loadSettings();
}

// The watch may outlive the window and holds a callback that captures it, so the callback is
// cleared here. A watch that goes away first has to be detached with setMailWatch(nullptr) before
// it does.
PreferencesWindow::~PreferencesWindow()
{
    if (m_mailWatch)
        m_mailWatch->setOnReadProblemChanged({});
}

// Reloads first, so that a hidden window does not come back with old values. Only a window that is
// not visible is centred; one already open stays where the user put it.
void PreferencesWindow::showWindow()
{
    loadSettings();
    if (!isVisible())
        centreOnMainWindow();
    show();
    raise();
    activateWindow();
}

bool PreferencesWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A switch does not wrap: the window is never narrower than the longest (a translation's
    // can be longer than the two thirds of a small screen a new window gets).
    if (event->type() == QEvent::LayoutRequest) {
        // Contents that need 530 pixels give a minimum of 530; contents that need 400 still give
        // 480.
        const int widest = std::max(minimumWindowWidth, layout()->totalMinimumSize().width());
        if (widest != minimumWidth())
            setMinimumWidth(widest);
    }
    // The hints wrap, so the narrower the window (or the longer a path) the taller they are:
    // the minimum height follows, and no hint is ever cut off at the bottom.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        // Raising the minimum above the present height resizes the window and brings another
        // Resize event through here. By then the minimum already equals the needed height, so the
        // second pass changes nothing. A result that is not positive is no usable height and
        // leaves the minimum alone.
        const int needed = layout()->totalHeightForWidth(width());
        if (needed > 0 && needed != minimumHeight())
            setMinimumHeight(needed);
    }
    return handled;
}

void PreferencesWindow::centreOnMainWindow()
{
    const QWidget *main = Platform::mainWindow();
    if (!main)
        return;
    // The size has to be settled before the frame is read, or the window would be centred by a
    // size it is about to lose. Both rectangles include the window frame, and move() also places
    // the frame's corner, so no title bar offset is needed.
    adjustSize();
    QRect frame = frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    move(frame.topLeft());
}

// Returns a row without a parent; the form takes it over when the constructor adds it.
// loadSettings fills in the path and decides whether the button can be used.
QWidget *PreferencesWindow::makeDatabaseFolderRow()
{
    m_databaseFolder = new QLabel;
    m_databaseFolder->setWordWrap(true);
    // A path can contain characters that look like markup; plain text shows them as they are.
    m_databaseFolder->setTextFormat(Qt::PlainText);
    m_databaseFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chooseDatabaseFolder = new QPushButton(tr("Choose…"));
    connect(m_chooseDatabaseFolder, &QPushButton::clicked, this,
            &PreferencesWindow::chooseDatabaseFolder);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_databaseFolder, 1);
    layout->addWidget(m_chooseDatabaseFolder, 0, Qt::AlignTop);
    return row;
}

QWidget *PreferencesWindow::makeMailWatchSection()
{
    m_watchMail = new QCheckBox(tr("Watch a mail folder"));
    m_mailFolderField = new QLineEdit;
    m_mailFolderField->setPlaceholderText(tr("Maildir folder, mbox file or folder of mailboxes"));
    m_chooseMailFolder = new QPushButton(tr("Choose Folder…"));
    m_chooseMailFile = new QPushButton(tr("Choose File…"));
    m_mailFolderProblem = new QLabel;
    m_mailFolderProblem->setWordWrap(true);
    m_mailFolderProblem->setTextFormat(Qt::PlainText);
    m_mailFolderProblem->setFont(systemFont(11));
    setTextColor(m_mailFolderProblem, systemColor(SystemColor::red));
    auto *hint = new QLabel(tr("Decision letters that arrive there are offered for your papers. "
                               "Quillory only reads the folder; it never changes it."));
    hint->setWordWrap(true);
    hint->setFont(systemFont(11));
    setTextColor(hint, secondaryLabelColor());
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_mailFolderField, 1);
    pathRow->addWidget(m_chooseMailFolder);
    pathRow->addWidget(m_chooseMailFile);
    // Everything about the mail folder sits in one widget, so loadMailWatch can hide or show it
    // with a single call.
    m_mailWatchSection = new QWidget;
    auto *section = new QVBoxLayout(m_mailWatchSection);
    section->setContentsMargins(0, 0, 0, 0);
    section->addWidget(m_watchMail);
    section->addLayout(pathRow);
    section->addWidget(m_mailFolderProblem);
    section->addWidget(hint);
    connect(m_watchMail, &QCheckBox::toggled, this, &PreferencesWindow::applyMailWatch);
    // editingFinished comes with Return or when the field loses focus, not with each key, so a
    // half-typed path is never sent to the watch.
    connect(m_mailFolderField, &QLineEdit::editingFinished, this,
            &PreferencesWindow::applyMailWatch);
    connect(m_chooseMailFolder, &QPushButton::clicked, this, &PreferencesWindow::chooseMailFolder);
    connect(m_chooseMailFile, &QPushButton::clicked, this, &PreferencesWindow::chooseMailFile);
    return m_mailWatchSection;
}

// Lets go of the old watch before taking the new one, so that only the current watch can call back
// into this window. Null is allowed and hides the section.
void PreferencesWindow::setMailWatch(MailWatchSetting *setting)
{
    if (m_mailWatch)
        m_mailWatch->setOnReadProblemChanged({});
    m_mailWatch = setting;
    if (m_mailWatch)
        m_mailWatch->setOnReadProblemChanged([this] { showMailWatchProblem(); });
    loadMailWatch();
}

void PreferencesWindow::loadMailWatch()
{
    m_mailWatchSection->setVisible(m_mailWatch != nullptr);
    if (!m_mailWatch)
        return;
    const MailWatchChoice choice = m_mailWatch->choice();
    // Without the blocker, ticking the box would run applyMailWatch while the field still shows
    // the old path. With “/mail/new” kept as on and “/mail/old” in the field, the watch would be
    // told to follow “/mail/old”.
    const QSignalBlocker blockBox(m_watchMail);
    const QSignalBlocker blockField(m_mailFolderField);
    m_watchMail->setChecked(choice.on);
    m_mailFolderField->setText(nativePath(choice.path));
    showMailWatchProblem();
}

void PreferencesWindow::applyMailWatch()
{
    if (!m_mailWatch)
        return;
    // The path is kept with forward slashes and without outer spaces: on Windows, “C:\Mail\INBOX ”
    // becomes “C:/Mail/INBOX”.
    const MailWatchChoice choice{m_watchMail->isChecked(),
                                 QDir::fromNativeSeparators(m_mailFolderField->text().trimmed())};
    // editingFinished also comes when nothing was edited, and an equal choice is not sent again.
    // The answer of choose() can be dropped because showMailWatchProblem asks for the problem
    // itself.
    if (choice != m_mailWatch->choice())
        (void)m_mailWatch->choose(choice);
    showMailWatchProblem();
}

// Why the chosen path can't be watched, or else what the watch could not read there.
void PreferencesWindow::showMailWatchProblem()
{
    // Needs a watch: loadMailWatch and applyMailWatch return early without one, and the callback
    // is only installed on one that exists.
    const MailWatchChoice choice = m_mailWatch->choice();
    QString problem;
    if (choice.on)
        problem = m_mailWatch->problemWith(choice.path);
    // What could not be read is only asked for when the path itself is fine, so the label shows
    // one problem at a time. With the watch off, both questions are skipped and the label is
    // hidden.
    if (choice.on && problem.isEmpty())
        problem = m_mailWatch->readProblem();
    showMailFolderProblem(problem);
}

void PreferencesWindow::showMailFolderProblem(const QString &problem)
{
    m_mailFolderProblem->setText(problem);
    m_mailFolderProblem->setVisible(!problem.isEmpty());
}

void PreferencesWindow::chooseMailFolder()
{
    OpenPanelOptions options;
    options.canChooseFiles = false;
    options.canChooseDirectories = true;
    options.title = tr("Choose Mail Folder");
    options.message = tr("Choose a Maildir folder or a mail program’s folder of mailboxes.");
    watchChosenMailPath(Platform::panels().runOpenPanel(options));
}

void PreferencesWindow::chooseMailFile()
{
    OpenPanelOptions options;
    // Mailboxes have no extension of their own: any file may be chosen.
    options.title = tr("Choose Mailbox File");
    options.message = tr("Choose an mbox file, such as the INBOX file in a mail program’s "
                         "folder.");
    watchChosenMailPath(Platform::panels().runOpenPanel(options));
}

// Takes the panel's answer for both buttons. An empty list means nothing was chosen, and the
// present choice stays; otherwise only the first path counts.
void PreferencesWindow::watchChosenMailPath(const QStringList &chosen)
{
    if (chosen.isEmpty())
        return;
    {
        // Ticking with signals on would apply the old path before the new one is in the field. Box
        // and path are both set first, then applied together.
        const QSignalBlocker blockBox(m_watchMail);
        m_watchMail->setChecked(true);
    }
    m_mailFolderField->setText(nativePath(chosen.front()));
    // Setting the text from code sends no editingFinished, so the new path has to be applied by
    // hand.
    applyMailWatch();
}

// Only the pointer changes hands; the reload then replaces every value that came from the former
// store.
void PreferencesWindow::setStore(ManuscriptStore &store)
{
    m_store = &store;
    loadSettings();
}

// The tests run from the cheapest refusal to the real work: nothing chosen, the folder already in
// use, a folder inside it, and only then what the chosen folder holds.
void PreferencesWindow::chooseDatabaseFolder()
{
    OpenPanelOptions options;
    options.canChooseFiles = false;
    options.canChooseDirectories = true;
    options.title = tr("Choose Database Folder");
    options.message = tr("Choose a folder that holds a Quillory database, or an empty folder "
                         "to move or copy the database to.");
    const QStringList chosen = Platform::panels().runOpenPanel(options);
    if (chosen.isEmpty() || !m_onOpenDatabaseFolder)
        return;
    const QString &folder = chosen.front();
    const QString current = m_store->databaseFolder();
    if (DatabaseFolder::isSameFolder(folder, current))
        return;
    if (DatabaseFolder::isWithin(folder, current)) {
        showErrorAlert(tr("This folder can't hold the database"),
                       tr("“%1” lies inside the current database folder. Choose a folder "
                          "outside it.")
                           .arg(nativePath(folder)));
        return;
    }
    switch (DatabaseFolder::inspect(folder)) {
    case FolderContent::database:
        // A database found there is opened as it is; nothing of the current one is carried over.
        if (changesAreSaved())
            openDatabaseFolder(folder);
        return;
    case FolderContent::empty:
        // Unsaved changes are checked in there, after the user has answered the question.
        moveOrCopyDatabase(folder);
        return;
    case FolderContent::other:
        showErrorAlert(tr("This folder can't hold the database"),
                       tr("“%1” holds other files but no Quillory database. Choose a folder "
                          "that holds a database, or an empty folder.")
                           .arg(nativePath(folder)));
        return;
    }
}

// What is only in memory would be left behind by a copy, and lost by a switch.
bool PreferencesWindow::changesAreSaved()
{
    // Tries once more to save, then asks the store again: that second answer decides, not the
    // retry. If something is still pending, its reason goes into the alert and the caller has to
    // stop.
    if (m_store->unsavedChanges())
        m_store->retrySave();
    const std::optional<QString> unsaved = m_store->unsavedChanges();
    if (!unsaved)
        return true;
    showErrorAlert(
        tr("The database folder can't be changed now"),
        tr("Your latest changes are only in memory: %1\n\nNothing was changed.").arg(*unsaved));
    return false;
}

bool PreferencesWindow::openDatabaseFolder(const QString &folder)
{
    // The callback must be set, which chooseDatabaseFolder has checked before any path leads here.
    // It may call setStore, so m_store can be another store afterwards. The reload runs on failure
    // too, so the window shows the folder really in use.
    const bool opened = m_onOpenDatabaseFolder(folder);
    loadSettings();
    return opened;
}

namespace {

// Only once the program works with the verified copy: until then the originals are the database.
void removeMovedOriginals(const QString &from, const QString &to, const QStringList &copied)
{
    // The result names the files that could not be removed. Even one of them replaces the success
    // message, but the move is not undone, since the program already works in the new folder.
    const QStringList kept = DatabaseFolder::removeOriginals(from, to, copied);
    if (!kept.isEmpty()) {
        showErrorAlert(
            PreferencesWindow::tr("Some files stayed in the old folder"),
            PreferencesWindow::tr("The database now lives in “%1”, but these files could not be "
                                  "removed from “%2”:\n%3")
                .arg(nativePath(to), nativePath(from), kept.join(u'\n')));
        return;
    }
    runAlert(
        PreferencesWindow::tr("The database was moved"),
        PreferencesWindow::tr("The database now lives in “%1”. Its files were removed from “%2”.")
            .arg(nativePath(to), nativePath(from)),
        {okButtonTitle()});
}

} // namespace

// The order protects the data: ask, save, copy, open the copy, and only then remove the originals.
// A failure before the last step leaves the old folder complete.
void PreferencesWindow::moveOrCopyDatabase(const QString &folder)
{
    Alert question{tr("Move or copy the database to “%1”?").arg(nativePath(folder)),
                   tr("Move puts the records, the preferences, the attached files and the "
                      "snapshots there and removes them from “%1” once the copy has been "
                      "checked. Copy leaves them in both places. Quillory then works with the "
                      "new folder.")
                       .arg(nativePath(m_store->databaseFolder())),
                   {tr("Move"), tr("Copy"), cancelButtonTitle()}};
    question.defaultButton = 1;
    // Answers become positions in the button list: 0 is Move, 1 is Copy, and everything else
    // counts as Cancel. Changes are only saved after a real answer, so cancelling neither writes
    // nor raises an alert about them.
    const int answer = Platform::alerts().run(question) - firstButtonAnswer;
    if ((answer != 0 && answer != 1) || !changesAreSaved())
        return;
    const bool move = answer == 0;
    // Kept by value now, because after the switch m_store may already name the new folder, and the
    // originals would be looked for in the wrong place.
    const QString from = m_store->databaseFolder();
    const Expected<QStringList> copied = DatabaseFolder::copy(from, folder);
    if (!copied) {
        showErrorAlert(
            tr("The database couldn't be copied"),
            copied.errorMessage() + u"\n\n"_s +
                tr("Nothing was changed: Quillory goes on with “%1”.").arg(nativePath(from)));
        return;
    }
    // The copy did not become the database, so the files listed as copied are taken out again. The
    // originals were not touched.
    if (!openDatabaseFolder(folder)) {
        DatabaseFolder::removeCopy(folder, *copied);
        return;
    }
    if (move)
        removeMovedOriginals(from, folder, *copied);
    else
        runAlert(tr("The database was copied"),
                 tr("Quillory now works with the copy in “%1”. The database in “%2” is "
                    "unchanged.")
                     .arg(nativePath(folder), nativePath(from)),
                 {okButtonTitle()});
}

void PreferencesWindow::loadSettings()
{
    const QString folder = m_store->databaseFolder();
    m_databaseFolder->setText(nativePath(folder));
    // Two folders that each lie within the other are the same one. With “/data” in use and
    // “/data/x” given for this run, only one direction holds and the note stays hidden.
    m_databaseFolderNote->setVisible(!m_folderForThisRunOnly.isEmpty() &&
                                     DatabaseFolder::isWithin(folder, m_folderForThisRunOnly) &&
                                     DatabaseFolder::isWithin(m_folderForThisRunOnly, folder));
    m_chooseDatabaseFolder->setEnabled(bool(m_onOpenDatabaseFolder));
    // Showing a value is not changing it: a stored interval outside the field's range stays
    // as it is until the user picks another.
    const QSignalBlocker blockDays(m_reminderDays);
    // Each box set with signals on would run apply() while later boxes still show old values. A
    // stored calendar setting of true could then be overwritten by a box not ticked yet.
    const QSignalBlocker blockNotifications(m_notifications);
    const QSignalBlocker blockCalendar(m_calendarFile);
    const QSignalBlocker blockRemindWhenClosed(m_remindWhenClosed);
    const qint64 days = m_store->preferences().defaultReminderDays;
    // Clamped while still 64 bits wide, so the conversion to int can't overflow: 5000000000 shows
    // as 3650, and 0 shows as 1.
    m_reminderDays->setValue(int(std::clamp<qint64>(days, 1, maximumReminderDays)));
    m_notifications->setChecked(m_store->preferences().notificationsEnabled);
    m_calendarFile->setChecked(m_store->preferences().keepCalendarFile);
    m_remindWhenClosed->setChecked(m_store->preferences().remindWhenClosed);
    loadMailWatch();
}

// Answers whether the preference may be switched on; with no callback there is nothing to set up,
// so it may. On failure the box is unticked here, and apply() resets the value it is about to
// store.
bool PreferencesWindow::remindWhenClosedStarts()
{
    if (!m_onRemindWhenClosed)
        return true;
    const Outcome started = m_onRemindWhenClosed();
    if (started)
        return true;
    {
        // Unticking with signals on would start a second apply() inside the one that is waiting
        // for this answer.
        const QSignalBlocker blocker(m_remindWhenClosed);
        m_remindWhenClosed->setChecked(false);
    }
    showErrorAlert(tr("Reminders can't come while Quillory is closed"), started.errorMessage());
    return false;
}

// Runs for a change in any of the four fields: it takes a copy of the stored preferences, puts the
// fields into it and stores it if something differs. Preferences without a field here keep their
// values.
void PreferencesWindow::apply()
{
    AppPreferences preferences = m_store->preferences();
    // Compares with what the field could show, not with the stored number. A stored 5000 shows as
    // 3650, so ticking a box leaves 5000 alone, while picking 30 stores 30.
    if (m_reminderDays->value() !=
        std::clamp<qint64>(preferences.defaultReminderDays, 1, maximumReminderDays))
        preferences.defaultReminderDays = m_reminderDays->value();
    preferences.notificationsEnabled = m_notifications->isChecked();
    preferences.keepCalendarFile = m_calendarFile->isChecked();
    preferences.remindWhenClosed = m_remindWhenClosed->isChecked();
    // Setup is only asked for when the setting goes from off to on, not at every other change
    // while it stays on.
    if (preferences.remindWhenClosed && !m_store->preferences().remindWhenClosed &&
        !remindWhenClosedStarts())
        preferences.remindWhenClosed = false;
    // Also ends here after a failed setup if nothing else changed, since the copy is then back to
    // the stored values.
    if (preferences == m_store->preferences())
        return;
    m_store->setPreferences(preferences);
}

} // namespace quillory
