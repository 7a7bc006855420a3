/*
 * Keeps dated copies of the record file in "Snapshots" below the database folder, and versions
 * that lost a merge in "Overridden" inside it. The file name alone says when a copy was taken:
 * fileNameFor writes the time, takenAt reads it back, and listing, sorting and pruning all rest on
 * it. Both ways of taking a copy go through write, which makes the folder, picks a free name and
 * then writes atomically. Pruning sees the main folder only, so overridden versions are not
 * thinned out here.
 */
#include "Snapshots.h"

#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Without colons, which Windows forbids in file names. Writing and parsing share this format, and
// snapshotName must accept what it yields.
const QString timeFormat = u"yyyy-MM-ddTHHmmss"_s;
// Counts days that have a snapshot, not calendar days, so after a long pause the days before it
// still count.
constexpr qsizetype keepAllOfLatestDays = 14;

const QRegularExpression &snapshotName()
{
    // Group 1 is the time, group 2 the optional counter: "manuscripts-2024-03-05T101500Z-2.json"
    // gives "2024-03-05T101500" and "2".
    static const QRegularExpression pattern(
        u"^manuscripts-(\\d{4}-\\d\\d-\\d\\dT\\d{6})Z(?:-(\\d+))?\\.json$"_s);
    return pattern;
}

// The counter a second snapshot within one second got ("-2"), 1 for the first.
int counterOf(const QString &path)
{
    const QRegularExpressionMatch match = snapshotName().match(QFileInfo(path).fileName());
    return match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
}

bool newerFirst(const SnapshotEntry &a, const SnapshotEntry &b)
{
    if (a.takenAt != b.takenAt)
        return a.takenAt > b.takenAt;
    // Compared as numbers, since as text "-10" would sort before "-9".
    return counterOf(a.path) > counterOf(b.path);
}

} // namespace

Snapshots::Snapshots(QString databaseFolder) : m_databaseFolder(std::move(databaseFolder)) {}

QString Snapshots::folder() const
{
    return QDir(m_databaseFolder).filePath(u"Snapshots"_s);
}

QString Snapshots::fileNameFor(const QDateTime &now)
{
    return u"manuscripts-"_s + now.toUTC().toString(timeFormat) + u"Z.json"_s;
}

std::optional<QDateTime> Snapshots::takenAt(const QString &fileName)
{
    const QRegularExpressionMatch match = snapshotName().match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks digits only, so a month 13 gets this far and is refused here.
    QDateTime moment = QDateTime::fromString(match.captured(1), timeFormat);
    if (!moment.isValid())
        return std::nullopt;
    // The parsed time counts as local; this relabels it as UTC without shifting it, which toUTC()
    // would do.
    moment.setTimeSpec(Qt::UTC);
    return moment;
}

QString Snapshots::overriddenFolder() const
{
    return QDir(folder()).filePath(u"Overridden"_s);
}

// Never through a link: a synced folder could point "Snapshots" anywhere.
Outcome Snapshots::makeFolder(const QString &path) const
{
    // Checked before mkpath, which would follow a link and make folders outside the database.
    if (Outcome direct =
            checkNoLinkBelow(m_databaseFolder, QDir(m_databaseFolder).relativeFilePath(path));
        !direct)
        return direct;
    if (QDir().mkpath(path))
        return Outcome::success();
    return Error{
        QCoreApplication::translate("Snapshots", "The snapshots folder “%1” could not be made.")
            .arg(nativePath(path))};
}

// Two files of one name keep both: the later one gets a counter.
QString Snapshots::uniquePath(const QString &name, const QString &inFolder) const
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : u"."_s + info.suffix();
    const QString base = info.suffix().isEmpty() ? name : name.chopped(suffix.size());
    QString path = QDir(inFolder).filePath(name);
    // With "x.json" taken, "x-2.json" is tried, then "x-3.json".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(inFolder).filePath(base + u"-%1"_s.arg(n) + suffix);
    return path;
}

Expected<QString> Snapshots::write(const QByteArray &recordFile, const QDateTime &now,
                                   const QString &inFolder) const
{
    if (const Outcome made = makeFolder(inFolder); !made)
        return made.error();
    const QString path = uniquePath(fileNameFor(now), inFolder);
    // exists() is false for a link whose target is missing, so uniquePath can take such a name for
    // a free one.
    if (const Outcome direct = checkNoLinkBelow(inFolder, QFileInfo(path).fileName()); !direct)
        return direct.error();
    if (const Outcome written = writeFileAtomically(path, recordFile); !written)
        return written.error();
    return path;
}

Expected<QString> Snapshots::take(const QByteArray &recordFile, const QDateTime &now) const
{
    return write(recordFile, now, folder());
}

Expected<QString> Snapshots::takeOverridden(const QByteArray &recordFile,
                                            const QDateTime &now) const
{
    return write(recordFile, now, overriddenFolder());
}

Expected<std::optional<QString>> Snapshots::takeFirstOfDay(const QByteArray &recordFile,
                                                           const QDateTime &now) const
{
    // The day is the user's local one: 23:30 UTC already belongs to the next day at UTC+2. An
    // empty optional means that today has its snapshot, which is no error.
    const QDate today = now.toLocalTime().date();
    const QList<SnapshotEntry> taken = list();
    const bool hadOne = std::any_of(taken.cbegin(), taken.cend(), [&today](const auto &entry) {
        return entry.takenAt.toLocalTime().date() == today;
    });
    if (hadOne)
        return std::optional<QString>();
    Expected<QString> path = take(recordFile, now);
    if (!path)
        return path.error();
    return std::optional<QString>(std::move(path).value());
}

QList<SnapshotEntry> Snapshots::list() const
{
    return listIn(folder());
}

QList<SnapshotEntry> Snapshots::listOverridden() const
{
    return listIn(overriddenFolder());
}

QList<SnapshotEntry> Snapshots::listIn(const QString &folder)
{
    QList<SnapshotEntry> entries;
    const QFileInfoList files =
        QDir(folder).entryInfoList({u"manuscripts-*.json"_s}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        // The wildcard is only a rough filter. A file whose name holds no valid time is left out,
        // and so is never pruned either.
        if (const std::optional<QDateTime> moment = takenAt(file.fileName()))
            entries.append({file.absoluteFilePath(), *moment});
    }
    std::sort(entries.begin(), entries.end(), newerFirst);
    return entries;
}

// Goes from newest to oldest and keeps everything of the last 14 days, everything of the latest 14
// days that have snapshots, and the newest older one of each month. With one snapshot daily at
// 09:00 and now 30 June 12:00, 17 to 30 June stay, 16 June stays as June's newest older one, 15
// June goes, 31 May stays and 30 May goes.
QStringList Snapshots::toDiscard(const QList<SnapshotEntry> &snapshots, const QDateTime &now)
{
    QList<SnapshotEntry> sorted = snapshots;
    std::sort(sorted.begin(), sorted.end(), newerFirst);
    const QDateTime keepAllSince = now.toUTC().addDays(-14);
    QSet<QDate> latestDays;
    QSet<int> monthsKept;
    QStringList discard;
    for (const SnapshotEntry &entry : std::as_const(sorted)) {
        const QDate day = entry.takenAt.toUTC().date();
        // Must come before the age check, so that recent days use up the count too.
        if (latestDays.size() < keepAllOfLatestDays)
            latestDays.insert(day);
        if (entry.takenAt >= keepAllSince)
            continue;
        // Distinct across years: December 2024 gives 24300, January 2025 gives 24301.
        const int month = day.year() * 12 + day.month();
        if (monthsKept.contains(month) && !latestDays.contains(day))
            discard.append(entry.path);
        else
            monthsKept.insert(month);
    }
    return discard;
}

QStringList Snapshots::prune(const QDateTime &now) const
{
    QStringList removed;
    for (const QString &path : toDiscard(list(), now)) {
        // A file that can't be removed is left out of the result and comes up again at the next
        // pruning.
        if (QFile::remove(path))
            removed.append(path);
    }
    return removed;
}

Expected<QList<Manuscript>> Snapshots::read(const QString &path)
{
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    Expected<QList<Manuscript>> records = decodeRecordFile(*bytes);
    if (!records)
        return Error{QCoreApplication::translate("Snapshots", "“%1” can't be read. %2")
                         .arg(nativePath(path), records.errorMessage())};
    return records;
}

int Snapshots::paperCount(const QList<Manuscript> &records)
{
    QSet<QUuid> works;
    // Records that share a workID count as one paper.
    for (const Manuscript &record : records)
        works.insert(record.workID);
    return int(works.size());
}

Expected<QString> Snapshots::keep(const QString &path) const
{
    if (const Outcome made = makeFolder(folder()); !made)
        return made.error();
    // The file keeps its name, and with it the time it is listed under.
    const QString destination = uniquePath(QFileInfo(path).fileName(), folder());
    if (!QFile::rename(path, destination))
        return Error{QCoreApplication::translate("Snapshots",
                                                 "“%1” could not be moved into the snapshots "
                                                 "folder.")
                         .arg(nativePath(path))};
    // A move changes two folders, so both are synced, the receiving one first.
    syncFolderOf(destination);
    syncFolderOf(path);
    return destination;
}

} // namespace quillory
