/*
 * Gives tests a controlled environment and helpers for files and records. The guard classes change
 * state shared by the whole process in their constructors and undo it in their destructors, so
 * each must live as long as the code that relies on it. The free functions build moments, find
 * fixtures, and turn folders and record files into values that can be compared directly.
 */
#include "TestSupport.h"

#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace quillory::test {

TestDataFolder::TestDataFolder() : m_previousDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
}

TestDataFolder::~TestDataFolder()
{
    // The destructor body runs before m_dir is destroyed, so the variable stops naming the folder
    // before that folder is deleted.
    qputenv("XDG_DATA_HOME", m_previousDataHome);
}

QString TestDataFolder::databaseFolder() const
{
    return m_dir.filePath(u"QuilloryZaveve"_s);
}

WriteFault::WriteFault(QString fragment, QString reason)
{
    setWriteFaultHookForTesting([fragment = std::move(fragment), reason = std::move(reason)](
                                    const QString &path) -> std::optional<QString> {
        // Only the file name counts, not its folders: the fragment "records" matches
        // "/a/records.json" but not "/records/a.json".
        if (QFileInfo(path).fileName().contains(fragment))
            return reason;
        return std::nullopt;
    });
}

WriteFault::~WriteFault()
{
    setWriteFaultHookForTesting(nullptr);
}

ProgramTranslation::ProgramTranslation(const QString &language)
{
    // A translation that fails to load is not installed, and the destructor then has nothing to
    // remove.
    m_installed = m_translator.load(u"quillory_"_s + language,
                                    QString::fromUtf8(QUILLORY_TRANSLATIONS_BUILD_DIR)) &&
                  QCoreApplication::installTranslator(&m_translator);
}

ProgramTranslation::~ProgramTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

TemporaryHome::TemporaryHome() : m_previousHome(qgetenv("HOME"))
{
    qputenv("HOME", m_dir.path().toUtf8());
}

TemporaryHome::~TemporaryHome()
{
    qputenv("HOME", m_previousHome);
}

QDateTime localMoment(int year, int month, int day, int hour, int minute, int second)
{
    // With TZ two hours ahead of UTC, 12:00 becomes 10:00 UTC.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime).toUTC();
}

QDateTime utcMoment(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString sourceFile(const QString &relative)
{
    // CTest names the test's own source folder; a test started by hand falls back to the tree
    // it was built from.
    const QString root =
        qEnvironmentVariable("QUILLORY_TEST_SOURCE_DIR", QString::fromUtf8(QUILLORY_TESTS_DIR));
    // From ".../tests/model" one step up reaches ".../tests"; a root already named "tests" stays
    // as it is.
    QDir dir(root);
    // Test folders sit one level below tests/; fixtures are addressed from tests/.
    while (!dir.isRoot() && dir.dirName() != "tests"_L1)
        dir.cdUp();
    return dir.filePath(relative);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QMap<QString, QByteArray> filesUnder(const QString &folder, const QString &leftOut)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        // The added slash keeps siblings: leaving out "snapshots" drops "snapshots/a" but keeps
        // "snapshots-old/a".
        if (leftOut.isEmpty() || !relative.startsWith(leftOut + u'/'))
            files.insert(relative, readAll(it.filePath()));
    }
    return files;
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QList<Manuscript> withoutChangeTimes(QList<Manuscript> records)
{
    for (Manuscript &record : records)
        record.updatedAt = QDateTime();
    // Sorting makes the order of the input irrelevant, but records that share a title may end up
    // in either order.
    std::sort(records.begin(), records.end(),
              [](const Manuscript &a, const Manuscript &b) { return a.title < b.title; });
    return records;
}

QByteArray withoutChangeTimes(const QByteArray &recordFile)
{
    // Both sides of a comparison pass through the same encoder, so only contents matter. The bytes
    // must decode as a record file.
    return encodeRecordFile(withoutChangeTimes(decodeRecordFile(recordFile).value()));
}

} // namespace quillory::test
