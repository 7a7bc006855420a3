#pragma once

#include "LabMembers.h"
#include "model/Manuscript.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

namespace quillory {

// What the view knows of a member's two files without reading them: a change to either one
// shows here, so that only a member whose files changed is read again.
struct MemberFileStamp
{
    QDateTime recordModified;
    qint64 recordSize = -1;
    QDateTime preferencesModified;
    qint64 preferencesSize = -1;

    bool operator==(const MemberFileStamp &) const = default;
};

MemberFileStamp stampOfMember(const QString &folder);

// One member's database as one read found it. Reading opens the files for reading only: the
// folder is someone else's, and nothing of the view's ever lands in it.
struct MemberRead
{
    LabMember member;
    // Every record, as the file lists them; the private ones never leave the reader (see
    // labPapers), but they decide which submission of a work is its current one.
    QList<Manuscript> records;
    // The member's own follow-up interval, for the records that set none.
    qint64 defaultReminderDays = AppPreferences().defaultReminderDays;
    // Why the record file could not be read; none when it was.
    std::optional<QString> failure;
    // The files as they were just before the read.
    MemberFileStamp stamp;
    // Of the bytes read (or of why they could not be), to tell a change a time stamp missed.
    std::size_t contentHash = 0;
};

class MemberReading
{
    Q_DECLARE_TR_FUNCTIONS(MemberReading)

public:
    // A record file larger than this is refused rather than read into memory.
    static constexpr qint64 largestRecordFile = qint64(512) * 1024 * 1024;

    static MemberRead read(const LabMember &member);
    // The same, or none when the files hold what the read of `contentHash` found.
    static std::optional<MemberRead> readIfChanged(const LabMember &member,
                                                   std::optional<std::size_t> contentHash);
    // The state shown beside a member that could not be read.
    static QString failureText(const QString &reason);
};

} // namespace quillory
