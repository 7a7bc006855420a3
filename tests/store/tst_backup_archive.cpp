#include "model/ManuscriptJson.h"
#include "store/BackupArchive.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include <functional>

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

// Makes a hand-made archive from a source folder; false when that failed.
using Make = std::function<bool(const QString &source, const QString &archive)>;

} // namespace

// A record file's records with no change times, for comparing contents alone.
QByteArray withoutChangeTimes(const QByteArray &recordFile)
{
    QList<Manuscript> records = decodeRecordFile(recordFile).value();
    for (Manuscript &record : records)
        record.updatedAt = QDateTime();
    std::sort(records.begin(), records.end(),
              [](const Manuscript &a, const Manuscript &b) { return a.title < b.title; });
    return encodeRecordFile(records);
}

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
        const QString folder = m_fx->data.filePath(u"source"_s);
        QDir().mkpath(folder + u"/Attachments/zz/zz"_s);
        writeAll(folder + u"/manuscripts.json"_s,
                 encodeRecordFile({recordWithFile(u"Hostile"_s, u"Attachments/a.pdf"_s)}));
        writeAll(folder + u"/Attachments/a.pdf"_s, "CONTENT-OF-A");
        writeAll(folder + u"/Attachments/zz/zz/outside.txt"_s, "escaped");
        return folder;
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
    }
};

QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backup_archive.moc"
