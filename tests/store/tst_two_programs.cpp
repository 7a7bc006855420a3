#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int editsPerProgram = 250;
constexpr int sharedPapers = 6;
constexpr int soakSteps = 260;
constexpr qint64 soakLimitMs = 40000;

quint32 seed()
{
    static const quint32 chosen = qEnvironmentVariableIsSet("QUILLORY_SYNC_SEED")
                                      ? quint32(qEnvironmentVariableIntValue("QUILLORY_SYNC_SEED"))
                                      : QRandomGenerator::global()->generate();
    return chosen;
}

// One program on the shared folder, with a runtime folder of its own as on its own computer.
struct Program
{
    Program(const QString &folder, const QString &name, const QString &mode, quint32 seed,
            int edits = editsPerProgram, int clockAheadSeconds = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(QUILLORY_SYNC_EDIT_HELPER),
                      {folder, name, QString::number(edits), mode, QString::number(seed),
                       QString::number(clockAheadSeconds)});
        process.waitForStarted();
    }

    // Gives one change and waits until it is saved; false when the program failed.
    bool change()
    {
        process.write("go\n");
        return awaitChange();
    }
    bool awaitChange()
    {
        QByteArray line;
        do {
            line = nextLine();
        } while (line.startsWith("told ") || line.startsWith("copy merged"));
        return line.startsWith("ack ") || line.startsWith("deleted ");
    }
    // Stops it at once, as a crash or a power cut would, and keeps all it printed before.
    void kill()
    {
        process.kill();
        process.waitForFinished(20000);
        output += process.readAllStandardOutput();
    }

    // The next line it prints; empty when it stopped first.
    QByteArray nextLine()
    {
        QElapsedTimer waited;
        waited.start();
        while (!process.canReadLine() && !waited.hasExpired(60000)) {
            if (process.state() != QProcess::Running && !process.canReadLine()) {
                qWarning("stopped: %s", process.readAllStandardError().constData());
                return {};
            }
            process.waitForReadyRead(50);
        }
        QByteArray line = process.readLine().trimmed();
        output += line + '\n';
        return line;
    }

    QTemporaryDir runtime;
    QProcess process;
    QByteArray output;
};

// What the two programs said and what the folder holds at the end.
struct Tally
{
    int acknowledged = 0;
    int inFinalFile = 0;
    int inToldSnapshotOnly = 0;
    int lost = 0;
    int goneWithDeletedPaper = 0;
    int deletions = 0;
    int deletionsKeptAndTold = 0;
    int notices = 0;
    int snapshots = 0;
    QStringList lostTokens;
};

QByteArray contentOf(const QString &path)
{
    const Expected<QByteArray> bytes = readWholeFile(path);
    return bytes ? *bytes : QByteArray();
}

Tally tally(const QString &folder, const QByteArray &output)
{
    Tally result;
    const QByteArray final = contentOf(QDir(folder).filePath(u"manuscripts.json"_s));
    QByteArray told;      // every notice's text
    QByteArray snapshots; // the snapshots notices named
    static const QRegularExpression named(u"“([^”]*Snapshots[^”]*)”"_s);
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("told "))
            continue;
        ++result.notices;
        told += line;
        for (const auto &match : named.globalMatch(QString::fromUtf8(line)))
            snapshots += contentOf(match.captured(1));
    }
    QSet<QByteArray> deleted;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("deleted "))
            continue;
        // A deletion is kept unless the other program changed the paper meanwhile, and then
        // the notice names it.
        const QByteArray title = line.mid(8);
        ++result.deletions;
        if (!final.contains("\"title\" : \"" + title + '"'))
            deleted.insert(title);
        else if (told.contains(title))
            ++result.deletionsKeptAndTold;
        else
            result.lost += 1, result.lostTokens.append(QString::fromUtf8(title));
    }
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("ack "))
            continue;
        const QList<QByteArray> parts = line.mid(4).split(' ');
        const QByteArray &token = parts.at(0);
        ++result.acknowledged;
        if (final.contains(token))
            ++result.inFinalFile;
        else if (snapshots.contains(token))
            ++result.inToldSnapshotOnly;
        else if (deleted.contains(parts.size() == 3 ? parts.at(2) : token))
            ++result.goneWithDeletedPaper; // the paper it was made in was deleted later
        else
            result.lost += 1, result.lostTokens.append(QString::fromUtf8(line));
    }
    result.snapshots =
        int(QDir(QDir(folder).filePath(u"Snapshots"_s)).entryList(QDir::Files).size());
    return result;
}

void writeSharedPapers(const QString &folder)
{
    QList<Manuscript> shared;
    for (int i = 0; i < sharedPapers; ++i) {
        Manuscript paper;
        paper.title = u"Shared %1"_s.arg(i);
        shared.append(paper);
    }
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFileAtomically(QDir(folder).filePath(u"manuscripts.json"_s),
                                encodeRecordFile(shared)));
}

// One computer of the soak: its program and how many times it was started.
struct Computer
{
    QString name;
    int clockAheadSeconds = 0;
    int starts = 0;
    std::unique_ptr<Program> program;
    QByteArray outputOfEarlierRuns;

    void start(const QString &folder, quint32 seed)
    {
        if (program)
            outputOfEarlierRuns += program->output;
        const QString runName = u"%1%2-"_s.arg(name).arg(++starts);
        program = std::make_unique<Program>(folder, runName, u"turns"_s, seed + quint32(starts),
                                            1000000, clockAheadSeconds);
    }
    QByteArray allOutput() const { return outputOfEarlierRuns + program->output; }
};

// What a sync tool or the user does to the folder between two changes.
enum class Disruption { olderFilePutBack, conflictCopyDropped, killed, none };

void report(const char *mode, const Tally &t)
{
    qInfo("%s: %d acknowledged changes: %d in the final file, %d only in a snapshot the user "
          "was told about, %d gone with a paper deleted later, %d lost; %d deletions (%d undone "
          "by a change elsewhere, and told); %d merge notices, %d snapshots",
          mode, t.acknowledged, t.inFinalFile, t.inToldSnapshotOnly, t.goneWithDeletedPaper, t.lost,
          t.deletions, t.deletionsKeptAndTold, t.notices, t.snapshots);
}

// One change by one computer, or by both at the same moment.
bool soakStep(Computer (&computers)[2], QRandomGenerator &random)
{
    const quint32 who = random.bounded(4U); // 0, 1: one of them; 2, 3: both at once
    if (who < 2)
        return computers[who].program->change();
    computers[0].program->process.write("go\n");
    computers[1].program->process.write("go\n");
    const bool first = computers[0].program->awaitChange();
    return computers[1].program->awaitChange() && first;
}

bool disrupt(Disruption disruption, const QString &folder, const QList<QByteArray> &earlier,
             Computer (&computers)[2], QRandomGenerator &random)
{
    const QByteArray &older = earlier.at(qsizetype(random.bounded(quint32(earlier.size()))));
    switch (disruption) {
    case Disruption::olderFilePutBack: {
        // Both programs take it in before anything else happens: a program started on an
        // older file with none running that saw the newer one can't know it went back.
        const bool putBack =
            writeFileAtomically(QDir(folder).filePath(u"manuscripts.json"_s), older).ok();
        const bool first = computers[0].program->change();
        return computers[1].program->change() && first && putBack;
    }
    case Disruption::conflictCopyDropped:
        return writeFileAtomically(
                   QDir(folder).filePath(
                       u"manuscripts (conflicted copy %1).json"_s.arg(random.bounded(1000000))),
                   older)
            .ok();
    case Disruption::killed: {
        Computer &victim = computers[random.bounded(2U)];
        victim.program->process.write("go\n"); // killed during a change, saved or not
        QThread::usleep(random.bounded(4000U));
        victim.program->kill();
        victim.start(folder, quint32(random.generate()));
        return victim.program->nextLine() == "ready";
    }
    case Disruption::none:
        return true;
    }
    return false;
}

} // namespace

// Two programs on one database folder, as on two computers: no lock of theirs is shared, each
// saves and merges what the other wrote. No change either acknowledged may be lost.
class TestTwoPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qInfo("seed %u (set QUILLORY_SYNC_SEED to repeat)", seed()); }

    void editInTurns_nothingAcknowledgedIsLost()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        writeSharedPapers(folder);
        Program a(folder, u"a"_s, u"turns"_s, seed());
        Program b(folder, u"b"_s, u"turns"_s, seed() + 1);
        QCOMPARE(a.nextLine(), QByteArray("ready"));
        QCOMPARE(b.nextLine(), QByteArray("ready"));
        QRandomGenerator random(seed());
        int givenA = 0;
        int givenB = 0;
        while (givenA < editsPerProgram || givenB < editsPerProgram) {
            // Mostly in strict turns, sometimes one program twice in a row.
            const bool toA =
                givenB == editsPerProgram ||
                (givenA < editsPerProgram && (givenA <= givenB || random.bounded(4) == 0));
            Program &program = toA ? a : b;
            (toA ? givenA : givenB) += 1;
            program.process.write("go\n");
            QByteArray line;
            do {
                line = program.nextLine();
            } while (line.startsWith("told "));
            QVERIFY2(line.startsWith("ack ") || line.startsWith("deleted "),
                     (line + program.process.readAllStandardError()).constData());
        }
        QCOMPARE(a.nextLine(), QByteArray("done"));
        QCOMPARE(b.nextLine(), QByteArray("done"));
        QVERIFY(a.process.waitForFinished(20000));
        QVERIFY(b.process.waitForFinished(20000));
        const Tally t = tally(folder, a.output + b.output);
        report("in turns", t);
        QCOMPARE(t.acknowledged + t.deletions, 2 * editsPerProgram);
        QVERIFY2(t.lost == 0, qPrintable(t.lostTokens.join(u' ')));
    }

    void editAtTheSameMoment_nothingAcknowledgedIsLost()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        writeSharedPapers(folder);
        Program a(folder, u"a"_s, u"free"_s, seed());
        Program b(folder, u"b"_s, u"free"_s, seed() + 1);
        for (Program *program : {&a, &b}) {
            QVERIFY(program->process.waitForFinished(300000));
            QCOMPARE(program->process.exitCode(), 0);
            program->output = program->process.readAllStandardOutput();
            QVERIFY(program->output.endsWith("done\n"));
            QVERIFY2(!program->output.contains("unsaved"), program->output.constData());
        }
        const Tally t = tally(folder, a.output + b.output);
        report("at the same moment", t);
        QCOMPARE(t.acknowledged + t.deletions, 2 * editsPerProgram);
        QVERIFY2(t.lost == 0, qPrintable(t.lostTokens.join(u' ')));
    }

    // Two computers on one synced folder, one with its clock an hour ahead: random changes and
    // deletions in turns and at the same moment, older files put back, a sync tool's copies
    // dropped in, programs killed mid-change. Every change a program acknowledged is in the
    // final file or in a snapshot the user was told about.
    void soak_olderFilesCopiesFastClockAndKills_nothingAcknowledgedIsLost()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        writeSharedPapers(folder);
        const QString recordFile = QDir(folder).filePath(u"manuscripts.json"_s);
        QRandomGenerator random(seed());
        Computer computers[2] = {{u"s"_s, 0, 0, {}, {}}, {u"f"_s, 3600, 0, {}, {}}};
        for (Computer &computer : computers) {
            computer.start(folder, seed());
            QCOMPARE(computer.program->nextLine(), QByteArray("ready"));
        }
        QList<QByteArray> earlierFiles{contentOf(recordFile)};
        QElapsedTimer elapsed;
        elapsed.start();
        int disruptions = 0;
        for (int step = 0; step < soakSteps && !elapsed.hasExpired(soakLimitMs); ++step) {
            QVERIFY(soakStep(computers, random));
            if (random.bounded(8) == 0)
                earlierFiles.append(contentOf(recordFile));
            // The last steps only change: every program merges what was done to the folder.
            if (step < soakSteps - 12) {
                const auto disruption = Disruption(random.bounded(12) < 3 ? random.bounded(3) : 3);
                QVERIFY(disrupt(disruption, folder, earlierFiles, computers, random));
                disruptions += disruption != Disruption::none;
            }
        }
        for (Computer &computer : computers) {
            computer.program->process.write("end\n");
            QCOMPARE(computer.program->nextLine(), QByteArray("done"));
            QVERIFY(computer.program->process.waitForFinished(20000));
        }
        const Tally t = tally(folder, computers[0].allOutput() + computers[1].allOutput());
        report("soak", t);
        qInfo("soak: %d disruptions, %d starts, %lld ms", disruptions,
              computers[0].starts + computers[1].starts, elapsed.elapsed());
        QVERIFY2(t.lost == 0, qPrintable(t.lostTokens.join(u' ')));
        QVERIFY(decodeRecordFile(contentOf(recordFile)));
    }

    void killDuringMerges_fileIsAlwaysWhole()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        writeSharedPapers(folder);
        QRandomGenerator random(seed());
        Program steady(folder, u"s"_s, u"free"_s, seed());
        for (int run = 0; run < 12; ++run) {
            Program killed(folder, u"k%1-"_s.arg(run), u"free"_s, seed() + quint32(run));
            QCOMPARE(killed.nextLine(), QByteArray("ready"));
            // Wait for a few saves, each of which merges what the steady program wrote.
            for (int saves = int(random.bounded(6)); saves >= 0; --saves)
                QVERIFY(!killed.nextLine().isEmpty());
            QThread::usleep(random.bounded(3000U));
            killed.process.kill();
            QVERIFY(killed.process.waitForFinished(20000));
            const Expected<QList<Manuscript>> file =
                decodeRecordFile(contentOf(QDir(folder).filePath(u"manuscripts.json"_s)));
            QVERIFY2(file, qPrintable(file.errorMessage()));
            QVERIFY(file->size() >= sharedPapers);
        }
        QVERIFY(steady.process.waitForFinished(300000));
        QCOMPARE(steady.process.exitCode(), 0);
        const QStringList snapshots =
            QDir(QDir(folder).filePath(u"Snapshots"_s)).entryList(QDir::Files);
        for (const QString &name : snapshots) {
            const QString path = QDir(folder).filePath(u"Snapshots/"_s + name);
            QVERIFY2(decodeRecordFile(contentOf(path)), qPrintable(name));
        }
        // No temporary file of an interrupted write is taken for the database.
        QVERIFY(decodeRecordFile(contentOf(QDir(folder).filePath(u"manuscripts.json"_s))));
    }
};

QTEST_GUILESS_MAIN(TestTwoPrograms)
#include "tst_two_programs.moc"
