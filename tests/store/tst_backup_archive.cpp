#include "backup/BackupArchive.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <utility>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

QStringList folderNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs the real zip program in `folder`; the archive it makes is `archive`.
bool zip(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(u"zip"_s, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Renames an entry in place: the same number of bytes, in the local header and the central
// directory alike, so the archive stays otherwise intact.
bool renameEntry(const QString &archive, const QByteArray &from, const QByteArray &to)
{
    QByteArray bytes = readAll(archive);
    if (from.size() != to.size() || bytes.count(from) != 2)
        return false;
    return writeAll(archive, bytes.replace(from, to));
}

Manuscript recordWithFile(const QString &title, const QString &relativePath)
{
    Manuscript m;
    m.title = title;
    m.journal = u"Cell"_s;
    m.createdAt = utcMoment(2026, 1, 1);
    m.submissionDate = utcMoment(2026, 1, 1);
    m.attachments = QList<ManuscriptAttachment>{};
    ManuscriptAttachment file;
    file.fileName = QFileInfo(relativePath).fileName();
    file.relativePath = relativePath;
    file.addedAt = utcMoment(2026, 1, 2);
    m.attachments->append(file);
    return m;
}

// Runs a short Python program with the real zipfile module, for archives the zip tool will not
// make: one entry of a given size of spaces, sizes patched after writing.
bool python(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(u"/usr/bin/python3"_s, QStringList{u"-c"_s, program} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// `megabytes` of spaces as "manuscripts.json", a few hundred kilobytes once compressed.
const QString spacesArchive = uR"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('manuscripts.json', 'w', force_zip64=True) as f:
        chunk = b' ' * (1 << 20)
        for _ in range(int(sys.argv[2])):
            f.write(chunk)
)"_s;

// A record file whose header and directory say it holds 1,000 bytes, when it holds megabytes.
const QString understatedArchive = uR"(
import sys, zipfile, struct
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('manuscripts.json', b'[' + b' ' * (4 << 20) + b']')
data = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<I', data, data.find(b'PK') + 22, 1000)
struct.pack_into('<I', data, data.find(b'PK') + 24, 1000)
open(sys.argv[1], 'wb').write(data)
)"_s;

// A managed file of 16 bytes whose zip64 directory entry claims four terabytes.
const QString terabyteArchive = uR"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('manuscripts.json', b'[]')
    z.writestr('Attachments/big.bin', b'x' * 16)
    z.infolist()[-1].file_size = 1 << 42
)"_s;

// Makes a hand-made archive from a source folder; false when that failed.
using Make = std::function<bool(const QString &source, const QString &archive)>;

} // namespace

class TestBackupArchive : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreFixture> m_fx;
    std::unique_ptr<ManuscriptStore> m_store;

    void writeManagedFile(const QString &relative, const QByteArray &bytes)
    {
        const QString path = m_fx->inDatabase(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writeAll(path, bytes));
    }

    // A source folder for hand-made archives: a valid record file and one managed file.
    QString archiveSource()
    {
        QString folder = m_fx->data.filePath(u"source"_s);
        QDir().mkpath(folder + u"/Attachments/zz/zz"_s);
        writeAll(folder + u"/manuscripts.json"_s,
                 encodeRecordFile({recordWithFile(u"Hostile"_s, u"Attachments/a.pdf"_s)}));
        writeAll(folder + u"/Attachments/a.pdf"_s, "CONTENT-OF-A");
        writeAll(folder + u"/Attachments/zz/zz/outside.txt"_s, "escaped");
        return folder;
    }

    // Records, preferences and files all differ from the backup written before.
    void changeEverything()
    {
        m_store->replaceAll({recordWithFile(u"Later"_s, u"Attachments/two/data.bin"_s)});
        m_store->setPreferences(AppPreferences());
        QVERIFY(QFile::remove(m_fx->inDatabase(u"Attachments/one/paper.pdf"_s)));
        QVERIFY(QDir(m_fx->inDatabase(u"Attachments/one"_s)).removeRecursively());
        writeManagedFile(u"Attachments/two/data.bin"_s, "changed since");
    }

    // Reads the helper's output until `line`; false when it stopped or stayed silent instead.
    static bool waitForLine(QProcess &helper, const QByteArray &line)
    {
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains(line)) {
            if (waited.hasExpired(30000) ||
                (helper.state() == QProcess::NotRunning && !helper.waitForReadyRead(0)))
                return false;
            helper.waitForReadyRead(100);
            output += helper.readAllStandardOutput();
        }
        return true;
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<StoreFixture>(localMoment(2026, 12, 16, 10, 0));
        m_store = m_fx->openStore();
        m_store->add(recordWithFile(u"Vents"_s, u"Attachments/one/paper.pdf"_s));
        m_store->add(recordWithFile(u"Tides"_s, u"Attachments/two/data.bin"_s));
        AppPreferences preferences;
        preferences.defaultReminderDays = 3;
        preferences.notificationsEnabled = false;
        m_store->setPreferences(preferences);
        writeManagedFile(u"Attachments/one/paper.pdf"_s, QByteArray("%PDF-1.4\0\x01\xff", 11));
        writeManagedFile(u"Attachments/two/data.bin"_s, QByteArray(70000, '\x7f'));
        writeManagedFile(u"Attachments/two/.hidden notes.txt"_s, "kept too");
    }
    void cleanup()
    {
        m_store.reset();
        m_fx.reset();
    }

    void writeThenRestore_givesDatabaseAndFilesBackByteForByte()
    {
        const QMap<QString, QByteArray> original =
            filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);
        QCOMPARE(original.size(), 5);
        const QString archive = m_fx->data.filePath(u"Quillory-backup.zip"_s);
        QVERIFY(BackupArchive::write(*m_store, archive));
        QVERIFY(BackupArchive::isArchive(archive));
        QVERIFY(zip(m_fx->data.path(), {u"-T"_s, archive})); // the zip tool finds it whole

        // Everything changes after the backup: records, preferences and files.
        m_store->replaceAll({});
        m_store->setPreferences(AppPreferences());
        QVERIFY(QFile::remove(m_fx->inDatabase(u"Attachments/one/paper.pdf"_s)));
        writeManagedFile(u"Attachments/two/data.bin"_s, "changed since");
        writeManagedFile(u"Attachments/new.txt"_s, "added since");

        const Expected<ArchiveContents> contents = BackupArchive::inspect(archive);
        QVERIFY2(contents, qPrintable(contents.errorMessage()));
        QCOMPARE(contents->paperCount(), 2);
        QCOMPARE(contents->files.size(), 3);
        const Expected<ArchiveRestore> restored =
            BackupArchive::restore(*m_store, archive, Clock::now());
        QVERIFY2(restored, qPrintable(restored.errorMessage()));

        QMap<QString, QByteArray> expected = original;
        expected.insert(u"Attachments/new.txt"_s, "added since"); // never deleted
        QMap<QString, QByteArray> actual = filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);
        // A restore is a change made now: the same records, stamped later than the deletion
        // that the emptying before recorded beside them.
        QCOMPARE(withoutChangeTimes(actual.take(u"manuscripts.json"_s)),
                 withoutChangeTimes(expected.take(u"manuscripts.json"_s)));
        QVERIFY(actual.remove(u"deletions.json"_s) == 1);
        QCOMPARE(actual, expected);
        QCOMPARE(restored->papers, 2);
        QCOMPARE(restored->files, 3);
        // The records before went into a snapshot; the file the archive replaced was kept.
        QCOMPARE(readAll(restored->snapshot), encodeRecordFile({}));
        QVERIFY(restored->replacedFilesKeptIn);
        QCOMPARE(readAll(*restored->replacedFilesKeptIn + u"/Attachments/two/data.bin"_s),
                 QByteArray("changed since"));
        QCOMPARE(folderNames(m_fx->data.databaseFolder()),
                 (QStringList{u"Attachments"_s, u"Snapshots"_s}));
        QVERIFY(m_fx->errors.shown.isEmpty());
    }

    void restore_refusesDamagedOrHostileArchivesAndChangesNothing_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("reason");
        const QStringList everything{u"-r"_s, u"-0"_s, u"-X"_s, u"-D"_s};
        QTest::newRow("truncated") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"."_s}) &&
                   writeAll(archive, readAll(archive).chopped(readAll(archive).size() / 2));
        }) << u"damaged or not a zip archive"_s;
        QTest::newRow("bad checksum") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"."_s}) &&
                   writeAll(archive, readAll(archive).replace("CONTENT-OF-A", "CONTENT-OF-B"));
        }) << u"“Attachments/a.pdf” is damaged"_s;
        QTest::newRow("../ entry") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"."_s}) &&
                   renameEntry(archive, "Attachments/zz/zz/", "Attachments/../../");
        }) << u"leads out of the database folder"_s;
        QTest::newRow("absolute entry") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"."_s}) &&
                   renameEntry(archive, "Attachments/zz/zz/outside.txt",
                               "/ttachments/zz/zz/outside.txt");
        }) << u"leads out of the database folder"_s;
        QTest::newRow("symbolic link") << Make([=](const QString &source, const QString &archive) {
            return QFile::link(u"/etc/hostname"_s, source + u"/Attachments/link"_s) &&
                   zip(source, QStringList{u"-r"_s, u"-y"_s, archive, u"."_s});
        }) << u"“Attachments/link” leads out"_s;
        QTest::newRow("no records") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"Attachments"_s});
        }) << u"holds no “manuscripts.json”"_s;
        QTest::newRow("not a zip") << Make([](const QString &, const QString &archive) {
            return writeAll(archive, "PK but nothing else");
        }) << u"damaged or not a zip archive"_s;
        // Refused by its declared size, before a byte is unpacked.
        QTest::newRow("200 MB of spaces") << Make([](const QString &, const QString &archive) {
            return python(spacesArchive, {archive, u"200"_s});
        }) << u"more than Quillory reads"_s;
        // Unpacked no further than it declares, and then its checksum does not match.
        QTest::newRow("understated size") << Make([](const QString &, const QString &archive) {
            return python(understatedArchive, {archive});
        }) << u"“manuscripts.json” is damaged"_s;
        QTest::newRow("terabytes declared") << Make([](const QString &, const QString &archive) {
            return python(terabyteArchive, {archive});
        }) << u"free"_s;
        QTest::newRow("link already in Attachments")
            << Make([this, everything](const QString &source, const QString &archive) {
                   const QString outside = m_fx->data.filePath(u"outside"_s);
                   return QDir().mkpath(source + u"/Attachments/linked"_s) &&
                          writeAll(source + u"/Attachments/linked/planted.sh"_s, "#!/bin/sh") &&
                          zip(source, everything + QStringList{archive, u"."_s}) &&
                          QDir().mkpath(outside) &&
                          QFile::link(outside, m_fx->inDatabase(u"Attachments/linked"_s));
               })
            << u"is a symbolic link"_s;
        QTest::newRow("..\\ entry") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"."_s}) &&
                   renameEntry(archive, "Attachments/zz/zz/", "Attachments/..\\zz/");
        }) << u"leads out of the database folder"_s;
        QTest::newRow("\\ first") << Make([=](const QString &source, const QString &archive) {
            return zip(source, everything + QStringList{archive, u"."_s}) &&
                   renameEntry(archive, "Attachments/zz/zz/outside.txt",
                               "\\ttachments/zz/zz/outside.txt");
        }) << u"leads out of the database folder"_s;
    }
    void restore_refusesDamagedOrHostileArchivesAndChangesNothing()
    {
        QFETCH(Make, make);
        QFETCH(QString, reason);
        const QString archive = m_fx->data.filePath(u"hostile.zip"_s);
        QVERIFY(make(archiveSource(), archive));
        const QMap<QString, QByteArray> before =
            filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);
        const QList<Manuscript> records = m_store->manuscripts();

        const Expected<ArchiveRestore> restored =
            BackupArchive::restore(*m_store, archive, Clock::now());
        QVERIFY(!restored);
        QVERIFY2(restored.errorMessage().contains(reason), qPrintable(restored.errorMessage()));
        QVERIFY2(restored.errorMessage().contains(u"Nothing was changed."_s),
                 qPrintable(restored.errorMessage()));
        QCOMPARE(filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s), before);
        QCOMPARE(m_store->manuscripts(), records);
        QCOMPARE(folderNames(m_fx->data.databaseFolder()), QStringList{u"Attachments"_s});
        QVERIFY(!QFile::exists(m_fx->data.filePath(u"outside.txt"_s)));
        QVERIFY(!QFile::exists(m_fx->data.databaseFolder() + u"/../outside.txt"_s));
        QVERIFY(!QFile::exists(m_fx->data.filePath(u"outside/planted.sh"_s)));
    }

    // A name with "\\" in it is an ordinary name here; an older version of the program could
    // give a managed file one, and the database's own backup must restore it.
    void backslashInAManagedName_backsUpAndRestoresIntact()
    {
        const QString name = u"Attachments/three/a\\b.pdf"_s;
        m_store->add(recordWithFile(u"Slanted"_s, name));
        writeManagedFile(name, "slanted bytes");
        const QList<Manuscript> records = m_store->manuscripts();
        const QString archive = m_fx->data.filePath(u"Quillory-backup.zip"_s);
        QVERIFY(BackupArchive::write(*m_store, archive));
        m_store->replaceAll({});
        QVERIFY(QFile::remove(m_fx->inDatabase(name)));

        const Expected<ArchiveRestore> restored =
            BackupArchive::restore(*m_store, archive, Clock::now());
        QVERIFY2(restored, qPrintable(restored.errorMessage()));
        QCOMPARE(readAll(m_fx->inDatabase(name)), QByteArray("slanted bytes"));
        QCOMPARE(withoutChangeTimes(m_store->manuscripts()), withoutChangeTimes(records));
        const ManuscriptAttachment file = m_store->manuscripts().front().attachmentList().front();
        QCOMPARE(m_store->managedFilePath(file), std::optional<QString>(m_fx->inDatabase(name)));
    }

    // A write that fails half-way, after the files were moved: every step is undone.
    void restore_failingHalfWay_leavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("preferences") << u"preferences.json"_s;
        QTest::newRow("records") << u"manuscripts.json"_s;
    }
    void restore_failingHalfWay_leavesTheDatabaseAsItWas()
    {
        QFETCH(QString, failing);
        const QString archive = m_fx->data.filePath(u"Quillory-backup.zip"_s);
        QVERIFY(BackupArchive::write(*m_store, archive));
        changeEverything();
        const QMap<QString, QByteArray> before =
            filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);
        const QList<Manuscript> records = m_store->manuscripts();
        const AppPreferences preferences = m_store->preferences();
        const QString failingPath = m_fx->inDatabase(failing);
        bool failed = false;
        setWriteFaultHookForTesting([&](const QString &path) -> std::optional<QString> {
            if (path != failingPath || std::exchange(failed, true))
                return std::nullopt;
            return u"the disk is full."_s;
        });

        const Expected<ArchiveRestore> restored =
            BackupArchive::restore(*m_store, archive, Clock::now());
        setWriteFaultHookForTesting(nullptr);
        QVERIFY(failed);
        QVERIFY(!restored);
        QVERIFY2(restored.errorMessage().contains(u"the disk is full. Nothing was changed."_s),
                 qPrintable(restored.errorMessage()));
        QCOMPARE(filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s), before);
        QCOMPARE(m_store->manuscripts(), records);
        QCOMPARE(m_store->preferences(), preferences);
        QVERIFY(!m_store->unsavedChanges());
        QCOMPARE(folderNames(m_fx->data.databaseFolder()),
                 (QStringList{u"Attachments"_s, u"Snapshots"_s}));
        QCOMPARE(folderNames(m_fx->inDatabase(u"Snapshots"_s)), QStringList());
        // Nor on disk: the deletion the restore recorded for "Later" went with it.
        m_store.reset();
        m_store = m_fx->openStore();
        QCOMPARE(m_store->manuscripts(), records);
    }

    // What a start does with a staging folder it finds: one without a journal holds only
    // unpacked copies and goes; one a sync tool carried here from another computer is that
    // computer's restore, never undone here; a link of that name goes, its target stays.
    void start_tidiesOnlyStagingFoldersOfItsOwn_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("stays");
        const QString elsewhere = uR"({"host": "another-computer", "process": 1, "moves": [
            {"staged": ".restore-x/Attachments/two/data.bin",
             "target": "Attachments/two/data.bin", "aside": ""}]})"_s;
        QTest::newRow("no journal") << QString() << false << false;
        QTest::newRow("another computer's") << elsewhere << false << true;
        QTest::newRow("a link") << QString() << true << false;
    }
    void start_tidiesOnlyStagingFoldersOfItsOwn()
    {
        QFETCH(QString, journal);
        QFETCH(bool, link);
        QFETCH(bool, stays);
        m_store.reset();
        const QMap<QString, QByteArray> before = filesUnder(m_fx->data.databaseFolder());
        const QString staging = m_fx->inDatabase(u".restore-x"_s);
        const QString outside = m_fx->data.filePath(u"outside"_s);
        QVERIFY(writeAll(outside + u"/mine.txt"_s, "the user's"));
        if (link)
            QVERIFY(QFile::link(outside, staging));
        else
            QVERIFY(writeAll(staging + u"/Attachments/one/paper.pdf"_s, "unpacked"));
        if (!journal.isEmpty())
            QVERIFY(writeAll(staging + u"/journal.json"_s, journal.toUtf8()));

        m_store = m_fx->openStore();
        QCOMPARE(QFileInfo::exists(staging), stays);
        QCOMPARE(readAll(outside + u"/mine.txt"_s), QByteArray("the user's"));
        QMap<QString, QByteArray> after = filesUnder(m_fx->data.databaseFolder());
        after.removeIf([](const auto &file) { return file.key().startsWith(u".restore-x/"_s); });
        QCOMPARE(after, before);
    }

    // Killed half-way, the restore is undone by the next start: the files it had moved go, what
    // it had set aside comes back, and the staging folder is removed.
    void restore_killedHalfWay_nextStartFindsTheDatabaseAsItWas_data()
    {
        QTest::addColumn<QString>("pauseAt");
        QTest::newRow("files moved") << u"preferences.json"_s;
        QTest::newRow("files and preferences moved") << u"manuscripts.json"_s;
    }
    void restore_killedHalfWay_nextStartFindsTheDatabaseAsItWas()
    {
        QFETCH(QString, pauseAt);
        const QString archive = m_fx->data.filePath(u"Quillory-backup.zip"_s);
        QVERIFY(BackupArchive::write(*m_store, archive));
        changeEverything();
        const QMap<QString, QByteArray> before =
            filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s);
        const QList<Manuscript> records = m_store->manuscripts();
        m_store.reset();

        QProcess helper;
        helper.start(QString::fromUtf8(QUILLORY_RESTORE_KILL_HELPER),
                     {m_fx->data.databaseFolder(), archive, pauseAt});
        QVERIFY(waitForLine(helper, "paused\n"));
        // Half-way indeed: a file the archive brings back is in place already.
        QVERIFY(QFile::exists(m_fx->inDatabase(u"Attachments/one/paper.pdf"_s)));
        helper.kill();
        QVERIFY(helper.waitForFinished(20000));

        m_store = m_fx->openStore();
        QCOMPARE(filesUnder(m_fx->data.databaseFolder(), u"Snapshots"_s), before);
        QCOMPARE(m_store->manuscripts(), records);
        QCOMPARE(folderNames(m_fx->data.databaseFolder()),
                 (QStringList{u"Attachments"_s, u"Snapshots"_s}));
        QCOMPARE(folderNames(m_fx->inDatabase(u"Snapshots"_s)), QStringList());
        QVERIFY(m_fx->errors.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backup_archive.moc"
