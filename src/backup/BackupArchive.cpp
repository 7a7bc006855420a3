#include "BackupArchive.h"

#include "store/DeletionRecords.h"

#include "model/Clock.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/DatabaseFiles.h"
#include "store/ManuscriptStore.h"
#include "store/RestoreJournal.h"
#include "store/Snapshots.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString recordsEntry = recordFileName();
const QString preferencesEntry = preferencesFileName();
const QString attachmentsFolder = attachmentsFolderName();
const QString attachmentsPrefix = u"Attachments/"_s;

// A record file of 10,000 papers is about 10 MB; this is room for more than ten times that, while
// decoding a file of this size still fits in a few hundred megabytes of memory. A larger entry is
// refused before a byte of it is unpacked, so a small archive that unpacks to gigabytes (of
// spaces, say) costs no memory and no time.
constexpr qint64 maxRecordFileBytes = qint64{128} * 1024 * 1024;
// Preferences are a handful of settings, a few kilobytes.
constexpr qint64 maxPreferencesBytes = qint64{1024} * 1024;
// Left free on the disk after unpacking, for the snapshot, the journal and the record file.
constexpr qint64 freeSpaceKept = qint64{16} * 1024 * 1024;
constexpr qint64 copyChunkBytes = qint64{64} * 1024;

// The texts of this file the user reads, under the context they are looked up in.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(BackupArchive)
};

Error refused(const QString &path, const QString &why)
{
    return Error{Texts::tr("The archive “%1” can't be restored: %2 Nothing was changed.")
                     .arg(nativePath(path), why)};
}

Error notWritten(const QString &path, const QString &why)
{
    return Error{Texts::tr("The backup “%1” couldn't be written: %2").arg(nativePath(path), why)};
}

// "\\" is a separator on Windows, where a name holding one is refused. Elsewhere it is an
// ordinary character that a managed file's name may hold (one added before such names were
// mapped), accepted while the name stays inside under either convention: no part, split on "/"
// and "\\" alike, is "." or "..", empty or a drive. The conservative choice: an archive this
// program wrote restores as it stands, its records naming the files by those very names, and no
// name that leads out anywhere gets through.
bool staysInside(const QString &name)
{
    if (name.isEmpty() || name.contains(u'\0'))
        return false;
#ifdef Q_OS_WIN
    if (name.contains(u'\\'))
        return false;
#endif
    static const QRegularExpression separators(u"[/\\\\]"_s);
    const QStringList parts = name.split(separators);
    const bool folderEntry = name.endsWith(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const bool last = i + 1 == parts.size();
        if (part == "."_L1 || part == ".."_L1 || (part.isEmpty() && !(last && folderEntry)))
            return false;
        if (i == 0 && part.size() >= 2 && part.at(1) == u':')
            return false;
    }
    return true;
}

bool isManagedFile(const QString &name)
{
    return name.startsWith(attachmentsPrefix) && !name.endsWith(u'/');
}

// Calls `visit` with each entry's name, the archive positioned on it; stops at its first error.
Outcome forEachEntry(QuaZip &zip, const QString &path,
                     const std::function<Outcome(const QuaZipFileInfo64 &)> &visit)
{
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return refused(path, Texts::tr("its list of contents is damaged."));
        if (Outcome visited = visit(info); !visited)
            return visited;
    }
    if (zip.getZipError() != UNZ_OK)
        return refused(path, Texts::tr("its list of contents is damaged."));
    return Outcome::success();
}

// The most an entry may unpack to, by its name; none for entries that are not unpacked.
std::optional<qint64> sizeLimit(const QString &name)
{
    if (name == recordsEntry)
        return maxRecordFileBytes;
    if (name == preferencesEntry)
        return maxPreferencesBytes;
    if (isManagedFile(name))
        return std::numeric_limits<qint64>::max() / 4;
    return std::nullopt;
}

QString megabytes(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

// Every name and declared size is checked before any data is read; answers how many bytes the
// entries that are unpacked declare in all. Declared sizes are only a first check: the bytes
// really unpacked are counted again (see streamEntry).
Expected<qint64> checkEntries(QuaZip &zip, const QString &path)
{
    QSet<QString> seen;
    qint64 declared = 0;
    const Outcome checked = forEachEntry(zip, path, [&](const QuaZipFileInfo64 &info) -> Outcome {
        if (!staysInside(info.name) || info.isSymbolicLink())
            return refused(
                path, Texts::tr("its entry “%1” leads out of the database folder.").arg(info.name));
        if (seen.contains(info.name))
            return refused(path, Texts::tr("it holds “%1” twice.").arg(info.name));
        seen.insert(info.name);
        const std::optional<qint64> limit = sizeLimit(info.name);
        if (!limit)
            return Outcome::success();
        if (info.uncompressedSize > quint64(*limit))
            return refused(
                path,
                Texts::tr("its entry “%1” unpacks to %2, more than Quillory "
                          "reads (%3 at most).")
                    .arg(info.name,
                         megabytes(qint64(std::min<quint64>(info.uncompressedSize, INT64_MAX / 2))),
                         megabytes(*limit)));
        // Each size is at most a quarter of the range: the sum saturates instead of wrapping.
        declared = std::min(declared, std::numeric_limits<qint64>::max() / 2) +
                   qint64(info.uncompressedSize);
        return Outcome::success();
    });
    if (!checked)
        return checked.error();
    return declared;
}

Expected<qint64> openArchive(QuaZip &zip, const QString &path)
{
    if (!zip.open(QuaZip::mdUnzip))
        return refused(path, Texts::tr("it is damaged or not a zip archive."));
    return checkEntries(zip, path);
}

// Copies the entry the archive is positioned on into `out` a chunk at a time, counting the bytes
// really unpacked: more than the entry declares, or a wrong checksum, refuses it.
Outcome streamEntry(QuaZip &zip, const QString &path, const QuaZipFileInfo64 &info, QIODevice &out)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return refused(path, Texts::tr("its entry “%1” can't be read.").arg(info.name));
    const Error damaged = refused(path, Texts::tr("its entry “%1” is damaged.").arg(info.name));
    QByteArray chunk(copyChunkBytes, Qt::Uninitialized);
    quint64 unpacked = 0;
    for (;;) {
        const qint64 got = entry.read(chunk.data(), chunk.size());
        if (got < 0)
            return damaged;
        if (got == 0)
            break;
        unpacked += quint64(got);
        if (unpacked > info.uncompressedSize)
            return damaged;
        if (out.write(chunk.constData(), got) != got)
            return refused(
                path, Texts::tr("“%1” couldn't be unpacked: %2").arg(info.name, out.errorString()));
    }
    entry.close();
    // The checksum is compared when the entry is closed.
    if (entry.getZipError() != UNZ_OK || unpacked != info.uncompressedSize)
        return damaged;
    return Outcome::success();
}

// An entry read into memory; only for the records and preferences, whose size is capped.
Expected<QByteArray> readEntry(QuaZip &zip, const QString &path, const QuaZipFileInfo64 &info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const Outcome read = streamEntry(zip, path, info, buffer); !read)
        return read.error();
    return buffer.data();
}

// A plain file in the fresh staging folder: it is synced before the journal that names it is
// written, and a restore that stops before then leaves only the staging folder, removed at the
// next start.
Outcome unpackEntry(QuaZip &zip, const QString &path, const QuaZipFileInfo64 &info,
                    const QString &destination)
{
    if (!QDir().mkpath(QFileInfo(destination).path()))
        return refused(path, Texts::tr("a folder for its files couldn't be made."));
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return refused(
            path, Texts::tr("“%1” couldn't be unpacked: %2").arg(info.name, out.errorString()));
    if (Outcome streamed = streamEntry(zip, path, info, out); !streamed)
        return streamed;
    out.close();
    if (const std::optional<QString> unsynced = syncFileContents(destination))
        return refused(path, Texts::tr("“%1” couldn't be unpacked: %2").arg(info.name, *unsynced));
    return Outcome::success();
}

Outcome addEntry(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile entry(&zip);
    QuaZipNewInfo info(name);
    info.dateTime = Clock::now().toLocalTime();
    if (!entry.open(QIODevice::WriteOnly, info) || entry.write(bytes) != bytes.size())
        return Error{Texts::tr("“%1” couldn't be added.").arg(name)};
    entry.close();
    if (entry.getZipError() != UNZ_OK)
        return Error{Texts::tr("“%1” couldn't be added.").arg(name)};
    return Outcome::success();
}

// The managed files, relative to the database folder, in a stable order.
QStringList managedFiles(const QString &databaseFolder)
{
    const QDir database(databaseFolder);
    QStringList files;
    QDirIterator it(database.filePath(attachmentsFolder),
                    QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(database.relativeFilePath(it.next()));
    files.sort();
    return files;
}

Outcome addDatabase(QuaZip &zip, const ManuscriptStore &store)
{
    const QDir database(store.databaseFolder());
    const QByteArray records = encodeRecordFile(store.manuscripts());
    // An archive is written only when it can be restored again.
    if (records.size() > maxRecordFileBytes)
        return Error{Texts::tr("the records take %1, more than a backup can restore (%2).")
                         .arg(megabytes(records.size()), megabytes(maxRecordFileBytes))};
    Outcome added = addEntry(zip, recordsEntry, records);
    if (added && QFileInfo::exists(database.filePath(preferencesEntry))) {
        const Expected<QByteArray> preferences = readWholeFile(database.filePath(preferencesEntry));
        if (preferences && preferences->size() > maxPreferencesBytes)
            added = Error{Texts::tr("the preferences take %1, more than a backup can restore "
                                    "(%2).")
                              .arg(megabytes(preferences->size()), megabytes(maxPreferencesBytes))};
        else
            added =
                preferences ? addEntry(zip, preferencesEntry, *preferences) : preferences.error();
    }
    if (added)
        added = addEntry(zip, attachmentsPrefix, {});
    for (const QString &file : managedFiles(store.databaseFolder())) {
        if (!added)
            break;
        const Expected<QByteArray> bytes = readWholeFile(database.filePath(file));
        added = bytes ? addEntry(zip, file, *bytes) : bytes.error();
    }
    return added;
}

// Decodes the records and preferences: from memory (`bytes`) for a look, or from the files
// unpacked into the staging folder for a restore.
Outcome decodeEntry(const QString &path, const QString &name, const QByteArray &bytes,
                    ArchiveContents &contents, bool &hasRecords)
{
    if (name == recordsEntry) {
        Expected<QList<Manuscript>> decoded = decodeRecordFile(bytes);
        if (!decoded)
            return refused(path, decoded.errorMessage());
        contents.records = std::move(decoded).value();
        hasRecords = true;
        return Outcome::success();
    }
    const Expected<AppPreferences> preferences = decodePreferences(bytes);
    if (!preferences)
        return refused(path, Texts::tr("its preferences can't be read."));
    contents.preferences = *preferences;
    return Outcome::success();
}

// Unpacks every entry that is restored into `staging`, and decodes the records and preferences
// from the files unpacked there.
Expected<ArchiveContents> unpackAll(QuaZip &zip, const QString &path, const QString &staging)
{
    ArchiveContents contents;
    QStringList decodeLater;
    const Outcome unpacked = forEachEntry(zip, path, [&](const QuaZipFileInfo64 &info) -> Outcome {
        if (!sizeLimit(info.name))
            return Outcome::success();
        if (isManagedFile(info.name))
            contents.files.append(info.name);
        else
            decodeLater.append(info.name);
        return unpackEntry(zip, path, info, QDir(staging).filePath(info.name));
    });
    if (!unpacked)
        return unpacked.error();
    bool hasRecords = false;
    for (const QString &name : std::as_const(decodeLater)) {
        const Expected<QByteArray> bytes = readWholeFile(QDir(staging).filePath(name));
        if (!bytes)
            return refused(path, bytes.errorMessage());
        if (const Outcome decoded = decodeEntry(path, name, *bytes, contents, hasRecords); !decoded)
            return decoded.error();
    }
    if (!hasRecords)
        return refused(path, Texts::tr("it holds no “manuscripts.json”."));
    return contents;
}

// Compared a chunk at a time: managed files may be large.
bool sameContent(const QString &a, const QString &b)
{
    QFile left(a);
    QFile right(b);
    if (left.size() != right.size() || !left.open(QIODevice::ReadOnly) ||
        !right.open(QIODevice::ReadOnly))
        return false;
    while (!left.atEnd()) {
        const QByteArray chunk = left.read(copyChunkBytes);
        if (chunk.isEmpty() || chunk != right.read(copyChunkBytes))
            return false;
    }
    return true;
}

// The folders below the database folder that putting `file` in place would make.
void noteMissingFolders(const QString &databaseFolder, const QString &file, QStringList &made)
{
    const QStringList parts = file.split(u'/');
    QString folder;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += (folder.isEmpty() ? QString() : u"/"_s) + parts.at(i);
        if (!QFileInfo::exists(QDir(databaseFolder).filePath(folder)) && !made.contains(folder))
            made.append(folder);
    }
}

// What putting the unpacked files in place takes. A file already there with the same content
// stays; one with other content is moved to `keepAside` (relative to the database folder) first,
// so nothing the user had is lost. Nothing is written through a link.
Expected<RestoreJournal> planMoves(const QString &path, const QString &databaseFolder,
                                   const QString &staging, const QStringList &files,
                                   const QString &keepAside)
{
    const QDir database(databaseFolder);
    RestoreJournal journal;
    journal.hadRecordFile = QFileInfo::exists(database.filePath(recordsEntry));
    journal.hadPreferencesFile = QFileInfo::exists(database.filePath(preferencesEntry));
    journal.hadDeletionsFile = QFileInfo::exists(database.filePath(deletionsFileName()));
    for (const QString &file : files) {
        const QString aside = keepAside + u'/' + file;
        for (const QString &target : {file, aside}) {
            if (const Outcome direct = checkNoLinkBelow(databaseFolder, target); !direct)
                return refused(path, direct.errorMessage());
        }
        const QString staged = database.relativeFilePath(QDir(staging).filePath(file));
        if (QFileInfo::exists(database.filePath(file)) &&
            sameContent(database.filePath(staged), database.filePath(file)))
            continue;
        noteMissingFolders(databaseFolder, file, journal.madeFolders);
        if (QFileInfo::exists(database.filePath(file)))
            noteMissingFolders(databaseFolder, aside, journal.madeFolders);
        journal.moves.append({staged, file, aside});
    }
    return journal;
}

} // namespace

int ArchiveContents::paperCount() const
{
    return Snapshots::paperCount(records);
}

Outcome BackupArchive::write(const ManuscriptStore &store, const QString &destination)
{
    // The archive is built in a temporary file beside the destination and renamed over it once
    // complete, so an interrupted backup never leaves a half archive under the chosen name.
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly))
        return notWritten(destination, file.errorString());
    {
        QuaZip zip(&file);
        zip.setAutoClose(false);
        if (!zip.open(QuaZip::mdCreate))
            return notWritten(destination, Texts::tr("the archive couldn't be started."));
        if (const Outcome added = addDatabase(zip, store); !added)
            return notWritten(destination, added.errorMessage());
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            return notWritten(destination, Texts::tr("the archive couldn't be finished."));
    }
    if (!file.commit())
        return notWritten(destination, file.errorString());
    syncFolderOf(destination);
    return Outcome::success();
}

bool BackupArchive::isArchive(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

Expected<ArchiveContents> BackupArchive::inspect(const QString &path)
{
    QuaZip zip(path);
    if (const Expected<qint64> opened = openArchive(zip, path); !opened)
        return opened.error();
    ArchiveContents contents;
    bool hasRecords = false;
    const Outcome read = forEachEntry(zip, path, [&](const QuaZipFileInfo64 &info) -> Outcome {
        if (isManagedFile(info.name))
            contents.files.append(info.name);
        if (info.name != recordsEntry && info.name != preferencesEntry)
            return Outcome::success();
        const Expected<QByteArray> bytes = readEntry(zip, path, info);
        if (!bytes)
            return bytes.error();
        return decodeEntry(path, info.name, *bytes, contents, hasRecords);
    });
    if (!read)
        return read.error();
    if (!hasRecords)
        return refused(path, Texts::tr("it holds no “manuscripts.json”."));
    return contents;
}

namespace {

Outcome checkFreeSpace(const QString &path, const QString &databaseFolder, qint64 declared)
{
    QStorageInfo disk(databaseFolder);
    disk.refresh();
    const qint64 available = disk.bytesAvailable();
    if (available < 0 || declared <= available - freeSpaceKept)
        return Outcome::success();
    return refused(path, Texts::tr("it unpacks to %1, and the disk of the database folder has "
                                   "only %2 free.")
                             .arg(megabytes(declared), megabytes(std::max<qint64>(available, 0))));
}

// Undoes a restore that failed before its point of no return, on disk and in the store.
Error undo(ManuscriptStore &store, const QString &path, QTemporaryDir &staging, const Error &why,
           const AppPreferences &preferences, ManuscriptStore::RecordsState records)
{
    const Outcome undone = rollBackRestore(store.databaseFolder(), staging.path());
    if (store.preferences() != preferences)
        store.setPreferences(preferences);
    // The files first: the deletions file must be back before the store writes its own again.
    if (store.recordsState() != records)
        store.putBack(std::move(records));
    if (undone)
        return refused(path, why.message);
    staging.setAutoRemove(false); // what the next start needs to undo the rest
    return Error{Texts::tr("The archive “%1” couldn't be restored: %2 Not everything could be "
                           "put back yet (%3); Quillory does so at its next start.")
                     .arg(nativePath(path), why.message, undone.errorMessage())};
}

// The unpacked files go into place, then the preferences, then the records, whose save is the
// point of no return (see RestoreJournal). Before that point any failure undoes every step.
Outcome putInPlace(ManuscriptStore &store, const QString &path, const RestoreJournal &journal,
                   QTemporaryDir &staging, ArchiveContents contents)
{
    const QString database = store.databaseFolder();
    if (const Outcome begun = journal.begin(database, staging.path()); !begun)
        return undo(store, path, staging, begun.error(), store.preferences(), store.recordsState());
    const AppPreferences preferencesBefore = store.preferences();
    ManuscriptStore::RecordsState recordsBefore = store.recordsState();
    Outcome done = journal.applyMoves(database);
    if (done && contents.preferences) {
        store.setPreferences(*contents.preferences);
        if (const std::optional<QString> unsaved = store.unsavedChanges())
            done = Error{*unsaved};
    }
    if (done) {
        store.restoreRecords(std::move(contents.records));
        if (const std::optional<QString> unsaved = store.unsavedChanges())
            done = Error{*unsaved};
    }
    if (done)
        return done;
    return undo(store, path, staging, done.error(), preferencesBefore, std::move(recordsBefore));
}

Expected<ArchiveRestore> restoreStaged(ManuscriptStore &store, const QString &path,
                                       QTemporaryDir &staging, ArchiveContents contents,
                                       const QDateTime &now)
{
    const QDir database(store.databaseFolder());
    const Snapshots snapshots(store.databaseFolder());
    const QString keepAside = database.relativeFilePath(snapshots.folder()) + u"/Attachments-"_s +
                              now.toUTC().toString(u"yyyy-MM-ddTHHmmss"_s) + u"Z"_s;
    const Expected<RestoreJournal> journal =
        planMoves(path, store.databaseFolder(), staging.path(), contents.files, keepAside);
    if (!journal)
        return journal.error();
    Expected<QString> before = snapshots.take(encodeRecordFile(store.manuscripts()), now);
    if (!before)
        return refused(path, before.errorMessage());
    ArchiveRestore result{contents.paperCount(), int(contents.files.size()), *before, {}};
    const bool keepsAny =
        std::any_of(journal->moves.cbegin(), journal->moves.cend(), [&](const RestoreMove &move) {
            return QFileInfo::exists(database.filePath(move.target));
        });
    if (keepsAny)
        result.replacedFilesKeptIn = database.filePath(keepAside);
    if (const Outcome placed = putInPlace(store, path, *journal, staging, std::move(contents));
        !placed)
        return placed.error();
    return result;
}

} // namespace

Expected<ArchiveRestore> BackupArchive::restore(ManuscriptStore &store, const QString &path,
                                                const QDateTime &now)
{
    if (const std::optional<QString> unsaved = store.unsavedChanges())
        return refused(path, *unsaved);
    QuaZip zip(path);
    const Expected<qint64> declared = openArchive(zip, path);
    if (!declared)
        return declared.error();
    if (const Outcome room = checkFreeSpace(path, store.databaseFolder(), *declared); !room)
        return room.error();
    // Inside the database folder, so that moving the files into place is a rename.
    QTemporaryDir staging(
        QDir(store.databaseFolder()).filePath(restoreStagingPrefix() + u"XXXXXX"_s));
    if (!staging.isValid())
        return refused(path, Texts::tr("a temporary folder couldn't be made."));
    Expected<ArchiveContents> contents = unpackAll(zip, path, staging.path());
    if (!contents)
        return contents.error();
    return restoreStaged(store, path, staging, std::move(contents).value(), now);
}

} // namespace quillory
