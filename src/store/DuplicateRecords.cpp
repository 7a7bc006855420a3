/*
 * Gives records that share an identifier one of their own each, and words the message that names
 * them.
 */
#include "DuplicateRecords.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillory {

QList<Manuscript> separateDuplicateIDs(QList<Manuscript> &records)
{
    QList<Manuscript> renamed;
    QHash<QUuid, int> seen;
    seen.reserve(records.size());
    for (Manuscript &record : records) {
        int &count = seen[record.id];
        // The first holder keeps its identifier; `count` starts at 0 for a new one.
        if (++count == 1)
            continue;
        const QUuid original = record.id;
        do {
            // Derived from the original identifier, so the same list gives the same results every
            // time. The second holder tries "copy 2" and the third "copy 4", as `count` rises both
            // here and above.
            record.id = QUuid::createUuidV5(original, u"copy %1"_s.arg(count++));
        } while (seen.contains(record.id));
        // Recorded so that a later record already bearing this identifier is treated as a
        // duplicate.
        seen.insert(record.id, 1);
        renamed.append(record);
    }
    return renamed;
}

QString duplicatesNotice(const QList<Manuscript> &renamed)
{
    if (renamed.isEmpty())
        return {};
    QStringList titles;
    for (const Manuscript &record : renamed)
        titles.append(QCoreApplication::translate("DuplicateRecords", "“%1”").arg(record.title));
    return QCoreApplication::translate(
               "DuplicateRecords",
               "Papers in the database file shared an identifier with another paper: %1. Both "
               "were kept, and each of these now has an identifier of its own.")
        .arg(titles.join(QCoreApplication::translate("DuplicateRecords", ", ")));
}

} // namespace quillory
