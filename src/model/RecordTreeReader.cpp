/*
 * Parses a record file into a JSON tree and builds the records from it one by one. The first fault
 * ends the reading and is returned in place of the list, so records already built are never handed
 * out. Fields are read in chains of &&, which makes the order of the reads the order in which
 * faults are found.
 */
#include "RecordTreeReader.h"

#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quillory {

namespace {

using namespace Qt::StringLiterals;

const QString recordFileFault = u"The file isn’t in the correct format."_s;

bool readHistoryEntry(JsonObjectReader &r, StatusHistoryEntry &entry)
{
    // With both "id" and "status" unreadable, the error concerns "id", because the later reads are
    // not tried.
    return r.read("date"_L1, entry.date) && r.read("id"_L1, entry.id) &&
           r.read("note"_L1, entry.note) && r.read("status"_L1, entry.status);
}

bool readAttachment(JsonObjectReader &r, ManuscriptAttachment &attachment)
{
    return r.read("addedAt"_L1, attachment.addedAt) && r.read("fileName"_L1, attachment.fileName) &&
           r.read("id"_L1, attachment.id) && r.read("relativePath"_L1, attachment.relativePath) &&
           r.read("type"_L1, attachment.type);
}

// The first fields of a record, in declaration order, which is the order faults are reported.
bool readRecordHead(JsonObjectReader &r, Manuscript &m)
{
    return r.read("id"_L1, m.id) && r.read("workID"_L1, m.workID) && r.read("title"_L1, m.title) &&
           r.read("group"_L1, m.group) && r.read("journal"_L1, m.journal) &&
           r.read("correspondingAuthor"_L1, m.correspondingAuthor) &&
           r.read("manuscriptID"_L1, m.manuscriptID) &&
           r.read("submissionDate"_L1, m.submissionDate) &&
           r.read("currentStatus"_L1, m.currentStatus) && r.read("journalURL"_L1, m.journalURL) &&
           r.read("doi"_L1, m.doi) && r.read("notes"_L1, m.notes);
}

// Runs only after the head was read without fault. The plain fields before "history" come first,
// so a bad "createdAt" is reported ahead of a bad history entry.
bool readRecordTail(JsonObjectReader &r, Manuscript &m)
{
    return r.read("revisionDeadline"_L1, m.revisionDeadline) &&
           r.read("decisionDate"_L1, m.decisionDate) &&
           r.read("publicationDate"_L1, m.publicationDate) &&
           r.read("reminderDays"_L1, m.reminderDays) && r.read("createdAt"_L1, m.createdAt) &&
           r.read("updatedAt"_L1, m.updatedAt) &&
           r.readList("history"_L1, m.history, readHistoryEntry) &&
           r.read("lastWebCheck"_L1, m.lastWebCheck) &&
           r.read("lastWebCheckMessage"_L1, m.lastWebCheckMessage) &&
           r.read("autoCheckEnabled"_L1, m.autoCheckEnabled) &&
           r.readList("attachments"_L1, m.attachments, readAttachment);
}

} // namespace

Expected<QList<Manuscript>> readRecordTree(const QByteArray &json)
{
    const Expected<QJsonDocument> document = parseJsonDocument(json, recordFileFault);
    if (!document)
        return document.error();
    // The root of a parsed QJsonDocument is an array or an object, which is why the message can
    // name the object.
    if (!document->isArray())
        return Error{recordFileFault + u" It must hold a list of records, not an object."_s};
    const QJsonArray array = document->array();
    QList<Manuscript> manuscripts;
    // An empty array passes through the loop untouched and gives an empty list, not an error.
    manuscripts.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        // For a value of another type toObject() gives an empty object, so the location below can
        // be set up before the type is checked.
        const QJsonObject object = value.toObject();
        // Holds the address of `object`, so it must not be used beyond this pass of the loop. The
        // index counts from 0.
        const JsonLocation where{.fault = recordFileFault, .record = i, .recordObject = &object};
        if (!value.isObject())
            return where.describe(
                u"it must be an object, not %1."_s.arg(jsonTypeDescription(value)));
        JsonObjectReader reader(object, where);
        // The record joins the list before its fields are read, and is filled in place through the
        // reference. After a failed read it stays half filled, but the list is then discarded.
        Manuscript &m = manuscripts.emplace_back(Manuscript::Blank{});
        if (!readRecordHead(reader, m) || !readRecordTail(reader, m))
            return reader.error();
    }
    return manuscripts;
}

} // namespace quillory
