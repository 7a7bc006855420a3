#include "RestoreJournal.h"

#include "DeletionRecords.h"

#include "DatabaseFiles.h"
#include "model/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#endif

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString journalName = u"journal.json"_s;
const QString recordsBeforeName = u"before-manuscripts.json"_s;
const QString preferencesBeforeName = u"before-preferences.json"_s;
const QString deletionsBeforeName = u"before-deletions.json"_s;
// A journal is a list of paths; a real one for a database of many thousand files stays far
// below this, and a larger one in a synced folder is not read into memory.
constexpr qint64 maxJournalBytes = qint64{64} * 1024 * 1024;

// The texts of this file the user reads, under the context they are looked up in.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RestoreJournal)
};

// A journal comes from a folder a sync tool may have filled: only plain relative paths that stay
// below the database folder are followed.
bool isPlainRelative(const QString &path)
{
    // cleanPath changes a path with doubled slashes or an inner "..": "a/../b" becomes "b",
    // differs and is refused. It leaves a leading ".." as it is, so "../b" passes that comparison
    // and needs the tests after it.
    return !path.isEmpty() && !QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path &&
           path != ".."_L1 && !path.startsWith("../"_L1);
}

bool existsOrIsLink(const QString &path)
{
    // QFileInfo::exists follows links, so it answers false for a link whose destination is gone.
    // Such a link still occupies the name and has to be asked for separately.
    return QFileInfo::exists(path) || isLink(path);
}

QJsonObject toJson(const RestoreMove &move)
{
    return {{u"staged"_s, move.staged}, {u"target"_s, move.target}, {u"aside"_s, move.aside}};
}

QByteArray encode(const RestoreJournal &journal)
{
    QJsonArray moves;
    for (const RestoreMove &move : journal.moves)
        moves.append(toJson(move));
    // The host and process come from the running program, not from the fields of `journal`.
    // belongsElsewhere compares them when the journal is read back.
    const QJsonObject object{{u"host"_s, QSysInfo::machineHostName()},
                             {u"process"_s, QCoreApplication::applicationPid()},
                             {u"moves"_s, moves},
                             {u"madeFolders"_s, QJsonArray::fromStringList(journal.madeFolders)},
                             {u"hadRecordFile"_s, journal.hadRecordFile},
                             {u"hadPreferencesFile"_s, journal.hadPreferencesFile},
                             {u"hadDeletionsFile"_s, journal.hadDeletionsFile}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<RestoreJournal> decode(const QByteArray &bytes)
{
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    RestoreJournal journal;
    for (const QJsonValue value : object.value(u"moves"_s).toArray()) {
        const QJsonObject move = value.toObject();
        journal.moves.append({move.value(u"staged"_s).toString(),
                              move.value(u"target"_s).toString(),
                              move.value(u"aside"_s).toString()});
        if (!isPlainRelative(journal.moves.last().staged) ||
            !isPlainRelative(journal.moves.last().target))
            return std::nullopt;
    }
    for (const QJsonValue value : object.value(u"madeFolders"_s).toArray()) {
        journal.madeFolders.append(value.toString());
        if (!isPlainRelative(journal.madeFolders.last()))
            return std::nullopt;
    }
    journal.hadRecordFile = object.value(u"hadRecordFile"_s).toBool();
    journal.hadPreferencesFile = object.value(u"hadPreferencesFile"_s).toBool();
    journal.hadDeletionsFile = object.value(u"hadDeletionsFile"_s).toBool();
    journal.host = object.value(u"host"_s).toString();
    journal.process = qint64(object.value(u"process"_s).toDouble());
    if (!object.contains(u"moves"_s))
        return std::nullopt;
    return journal;
}

Outcome keepCopy(const QString &databaseFolder, const QString &name, const QString &copy)
{
    if (Outcome direct = checkNoLinkBelow(databaseFolder, name); !direct)
        return direct;
    const Expected<QByteArray> bytes = readWholeFile(QDir(databaseFolder).filePath(name));
    if (!bytes)
        return bytes.error();
    return writeFileAtomically(copy, *bytes);
}

Outcome renameInside(const QString &databaseFolder, const QString &from, const QString &to)
{
    for (const QString &path : {from, to}) {
        if (Outcome direct = checkNoLinkBelow(databaseFolder, path); !direct)
            return direct;
    }
    const QDir database(databaseFolder);
    if (!QFile::rename(database.filePath(from), database.filePath(to))) {
        return Error{
            Texts::tr("“%1” couldn't be moved to “%2”.")
                .arg(nativePath(database.filePath(from)), nativePath(database.filePath(to)))};
    }
    syncFolderOf(database.filePath(to));
    syncFolderOf(database.filePath(from));
    return Outcome::success();
}

Outcome applyMove(const QString &databaseFolder, const RestoreMove &move)
{
    const QDir database(databaseFolder);
    if (!move.aside.isEmpty() && existsOrIsLink(database.filePath(move.target))) {
        if (!QDir().mkpath(QFileInfo(database.filePath(move.aside)).path()))
            return Error{Texts::tr("“%1” couldn't be set aside.")
                             .arg(nativePath(database.filePath(move.target)))};
        if (Outcome aside = renameInside(databaseFolder, move.target, move.aside); !aside)
            return aside;
    }
    return renameInside(databaseFolder, move.staged, move.target);
}

// The move undone as far as it was done: the staged file is gone only once it was put in place.
Outcome undoMove(const QString &databaseFolder, const RestoreMove &move)
{
    const QDir database(databaseFolder);
    if (!existsOrIsLink(database.filePath(move.staged)) &&
        existsOrIsLink(database.filePath(move.target))) {
        if (Outcome back = renameInside(databaseFolder, move.target, move.staged); !back)
            return back;
    }
    if (!move.aside.isEmpty() && isPlainRelative(move.aside) &&
        existsOrIsLink(database.filePath(move.aside)) &&
        !existsOrIsLink(database.filePath(move.target)))
        return renameInside(databaseFolder, move.aside, move.target);
    return Outcome::success();
}

// Gives `name` back the content kept of it as `beforeName`, or removes it when there was none.
Outcome restoreFile(const QString &databaseFolder, const QString &staging, const QString &name,
                    const QString &beforeName, bool hadFile)
{
    const QString path = QDir(databaseFolder).filePath(name);
    if (Outcome direct = checkNoLinkBelow(databaseFolder, name); !direct)
        return direct;
    if (!hadFile) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return Error{Texts::tr("“%1” couldn't be removed.").arg(nativePath(path))};
        return Outcome::success();
    }
    const Expected<QByteArray> before = readWholeFile(QDir(staging).filePath(beforeName));
    if (!before)
        return before.error();
    const Expected<QByteArray> now = readWholeFile(path);
    if (now && *now == *before)
        return Outcome::success();
    return writeFileAtomically(path, *before);
}

// The deletions a restore records for the papers it drops are written before the record file:
// undone, they must go too, or the next read would drop those papers after all.
Outcome restoreSmallFiles(const QString &databaseFolder, const QString &staging,
                          const RestoreJournal &journal)
{
    if (Outcome preferences = restoreFile(databaseFolder, staging, preferencesFileName(),
                                          preferencesBeforeName, journal.hadPreferencesFile);
        !preferences)
        return preferences;
    return restoreFile(databaseFolder, staging, deletionsFileName(), deletionsBeforeName,
                       journal.hadDeletionsFile);
}

std::optional<RestoreJournal> readJournal(const QString &staging)
{
    const QString path = QDir(staging).filePath(journalName);
    if (isLink(path) || QFileInfo(path).size() > maxJournalBytes)
        return std::nullopt;
    const Expected<QByteArray> bytes = readWholeFile(path);
    return bytes ? decode(*bytes) : std::nullopt;
}

// The point of no return was passed: the record file is no longer the one the restore began with.
bool recordFileWasReplaced(const QString &databaseFolder, const QString &staging,
                           const RestoreJournal &journal)
{
    const QString path = QDir(databaseFolder).filePath(recordFileName());
    if (isLink(path))
        return false;
    // Without a record file at the beginning there is no copy to compare with, so the mere
    // presence of one now shows that it was written since.
    if (!journal.hadRecordFile)
        return QFileInfo::exists(path);
    const Expected<QByteArray> now = readWholeFile(path);
    const Expected<QByteArray> before = readWholeFile(QDir(staging).filePath(recordsBeforeName));
    // If either file can't be read the answer is false, and finishOne then takes the way of
    // undoing.
    return now && before && *now != *before;
}

bool isRunning(qint64 process)
{
#ifdef Q_OS_UNIX
    // Signal 0 is not delivered; kill only reports whether it could be. EPERM means the process
    // exists but belongs to another user. Zero and negative numbers are excluded because kill
    // takes them for process groups.
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(process);
    return false;
#endif
}

// A restore another computer runs (its staging folder carried here by a sync tool), or another
// program on this one, is still going on: never undone from here.
bool belongsElsewhere(const RestoreJournal &journal)
{
    // This program's own number does not count as elsewhere. An earlier run may have had the same
    // number, and isRunning would then find the present process and leave the folder untouched.
    return journal.host != QSysInfo::machineHostName() ||
           (journal.process != QCoreApplication::applicationPid() && isRunning(journal.process));
}

void finishOne(const QString &databaseFolder, const QString &staging)
{
    const std::optional<RestoreJournal> journal = readJournal(staging);
    if (journal && belongsElsewhere(*journal))
        return;
    if (journal && !recordFileWasReplaced(databaseFolder, staging, *journal)) {
        // Kept for the next start when it can't be undone now: it holds what undoing needs.
        if (!rollBackRestore(databaseFolder, staging))
            return;
    }
    // Reached once the moves are undone, when the record file was replaced, or when readJournal
    // gave no journal. Whatever is still in the folder goes with it.
    QDir(staging).removeRecursively();
}

} // namespace

QString restoreStagingPrefix()
{
    return u".restore-"_s;
}

Outcome RestoreJournal::begin(const QString &databaseFolder, const QString &staging) const
{
    if (hadRecordFile) {
        if (Outcome kept = keepCopy(databaseFolder, recordFileName(),
                                    QDir(staging).filePath(recordsBeforeName));
            !kept)
            return kept;
    }
    if (hadPreferencesFile) {
        if (Outcome kept = keepCopy(databaseFolder, preferencesFileName(),
                                    QDir(staging).filePath(preferencesBeforeName));
            !kept)
            return kept;
    }
    if (hadDeletionsFile) {
        if (Outcome kept = keepCopy(databaseFolder, deletionsFileName(),
                                    QDir(staging).filePath(deletionsBeforeName));
            !kept)
            return kept;
    }
    return writeFileAtomically(QDir(staging).filePath(journalName), encode(*this));
}

Outcome RestoreJournal::applyMoves(const QString &databaseFolder) const
{
    const QDir database(databaseFolder);
    for (const QString &made : madeFolders) {
        if (Outcome direct = checkNoLinkBelow(databaseFolder, made); !direct)
            return direct;
        if (!database.mkpath(made))
            return Error{Texts::tr("The folder “%1” couldn't be made.")
                             .arg(nativePath(database.filePath(made)))};
    }
    for (const RestoreMove &move : moves) {
        if (Outcome moved = applyMove(databaseFolder, move); !moved)
            return moved;
    }
    return Outcome::success();
}

Outcome rollBackRestore(const QString &databaseFolder, const QString &staging)
{
    const std::optional<RestoreJournal> journal = readJournal(staging);
    if (!journal)
        return Outcome::success(); // no journal: nothing was moved yet
    Outcome undone = Outcome::success();
    // The last move is undone first, so each undo finds the files as its move left them. The first
    // failure ends the loop and also skips the small files.
    for (auto move = journal->moves.crbegin(); move != journal->moves.crend() && undone; ++move)
        undone = undoMove(databaseFolder, *move);
    if (undone)
        undone = restoreSmallFiles(databaseFolder, staging, *journal);
    const QDir database(databaseFolder);
    // Outer folders come first in the list, so it is walked backwards: of "a" and "a/b", "a/b" has
    // to go before "a" can be empty. This runs after a failed undo too, and its own failures do
    // not change the result.
    for (auto folder = journal->madeFolders.crbegin(); folder != journal->madeFolders.crend();
         ++folder) {
        if (!isLink(database.filePath(*folder)))
            database.rmdir(*folder); // only while empty
    }
    return undone;
}

void finishInterruptedRestores(const QString &databaseFolder)
{
    // Hidden is needed because the prefix begins with a dot, and System because on Unix it brings
    // in links whose destination is gone.
    const QFileInfoList entries =
        QDir(databaseFolder)
            .entryInfoList({restoreStagingPrefix() + u'*'},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // isDir follows links, so the link test has to come first. A plain file with the prefix is
    // left where it is.
    for (const QFileInfo &entry : entries) {
        // A link of that name was not made here: the link itself goes, never what it points to.
        if (entry.isSymLink() || entry.isJunction())
            QFile::remove(entry.absoluteFilePath());
        else if (entry.isDir())
            finishOne(databaseFolder, entry.absoluteFilePath());
    }
}

} // namespace quillory
