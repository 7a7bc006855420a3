/*
 * Exercises DatabaseFolder on real files in a temporary folder. init() builds a small database in
 * m_from before each test function and data row, and leaves m_to uncreated, so a test makes the
 * target itself if it needs one. Copying comes first: the list of relative paths that copy()
 * returns is what removeOriginals() and removeCopy() later work from, so those tests go through
 * copy() too. Results are judged by comparing listings and file bytes taken before and after.
 */
#include "store/DatabaseFolder.h"
#include "support/SmallFilesystem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Lists folders as well as files, hidden ones included, as paths relative to `folder`. An empty
// folder left behind by a failed copy or a removal therefore shows up in a comparison.
QStringList entriesOf(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    return entries;
}

} // namespace

// Moving and copying a database to another folder: everything arrives byte for byte, nothing
// is ever written over, and a copy that fails leaves both folders as they were.
class TestDatabaseFolder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDataFolder> m_data;
    QString m_from;
    QString m_to;
    const QString m_paper = u"Attachments/1B2C/Paper v2.pdf"_s;
    const QString m_snapshot = u"Snapshots/manuscripts-2026-12-15T090000Z.json"_s;

private Q_SLOTS:
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_from = m_data->filePath(u"from"_s);
        m_to = m_data->filePath(u"to"_s);
        QVERIFY(writeAll(m_from + u"/manuscripts.json"_s, "[\n]\n"));
        QVERIFY(writeAll(m_from + u"/preferences.json"_s, "{}"));
        // Past one piece of the copy, so the pieces' seams are compared too.
        QByteArray pdf(1024 * 1024 + 3, 'x');
        // Index 1,048,576 is the first byte past the first mebibyte, in a file of 1,048,579. A
        // zero byte there also catches a copy that treats the content as text and stops at it.
        pdf[qsizetype{1024} * 1024] = '\0';
        QVERIFY(writeAll(m_from + u'/' + m_paper, pdf));
        QVERIFY(writeAll(m_from + u"/Attachments/1B2C/.hidden"_s, "h"));
        // Holds no file, so a comparison of file contents cannot notice its loss; the copy test
        // looks for it separately.
        QVERIFY(QDir().mkpath(m_from + u"/Attachments/EMPTY"_s));
        QVERIFY(writeAll(m_from + u"/deletions.json"_s, "{\"deletions\": []}"));
        QVERIFY(writeAll(m_from + u"/reminders.json"_s, "{\"shown\": []}"));
        QVERIFY(writeAll(m_from + u"/Quillory.ics"_s, "BEGIN:VCALENDAR\r\n"));
        QVERIFY(writeAll(m_from + u'/' + m_snapshot, "[\n]\n"));
        QVERIFY(writeAll(m_from + u"/Snapshots/Overridden/manuscripts-2026-12-14T100000Z.json"_s,
                         "[\n]\n"));
        // Not part of the database: stays where it is.
        QVERIFY(writeAll(m_from + u"/manuscripts.unreadable-20261215T100000Z.json"_s, "[{"));
    }
    void cleanup() { m_data.reset(); }

    void inspect_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<FolderContent>("content");
        QTest::newRow("missing") << QStringList{} << FolderContent::empty;
        QTest::newRow("empty") << QStringList{u""_s} << FolderContent::empty;
        QTest::newRow("a sync tool's marker")
            << QStringList{u".stfolder/x"_s} << FolderContent::empty;
        // The record file decides: a stray notes.txt beside it does not turn the folder into
        // something else. The last row is the reverse, where attachments without records do not
        // make a database.
        QTest::newRow("records") << QStringList{u"manuscripts.json"_s, u"notes.txt"_s}
                                 << FolderContent::database;
        QTest::newRow("other files") << QStringList{u"notes.txt"_s} << FolderContent::other;
        QTest::newRow("attachments only")
            << QStringList{u"Attachments/a.pdf"_s} << FolderContent::other;
    }
    void inspect()
    {
        QFETCH(QStringList, files);
        QFETCH(FolderContent, content);
        for (const QString &file : files) {
            // An empty name asks for the bare folder. The "missing" row has no names at all, so
            // the loop never runs and m_to does not exist when it is inspected.
            if (file.isEmpty())
                QVERIFY(QDir().mkpath(m_to));
            else
                QVERIFY(writeAll(m_to + u'/' + file, "x"));
        }
        QCOMPARE(DatabaseFolder::inspect(m_to), content);
        // A path that names a file instead of a folder counts as other content, even when that
        // file is the record file.
        QCOMPARE(DatabaseFolder::inspect(m_from + u"/manuscripts.json"_s), FolderContent::other);
    }

    void isWithin()
    {
        // The first argument is the inner folder, the second the outer one. A folder lies within
        // itself, also when the other spelling has ".." and a trailing slash in it.
        QVERIFY(DatabaseFolder::isWithin(m_from, m_from + u"/../from/"_s));
        QVERIFY(DatabaseFolder::isWithin(m_from + u"/Attachments"_s, m_from));
        // The inner path need not exist yet.
        QVERIFY(DatabaseFolder::isWithin(m_from + u"/not/yet"_s, m_from));
        QVERIFY(!DatabaseFolder::isWithin(m_from, m_from + u"/Attachments"_s));
        // "from2" begins with the same letters as "from" but is its sibling, so comparing bare
        // text prefixes would get this wrong.
        QVERIFY(!DatabaseFolder::isWithin(m_from + u"2"_s, m_from));
    }

    void copy_bringsEverythingOverByteForByte()
    {
        const QMap<QString, QByteArray> before = filesUnder(m_from);
        const Expected<QStringList> copied = DatabaseFolder::copy(m_from, m_to);
        QVERIFY2(copied, qPrintable(copied.errorMessage()));
        QMap<QString, QByteArray> expected = before;
        expected.remove(u"manuscripts.unreadable-20261215T100000Z.json"_s);
        QCOMPARE(filesUnder(m_to), expected);
        QVERIFY(QFileInfo(m_to + u"/Attachments/EMPTY"_s).isDir());
        // Modification times must survive the copy too, not just the bytes.
        QCOMPARE(QFileInfo(m_to + u'/' + m_paper).lastModified(),
                 QFileInfo(m_from + u'/' + m_paper).lastModified());
        QCOMPARE(filesUnder(m_from), before);
        QVERIFY(copied->contains(m_paper));
        QVERIFY(copied->contains(m_snapshot));
    }

    void copy_failure_leavesBothFoldersAsTheyWere_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("records refused") << u"manuscripts.json"_s << u"the disk is full."_s;
        QTest::newRow("preferences refused") << u"preferences.json"_s << u"the disk is full."_s;
        QTest::newRow("attachment refused") << u"Paper v2.pdf"_s << u"the disk is full."_s;
        // Among the files that are copied, only the one in Snapshots/Overridden ends this way, so
        // the failure comes in the nested folder.
        QTest::newRow("snapshot refused") << u"T100000Z.json"_s << u"the disk is full."_s;
        QTest::newRow("reminders refused") << u"reminders.json"_s << u"the disk is full."_s;
        // A null name refuses no write; the test puts a preferences.json in the target beforehand
        // instead.
        QTest::newRow("already there") << QString() << u"already holds “preferences.json”"_s;
        QTest::newRow("a real full disk") << u"tmpfs"_s << u"Paper v2.pdf"_s;
    }
    void copy_failure_leavesBothFoldersAsTheyWere()
    {
        QFETCH(QString, refused);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(m_to));
        // Both are declared outside the branches so that the fault or the small volume is still in
        // force while copy() runs.
        std::unique_ptr<WriteFault> fault;
        std::unique_ptr<SmallFilesystem> small;
        if (refused.isNull()) {
            QVERIFY(writeAll(m_to + u"/preferences.json"_s, "theirs"));
        } else if (refused == u"tmpfs") {
            // 256 KiB has room for the small JSON files but not for the attachment of just over 1
            // MiB, so the space runs out in the middle of a real write.
            small = std::make_unique<SmallFilesystem>(m_to, 256 * 1024);
            if (!small->isMounted())
                QSKIP(qPrintable(small->whyNot()));
        } else {
            fault = std::make_unique<WriteFault>(refused);
        }
        const QMap<QString, QByteArray> before = filesUnder(m_from);
        // Taken after the setup, so that a file already in the target counts as part of what must
        // remain.
        const QStringList targetBefore = entriesOf(m_to);

        const Expected<QStringList> copied = DatabaseFolder::copy(m_from, m_to);
        QVERIFY(!copied);
        QVERIFY2(copied.errorMessage().contains(message), qPrintable(copied.errorMessage()));
        QCOMPARE(entriesOf(m_to), targetBefore);
        QCOMPARE(filesUnder(m_from), before);
        // The listing shows names only; reading the bytes proves that the existing file was not
        // overwritten.
        if (refused.isNull())
            QCOMPARE(readAll(m_to + u"/preferences.json"_s), QByteArray("theirs"));
    }

    void removeOriginals_deletesOnlyWhatMatchesItsCopy()
    {
        const Expected<QStringList> copied = DatabaseFolder::copy(m_from, m_to);
        QVERIFY(copied);
        // A sync tool brought a newer version after the copy was made.
        QVERIFY(writeAll(m_from + u"/preferences.json"_s, "{\"newer\": 1}"));
        const QStringList kept = DatabaseFolder::removeOriginals(m_from, m_to, *copied);
        QCOMPARE(kept, QStringList{u"preferences.json"_s});
        // The emptied Attachments and Snapshots folders are gone as well. The unreadable file was
        // never in the copied list, so it is not touched and not reported as kept.
        QCOMPARE(entriesOf(m_from), (QStringList{u"manuscripts.unreadable-20261215T100000Z.json"_s,
                                                 u"preferences.json"_s}));
        QCOMPARE(readAll(m_to + u'/' + m_paper).size(), 1024 * 1024 + 3);
    }

    // Once the program works with the new folder it rewrites these there; their originals are
    // of no use and would only confuse a later look at the old folder.
    void removeOriginals_rewrittenFilesOfTheProgram_goAnyway()
    {
        const Expected<QStringList> copied = DatabaseFolder::copy(m_from, m_to);
        QVERIFY(copied);
        QVERIFY(writeAll(m_to + u"/reminders.json"_s, "{\"shown\": [1]}"));
        QVERIFY(writeAll(m_to + u"/Quillory.ics"_s, "BEGIN:VCALENDAR\r\nX\r\n"));
        // A changed copy is accepted for these files, a missing one is not: with no deletions.json
        // in the new folder, the original is the last one and has to stay.
        QVERIFY(QFile::remove(m_to + u"/deletions.json"_s));
        const QStringList kept = DatabaseFolder::removeOriginals(m_from, m_to, *copied);
        QCOMPARE(kept, QStringList{u"deletions.json"_s});
        QStringList left = entriesOf(m_from);
        // QDirIterator promises no particular order, so the list is sorted before it is compared.
        left.sort();
        QCOMPARE(left, (QStringList{u"deletions.json"_s,
                                    u"manuscripts.unreadable-20261215T100000Z.json"_s}));
    }

    void removeCopy_takesBackOnlyWhatWasCopied()
    {
        const Expected<QStringList> copied = DatabaseFolder::copy(m_from, m_to);
        QVERIFY(copied);
        QVERIFY(writeAll(m_to + u"/Attachments/1B2C/added later.txt"_s, "mine"));
        DatabaseFolder::removeCopy(m_to, *copied);
        // The later file keeps its two parent folders alive, while EMPTY and Snapshots, which hold
        // nothing else, disappear.
        QCOMPARE(entriesOf(m_to), (QStringList{u"Attachments"_s, u"Attachments/1B2C"_s,
                                               u"Attachments/1B2C/added later.txt"_s}));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseFolder)
#include "tst_database_folder.moc"
