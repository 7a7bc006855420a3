#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QSpinBox;

namespace quillory {

class ManuscriptStore;

// The two application-wide settings: the default follow-up interval and whether reminders are
// posted at all. A change takes effect at once: the store writes "preferences.json" and the
// reminders are rebuilt. Closing the window only hides it.
class PreferencesWindowController final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferencesWindowController)

public:
    static constexpr int maximumReminderDays = 3650;

    explicit PreferencesWindowController(ManuscriptStore &store, QWidget *parent = nullptr);
    ~PreferencesWindowController() override;

    QSpinBox *reminderDaysField() const { return m_reminderDays; }
    QCheckBox *notificationsCheckBox() const { return m_notifications; }
    QCheckBox *calendarFileCheckBox() const { return m_calendarFile; }
    QCheckBox *remindWhenClosedCheckBox() const { return m_remindWhenClosed; }

    // Called when the user switches reminders on, so the application can ask for permission.
    void setOnNotificationsEnabled(std::function<void()> callback)
    {
        m_onNotificationsEnabled = std::move(callback);
    }

    // Shows the store's current settings in front; a window not yet on screen opens centred on
    // the main window.
    void showWindow();

private:
    void loadSettings();
    void centreOnMainWindow();
    void apply();

    ManuscriptStore &m_store;
    QSpinBox *m_reminderDays = nullptr;
    QCheckBox *m_notifications = nullptr;
    QCheckBox *m_calendarFile = nullptr;
    QCheckBox *m_remindWhenClosed = nullptr;
    std::function<void()> m_onNotificationsEnabled;
};

} // namespace quillory
