/*
 * Checks that an atomic write either replaces a file completely or leaves everything as it was,
 * and that a whole file reads back unchanged. Before each test a small filesystem is mounted
 * inside a fresh data folder, and afterwards it goes before the folder does. The write tests make
 * that filesystem refuse, look at the error, the old file and the folder's contents, then lift the
 * refusal and write again.
 */
#include "model/FileIO.h"
#include "support/SmallFilesystem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

enum class Refusal { fullDisk, readOnly };

} // namespace

// Lets the enum serve as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Refusal)

// Atomic writes against a filesystem that really refuses them: a full one and a read-only one.
class TestFileIO : public QObject
{
    Q_OBJECT

private:
    // Declared before the filesystem, whose mount point lies inside this folder; members are
    // destroyed in reverse order, so the folder goes last.
    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<SmallFilesystem> m_filesystem;

    QString folder() const { return m_data->filePath(u"small"_s); }
    QStringList entries() const
    {
        // Hidden and system entries are listed too, since a leftover temporary file could be
        // either.
        QStringList names = QDir(folder()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll(u".filler"_s);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_filesystem = std::make_unique<SmallFilesystem>(folder(), 4 * 1024 * 1024);
        // Where mounting isn't possible the test is skipped with the reason, not failed.
        if (!m_filesystem->isMounted())
            QSKIP(qPrintable(m_filesystem->whyNot()));
    }
    void cleanup()
    {
        // The mount must go before the folder that contains it.
        m_filesystem.reset();
        m_data.reset();
    }

    void refusedWrite_failsAndLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("existing");
        QTest::newRow("full disk, a few bytes") << Refusal::fullDisk << 100 << true;
        // Smaller than Qt's write buffer: the failure only shows when that buffer is flushed.
        QTest::newRow("full disk, under the write buffer") << Refusal::fullDisk << 9000 << true;
        QTest::newRow("full disk, past the write buffer")
            << Refusal::fullDisk << 1024 * 1024 << true;
        QTest::newRow("full disk, no file before") << Refusal::fullDisk << 9000 << false;
        QTest::newRow("read-only") << Refusal::readOnly << 9000 << true;
        QTest::newRow("read-only, no file before") << Refusal::readOnly << 9000 << false;
    }
    void refusedWrite_failsAndLeavesTheOldFileWhole()
    {
        QFETCH(Refusal, refusal);
        QFETCH(int, size);
        QFETCH(bool, existing);
        const QString path = QDir(folder()).filePath(u"manuscripts.json"_s);
        const QByteArray old = "[\n]\n";
        // The old file has to be written while the filesystem still accepts writes.
        if (existing)
            QVERIFY(writeFileAtomically(path, old));
        QVERIFY(refusal == Refusal::fullDisk ? m_filesystem->fill()
                                             : m_filesystem->setReadOnly(true));

        const QByteArray bytes(size, 'b');
        const Outcome written = writeFileAtomically(path, bytes);
        QVERIFY(!written);
        // Only the beginning is compared, as the reason after the colon depends on the kind of
        // refusal.
        QVERIFY2(written.errorMessage().startsWith(
                     u"The file “%1” could not be saved: "_s.arg(QDir::toNativeSeparators(path))),
                 qPrintable(written.errorMessage()));
        QCOMPARE(QFileInfo::exists(path), existing);
        if (existing)
            QCOMPARE(readAll(path), old);
        // No temporary file is left behind to fill the disk further.
        QCOMPARE(entries(), existing ? QStringList{u"manuscripts.json"_s} : QStringList());

        // Once the refusal is lifted the same write must succeed, so the failed attempt may leave
        // nothing that blocks it.
        if (refusal == Refusal::fullDisk)
            m_filesystem->unfill();
        else
            QVERIFY(m_filesystem->setReadOnly(false));
        QVERIFY(writeFileAtomically(path, bytes));
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(entries(), QStringList{u"manuscripts.json"_s});
    }

    // The record decoder parses a buffer with room past its end where it lies instead of
    // copying it: a second copy of a large database while it is being read.
    void readWholeFile_givesEveryByteWithRoomPastTheEnd_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte") << 1;
        QTest::newRow("a page") << 4096;
        QTest::newRow("a megabyte and a bit") << 1024 * 1024 + 3;
    }
    void readWholeFile_givesEveryByteWithRoomPastTheEnd()
    {
        QFETCH(int, size);
        const QString path = QDir(folder()).filePath(u"manuscripts.json"_s);
        QByteArray bytes(size, Qt::Uninitialized);
        // The pattern repeats every 26 bytes, which doesn't divide 4096, so a page read twice or
        // in the wrong place would show.
        for (int i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        QVERIFY(writeFileAtomically(path, bytes));
        const Expected<QByteArray> read = readWholeFile(path);
        QVERIFY(read.ok());
        QCOMPARE(*read, bytes);
        // The record decoder's buffer test uses the same margin of 64 bytes.
        QVERIFY(read->capacity() - read->size() >= 64);
    }
};

QTEST_GUILESS_MAIN(TestFileIO)
#include "tst_file_io.moc"
