#include "DatabaseFolder.h"

#include "DatabaseFiles.h"
#include "DeletionRecords.h"
#include "Snapshots.h"
#include "export/CalendarExport.h"
#include "model/FileIO.h"
#include "reminders/ShownReminders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Attachments can be large: they are copied and compared a piece at a time.
constexpr qint64 pieceSize = qint64{1024} * 1024;

bool isFolderEntry(const QString &relative)
{
    return relative.endsWith(u'/');
}

QString spelledOut(const QString &folder)
{
    const QFileInfo info(folder);
    // The canonical path resolves links and "..", but is empty for a path that does not exist; a
    // folder yet to be created is therefore only made absolute and tidied.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Written by the program from the records and its own runs: what the reminders have shown and
// the calendar. Once the program works with the new folder it may rewrite the copies at any
// moment, so the originals go even when they no longer match.
QStringList followingFileNames()
{
    return {QString::fromLatin1(ShownRemindersFile::fileName),
            QString::fromLatin1(CalendarExport::fileName)};
}

QStringList databaseFileNames()
{
    return QStringList{recordFileName(), preferencesFileName(), deletionsFileName()} +
           followingFileNames();
}

// The folders that move whole: the managed files, and the snapshots that Restore from Snapshot
// lists.
QStringList databaseFolderNames(const QString &from)
{
    return {attachmentsFolderName(), QDir(from).relativeFilePath(Snapshots(from).folder())};
}

// A folder of the database and everything in it, parents before children.
QStringList folderEntries(const QDir &folder, const QString &name)
{
    const QFileInfo top(folder.filePath(name));
    if (!top.isDir() || top.isSymLink())
        return {};
    QDirIterator it(top.filePath(),
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    QStringList inside;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = folder.relativeFilePath(path);
        if (it.fileInfo().isDir())
            inside << relative + u'/';
        else if (it.fileInfo().isFile())
            inside << relative;
    }
    std::sort(inside.begin(), inside.end());
    return QStringList{name + u'/'} + inside;
}

// What belongs to the database, parents before children, folders ending in "/". Symbolic
// links are left out: the store never follows them to a managed file either.
QStringList databaseEntries(const QString &from)
{
    QStringList entries;
    const QDir folder(from);
    for (const QString &name : databaseFileNames()) {
        const QFileInfo info(folder.filePath(name));
        if (info.isFile() && !info.isSymLink())
            entries << name;
    }
    for (const QString &name : databaseFolderNames(from))
        entries << folderEntries(folder, name);
    return entries;
}

Outcome copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Error{DatabaseFolder::tr("The file “%1” could not be read: %2")
                         .arg(nativePath(source), in.errorString())};
    AtomicFileWriter out(target);
    while (!in.atEnd()) {
        const QByteArray piece = in.read(pieceSize);
        if (in.error() != QFileDevice::NoError)
            return Error{DatabaseFolder::tr("The file “%1” could not be read: %2")
                             .arg(nativePath(source), in.errorString())};
        if (!out.write(piece))
            break;
    }
    // A failed write above only ends the loop; it is the outcome of commit() that decides whether
    // the copy counts.
    if (Outcome written = out.commit(); !written)
        return written;
    // Keeps the dates the file list shows.
    QFile copied(target);
    // The date is a nicety: if the file cannot be reopened or the date cannot be set, the copy
    // still succeeds.
    if (copied.open(QIODevice::ReadWrite))
        copied.setFileTime(in.fileTime(QFileDevice::FileModificationTime),
                           QFileDevice::FileModificationTime);
    return Outcome::success();
}

bool sameContent(const QString &original, const QString &copy)
{
    QFile a(original);
    QFile b(copy);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    for (;;) {
        const QByteArray left = a.read(pieceSize);
        const QByteArray right = b.read(pieceSize);
        if (left != right || a.error() != QFileDevice::NoError || b.error() != QFileDevice::NoError)
            return false;
        // Both pieces are equal here, so an empty one means both files ended together. Two empty
        // files match on the first pass.
        if (left.isEmpty())
            return true;
    }
}

Outcome copyEntry(const QDir &from, const QDir &to, const QString &relative)
{
    if (isFolderEntry(relative)) {
        if (QDir().mkpath(to.filePath(relative)))
            return Outcome::success();
        return Error{DatabaseFolder::tr("The folder “%1” could not be created.")
                         .arg(nativePath(to.filePath(relative)))};
    }
    if (Outcome copied = copyFile(from.filePath(relative), to.filePath(relative)); !copied)
        return copied;
    // Reads both files again from disk, so the check covers what was stored and not merely what
    // was handed to the writer.
    if (!sameContent(from.filePath(relative), to.filePath(relative)))
        return Error{DatabaseFolder::tr("The copy of “%1” does not match the original.")
                         .arg(nativePath(from.filePath(relative)))};
    return Outcome::success();
}

} // namespace

FolderContent DatabaseFolder::inspect(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return FolderContent::empty;
    if (!info.isDir())
        return FolderContent::other;
    const QDir dir(folder);
    // Checked before the folder is searched for other entries, so a database with unrelated files
    // beside it still counts as a database.
    if (QFileInfo(dir.filePath(recordFileName())).isFile())
        return FolderContent::database;
    // Hidden entries are left out: sync tools mark the folders they look after with one.
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty()
               ? FolderContent::empty
               : FolderContent::other;
}

bool DatabaseFolder::isWithin(const QString &folder, const QString &container)
{
    const QString inner = spelledOut(folder);
    const QString outer = spelledOut(container);
    // The slash keeps siblings apart: "/data/db2" starts with "/data/db" but not with "/data/db/".
    // A root folder already ends in one and gets no second.
    return inner == outer || inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/');
}

bool DatabaseFolder::isSameFolder(const QString &one, const QString &other)
{
    return spelledOut(one) == spelledOut(other);
}

Expected<QStringList> DatabaseFolder::copy(const QString &from, const QString &to)
{
    const QDir source(from);
    const QDir target(to);
    const QStringList entries = databaseEntries(from);
    // Never over anything: a file of the same name in the target could be another database's.
    for (const QString &relative : entries) {
        // All entries are checked before the first is written, so a clash leaves the target
        // untouched. The link test catches dangling links, which exists() reports as missing.
        if (QFileInfo::exists(target.filePath(relative)) ||
            QFileInfo(target.filePath(relative)).isSymLink())
            return Error{tr("“%1” already holds “%2”; nothing was copied.")
                             .arg(nativePath(to), relative.chopped(isFolderEntry(relative)))};
    }
    if (!QDir().mkpath(to))
        return Error{tr("The folder “%1” could not be created.").arg(nativePath(to))};
    QStringList copied;
    for (const QString &relative : entries) {
        const Outcome done = copyEntry(source, target, relative);
        if (!done) {
            // The failed entry is added to the list because it may already be on disk, for example
            // when its content did not match.
            removeCopy(to, copied + QStringList{relative});
            return done.error();
        }
        copied << relative;
    }
    return copied;
}

void DatabaseFolder::removeCopy(const QString &to, const QStringList &copied)
{
    const QDir target(to);
    // Backwards, files go before their folder. rmdir() removes only empty folders, so one that has
    // gained other content stays.
    for (auto it = copied.crbegin(); it != copied.crend(); ++it) {
        if (isFolderEntry(*it))
            target.rmdir(*it);
        else
            QFile::remove(target.filePath(*it));
    }
}

QStringList DatabaseFolder::removeOriginals(const QString &from, const QString &to,
                                            const QStringList &copied)
{
    const QDir source(from);
    const QDir target(to);
    QStringList kept;
    for (auto it = copied.crbegin(); it != copied.crend(); ++it) {
        if (isFolderEntry(*it)) {
            // A folder that still holds something (a link, a file added since) stays.
            source.rmdir(*it);
            continue;
        }
        // An original changed since it was copied (a sync tool wrote it) is not the copy's twin.
        const bool replaced = followingFileNames().contains(*it)
                                  ? QFileInfo::exists(target.filePath(*it))
                                  : sameContent(source.filePath(*it), target.filePath(*it));
        if (!replaced || !QFile::remove(source.filePath(*it)))
            kept << *it;
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

} // namespace quillory
