/*
 * Turns a save number into records and reads the number back from their first title. Dates are
 * fixed and IDs are hashed from names, so two processes given the same number set the same values
 * without sharing anything.
 */
#include "SaveStates.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace quillory::test {

namespace {

const QString titlePrefix = u"Save "_s;

// The role keeps record, work and history IDs apart where number and index are equal.
QUuid stableID(qint64 number, int record, const char *role)
{
    static const QUuid space = QUuid::fromString(u"6B0F3E52-9D1A-4C8E-B7A4-2E5D90C31F00");
    return QUuid::createUuidV5(space,
                               u"%1/%2/%3"_s.arg(number).arg(record).arg(QLatin1StringView(role)));
}

} // namespace

QList<Manuscript> savedState(qint64 number)
{
    const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    // Save 39 has 40 records, save 40 has one; a negative number could bring the count below one.
    const int count = 1 + int(number % 40);
    QList<Manuscript> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        Manuscript m{Manuscript::Blank{}};
        m.id = stableID(number, i, "record");
        // Neighbours share a work: records 0 and 1 get one ID, 2 and 3 the next.
        m.workID = stableID(number, i / 2, "work");
        m.title = titlePrefix + QString::number(number) + u", record "_s + QString::number(i);
        m.journal = u"Journal %1"_s.arg(i);
        m.notes = QString(int((number * 37 + qint64{i} * 101) % 3000), QLatin1Char('n'));
        m.submissionDate = base.addDays(-i);
        m.createdAt = base.addDays(-i);
        // Distinct, falling update times: the store keeps this order when it sorts.
        m.updatedAt = base.addSecs(number % 100000 - i);
        m.history = {StatusHistoryEntry(ManuscriptStatus::submitted, m.submissionDate,
                                        u"Initial status"_s, stableID(number, i, "history"))};
        records.append(std::move(m));
    }
    return records;
}

std::optional<qint64> savedStateNumber(const QList<Manuscript> &records)
{
    if (records.isEmpty() || !records.front().title.startsWith(titlePrefix))
        return std::nullopt;
    const QString rest = records.front().title.mid(titlePrefix.size());
    bool ok = false;
    // "Save 12, record 0" gives 12; with no comma, left(-1) keeps the whole rest.
    const qint64 number = rest.left(rest.indexOf(QLatin1Char(','))).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace quillory::test
