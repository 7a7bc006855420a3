#include "app/DailyCheckScheduler.h"
#include "model/ManuscriptJson.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Runs the real program, as the daily check would start it, against a fresh data folder.
class TestDailyCheck : public QObject
{
    Q_OBJECT

private:
    // Every start removes the legacy agent from the home folder: keep it off the real one. The
    // program inherits this home.
    std::unique_ptr<TemporaryHome> m_home;

    enum class Display { offscreen, none };

    static ProgramRun runProgram(const QString &dataHome, const QStringList &arguments,
                                 Display display = Display::offscreen)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, dataHome);
        // The window toolkit warns on stderr without a private runtime folder.
        const QString runtime = dataHome + u"/runtime"_s;
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        if (display == Display::offscreen) {
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        } else {
            for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
                environment.remove(name);
        }
        return runToEnd(QString::fromUtf8(QUILLORY_EXECUTABLE), arguments, environment, 30000);
    }

private Q_SLOTS:
    void init() { m_home = std::make_unique<TemporaryHome>(); }
    void cleanup() { m_home.reset(); }

    void dailyCheck_emptyDataHome_createsFoldersOnly()
    {
        TestDataFolder data;
        const ProgramRun run = runProgram(data.path(), {u"--daily-check"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errorOutput.isEmpty(), run.errorOutput.constData());
        const QDir database(data.databaseFolder());
        QVERIFY(QFileInfo(database.filePath(u"Attachments"_s)).isDir());
        QVERIFY(!QFileInfo::exists(database.filePath(u"manuscripts.json"_s)));
        QVERIFY(!QFileInfo::exists(database.filePath(u"preferences.json"_s)));
    }

    // A preferences file the check can read is rewritten in the current form; one it can't
    // read (a key missing) stays as it is, is kept aside as well, and the user is told, on
    // standard error when there is no display.
    void dailyCheck_preferences_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("keptAside");
        const QByteArray reordered =
            "{ \"notificationsEnabled\" : false,\"defaultReminderDays\":14 }";
        QTest::newRow("decodable, other order and layout")
            << reordered << encodePreferences(AppPreferences{14, false}) << false;
        const QByteArray partial = "{\n  \"defaultReminderDays\" : 14\n}\n";
        QTest::newRow("only defaultReminderDays") << partial << partial << true;
    }
    void dailyCheck_preferences()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        QFETCH(bool, keptAside);
        TestDataFolder data;
        const QDir database(data.databaseFolder());
        const QString preferences = database.filePath(u"preferences.json"_s);
        QVERIFY(writeAll(preferences, file));
        const ProgramRun run = runProgram(data.path(), {u"--daily-check"_s},
                                          keptAside ? Display::none : Display::offscreen);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readAll(preferences), expected);
        QVERIFY(!QFileInfo::exists(database.filePath(u"manuscripts.json"_s)));
        const QStringList kept =
            database.entryList({u"preferences.unreadable-*.json"_s}, QDir::Files);
        QCOMPARE(kept.size(), keptAside ? 1 : 0);
        if (keptAside) {
            QCOMPARE(readAll(database.filePath(kept.front())), file);
            QVERIFY2(QString::fromUtf8(run.errorOutput).contains(kept.front()),
                     qPrintable(QString::fromUtf8(run.errorOutput)));
        }
    }

    // Started by a service manager, the check has no display: it does its work all the same,
    // and what it would have shown in an alert goes to standard error.
    void dailyCheck_withoutDisplay_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("told");
        QTest::newRow("readable records") << QByteArray("[]") << QString();
        QTest::newRow("unreadable records")
            << QByteArray("[{\"title\": 7}]") << u"The database couldn't be read"_s;
    }
    void dailyCheck_withoutDisplay()
    {
        QFETCH(QByteArray, records);
        QFETCH(QString, told);
        TestDataFolder data;
        const QDir database(data.databaseFolder());
        QVERIFY(writeAll(database.filePath(u"manuscripts.json"_s), records));
        QVERIFY(writeAll(DailyCheckScheduler::agentPath(), "<plist/>"));
        const ProgramRun run = runProgram(data.path(), {u"--daily-check"_s}, Display::none);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        QCOMPARE(readAll(database.filePath(u"manuscripts.json"_s)), records);
        const QString errorOutput = QString::fromUtf8(run.errorOutput);
        if (told.isEmpty()) {
            QVERIFY2(errorOutput.isEmpty(), qPrintable(errorOutput));
            return;
        }
        QVERIFY2(errorOutput.startsWith(told + u'\n'), qPrintable(errorOutput));
        const QStringList keptAside =
            database.entryList({u"manuscripts.unreadable-*.json"_s}, QDir::Files);
        QCOMPARE(keptAside.size(), 1);
        QVERIFY2(errorOutput.contains(keptAside.front()), qPrintable(errorOutput));
        QCOMPARE(readAll(database.filePath(keptAside.front())), records);
    }
};

QTEST_GUILESS_MAIN(TestDailyCheck)
#include "tst_daily_check.moc"
