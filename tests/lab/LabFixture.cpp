/*
 * Builds manuscript records and writes them to disk as members' database folders for the lab
 * tests. Records from labRecord go into writeMember, which creates the folder and returns its
 * path, and rewriteMember takes that path to change the record file afterwards.
 */
#include "LabFixture.h"

#include "model/ManuscriptJson.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillory::test {

Manuscript labRecord(const QString &title, const QString &journal, const QDateTime &submitted,
                     ManuscriptStatus status, const std::optional<QDateTime> &statusDate)
{
    Manuscript record;
    record.title = title;
    record.journal = journal;
    record.submissionDate = submitted;
    record.createdAt = submitted;
    record.history = {StatusHistoryEntry(ManuscriptStatus::submitted, submitted, u"Initial"_s)};
    // A status of submitted adds no second entry, since the first one already stands for it.
    if (status != ManuscriptStatus::submitted)
        record.history.append(StatusHistoryEntry(status, statusDate.value_or(submitted), {}));
    record.currentStatus = status;
    record.updatedAt = statusDate.value_or(submitted);
    return record;
}

QString writeMember(const QString &lab, const QString &name, const QList<Manuscript> &records,
                    std::optional<qint64> defaultReminderDays)
{
    QString folder = QDir(lab).filePath(name);
    QDir().mkpath(folder);
    writeAll(QDir(folder).filePath(u"manuscripts.json"_s), encodeRecordFile(records));
    if (defaultReminderDays) {
        AppPreferences preferences;
        preferences.defaultReminderDays = *defaultReminderDays;
        writeAll(QDir(folder).filePath(u"preferences.json"_s), encodePreferences(preferences));
    }
    return folder;
}

void rewriteMember(const QString &folder, const QList<Manuscript> &records)
{
    const QString path = QDir(folder).filePath(u"manuscripts.json"_s);
    QFile file(path);
    // Read before the write, because the new stamp is counted from the old one: 10:00:00 becomes
    // 10:00:01, whatever the clock says by then.
    const QDateTime before = QFileInfo(path).lastModified();
    writeAll(path, encodeRecordFile(records));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime);
}

} // namespace quillory::test
