// "quillory --read-mail": the built program reads letters and prints proposals as JSON lines,
// without a display, and leaves the database folder exactly as it was.

#include "mail/MailTestPapers.h"
#include "model/ManuscriptJson.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;

namespace {

// `language` holds variables that choose the user's language, put over the test's own.
ProgramRun readMail(const QString &root, const QStringList &arguments,
                    const QHash<QString, QString> &language = {},
                    const QString &program = QString::fromUtf8(QUILLORY_EXECUTABLE))
{
    // The child inherits this process's environment and then gets the overrides below. Order
    // matters: the language variables go in first and the folders after them, so a language row
    // can never move the program out of `root`.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty value is inserted as an empty variable and not dropped, so a row can blank out a
    // setting that the developer's own session exports.
    for (auto variable = language.cbegin(); variable != language.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
    // Each folder is named after its variable: HOME becomes root/home and XDG_RUNTIME_DIR becomes
    // root/xdg_runtime_dir. They are not created here.
    for (const QString &name : {u"HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CONFIG_HOME"_s,
                                u"XDG_CACHE_HOME"_s, u"XDG_RUNTIME_DIR"_s})
        environment.insert(name, root + u'/' + name.toLower());
    // With no platform chosen and neither display named, an attempt to open a window would have
    // nothing to connect to.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // The switch goes in front, so callers pass only what follows it; an empty list runs the
    // program with the bare switch.
    return runToEnd(program, QStringList{u"--read-mail"_s} + arguments, environment, 30000);
}

QString mailFixture(const QString &name)
{
    return sourceFile(u"fixtures/mail/"_s + name);
}

// Output that ends in a newline splits into one last empty piece, which is skipped. A line that is
// not JSON becomes an empty object and still counts, so stray text shows up in the number of
// lines.
QList<QJsonObject> jsonLines(const QByteArray &output)
{
    QList<QJsonObject> lines;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

} // namespace

// Every test starts its own process on its own temporary root, so the tests share no state and can
// run in any order.
class ReadMailTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readMail_printsProposalsAndChangesNothing()
    {
        QTemporaryDir root;
        const QString database = root.filePath(u"Papers"_s);
        const QList<Manuscript> papers = lettersPapers();
        QVERIFY(QDir().mkpath(database));
        QVERIFY(writeAll(database + u"/manuscripts.json"_s, encodeRecordFile(papers)));
        // Taken after the records are written and before the program starts, so the comparison at
        // the end covers just what the run did.
        const QMap<QString, QByteArray> before = filesUnder(database);

        const ProgramRun run = readMail(
            root.path(), {mailFixture(u"scholarone-major-qp.eml"_s), mailFixture(u"maildir"_s),
                          mailFixture(u"review-invitation.eml"_s), u"--database"_s, database});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errorOutput.isEmpty(), run.errorOutput.constData());
        const QList<QJsonObject> lines = jsonLines(run.output);
        QCOMPARE(lines.size(), 3);
        const QJsonObject &first = lines.first();
        QCOMPARE(first.value(u"paperID"_s).toString(), uuidText(papers[0].id));
        QCOMPARE(first.value(u"title"_s).toString(), papers[0].title);
        QCOMPARE(first.value(u"journal"_s).toString(), papers[0].journal);
        QCOMPARE(first.value(u"status"_s).toString(), storedName(ManuscriptStatus::majorRevision));
        QCOMPARE(first.value(u"date"_s).toString(), u"2020-05-18T14:02:11Z"_s);
        // Only the prefix is compared: any day from 20 to 29 June 2020 passes, 33 to 42 days after
        // the letter's date of 18 May.
        QVERIFY(first.value(u"revisionDeadline"_s).toString().startsWith(u"2020-06-2"_s));
        QCOMPARE(first.value(u"messageID"_s).toString(), u"mee-251-r1-decision@mc.example.test"_s);
        QVERIFY(first.value(u"sentence"_s).toString().contains(u"prepare a revision"_s));

        // Whole maps are compared, so a file added or gone fails this just as changed bytes do.
        QCOMPARE(filesUnder(database), before);
    }

    // A path that can't be read is reported on the error output but is no failure of the run: the
    // exit code stays 0, unlike 1 for a missing letter reader and 2 for bad arguments.
    void readMail_namesAnUnreadableFile()
    {
        QTemporaryDir root;
        const QString missing = root.filePath(u"no-such-mailbox"_s);
        // The root is also the database folder here, so the empty listing below covers the home
        // and cache folders that readMail() names under it as well.
        const ProgramRun run = readMail(root.path(), {missing, u"--database"_s, root.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.output.isEmpty());
        QVERIFY2(run.errorOutput.contains(missing.toUtf8()), run.errorOutput.constData());
        // Nothing made in a database folder that held no database.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    // A copy of the program with no letter reader where it looks (an installation that lost
    // its plugin): it says why, fails, and prints no proposal.
    void readMail_withoutTheLetterReader_saysWhyAndFails()
    {
        QTemporaryDir root;
        // Only the executable is copied, so a plugin looked for relative to it is not there. The
        // copy is passed as the last argument of readMail(), which is why an empty language table
        // stands before it.
        const QString program = root.filePath(u"bin/quillory"_s);
        QVERIFY(QDir().mkpath(root.filePath(u"bin"_s)));
        QVERIFY(QFile::copy(QString::fromUtf8(QUILLORY_EXECUTABLE), program));
        const QString database = root.filePath(u"Papers"_s);
        QVERIFY(QDir().mkpath(database));
        QVERIFY(writeAll(database + u"/manuscripts.json"_s, encodeRecordFile(lettersPapers())));

        const ProgramRun run = readMail(
            root.path(), {mailFixture(u"scholarone-major-qp.eml"_s), u"--database"_s, database}, {},
            program);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.output.isEmpty());
        QVERIFY2(run.errorOutput.startsWith("quillory: Quillory could not load its letter reader"),
                 run.errorOutput.constData());
        QVERIFY(run.errorOutput.contains("quillory_mime.so"));
    }

    // Each row is what follows "--read-mail". In the second a folder does follow the switch, but
    // no letter path comes before it; in the third the switch is last and has nothing after it.
    void readMail_badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no path") << QStringList{};
        QTest::newRow("a switch where the path goes") << QStringList{u"--database"_s, u"F"_s};
        QTest::newRow("database without its folder") << QStringList{u"a.eml"_s, u"--database"_s};
    }

    void readMail_badArguments()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir root;
        const ProgramRun run = readMail(root.path(), arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.output.isEmpty());
        QVERIFY(!run.errorOutput.isEmpty());
    }

    // Each row sets all four variables, because any one left to the session could change the
    // answer: LC_ALL outranks LC_MESSAGES, which outranks LANG, and LANGUAGE is a list of
    // preferred languages consulted ahead of them for messages.
    void readMail_badArguments_toldInTheUsersLanguage_data()
    {
        using Language = QHash<QString, QString>;
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("firstWord");
        QTest::newRow("LANG German") << Language{{u"LANG"_s, u"de_DE.UTF-8"_s},
                                                 {u"LANGUAGE"_s, QString()},
                                                 {u"LC_ALL"_s, QString()},
                                                 {u"LC_MESSAGES"_s, QString()}}
                                     << u"Aufruf:"_s;
        QTest::newRow("LANGUAGE German over an English LANG")
            << Language{{u"LANG"_s, u"en_US.UTF-8"_s},
                        {u"LANGUAGE"_s, u"de"_s},
                        {u"LC_ALL"_s, QString()},
                        {u"LC_MESSAGES"_s, QString()}}
            << u"Aufruf:"_s;
        QTest::newRow("English") << Language{{u"LANG"_s, u"en_US.UTF-8"_s},
                                             {u"LANGUAGE"_s, QString()},
                                             {u"LC_ALL"_s, QString()},
                                             {u"LC_MESSAGES"_s, QString()}}
                                 << u"Usage:"_s;
    }

    void readMail_badArguments_toldInTheUsersLanguage()
    {
        using Language = QHash<QString, QString>;
        // QFETCH is a macro, so the type goes in under an alias: the comma in QHash<QString,
        // QString> would split it into two macro arguments.
        QFETCH(Language, language);
        QFETCH(QString, firstWord);
        QTemporaryDir root;
        const ProgramRun run = readMail(root.path(), {u"--database"_s}, language);
        QCOMPARE(run.exitCode, 2);
        // Only the first word is compared, so the rest of the usage text can change without
        // touching these rows.
        QVERIFY2(QString::fromUtf8(run.errorOutput).startsWith(firstWord),
                 run.errorOutput.constData());
    }
};

// No widget is used on this side, so a plain core application is enough and the test itself runs
// without a display.
QTEST_GUILESS_MAIN(ReadMailTest)
#include "tst_read_mail.moc"
