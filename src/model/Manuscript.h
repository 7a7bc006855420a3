#pragma once

#include "AttachmentType.h"
#include "ManuscriptStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <utility>

namespace quillory {

class LocalDates;

// The 36-character upper-case form used on disk, in managed file names and notification ids.
QString uuidText(const QUuid &id);

// Trims Unicode white space and line breaks at both ends.
QString trimmed(const QString &text);

// The notes the program itself writes into a history, in the user's language.
QString initialStatusNote();
QString changedInEditorNote();
QString detectedOnWebsiteNote();

struct StatusHistoryEntry
{
    QUuid id;
    ManuscriptStatus status = ManuscriptStatus::submitted;
    QDateTime date;
    QString note;
    // The Message-ID of the e-mail this entry was made from, so that the same letter is never
    // applied twice; empty for every other entry.
    QString messageID;

    StatusHistoryEntry() = default;
    StatusHistoryEntry(ManuscriptStatus status, QDateTime date, QString note,
                       QUuid id = QUuid::createUuid());

    bool operator==(const StatusHistoryEntry &) const = default;
};

struct ManuscriptAttachment
{
    QUuid id;
    AttachmentType type = AttachmentType::manuscript;
    QString fileName;
    QString relativePath;
    QDateTime addedAt;

    ManuscriptAttachment() = default;
    // addedAt defaults to now and id to a fresh UUID.
    ManuscriptAttachment(AttachmentType type, QString fileName, QString relativePath,
                         std::optional<QDateTime> addedAt = std::nullopt,
                         QUuid id = QUuid::createUuid());

    bool operator==(const ManuscriptAttachment &) const = default;
};

struct AppPreferences
{
    qint64 defaultReminderDays = 45;
    bool notificationsEnabled = true;
    // Rewrite a calendar file in the database folder after every change.
    bool keepCalendarFile = false;
    // Have the user's service manager post due reminders while the program is not running.
    bool remindWhenClosed = false;

    bool operator==(const AppPreferences &) const = default;
};

struct Manuscript
{
    struct Blank
    {
    };

    QUuid id;
    QUuid workID;
    QString title;
    std::optional<QString> group;
    QString journal;
    QString correspondingAuthor;
    QString manuscriptID;
    QDateTime submissionDate;
    ManuscriptStatus currentStatus = ManuscriptStatus::submitted;
    QString journalURL;
    QString doi;
    QString notes;
    std::optional<QDateTime> revisionDeadline;
    std::optional<QDateTime> decisionDate;
    std::optional<QDateTime> publicationDate;
    std::optional<qint64> reminderDays;
    QDateTime createdAt;
    QDateTime updatedAt;
    QList<StatusHistoryEntry> history;
    std::optional<QDateTime> lastWebCheck;
    std::optional<QString> lastWebCheckMessage;
    std::optional<bool> autoCheckEnabled;
    std::optional<QList<ManuscriptAttachment>> attachments;
    // Kept out of every lab view that reads this database.
    bool isPrivate = false;
    // Members of the record's object that this version does not know (a newer one wrote them):
    // key and JSON value as read, written back unchanged so that nothing a newer version stored
    // is stripped. Empty for nearly every record.
    QList<std::pair<QString, QByteArray>> unknownMembers;

    // A new record: fresh id and work id, status submitted, dates now, everything else empty.
    Manuscript();
    // Null ids and dates, for decoders that fill every field themselves.
    explicit Manuscript(Blank) {}

    bool operator==(const Manuscript &) const = default;

    // Latest date in the history, or the submission date when there is none.
    QDateTime lastStatusDate() const;
    // Whole calendar days (local time zone) from lastStatusDate to now; never negative.
    qint64 daysInCurrentStatus() const;
    qint64 daysInCurrentStatus(const QDateTime &now) const;
    // The same, with the local dates of a pass over many records.
    qint64 daysInCurrentStatus(const QDateTime &now, LocalDates &dates) const;
    // The journal link with "https://" supplied when the user typed none; empty when blank.
    std::optional<QUrl> normalizedURL() const;
    QList<ManuscriptAttachment> attachmentList() const;
    // The revision deadline while the paper still awaits work on it (an active status); a
    // decided paper keeps the date on record but has no deadline any more.
    std::optional<QDateTime> standingRevisionDeadline() const;
};

} // namespace quillory
