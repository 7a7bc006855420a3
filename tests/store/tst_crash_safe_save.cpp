#include "SaveStates.h"
#include "model/ManuscriptJson.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kills = 40;
// Long enough for a few dozen saves of the biggest state even on a loaded machine.
constexpr int longestRunMilliseconds = 40;

// Reads the helper's lines until "ready"; false when it stopped or stayed silent instead.
bool waitUntilReady(QProcess &helper, QByteArray &output)
{
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("ready\n")) {
        if (helper.state() != QProcess::Running || waited.hasExpired(20000))
            return false;
        helper.waitForReadyRead(100);
        output += helper.readAllStandardOutput();
    }
    return true;
}

// The number of the last save the helper reported as finished.
std::optional<qint64> lastFinishedSave(const QByteArray &output)
{
    std::optional<qint64> last;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("saved "))
            last = line.mid(6).toLongLong();
    }
    return last;
}

} // namespace

// Kills a process that saves through the real store at random moments and demands, after each
// kill, a record file that is one whole save, and no older than the last save that finished.
class TestCrashSafeSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killDuringSaves_fileIsAlwaysOneWholeSave()
    {
        TestDataFolder data;
        const QString recordFile = QDir(data.databaseFolder()).filePath(u"manuscripts.json"_s);
        const quint32 seed = qEnvironmentVariableIsSet("QUILLORY_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("QUILLORY_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("kill seed %u (set QUILLORY_KILL_SEED to repeat)", seed);
        QRandomGenerator random(seed);

        std::optional<qint64> onDisk;
        int finishedSaves = 0;
        int killsAfterRename = 0;
        for (int run = 1; run <= kills; ++run) {
            const qint64 first = qint64(run) * 1000000;
            QProcess helper;
            helper.setProcessChannelMode(QProcess::SeparateChannels);
            helper.start(QString::fromUtf8(QUILLORY_SAVE_LOOP_HELPER),
                         {data.databaseFolder(), QString::number(first)});
            QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
            QByteArray output;
            QVERIFY2(waitUntilReady(helper, output), helper.readAllStandardError().constData());
            QThread::usleep(random.bounded(quint32(longestRunMilliseconds) * 1000));
            helper.kill();
            QVERIFY(helper.waitForFinished(20000));
            output += helper.readAllStandardOutput();
            // A helper that stopped by itself hit an alert: a read or write failed.
            QVERIFY2(helper.exitStatus() == QProcess::CrashExit,
                     helper.readAllStandardError().constData());

            const std::optional<qint64> finished = lastFinishedSave(output);
            if (!onDisk && !finished && !QFileInfo::exists(recordFile))
                continue; // killed before its first save had renamed anything
            const Expected<QList<Manuscript>> records = decodeRecordFile(readAll(recordFile));
            QVERIFY2(records, qPrintable(records.errorMessage()));
            const std::optional<qint64> number = savedStateNumber(*records);
            QVERIFY2(number, "the file holds records no save wrote");
            QVERIFY2(*records == savedState(*number), "the file mixes saves or is cut short");

            // Either the last finished save, or the one in progress had already been renamed.
            const qint64 floor = finished ? *finished : onDisk.value_or(first);
            const qint64 inProgress = finished ? *finished + 1 : first;
            QVERIFY2(
                *number == floor || *number == inProgress,
                qPrintable(
                    u"run %1: file holds save %2, last finished %3"_s.arg(run).arg(*number).arg(
                        finished ? QString::number(*finished) : u"none"_s)));
            if (*number == inProgress && *number != floor)
                ++killsAfterRename;
            finishedSaves += finished ? int(*finished - first + 1) : 0;
            onDisk = number;
        }
        qInfo("%d kills survived: %d saves finished in all, %d kills fell after the rename of "
              "a save that had not yet returned",
              kills, finishedSaves, killsAfterRename);
        QVERIFY(onDisk.has_value());
    }
};

QTEST_GUILESS_MAIN(TestCrashSafeSave)
#include "tst_crash_safe_save.moc"
