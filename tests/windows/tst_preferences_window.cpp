/*
 * Tests the preferences window by working its widgets and comparing what it shows with what the
 * store holds and what is on disk. init() builds a fresh chain for each test: a data folder, a
 * fixed clock, a notification center, reminders, a store with one paper under review, and the
 * shown window. The text of the one pending reminder serves as the sign that a change reached the
 * reminders. RecordedMailWatch takes the place of the mail setting and logs every choice. Tests
 * that open panels or alerts make a FakePlatform and queue its answers before the click that asks
 * for them.
 */
#include "model/FileIO.h"
#include "platform/Platform.h"
#include "reminders/InMemoryNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/PreferencesWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

namespace {

// Keeps what the window chooses, and finds every path it is asked about unwatchable with
// `problem` (none when empty).
class RecordedMailWatch final : public MailWatchSetting
{
public:
    // Public so that a test can preset a choice; set this way it does not appear in `chosen`.
    MailWatchChoice kept;
    // One entry for each call of choose(), in order, switching off included. An empty list
    // therefore proves that the window only displayed the setting.
    QList<MailWatchChoice> chosen;
    QString problem;

    MailWatchChoice choice() const override { return kept; }
    // The choice is kept even when there is a problem, and the problem is returned only for a
    // choice that is on. With `problem` set, {true, "/nowhere"} returns it, while {false,
    // "/nowhere"} returns a null string.
    QString choose(const MailWatchChoice &choice) override
    {
        kept = choice;
        chosen << choice;
        return choice.on ? problem : QString();
    }
    QString problemWith(const QString &) const override { return problem; }
    QString readProblem() const override { return unread; }

    // Stores the text before it notifies, so a listener that calls readProblem() in answer gets
    // the new text. Passing QString() ends the problem.
    void setUnread(const QString &problem)
    {
        unread = problem;
        readProblemChanged();
    }

private:
    QString unread;
};

} // namespace

class TestPreferencesWindow : public QObject
{
    Q_OBJECT

private:
    // The members stand in the order in which they depend on each other: the store is given a
    // pointer to the reminders, and the reminders one to the center. init() fills them in this
    // order and cleanup() empties them from the other end.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<InMemoryNotificationCenter> m_center;
    std::unique_ptr<ReminderManager> m_reminders;
    // Held by value and not renewed in init(), so every store made in this class reports to the
    // same object, which outlives them all.
    RecordingErrorReporter m_errors;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<RecordedMailWatch> m_watch;
    std::unique_ptr<PreferencesWindow> m_window;

    QString preferencesFile() const
    {
        return QDir(m_folder->databaseFolder()).filePath(u"preferences.json"_s);
    }
    // Content that is not a JSON object gives an empty object. value(key) is then undefined and
    // toInt() or toBool() returns its default, so a test that must tell "absent" from "false" uses
    // contains() or another default.
    QJsonObject preferencesOnDisk() const
    {
        return QJsonDocument::fromJson(readAll(preferencesFile())).object();
    }
    // The trigger of the one pending reminder, as local "yyyy-MM-dd hh:mm".
    QString pendingReminder() const
    {
        // Any count other than one comes back as text, such as "0 pending". A failed comparison
        // then shows the count, and front() is never called on an empty list.
        const QList<NotificationRequest> pending = m_center->pendingRequests();
        if (pending.size() != 1)
            return u"%1 pending"_s.arg(pending.size());
        const DateComponents &c = *pending.front().trigger;
        // Month, day, hour and minute are padded to two digits with zeros, so nine o'clock sharp
        // gives "09:00". The seconds are left out; a test that cares about them reads the trigger
        // itself.
        return u"%1-%2-%3 %4:%5"_s.arg(c.year)
            .arg(c.month, 2, 10, QLatin1Char('0'))
            .arg(c.day, 2, 10, QLatin1Char('0'))
            .arg(c.hour, 2, 10, QLatin1Char('0'))
            .arg(c.minute, 2, 10, QLatin1Char('0'));
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        // The dates expected in the tests are counted from this moment: 14:00 on 15 December 2026.
        m_clock = std::make_unique<FixedClock>(localMoment(2026, 12, 15, 14, 0));
        m_center = std::make_unique<InMemoryNotificationCenter>(NotificationService::available);
        m_reminders = std::make_unique<ReminderManager>(m_center.get());
        m_store = std::make_unique<ManuscriptStore>(m_folder->databaseFolder(), &m_errors,
                                                    m_reminders.get());
        Manuscript paper;
        paper.title = u"Slow Journal Paper"_s;
        paper.currentStatus = ManuscriptStatus::underReview;
        // With the default of 45 days the reminder falls on 20 December: 25 days to the end of
        // November and 20 more. That is still ahead of the fixed clock, so it is pending and not
        // overdue.
        paper.submissionDate = localMoment(2026, 11, 5, 10, 0); // 40 days ago
        m_store->add(paper);
        m_watch = std::make_unique<RecordedMailWatch>();
        m_window = std::make_unique<PreferencesWindow>(*m_store);
        // The window has to be shown here because isVisible() on a child widget is true only while
        // its window is visible too.
        m_window->showWindow();
    }

    void cleanup()
    {
        // The window goes first: it keeps a pointer to the watch it was given.
        m_window.reset();
        // The rest goes in the reverse order of building, so no object outlives one it was given a
        // pointer to. The folder goes last, as the store works in it.
        m_watch.reset();
        m_store.reset();
        m_reminders.reset();
        m_center.reset();
        m_clock.reset();
        m_folder.reset();
    }

    void showsTheStoredSettings()
    {
        QCOMPARE(m_window->reminderDaysField()->value(), 45);
        QVERIFY(m_window->notificationsCheckBox()->isChecked());
        QCOMPARE(pendingReminder(), u"2026-12-20 09:00"_s);
        // Showing the settings must not write them: the values above are defaults, and the file
        // appears only once something is changed.
        QVERIFY(!QFileInfo::exists(preferencesFile()));
    }

    void reminderDays_writesPreferencesAndMovesTheReminder()
    {
        // setValue() emits valueChanged just as typing would, so no extra signal is needed to make
        // the window store the number.
        m_window->reminderDaysField()->setValue(30);
        QCOMPARE(m_store->preferences().defaultReminderDays, 30);
        QCOMPARE(preferencesOnDisk().value(u"defaultReminderDays"_s).toInt(), 30);
        // toBool() gives false for a missing key, so this passes only if the untouched setting was
        // written along with the changed one.
        QCOMPARE(preferencesOnDisk().value(u"notificationsEnabled"_s).toBool(), true);
        // Ten days overdue: shown 15 seconds from now.
        QCOMPARE(pendingReminder(), u"2026-12-15 14:00"_s);
        // The text above has no seconds, so the delay is checked here: 30 days after 5 November is
        // 5 December, already past, and the reminder is set for 14:00:15.
        QCOMPARE(m_center->pendingRequests().front().trigger->second, std::optional<int>(15));
    }

    void notificationsSwitch_writesPreferencesAndDropsOrRestoresReminders()
    {
        m_window->notificationsCheckBox()->click();
        // The default passed to toBool() is true, so a missing key would fail here. The file has
        // to hold an explicit false.
        QCOMPARE(preferencesOnDisk().value(u"notificationsEnabled"_s).toBool(true), false);
        QCOMPARE(pendingReminder(), u"0 pending"_s);

        m_window->notificationsCheckBox()->click();
        QCOMPARE(preferencesOnDisk().value(u"notificationsEnabled"_s).toBool(), true);
        QCOMPARE(pendingReminder(), u"2026-12-20 09:00"_s);
    }

    void switches_writePreferencesAndShowWhatIsStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("calendar file") << u"keepCalendarFile"_s;
        QTest::newRow("remind when closed") << u"remindWhenClosed"_s;
    }
    void switches_writePreferencesAndShowWhatIsStored()
    {
        QFETCH(QString, key);
        // Both switches follow the same rules, so one test body serves them; the key picks the
        // check box here and the stored field further down.
        QCheckBox *box = key == u"keepCalendarFile"_s ? m_window->calendarFileCheckBox()
                                                      : m_window->remindWhenClosedCheckBox();
        QVERIFY(!box->isChecked());
        box->click();
        QCOMPARE(preferencesOnDisk().value(key).toBool(), true);
        // A copy taken while the switch is on. It is put back later to change the store without
        // going through the window.
        const AppPreferences stored = m_store->preferences();
        QCOMPARE(key == u"keepCalendarFile"_s ? stored.keepCalendarFile : stored.remindWhenClosed,
                 true);
        // The follow-up reminders are not touched by either.
        QCOMPARE(pendingReminder(), u"2026-12-20 09:00"_s);
        box->click();
        // Switched off, these two keys are removed from the file and not written as false, unlike
        // notificationsEnabled.
        QVERIFY(!preferencesOnDisk().contains(key));
        // The change is made behind the window's back. showWindow() then has to read the store
        // again, or the box would stay unticked from the last click.
        m_store->setPreferences(stored);
        m_window->showWindow();
        QVERIFY(box->isChecked());
    }

    void storedIntervalOutsideTheField_isKeptUntilTheUserPicksAnother()
    {
        // Zero days lies below what the field can show. The first value is the number of days, the
        // second whether notifications are on.
        m_store->setPreferences({0, true});
        m_window->showWindow();
        // A QSpinBox moves a value below its range up to the minimum, so 0 is shown as 1. That 1
        // is for display only and must not reach the store.
        QCOMPARE(m_window->reminderDaysField()->value(), 1);
        m_window->notificationsCheckBox()->click();
        // Changing another setting stores the old 0 again and not the 1 on show. Only an edit of
        // the field itself, as with the 7 below, replaces it.
        QCOMPARE(m_store->preferences(), (AppPreferences{0, false}));
        m_window->reminderDaysField()->setValue(7);
        QCOMPARE(m_store->preferences(), (AppPreferences{7, false}));
    }

    // The folder in use is shown; "Choose…" hands a folder holding a database to the
    // application to open, and does nothing when the panel is cancelled.
    void databaseFolder_isShownAndAChosenDatabaseOpened()
    {
        FakePlatform platform;
        QCOMPARE(m_window->databaseFolderLabel()->text(), m_folder->databaseFolder());
        // Without a handler to open a folder there is nothing the button could do, so it is
        // enabled only once one is set.
        QVERIFY(!m_window->chooseDatabaseFolderButton()->isEnabled());
        QStringList opened;
        m_window->setOnOpenDatabaseFolder([&](const QString &folder) {
            opened << folder;
            return true;
        });
        QVERIFY(m_window->chooseDatabaseFolderButton()->isEnabled());
        const QString synced = m_folder->filePath(u"Synced"_s);
        // The file manuscripts.json is what makes this folder count as one that holds a database.
        // Without it the choice would lead to the questions of
        // databaseMove_takesEverythingAlongAndSaysWhere().
        QVERIFY(writeAll(synced + u"/manuscripts.json"_s, "[]"));
        // An empty list is the answer of a cancelled panel.
        platform.panels.answerNextOpen({});
        m_window->chooseDatabaseFolderButton()->click();
        // Choosing the folder already in use is no change either, so the handler is not called for
        // it.
        platform.panels.answerNextOpen({m_folder->databaseFolder()});
        m_window->chooseDatabaseFolderButton()->click();
        QVERIFY(opened.isEmpty());
        platform.panels.answerNextOpen({synced});
        m_window->chooseDatabaseFolderButton()->click();
        QCOMPARE(opened, QStringList{synced});
        const OpenPanelOptions &asked = platform.panels.openRequests().back();
        QVERIFY(asked.canChooseDirectories && !asked.canChooseFiles);
        // A short title for the title bar; what to choose goes into the panel itself.
        QCOMPARE(asked.title, u"Choose Database Folder"_s);
        QVERIFY(asked.message.startsWith(u"Choose a folder that holds a Quillory database"_s));
        // Opening an existing database needs no confirmation, whereas moving one asks first.
        QVERIFY(platform.alerts.shown().isEmpty());
    }

    void mailWatch_isOfferedOnlyWithAWatchAndShowsItsChoice()
    {
        m_window->showWindow();
        QVERIFY(!m_window->watchMailCheckBox()->isVisible());
        RecordedMailWatch &watch = *m_watch;
        watch.kept = {true, u"/home/someone/Maildir"_s};
        watch.problem = u"The Maildir can’t be read."_s;
        // The window is already on screen, so the mail rows have to appear, filled in, from this
        // call alone.
        m_window->setMailWatch(&watch);
        QVERIFY(m_window->watchMailCheckBox()->isVisible());
        QVERIFY(m_window->watchMailCheckBox()->isChecked());
        QCOMPARE(m_window->mailFolderField()->text(), u"/home/someone/Maildir"_s);
        QVERIFY(m_window->mailFolderProblemLabel()->isVisible());
        QCOMPARE(m_window->mailFolderProblemLabel()->text(), watch.problem);
        // Filling in the box and the field must not look like a change by the user, which would
        // call choose().
        QVERIFY(watch.chosen.isEmpty());
    }

    // Each change is kept at once; why a path can't be watched is told beside it while the
    // watch is on.
    void mailWatch_tickingAndTypingKeepTheChoiceAndTellWhatIsWrong()
    {
        RecordedMailWatch &watch = *m_watch;
        watch.problem = u"“/nowhere” was not found."_s;
        m_window->setMailWatch(&watch);
        m_window->showWindow();
        // There is a problem from the start, but it is not shown while the watch is off.
        QVERIFY(!m_window->mailFolderProblemLabel()->isVisible());
        m_window->watchMailCheckBox()->click();
        m_window->mailFolderField()->setText(u" /nowhere "_s);
        // QLineEdit emits editingFinished on Return or when focus is lost, not on setText(), so
        // the test emits it itself. The spaces around the path are there to be trimmed.
        Q_EMIT m_window->mailFolderField()->editingFinished();
        QVERIFY(m_window->mailFolderProblemLabel()->isVisible());
        QCOMPARE(m_window->mailFolderProblemLabel()->text(), watch.problem);
        m_window->watchMailCheckBox()->click();
        QVERIFY(!m_window->mailFolderProblemLabel()->isVisible());
        // Ticking keeps the still empty path, typing keeps the trimmed one, and unticking changes
        // only the switch, so the path is there when the watch is turned on again.
        QCOMPARE(watch.chosen,
                 (QList<MailWatchChoice>{
                     {true, QString()}, {true, u"/nowhere"_s}, {false, u"/nowhere"_s}}));
    }

    void chooseMailFolder_watchesTheChosenFolder()
    {
        FakePlatform platform;
        RecordedMailWatch &watch = *m_watch;
        m_window->setMailWatch(&watch);
        platform.panels.answerNextOpen({});
        m_window->chooseMailFolderButton()->click();
        QVERIFY(watch.chosen.isEmpty());
        const QString maildir = m_folder->filePath(u"Maildir"_s);
        platform.panels.answerNextOpen({maildir});
        m_window->chooseMailFolderButton()->click();
        // Choosing a folder also turns the watch on, and both go out in a single choice. Two
        // entries here would mean that setting the box or the field had triggered a choice of its
        // own.
        QCOMPARE(watch.chosen, (QList<MailWatchChoice>{{true, maildir}}));
        QVERIFY(m_window->watchMailCheckBox()->isChecked());
        QCOMPARE(m_window->mailFolderField()->text(), maildir);
        const OpenPanelOptions &asked = platform.panels.openRequests().back();
        QVERIFY(asked.canChooseDirectories);
        QCOMPARE(asked.title, u"Choose Mail Folder"_s);
        QVERIFY(platform.alerts.shown().isEmpty());
    }

    void chooseMailFile_watchesTheChosenMailbox()
    {
        FakePlatform platform;
        RecordedMailWatch &watch = *m_watch;
        m_window->setMailWatch(&watch);
        const QString inbox = m_folder->filePath(u"Mail/INBOX"_s);
        // The file is never created: RecordedMailWatch has no `problem` set, so it accepts any
        // path.
        platform.panels.answerNextOpen({inbox});
        m_window->chooseMailFileButton()->click();
        QCOMPARE(watch.chosen, (QList<MailWatchChoice>{{true, inbox}}));
        QCOMPARE(m_window->mailFolderField()->text(), inbox);
        const OpenPanelOptions &asked = platform.panels.openRequests().back();
        QVERIFY(asked.canChooseFiles);
        QVERIFY(!asked.canChooseDirectories);
        // Mailboxes are named without an extension.
        QVERIFY(asked.allowedExtensions.isEmpty());
    }

    // What the watch could not read is told on the path's line while it lasts; why the path
    // itself can't be watched comes first.
    void mailWatch_showsWhatTheWatchCouldNotReadWhileItLasts()
    {
        RecordedMailWatch &watch = *m_watch;
        watch.kept = {true, u"/home/someone/Mail"_s};
        m_window->setMailWatch(&watch);
        m_window->showWindow();
        QLabel *line = m_window->mailFolderProblemLabel();
        QVERIFY(!line->isVisible());
        const QString unread = u"Quillory can’t read “/home/someone/Mail/INBOX”."_s;
        // The window is not shown again after this. The line has to follow the notification sent
        // by setUnread().
        watch.setUnread(unread);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), unread);
        watch.setUnread(QString());
        QVERIFY(!line->isVisible());

        watch.setUnread(unread);
        // Assigning `problem` notifies nobody, so the window must be shown again to pick it up.
        // Both problems now exist, and the one with the path wins.
        watch.problem = u"“/home/someone/Mail” was not found."_s;
        m_window->showWindow();
        QCOMPARE(line->text(), watch.problem);
        m_window->watchMailCheckBox()->click();
        QVERIFY(!line->isVisible());
    }

    // Everything of the database goes along, the snapshots and what the reminders have shown
    // too, and the user is told where it now is; a copy that fails half-way leaves the old
    // folder whole and the program on it.
    void databaseMove_takesEverythingAlongAndSaysWhere_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("told");
        QTest::newRow("moved") << QString() << u"The database was moved"_s;
        // The text occurs in the name of the overridden snapshot written below,
        // manuscripts-2026-12-15T120000Z.json, but not in that of 14 December, which has T100000Z.
        // The copy is thus refused at a file deep in the folder.
        QTest::newRow("a snapshot refused half-way")
            << u"T120000Z"_s << u"The database couldn't be copied"_s;
    }
    void databaseMove_takesEverythingAlongAndSaysWhere()
    {
        QFETCH(QString, refused);
        QFETCH(QString, told);
        FakePlatform platform;
        const QString from = m_folder->databaseFolder();
        Manuscript overdue;
        overdue.title = u"Overdue Paper"_s;
        overdue.currentStatus = ManuscriptStatus::submitted;
        overdue.submissionDate = localMoment(2026, 10, 1, 10, 0);
        m_store->add(overdue);
        // Submitted on 1 October, this paper was due after 45 days, on 15 November, so its
        // reminder comes within 15 seconds. The paper from init() is due on 20 December and is not
        // counted.
        QCOMPARE(m_center->deliverDue(Clock::now().addSecs(15)), 1);
        QVERIFY(writeAll(from + u"/Snapshots/manuscripts-2026-12-14T100000Z.json"_s, "[\n]\n"));
        QVERIFY(writeAll(from + u"/Snapshots/Overridden/manuscripts-2026-12-15T120000Z.json"_s,
                         "[\n]\n"));
        QVERIFY(writeAll(from + u"/Quillory.ics"_s, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        // Names and contents are recorded only after all files are written, as the comparisons at
        // the end rely on a complete list.
        const QMap<QString, QByteArray> before = filesUnder(from);
        // Makes sure the files that could be forgotten in a move are there to begin with;
        // otherwise the comparison could pass without testing them.
        for (const QString &name : {u"reminders.json"_s, u"Quillory.ics"_s})
            QVERIFY2(before.contains(name), qPrintable(name));
        QVERIFY(!Snapshots(from).list().isEmpty());
        const QString to = m_folder->filePath(u"Synced"_s);
        QVERIFY(QDir().mkpath(to));
        // The part the application plays: the new store is built before the assignment destroys
        // the old one, and the window is given the new one before the handler returns. Later steps
        // go through m_store, so they reach whichever store is current.
        m_window->setOnOpenDatabaseFolder([&](const QString &folder) {
            m_store = std::make_unique<ManuscriptStore>(folder, &m_errors, m_reminders.get());
            m_window->setStore(*m_store);
            return true;
        });

        // A null `refused` stands for no fault. Otherwise the fault lives until the end of the
        // test and so covers the whole move.
        const std::optional<WriteFault> fault =
            refused.isNull() ? std::nullopt : std::optional<WriteFault>(std::in_place, refused);
        platform.panels.answerNextOpen({to});
        // The answers are used in the order they are queued: "Move" for the question, "OK" for the
        // message that tells how it went.
        platform.alerts.pressNext(u"Move"_s);
        platform.alerts.pressNext(u"OK"_s);
        m_window->chooseDatabaseFolderButton()->click();

        QCOMPARE(platform.alerts.shown().size(), 2);
        QCOMPARE(platform.alerts.shown().back().title, told);
        const bool moved = refused.isNull();
        QVERIFY(platform.alerts.shown().back().message.contains(nativePath(moved ? to : from)));
        QCOMPARE(m_store->databaseFolder(), moved ? to : from);
        const QMap<QString, QByteArray> none;
        // After a refusal the target must be empty again, with no partial copy left; after a move
        // it holds the same bytes under the same names.
        QCOMPARE(filesUnder(to), moved ? before : none);
        QCOMPARE(filesUnder(from), moved ? none : before);
        // Nothing shown before comes again, wherever the database now is.
        m_center->removeAllPendingRequests();
        // Storing unchanged preferences makes the reminders be planned anew. The overdue paper
        // would come up again here if the record of what was shown had been lost.
        m_store->setPreferences(m_store->preferences());
        QCOMPARE(m_center->deliverDue(Clock::now().addSecs(15)), 0);
    }

    // Where the service manager can't start the timer (no user session), the user hears why
    // and the box and the preference stay off; where it can, the preference is stored.
    void remindWhenClosed_thatCannotStart_isToldAndLeftOff()
    {
        FakePlatform platform;
        Outcome answer = Error{u"Failed to connect to bus: No medium found"_s};
        int asked = 0;
        // The handler returns `answer` by reference to the local, so assigning a new outcome
        // further down changes what the next click meets.
        m_window->setOnRemindWhenClosed([&] {
            ++asked;
            return answer;
        });
        QCheckBox *box = m_window->remindWhenClosedCheckBox();
        platform.alerts.pressNext(u"OK"_s);
        box->click();
        QCOMPARE(asked, 1);
        QCOMPARE(platform.alerts.shown().size(), 1);
        const ShownAlert &told = platform.alerts.shown().front();
        QCOMPARE(told.title, u"Reminders can't come while Quillory is closed"_s);
        QVERIFY(told.message.contains(u"No medium found"_s));
        // The click has already ticked the box, so the window has to take the tick back after the
        // failure.
        QVERIFY(!box->isChecked());
        QVERIFY(!m_store->preferences().remindWhenClosed);
        QVERIFY(!preferencesOnDisk().contains(u"remindWhenClosed"_s));

        answer = Outcome::success();
        box->click();
        QCOMPARE(asked, 2);
        QVERIFY(box->isChecked());
        QVERIFY(m_store->preferences().remindWhenClosed);
        // Switching it off again asks nothing of the service manager here.
        box->click();
        QCOMPARE(asked, 2);
        QVERIFY(!m_store->preferences().remindWhenClosed);
        QCOMPARE(platform.alerts.shown().size(), 1);
    }

    // At its smallest the window still shows every hint whole: each wrapped line gets the
    // height its text needs at the width it has.
    void smallestWindow_cutsOffNoHint()
    {
        m_window->setFolderForThisRunOnly(m_folder->databaseFolder());
        RecordedMailWatch &watch = *m_watch;
        watch.kept = {true, m_folder->filePath(u"Mail"_s)};
        // A long text with a path in it, so that the line has to wrap in a narrow window.
        watch.problem = u"“%1” is neither a Maildir (with “new” and “cur” folders) nor a folder "
                        "of mbox files."_s.arg(watch.kept.path);
        m_window->setMailWatch(&watch);
        m_window->showWindow();
        m_window->resize(m_window->minimumSizeHint());
        // Qt does not let a window become smaller than its minimum size, so asking for one pixel
        // gives the smallest window there is.
        m_window->resize(1, 1);
        QTRY_VERIFY(m_window->width() >= m_window->minimumWidth());
        QCoreApplication::processEvents();
        const QList<QLabel *> labels = m_window->findChildren<QLabel *>();
        int wrapped = 0;
        for (const QLabel *label : labels) {
            if (!label->isVisible() || !label->wordWrap())
                continue;
            ++wrapped;
            // heightForWidth() is the height the wrapped text needs at the label's present width;
            // less than that cuts off its last line.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(u"%1: %2 < %3"_s.arg(label->text())
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))));
            // right() is the last column inside the label, x + width - 1, so it has to be less
            // than the parent's width.
            QVERIFY2(label->geometry().right() < label->parentWidget()->width(),
                     qPrintable(label->text()));
        }
        // Guards against a loop that found nothing to check and so passed.
        QVERIFY(wrapped >= 2);
    }

    // A switch whose text (a translation's) is longer than a new window's share of the screen
    // still shows whole, also at the window's smallest.
    void longSwitch_widensTheWindowAndIsNeverCutOff()
    {
        QCheckBox *box = m_window->notificationsCheckBox();
        // Three times the text stands for a long translation; the width it needs comes from the
        // size hint and not from a fixed number.
        box->setText(m_window->notificationsCheckBox()->text().repeated(3));
        m_window->showWindow();
        QTRY_VERIFY(box->width() >= box->sizeHint().width());
        m_window->resize(1, 1);
        QTRY_VERIFY(m_window->width() >= m_window->minimumWidth());
        QCoreApplication::processEvents();
        QVERIFY2(box->width() >= box->sizeHint().width(),
                 qPrintable(u"%1 < %2"_s.arg(box->width()).arg(box->sizeHint().width())));
    }

    // It opens over the main window, and its Close button and Escape both close it.
    void window_opensCentredAndCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button") << u"Close"_s;
        QTest::newRow("Escape") << u"Escape"_s;
    }

    void window_opensCentredAndCloses()
    {
        QFETCH(QString, how);
        QMainWindow main;
        main.setGeometry(300, 200, 1000, 700);
        main.show();
        quillory::Platform::setMainWindow(&main);
        // Declared after `main` and before `preferences`, so on every way out the window goes
        // first, then the platform forgets the main window, and only then is `main` destroyed.
        const auto forget = qScopeGuard([] { quillory::Platform::setMainWindow(nullptr); });
        PreferencesWindow preferences(*m_store);
        preferences.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&preferences));
        const QPoint offset = preferences.frameGeometry().center() - main.frameGeometry().center();
        // A few pixels are allowed for rounding and frames: an offset of (2, -2) has the length 4
        // and passes, (3, 2) does not.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(u"%1, %2"_s.arg(offset.x()).arg(offset.y())));
        QApplication::setActiveWindow(&preferences);
        QVERIFY(QTest::qWaitForWindowActive(&preferences));
        if (how == "Close"_L1) {
            QPushButton *close = nullptr;
            // The button is found by its text; if there is none, the check below ends the test
            // before the null pointer is used.
            for (QPushButton *button : preferences.findChildren<QPushButton *>())
                close = button->text() == "Close"_L1 ? button : close;
            QVERIFY(close);
            close->click();
        } else {
            QTest::keyClick(&preferences, Qt::Key_Escape);
        }
        QVERIFY(!preferences.isVisible());
    }
};

QTEST_MAIN(TestPreferencesWindow)
#include "tst_preferences_window.moc"
