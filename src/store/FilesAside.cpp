/*
 * Moves files of deleted records into dated folders, brings them back on request and removes the
 * folders once they are too old. No index is kept: the folder name alone carries the time and the
 * record id, so writing, finding and pruning depend on the same name format. Setting aside and
 * bringing back both go through one guarded move that never replaces an existing file. The object
 * holds nothing but the database folder's path, so each call works from what is on disk at that
 * moment.
 */
#include "FilesAside.h"

#include "DatabaseFiles.h"
#include "ManagedFiles.h"
#include "Snapshots.h"
#include "model/FileIO.h"
#include "model/Manuscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <optional>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FilesAside)
};

// T and Z are quoted, so they are plain letters and convert nothing: the time must already be in
// UTC when it is formatted.
const QString stampFormat = u"yyyyMMdd'T'HHmmss'Z'"_s;
constexpr qsizetype stampLength = 16; // "20270102T175300Z"
constexpr int maxNames = 1000;

// Reads the time from the first 16 characters and ignores the rest, so "20270102T175300Z-<id>-2"
// gives 2 January 2027, 17:53:00 UTC. A name without such a stamp gives nullopt, which keeps
// foreign folders out of both bringing back and pruning.
std::optional<QDateTime> setAsideAt(const QString &folderName)
{
    if (folderName.size() < stampLength)
        return std::nullopt;
    // Read as parts: as a local time, an hour that a clock change skips would not exist.
    const QDate date = QDate::fromString(folderName.left(8), u"yyyyMMdd"_s);
    const QTime time = QTime::fromString(folderName.mid(9, 6), u"HHmmss"_s);
    if (!date.isValid() || !time.isValid() || folderName.at(8) != u'T' ||
        folderName.at(stampLength - 1) != u'Z')
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// Empty subfolders do not count, but hidden files do, so a folder is not taken for empty while one
// is left in it.
bool holdsFiles(const QString &folder)
{
    return QDirIterator(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories)
        .hasNext();
}

} // namespace

FilesAside::FilesAside(QString databaseFolder) : m_databaseFolder(std::move(databaseFolder)) {}

QString FilesAside::folder() const
{
    return QDir(Snapshots(m_databaseFolder).folder()).filePath(u"Deleted Files"_s);
}

bool FilesAside::isManagedPath(const QString &relativePath)
{
    // The cleaned path must equal the given one: "Attachments/../x" cleans to "x" and is refused.
    // A backslash is refused because it separates folders on Windows.
    return relativePath.startsWith(attachmentsFolderName() + u'/') &&
           QDir::cleanPath(relativePath) == relativePath && !relativePath.contains(u"/../"_s) &&
           !relativePath.endsWith(u"/.."_s) && !relativePath.contains(u'\\');
}

// Neither end may pass through a link: a synced folder could point either anywhere.
bool FilesAside::moveInside(const QString &fromRelative, const QString &toRelative) const
{
    const QDir database(m_databaseFolder);
    const QString from = database.filePath(fromRelative);
    const QString to = database.filePath(toRelative);
    if (!checkNoLinkBelow(m_databaseFolder, fromRelative) ||
        !checkNoLinkBelow(m_databaseFolder, toRelative) || isLink(from) ||
        !QFileInfo(from).isFile() || QFileInfo::exists(to))
        return false;
    // The rename does not create folders, so the target's parents are made first.
    return QDir().mkpath(QFileInfo(to).path()) && QFile::rename(from, to);
}

Outcome FilesAside::setAside(const QUuid &recordID, const QStringList &relativePaths,
                             const QDateTime &now) const
{
    if (relativePaths.isEmpty())
        return Outcome::success();
    const std::optional<QString> name =
        freeName(now.toUTC().toString(stampFormat) + u'-' + uuidText(recordID));
    if (!name) {
        return Error{
            QCoreApplication::translate("KeptAside", "There is no free name for a copy in “%1”.")
                .arg(nativePath(folder()))};
    }
    const QString into = QDir(m_databaseFolder).relativeFilePath(QDir(folder()).filePath(*name));
    QStringList missed;
    for (const QString &path : relativePaths) {
        // One failed move does not stop the others. A path that is not managed is skipped without
        // being reported, while a managed file that is already gone counts as missed.
        if (isManagedPath(path) && !moveInside(path, into + u'/' + path))
            missed.append(nativePath(QDir(m_databaseFolder).filePath(path)));
    }
    // The paper's own folder goes once empty; one still holding anything stays.
    QDir(m_databaseFolder).rmdir(attachmentFolder(recordID));
    if (missed.isEmpty())
        return Outcome::success();
    return Error{Texts::tr("These files of the deleted paper could not be moved aside and stay "
                           "where they are: %1")
                     .arg(missed.join(u", "_s))};
}

std::optional<QString> FilesAside::freeName(const QString &stem) const
{
    for (int attempt = 1; attempt <= maxNames; ++attempt) {
        // The first try is the bare stem, the second ends in "-2".
        QString name = attempt == 1 ? stem : stem + u"-%1"_s.arg(attempt);
        if (!QFileInfo::exists(QDir(folder()).filePath(name)) &&
            !isLink(QDir(folder()).filePath(name)))
            return name;
    }
    return std::nullopt;
}

QStringList FilesAside::foldersOf(const QUuid &recordID) const
{
    QStringList names =
        QDir(folder()).entryList({u"*-"_s + uuidText(recordID) + u'*'}, QDir::Dirs, QDir::Name);
    names.removeIf([](const QString &name) { return !setAsideAt(name); });
    // Stamps have a fixed width, so sorting by name also sorts by time.
    std::reverse(names.begin(), names.end()); // the latest first
    return names;
}

QStringList FilesAside::bringBack(const QUuid &recordID, const QStringList &relativePaths) const
{
    QStringList back;
    const QString aside = QDir(m_databaseFolder).relativeFilePath(folder());
    for (const QString &name : foldersOf(recordID)) {
        for (const QString &path : relativePaths) {
            // Once a path is back, older copies of it stay in their folders until pruned.
            if (isManagedPath(path) && !back.contains(path) &&
                moveInside(aside + u'/' + name + u'/' + path, path))
                back.append(path);
        }
        const QString emptied = QDir(folder()).filePath(name);
        if (!holdsFiles(emptied))
            QDir(emptied).removeRecursively();
    }
    return back;
}

QStringList FilesAside::prune(const QDateTime &now) const
{
    QStringList removed;
    const QString root = folder();
    // Removal through a linked parent would delete folders outside the database.
    if (isLink(root) || isLink(Snapshots(m_databaseFolder).folder()))
        return removed;
    const QDateTime oldestKept = now.addDays(-keptDays);
    for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::optional<QDateTime> at = setAsideAt(name);
        const QString path = QDir(root).filePath(name);
        // A folder exactly keptDays old stays, as the comparison is strict. One that could not be
        // removed completely is left out of the answer.
        if (at && *at < oldestKept && !isLink(path) && QDir(path).removeRecursively())
            removed.append(path);
    }
    return removed;
}

} // namespace quillory
