/*
 * Reads one member's record and preferences files into a MemberRead, turning a failure into text
 * kept beside the member instead of stopping. A read takes the files' stamp first, then their
 * bytes, then a hash over both, and decodes only when that hash differs from the one given.
 * Preferences that are missing or don't decode fall back to the default interval and are not
 * reported as a failure.
 */
#include "MemberRead.h"

#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/DatabaseFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHashFunctions>

namespace quillory {

namespace {

void stampFile(const QString &path, QDateTime &modified, qint64 &size)
{
    const QFileInfo info(path);
    // A missing file leaves the null time and the size of -1, so one that appears, even empty with
    // size 0, changes the stamp.
    if (!info.exists())
        return;
    modified = info.lastModified();
    size = info.size();
}

// The file's bytes when it is an ordinary file of a size worth reading; a device or a pipe
// under the name would never end.
Expected<QByteArray> readBoundedFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Error{MemberReading::tr("The folder holds no “%1”.").arg(info.fileName())};
    if (!info.isFile())
        return Error{MemberReading::tr("“%1” is not a file.").arg(info.fileName())};
    // A file of exactly the largest size is still read.
    if (info.size() > MemberReading::largestRecordFile)
        return Error{MemberReading::tr("“%1” is too large to read.").arg(info.fileName())};
    return readWholeFile(path);
}

// The preferences' bytes; none when there is no such file or it can't be read, which leaves the
// member's records reminding as a new database's would.
QByteArray preferencesBytes(const QString &folder)
{
    const QString path = QDir(folder).filePath(preferencesFileName());
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MemberReading::largestRecordFile)
        return {};
    Expected<QByteArray> bytes = readWholeFile(path);
    return bytes ? std::move(bytes).value() : QByteArray();
}

qint64 defaultReminderDaysIn(const QByteArray &preferences)
{
    if (preferences.isEmpty())
        return AppPreferences().defaultReminderDays;
    const Expected<AppPreferences> decoded = decodePreferences(preferences);
    return decoded ? decoded->defaultReminderDays : AppPreferences().defaultReminderDays;
}

} // namespace

MemberFileStamp stampOfMember(const QString &folder)
{
    const QDir dir(folder);
    MemberFileStamp stamp;
    stampFile(dir.filePath(recordFileName()), stamp.recordModified, stamp.recordSize);
    stampFile(dir.filePath(preferencesFileName()), stamp.preferencesModified,
              stamp.preferencesSize);
    return stamp;
}

MemberRead MemberReading::read(const LabMember &member)
{
    // Safe to dereference: without an earlier hash nothing can match, so a read always comes back,
    // if only with a failure in it.
    return *readIfChanged(member, std::nullopt);
}

std::optional<MemberRead> MemberReading::readIfChanged(const LabMember &member,
                                                       std::optional<std::size_t> contentHash)
{
    MemberRead read;
    read.member = member;
    read.stamp = stampOfMember(member.folder);
    const Expected<QByteArray> bytes =
        readBoundedFile(QDir(member.folder).filePath(recordFileName()));
    const QByteArray preferences = preferencesBytes(member.folder);
    // The error text stands in for bytes that couldn't be read, so the same failure found again
    // counts as no change. The preferences are hashed too, as a new interval alone must count as
    // one. The seed is fixed so that equal bytes give equal hashes from read to read.
    read.contentHash = qHashMulti(0, bytes ? *bytes : bytes.errorMessage().toUtf8(), preferences);
    if (contentHash == read.contentHash)
        return std::nullopt;
    if (!bytes) {
        read.failure = bytes.errorMessage();
        return read;
    }
    Expected<QList<Manuscript>> records = decodeRecordFile(*bytes);
    // A failed read returns with no records and the default interval, but with its stamp and hash
    // set, so later reads can be compared with it.
    if (!records) {
        read.failure = records.errorMessage();
        return read;
    }
    read.records = std::move(records).value();
    read.defaultReminderDays = defaultReminderDaysIn(preferences);
    return read;
}

QString MemberReading::failureText(const QString &reason)
{
    return tr("couldn’t be read: %1").arg(reason);
}

} // namespace quillory
