#include "ShownReminders.h"

#include "model/FileIO.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString idKey = u"id"_s;
const QString statusDateKey = u"statusDate"_s;
const QString dueKey = u"due"_s;
const QString shownKey = u"shown"_s;

QString timestampText(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime timestampFrom(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toUTC();
}

} // namespace

QString ShownRemindersFile::pathIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(fileName));
}

ShownReminders ShownRemindersFile::read(const QString &path)
{
    ShownReminders shown;
    if (path.isEmpty())
        return shown;
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return shown;
    const QJsonArray entries = QJsonDocument::fromJson(*bytes).object().value(shownKey).toArray();
    for (const QJsonValue value : entries) {
        const QJsonObject entry = value.toObject();
        const QUuid id = QUuid::fromString(entry.value(idKey).toString());
        const ShownReminder reminder{timestampFrom(entry.value(statusDateKey)),
                                     timestampFrom(entry.value(dueKey))};
        // An entry that cannot be read stands for nothing shown, like a missing one.
        if (!id.isNull() && reminder.statusDate.isValid() && reminder.due.isValid())
            shown.insert(id, reminder);
    }
    return shown;
}

QByteArray ShownRemindersFile::encode(const ShownReminders &shown)
{
    // In a fixed order, so that an unchanged state gives the same bytes.
    QList<QUuid> ids = shown.keys();
    std::sort(ids.begin(), ids.end(),
              [](const QUuid &a, const QUuid &b) { return a.toString() < b.toString(); });
    QJsonArray entries;
    for (const QUuid &id : std::as_const(ids)) {
        const ShownReminder &reminder = shown[id];
        entries.append(QJsonObject{
            {idKey, id.toString(QUuid::WithoutBraces).toUpper()},
            {statusDateKey, timestampText(reminder.statusDate)},
            {dueKey, timestampText(reminder.due)},
        });
    }
    return QJsonDocument(QJsonObject{{shownKey, entries}}).toJson(QJsonDocument::Indented);
}

void ShownRemindersFile::write(const QString &path, const ShownReminders &shown)
{
    // A link in a synced database folder could lead anywhere: never written through.
    if (path.isEmpty() || isLink(path))
        return;
    // The result is dropped on purpose: see the declaration.
    (void)writeFileAtomically(path, encode(shown));
}

} // namespace quillory
