/*
 * Works out what a change did to the records and sets it back onto records that may have moved on
 * since. recordChange() compares two lists by identifier; reversed() and followedBy() turn round
 * or join the result. For each touched record, whyNotRevertible() then compares the record of now
 * with what the change left, and revertedOnto() sets the touched parts back. The check has to come
 * first, as revertedOnto() itself compares nothing with the record of now.
 */
#include "RecordChange.h"

#include "RecordFields.h"
#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Gives the free functions below a tr() with a translation context of its own.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RecordChange)
};

using History = QList<StatusHistoryEntry>;

// A record read back from the file has lost what lay below the second: values compare as they
// would be stored.
template<typename Field>
bool sameStored(const Manuscript &a, const Manuscript &b, Field field)
{
    // Equal values need no encoding; only differing ones pay for the comparison as stored.
    if (a.*field == b.*field)
        return true;
    // With just this field taken from `b`, the two encodings can differ through nothing else.
    Manuscript other = a;
    other.*field = b.*field;
    return encodeRecordFile({a}) == encodeRecordFile({other});
}

bool sameStoredEntry(const StatusHistoryEntry &a, const StatusHistoryEntry &b)
{
    if (a == b)
        return true;
    // `two` is a copy, so that only the histories set below can make the encodings differ.
    Manuscript one;
    Manuscript two = one;
    one.history = {a};
    two.history = {b};
    return encodeRecordFile({one}) == encodeRecordFile({two});
}

// The pointer leads into `history` and holds only until that list is modified.
const StatusHistoryEntry *entryWithID(const History &history, const QUuid &id)
{
    const auto it = std::find_if(history.cbegin(), history.cend(),
                                 [&id](const StatusHistoryEntry &entry) { return entry.id == id; });
    return it == history.cend() ? nullptr : &*it;
}

// Whether an entry the change added or altered is no longer as it left it, or one it removed is
// back. Without a "before" the whole history is the change's own.
bool historyChangedSince(const Manuscript *before, const Manuscript &after,
                         const Manuscript &current)
{
    // The loop below walks the entries of `after` and would miss one added since: 2 entries left
    // by the change and 3 now means changed.
    if (!before && current.history.size() != after.history.size())
        return true;
    for (const StatusHistoryEntry &entry : after.history) {
        const StatusHistoryEntry *was = before ? entryWithID(before->history, entry.id) : nullptr;
        // An entry the change left alone does not stand in the way of the step.
        if (was && *was == entry)
            continue;
        const StatusHistoryEntry *now = entryWithID(current.history, entry.id);
        if (!now || !sameStoredEntry(*now, entry))
            return true;
    }
    if (!before)
        return false;
    return std::any_of(before->history.cbegin(), before->history.cend(), [&](const auto &entry) {
        return !entryWithID(after.history, entry.id) && entryWithID(current.history, entry.id);
    });
}

// The fields, as the user reads them, that the step would set but that hold another value than
// the change left.
QStringList fieldsChangedSince(const TouchedRecord &touched, const Manuscript &current)
{
    const Manuscript &after = *touched.after;
    // Taking a record away again touches all of it.
    const Manuscript *before = touched.before ? &*touched.before : nullptr;
    QStringList fields;
    forEachChangeableField([&](auto field, const char *name) {
        const bool touches = !before || !(before->*field == after.*field);
        const QString shown = QCoreApplication::translate("EditMerge", name);
        // Two fields share the name "Last status check"; the user reads it once.
        if (touches && !sameStored(current, after, field) && !fields.contains(shown))
            fields.append(shown);
    });
    if (historyChangedSince(before, after, current))
        fields.append(Texts::tr("Status history"));
    return fields;
}

History revertedHistory(const History &before, const History &after, History current)
{
    // What the change added goes; what it altered is as it was; other entries, made since
    // elsewhere, stay.
    current.removeIf([&](const StatusHistoryEntry &entry) {
        // An entry in neither list was made since, and so is not removed.
        return !entryWithID(before, entry.id) && entryWithID(after, entry.id);
    });
    for (StatusHistoryEntry &entry : current) {
        const StatusHistoryEntry *was = entryWithID(before, entry.id);
        if (was && entryWithID(after, entry.id))
            entry = *was;
    }
    // What it removed comes back at its place, with its own date and note.
    for (qsizetype i = 0; i < before.size(); ++i) {
        const StatusHistoryEntry &entry = before.at(i);
        // Going upwards puts earlier entries in place first: with A, B, C before and only C left,
        // A goes in at 0 and B at 1, giving A, B, C. The index is capped at the end, since the
        // history may be shorter by now.
        if (!entryWithID(after, entry.id) && !entryWithID(current, entry.id))
            current.insert(std::min(i, current.size()), entry);
    }
    return current;
}

} // namespace

// Setting back always leads to "before", so swapping the two lets the same code serve both
// directions.
RecordChange RecordChange::reversed() const
{
    RecordChange other{kind, {}};
    for (const TouchedRecord &touched : records)
        other.records.append({touched.id, touched.after, touched.before});
    return other;
}

RecordChange RecordChange::followedBy(const RecordChange &later) const
{
    RecordChange both = *this;
    for (const TouchedRecord &touched : later.records) {
        const auto earlier =
            std::find_if(both.records.begin(), both.records.end(),
                         [&](const TouchedRecord &t) { return t.id == touched.id; });
        // A record changed from A to B and then from B to C ends as A to C: the earlier "before"
        // stays and only "after" moves on.
        if (earlier == both.records.end())
            both.records.append(touched);
        else if (!earlier->before && !touched.after)
            both.records.erase(earlier);
        else
            earlier->after = touched.after;
    }
    return both;
}

RecordChange recordChange(ChangeKind kind, const QList<Manuscript> &before,
                          const QList<Manuscript> &after)
{
    QHash<QUuid, const Manuscript *> was;
    for (const Manuscript &record : before)
        was.insert(record.id, &record);
    RecordChange change{kind, {}};
    QSet<QUuid> staying;
    for (const Manuscript &record : after) {
        staying.insert(record.id);
        const Manuscript *old = was.value(record.id);
        if (!old)
            change.records.append({record.id, std::nullopt, record});
        else if (!(*old == record))
            change.records.append({record.id, *old, record});
    }
    // Removed records are missing from `after`, so they need this second pass and come last in the
    // change.
    for (const Manuscript &record : before) {
        if (!staying.contains(record.id))
            change.records.append({record.id, record, std::nullopt});
    }
    return change;
}

std::optional<QString> whyNotRevertible(const TouchedRecord &touched, const Manuscript *current)
{
    // The change removed the record, so it can come back only while no record has its id.
    if (!touched.after) {
        if (current)
            return Texts::tr("“%1” is in the list again.").arg(current->title);
        return std::nullopt;
    }
    if (!current)
        return Texts::tr("“%1” was deleted since.").arg(touched.after->title);
    const QStringList fields = fieldsChangedSince(touched, *current);
    if (fields.isEmpty())
        return std::nullopt;
    // Both texts go into one arg() call, so that a "%2" within a title is not taken for a
    // placeholder.
    return Texts::tr("“%1” was changed elsewhere since: %2.")
        .arg(current->title, QLocale().createSeparatedList(fields));
}

// Needs both versions in `touched`; a record the change made or removed lacks one and can't go
// through here.
Manuscript revertedOnto(const TouchedRecord &touched, Manuscript current)
{
    const Manuscript &before = *touched.before;
    const Manuscript &after = *touched.after;
    forEachChangeableField([&](auto field, const char *) {
        if (!(before.*field == after.*field))
            current.*field = before.*field;
    });
    current.history = revertedHistory(before.history, after.history, std::move(current.history));
    return current;
}

QString revertRefusal(const QStringList &reasons, bool redoing)
{
    return reasons.join(u' ') + u' ' +
           (redoing ? Texts::tr("Nothing was redone.") : Texts::tr("Nothing was undone."));
}

} // namespace quillory
