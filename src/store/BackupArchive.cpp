/*
 * Writes the whole database, meaning records, preferences and managed files, into one zip archive
 * and restores it from there. Reading runs in stages: openArchive checks the names, inspect
 * decodes the records and preferences and lists the files, and unpackFiles extracts those files to
 * a temporary folder. Only then does restore touch the user's data: it takes a snapshot, moves the
 * files into place, and hands preferences and records to the store. Failures travel back as
 * Outcome or Expected values that already hold the text for the user.
 */
#include "BackupArchive.h"

#include "DatabaseFiles.h"
#include "ManuscriptStore.h"
#include "Snapshots.h"
#include "model/Clock.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString recordsEntry = recordFileName();
const QString preferencesEntry = preferencesFileName();
const QString attachmentsFolder = attachmentsFolderName();
// Has to spell the name in attachmentsFolder plus a slash: managedFiles walks that folder for a
// backup, while isManagedFile recognises its entries by this prefix on the way back.
const QString attachmentsPrefix = u"Attachments/"_s;

QString translate(const char *text)
{
    return QCoreApplication::translate("BackupArchive", text);
}

// The text promises that nothing was changed, so this is only for failures before restore starts
// moving files. From there on moveIntoPlace words its own errors.
Error refused(const QString &path, const QString &why)
{
    return Error{translate("The archive “%1” can't be restored: %2 Nothing was changed.")
                     .arg(nativePath(path), why)};
}

Error notWritten(const QString &path, const QString &why)
{
    return Error{translate("The backup “%1” couldn't be written: %2").arg(nativePath(path), why)};
}

// A name that stays inside the folder it is unpacked into: relative, "/"-separated, and
// without "." or ".." parts (Windows separators and drive letters count as leading out).
bool staysInside(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u'\0'))
        return false;
    // Catches drive-relative names such as “C:notes.txt”, which have no leading slash.
    if (name.size() >= 2 && name.at(1) == u':')
        return false;
    const QStringList parts = name.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // An empty part is accepted at the very end only: “Attachments/” splits into “Attachments”
        // and “” and passes as a folder entry, while “a//b” is refused.
        if (part == "."_L1 || part == ".."_L1 || (part.isEmpty() && i + 1 < parts.size()))
            return false;
    }
    return true;
}

bool isManagedFile(const QString &name)
{
    // The folder entry that addDatabase writes ends in a slash and so does not count as a file.
    return name.startsWith(attachmentsPrefix) && !name.endsWith(u'/');
}

// Calls `visit` with each entry's name, the archive positioned on it; stops at its first error.
Outcome forEachEntry(QuaZip &zip, const QString &path,
                     const std::function<Outcome(const QuaZipFileInfo64 &)> &visit)
{
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return refused(path, translate("its list of contents is damaged."));
        if (const Outcome visited = visit(info); !visited)
            return visited;
    }
    // The loop ends in the same way at the last entry and on a read failure; only the zip error
    // tells the two apart. Without this check a damaged list would pass for a shorter archive.
    if (zip.getZipError() != UNZ_OK)
        return refused(path, translate("its list of contents is damaged."));
    return Outcome::success();
}

// Every name is checked before any data is read.
Outcome checkNames(QuaZip &zip, const QString &path)
{
    QSet<QString> seen;
    return forEachEntry(zip, path, [&](const QuaZipFileInfo64 &info) -> Outcome {
        if (!staysInside(info.name) || info.isSymbolicLink())
            return refused(
                path, translate("its entry “%1” leads out of the database folder.").arg(info.name));
        // Each name becomes a path when unpacked, so two entries of one name would claim the same
        // file.
        if (seen.contains(info.name))
            return refused(path, translate("it holds “%1” twice.").arg(info.name));
        seen.insert(info.name);
        return Outcome::success();
    });
}

Expected<QByteArray> readEntry(QuaZip &zip, const QString &path, const QString &name)
{
    // Opens whichever entry the archive is positioned on, so this has to be called from a
    // forEachEntry visit; `name` serves the messages only.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return refused(path, translate("its entry “%1” can't be read.").arg(name));
    QByteArray bytes = entry.readAll();
    entry.close();
    // The checksum is compared when the entry is closed.
    if (entry.getZipError() != UNZ_OK)
        return refused(path, translate("its entry “%1” is damaged.").arg(name));
    return bytes;
}

// Both inspect and unpackFiles open the archive through here, so neither reads an entry before all
// names have passed. The check leaves the archive at its end, which does no harm because
// forEachEntry starts from the first entry again.
Outcome openArchive(QuaZip &zip, const QString &path)
{
    if (!zip.open(QuaZip::mdUnzip))
        return refused(path, translate("it is damaged or not a zip archive."));
    return checkNames(zip, path);
}

Outcome addEntry(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile entry(&zip);
    QuaZipNewInfo info(name);
    info.dateTime = Clock::now().toLocalTime();
    // A short write counts as a failure, just like an entry that can't be opened.
    if (!entry.open(QIODevice::WriteOnly, info) || entry.write(bytes) != bytes.size())
        return Error{translate("“%1” couldn't be added.").arg(name)};
    // Closing finishes the entry, so an error may show up only now.
    entry.close();
    if (entry.getZipError() != UNZ_OK)
        return Error{translate("“%1” couldn't be added.").arg(name)};
    return Outcome::success();
}

// The managed files, relative to the database folder, in a stable order.
QStringList managedFiles(const QString &databaseFolder)
{
    const QDir database(databaseFolder);
    QStringList files;
    // Hidden files are included and symbolic links left out, in keeping with checkNames, which
    // refuses an archive that holds a link.
    QDirIterator it(database.filePath(attachmentsFolder),
                    QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(database.relativeFilePath(it.next()));
    // The directory iterator promises no order of its own.
    files.sort();
    return files;
}

// Adds the records as the store holds them in memory, then the preferences file if there is one,
// then the managed files. `added` carries the first error through the remaining steps, each of
// which is skipped once it is set.
Outcome addDatabase(QuaZip &zip, const ManuscriptStore &store)
{
    const QDir database(store.databaseFolder());
    Outcome added = addEntry(zip, recordsEntry, encodeRecordFile(store.manuscripts()));
    if (added && QFileInfo::exists(database.filePath(preferencesEntry))) {
        const Expected<QByteArray> preferences = readWholeFile(database.filePath(preferencesEntry));
        added = preferences ? addEntry(zip, preferencesEntry, *preferences) : preferences.error();
    }
    // The folder gets an entry of its own, so it appears in the archive even when there are no
    // managed files.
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

// Unpacks every managed file into `into`, checking each one's data against its checksum.
Outcome unpackFiles(const QString &path, const QString &into)
{
    // The archive is opened anew here, so its names are checked again before anything is written
    // under `into`.
    QuaZip zip(path);
    if (const Outcome opened = openArchive(zip, path); !opened)
        return opened;
    const QDir target(into);
    return forEachEntry(zip, path, [&](const QuaZipFileInfo64 &info) -> Outcome {
        if (!isManagedFile(info.name))
            return Outcome::success();
        const Expected<QByteArray> bytes = readEntry(zip, path, info.name);
        if (!bytes)
            return bytes.error();
        const QString destination = target.filePath(info.name);
        // Entry names may contain subfolders, which have to exist before the file can be written.
        if (!QDir().mkpath(QFileInfo(destination).path()))
            return refused(path, translate("a folder for its files couldn't be made."));
        if (const Outcome written = writeFileAtomically(destination, *bytes); !written)
            return refused(path, written.errorMessage());
        return Outcome::success();
    });
}

bool sameContent(const QString &a, const QString &b)
{
    // Comparing the sizes first spares reading two files that can't be equal. If either one can't
    // be read the answer is false, so moveIntoPlace sets the existing file aside rather than
    // taking it for the same.
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    const Expected<QByteArray> left = readWholeFile(a);
    const Expected<QByteArray> right = readWholeFile(b);
    return left && right && *left == *right;
}

// Moves the unpacked files into the database folder. A file already there with other content
// is moved into `keepAside` first, so nothing the user had is lost.
Expected<bool> moveIntoPlace(const QString &unpacked, const QString &databaseFolder,
                             const QStringList &files, const QString &keepAside)
{
    bool keptAny = false;
    for (const QString &file : files) {
        const QString from = QDir(unpacked).filePath(file);
        const QString to = QDir(databaseFolder).filePath(file);
        // An identical file stays where it is; the unpacked copy is left behind in the temporary
        // folder.
        if (QFileInfo::exists(to) && sameContent(from, to))
            continue;
        if (QFileInfo::exists(to)) {
            const QString aside = QDir(keepAside).filePath(file);
            // The old file has to leave its place first, because QFile::rename does not overwrite
            // an existing file.
            if (!QDir().mkpath(QFileInfo(aside).path()) || !QFile::rename(to, aside))
                return Error{translate("“%1” couldn't be set aside.").arg(nativePath(to))};
            keptAny = true;
        }
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::rename(from, to))
            return Error{translate("“%1” couldn't be put in place.").arg(nativePath(to))};
        syncFolderOf(to);
    }
    return keptAny;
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
        // By default QuaZip closes its device together with the archive, but a QSaveFile must not
        // be closed directly: it is finished by commit().
        zip.setAutoClose(false);
        if (!zip.open(QuaZip::mdCreate))
            return notWritten(destination, translate("the archive couldn't be started."));
        // Returning before commit() discards the temporary file, so an earlier backup of the same
        // name stays as it was.
        if (const Outcome added = addDatabase(zip, store); !added)
            return notWritten(destination, added.errorMessage());
        // The zip's central directory is written on closing, so the error is looked at afterwards,
        // and commit() has to wait until then.
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            return notWritten(destination, translate("the archive couldn't be finished."));
    }
    if (!file.commit())
        return notWritten(destination, file.errorString());
    syncFolderOf(destination);
    return Outcome::success();
}

bool BackupArchive::isArchive(const QString &path)
{
    // Looks only at the two letters a zip file starts with, to tell the format apart; whether the
    // archive can be read is found out by openArchive.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

Expected<ArchiveContents> BackupArchive::inspect(const QString &path)
{
    QuaZip zip(path);
    if (const Outcome opened = openArchive(zip, path); !opened)
        return opened.error();
    ArchiveContents contents;
    // Stays unset when there is no records entry, which is thereby told apart from an entry that
    // is present but empty.
    std::optional<QByteArray> records;
    const Outcome read = forEachEntry(zip, path, [&](const QuaZipFileInfo64 &info) -> Outcome {
        if (isManagedFile(info.name)) {
            contents.files.append(info.name);
            return Outcome::success();
        }
        // Entries of other names are passed over rather than refused, among them the
        // “Attachments/” folder entry.
        if (info.name != recordsEntry && info.name != preferencesEntry)
            return Outcome::success();
        Expected<QByteArray> bytes = readEntry(zip, path, info.name);
        if (!bytes)
            return bytes.error();
        if (info.name == recordsEntry) {
            records = std::move(bytes).value();
            return Outcome::success();
        }
        // Preferences may be absent from an archive, but if they are present and can't be decoded
        // the whole restore is refused.
        Expected<AppPreferences> preferences = decodePreferences(*bytes);
        if (!preferences)
            return refused(path, translate("its preferences can't be read."));
        contents.preferences = *preferences;
        return Outcome::success();
    });
    if (!read)
        return read.error();
    if (!records)
        return refused(path, translate("it holds no “manuscripts.json”."));
    Expected<QList<Manuscript>> decoded = decodeRecordFile(*records);
    if (!decoded)
        return refused(path, decoded.errorMessage());
    contents.records = std::move(decoded).value();
    return contents;
}

Expected<ArchiveRestore> BackupArchive::restore(ManuscriptStore &store, const QString &path,
                                                const QDateTime &now)
{
    Expected<ArchiveContents> contents = inspect(path);
    if (!contents)
        return contents.error();
    // Inside the database folder, so that moving the files into place is a rename.
    QTemporaryDir unpacked(QDir(store.databaseFolder()).filePath(u".restore-XXXXXX"_s));
    if (!unpacked.isValid())
        return refused(path, translate("a temporary folder couldn't be made."));
    // Everything is unpacked before the first move, so a damaged entry stops the restore while the
    // user's files are still in place. Whatever remains in the temporary folder is removed with it
    // on return.
    if (const Outcome ok = unpackFiles(path, unpacked.path()); !ok)
        return ok.error();
    const Snapshots snapshots(store.databaseFolder());
    // The present records are saved before anything is replaced, and the result tells the caller
    // where; if that fails, the restore stops here.
    Expected<QString> before = snapshots.take(encodeRecordFile(store.manuscripts()), now);
    if (!before)
        return refused(path, before.errorMessage());
    // Only a name so far: moveIntoPlace makes the folder when the first file has to be set aside.
    // The time is written without colons, which Windows does not allow in file names.
    const QString keepAside =
        QDir(snapshots.folder())
            .filePath(u"Attachments-"_s + now.toUTC().toString(u"yyyy-MM-ddTHHmmss"_s) + u"Z"_s);
    const Expected<bool> moved =
        moveIntoPlace(unpacked.path(), store.databaseFolder(), contents->files, keepAside);
    if (!moved)
        return moved.error();
    // Built before the records are moved out of `contents` below, since paperCount() still needs
    // them.
    ArchiveRestore result{contents->paperCount(), int(contents->files.size()), *before, {}};
    if (*moved)
        result.replacedFilesKeptIn = keepAside;
    // An archive without preferences leaves the current ones as they are.
    if (contents->preferences)
        store.setPreferences(*contents->preferences);
    // The records come last, when the files restored with them are already in place.
    store.restoreRecords(std::move(contents).value().records);
    return result;
}

} // namespace quillory
