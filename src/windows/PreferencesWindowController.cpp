/*
 * Shows the reminder preferences of one store in a window and writes each change back at once.
 * loadSettings copies the stored values into the fields with signals blocked; a change by the user
 * runs apply, which builds a full set of preferences and stores it only if it differs. When that
 * switches notifications on, a callback is told afterwards.
 */
#include "PreferencesWindowController.h"

#include "platform/Appearance.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>

namespace quillory {

// The signals are connected before the first load, which works because loadSettings blocks them.
// The load has to come last, when all the fields have their ranges.
PreferencesWindowController::PreferencesWindowController(ManuscriptStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(store)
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
    // Changes apply at once, so closing is all there is left to do.
    auto *close = new QPushButton(tr("Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    form->addRow(buttons);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    setMinimumWidth(480);

    connect(m_reminderDays, &QSpinBox::valueChanged, this, &PreferencesWindowController::apply);
    connect(m_notifications, &QCheckBox::toggled, this, &PreferencesWindowController::apply);
    for (QCheckBox *box : {m_calendarFile, m_remindWhenClosed})
        connect(box, &QCheckBox::toggled, this, &PreferencesWindowController::apply);
    loadSettings();
}

PreferencesWindowController::~PreferencesWindowController() = default;

// Loads the values again at each showing, since the store may have changed while the window was
// closed. A window already on screen is raised without being moved.
void PreferencesWindowController::showWindow()
{
    loadSettings();
    if (!isVisible())
        centreOnMainWindow();
    show();
    raise();
    activateWindow();
}

void PreferencesWindowController::centreOnMainWindow()
{
    const QWidget *main = Platform::mainWindow();
    if (!main)
        return;
    // Fixes the size first, because the corner that centres the window depends on it. Without a
    // main window the position is left alone.
    adjustSize();
    QRect frame = frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    move(frame.topLeft());
}

void PreferencesWindowController::loadSettings()
{
    // Showing a value is not changing it: a stored interval outside the field's range stays
    // as it is until the user picks another.
    const QSignalBlocker blockDays(m_reminderDays);
    // All blockers last until the end of the function. If one box could signal early, apply()
    // would read the others before they are loaded and store their old state.
    const QSignalBlocker blockNotifications(m_notifications);
    const QSignalBlocker blockCalendar(m_calendarFile);
    const QSignalBlocker blockRemindWhenClosed(m_remindWhenClosed);
    const qint64 days = m_store.preferences().defaultReminderDays;
    // Limits the value before narrowing it to int, so a huge stored number shows as the maximum
    // instead of wrapping round; 0 or less shows as 1.
    m_reminderDays->setValue(int(std::clamp<qint64>(days, 1, maximumReminderDays)));
    m_notifications->setChecked(m_store.preferences().notificationsEnabled);
    m_calendarFile->setChecked(m_store.preferences().keepCalendarFile);
    m_remindWhenClosed->setChecked(m_store.preferences().remindWhenClosed);
}

void PreferencesWindowController::apply()
{
    AppPreferences preferences = m_store.preferences();
    // Remembered before the copy is overwritten below; afterwards the old state could no longer be
    // told from the new one.
    const bool wasEnabled = preferences.notificationsEnabled;
    // A stored interval above the maximum shows as the maximum. The two sides are then equal, and
    // changing a box does not cut the stored number down.
    if (m_reminderDays->value() !=
        std::clamp<qint64>(preferences.defaultReminderDays, 1, maximumReminderDays))
        preferences.defaultReminderDays = m_reminderDays->value();
    preferences.notificationsEnabled = m_notifications->isChecked();
    preferences.keepCalendarFile = m_calendarFile->isChecked();
    preferences.remindWhenClosed = m_remindWhenClosed->isChecked();
    if (preferences == m_store.preferences())
        return;
    m_store.setPreferences(preferences);
    // Only a change from off to on gets here, and only after the preferences were handed to the
    // store. Changing the interval while notifications stay on does not call it.
    if (!wasEnabled && preferences.notificationsEnabled && m_onNotificationsEnabled)
        m_onNotificationsEnabled();
}

} // namespace quillory
