/*
 * Checks the command line at two levels. requestFor() and the help and manual texts are tested by
 * direct calls, while the remaining tests start the built program through runProgram() and look at
 * its exit code, its two output streams and the folders it leaves behind. Each run gets its own
 * temporary root, so a file the program makes in a per-user folder can be found there.
 */
#include "app/CommandLine.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Lets the enum be a column type of the test data. It must stand outside the namespaces.
Q_DECLARE_METATYPE(quillory::CommandLine::Request)

namespace {

// Starts the built program with every per-user folder inside `root`, none of them made yet, so
// whatever the program creates shows up there.
ProgramRun runProgram(const QString &root, const QStringList &arguments, const QString &platform)
{
    // Starts from the real environment, so the program still finds its libraries, then redirects
    // the per-user folders. Each becomes the lower-case name under the root: XDG_DATA_HOME points
    // to "xdg_data_home".
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CONFIG_HOME"_s,
                                u"XDG_CACHE_HOME"_s, u"XDG_RUNTIME_DIR"_s})
        environment.insert(name, root + u'/' + name.toLower());
    environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    // Without these two the program can't reach the desktop of whoever runs the tests; the
    // platform argument alone decides.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    return runToEnd(QString::fromUtf8(QUILLORY_EXECUTABLE), arguments, environment, 30000);
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries count as well, so a dot file or a socket left behind is not
    // missed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestFor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Request>("expected");
        using R = CommandLine::Request;
        QTest::newRow("none") << QStringList{} << R::run;
        QTest::newRow("daily check") << QStringList{u"--daily-check"_s} << R::run;
        QTest::newRow("notify due") << QStringList{u"--notify-due"_s} << R::run;
        QTest::newRow("database") << QStringList{u"--database"_s, u"F"_s} << R::run;
        // The argument after "--database" is its folder whatever it looks like: "--bogus" is taken
        // as a name here, and reading goes on at "--daily-check".
        QTest::newRow("folder named like a switch")
            << QStringList{u"--database"_s, u"--bogus"_s, u"--daily-check"_s} << R::run;
        QTest::newRow("database without folder") << QStringList{u"--database"_s} << R::usageError;
        QTest::newRow("database, empty folder")
            << QStringList{u"--database"_s, QString()} << R::usageError;
        QTest::newRow("help") << QStringList{u"--help"_s} << R::help;
        QTest::newRow("version") << QStringList{u"--version"_s} << R::version;
        // Between these two, the one given first wins.
        QTest::newRow("first of help and version")
            << QStringList{u"--version"_s, u"--help"_s} << R::version;
        // A request for help is answered even though an unknown switch precedes it, which alone
        // would be a usage error.
        QTest::newRow("help after an unknown switch")
            << QStringList{u"--bogus"_s, u"--help"_s} << R::help;
        QTest::newRow("unknown") << QStringList{u"--bogus"_s} << R::usageError;
        // Switches match as a whole, not by their beginning.
        QTest::newRow("daily check, longer") << QStringList{u"--daily-check2"_s} << R::usageError;
        QTest::newRow("single dash") << QStringList{u"-version"_s} << R::usageError;
        QTest::newRow("not a switch") << QStringList{u"paper.pdf"_s} << R::usageError;
    }
    void requestFor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Request, expected);
        // The program's name comes first, as in the list a real start receives.
        QCOMPARE(CommandLine::requestFor(QStringList{u"quillory"_s} + arguments), expected);
    }

    void helpAndManualPage_nameEverySwitch()
    {
        const QString help = CommandLine::helpText();
        const QByteArray manual = readAll(QString::fromUtf8(QUILLORY_MANUAL_PAGE));
        // Checked by itself, so an empty manual page is not reported as a missing switch.
        QVERIFY(!manual.isEmpty());
        for (const QString &name : CommandLine::switches()) {
            // The name must open a line, indented by two spaces, and end at a word boundary: a
            // mention in running text, or a longer word such as "--daily-check2", does not count.
            QVERIFY2(help.contains(QRegularExpression(u"^  "_s + name + u"\\b"_s,
                                                      QRegularExpression::MultilineOption)),
                     qPrintable(name));
            // troff writes a hyphen of a command line as "\-".
            const QByteArray troff = name.toUtf8().replace("-", "\\-");
            // ".B" fits a switch that stands alone on its line, ".BI" one followed by an argument
            // in italics. "--daily-check" is looked for as ".B \-\-daily\-check".
            QVERIFY2(manual.contains(".B " + troff + '\n') || manual.contains(".BI " + troff),
                     qPrintable(name));
        }
    }

    // Both answer without a display (no platform plugin could load) and leave every per-user
    // folder as it was: no database, no lock, no settings.
    void helpAndVersion_printAndTouchNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        const QString version = u"Quillory "_s + QString::fromUtf8(QUILLORY_VERSION) + u'\n';
        QTest::newRow("--version") << QStringList{u"--version"_s} << version;
        QTest::newRow("--help") << QStringList{u"--help"_s} << CommandLine::helpText();
        // Help and version also win over switches that would start real work, even when those come
        // first.
        QTest::newRow("--version with the daily check")
            << QStringList{u"--daily-check"_s, u"--version"_s} << version;
        QTest::newRow("--help with --notify-due")
            << QStringList{u"--notify-due"_s, u"--help"_s} << CommandLine::helpText();
    }
    void helpAndVersion_printAndTouchNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // A graphical application aborts when its platform plugin can't be found, so exit code 0
        // shows that the answer came before one was created.
        const ProgramRun run = runProgram(root.path(), arguments, u"no-such-platform"_s);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromUtf8(run.output), expected);
        QVERIFY2(run.errorOutput.isEmpty(), run.errorOutput.constData());
        // Not even the redirected folders may exist, as runProgram() only names them and makes
        // none.
        QCOMPARE(entriesOf(root.path()), QStringList{});
    }

    void unknownSwitch_usageOnErrorOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("window") << QStringList{u"--bogus"_s};
        // The switch takes no value, so this form is unknown and must not start a check.
        QTest::newRow("window, near the daily check") << QStringList{u"--daily-check=yes"_s};
        QTest::newRow("notify due") << QStringList{u"--notify-due"_s, u"--bogus"_s};
    }
    void unknownSwitch_usageOnErrorOutput()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // This platform does load, so a refusal can't be mistaken for a failure to open a display.
        const ProgramRun run = runProgram(root.path(), arguments, u"offscreen"_s);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.output.isEmpty());
        QCOMPARE(QString::fromUtf8(run.errorOutput), CommandLine::usageText());
        // The refusal has to come before any data folder is made.
        QVERIFY(!QFileInfo::exists(root.filePath(u"xdg_data_home"_s)));
    }
};

// The windows belong to the started program; the test process itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
