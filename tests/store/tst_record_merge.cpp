/*
 * Checks a three-way merge of manuscript lists, the separation of records that share an
 * identifier, and the notices written for both. Short text tokens become records and deletion
 * times, mergeRecords() gets them as base, ours, theirs and deletions, and its result is turned
 * back into text for comparison with the table. The letter of a token stands for one identifier
 * throughout the run, so "A1" in one list and "A2" in another are two versions of the same paper.
 * Times are seconds after one fixed moment.
 */
#include "store/DuplicateRecords.h"
#include "store/RecordMerge.h"

#include <QtTest>

using namespace quillory;
using namespace Qt::StringLiterals;

namespace {

const QDateTime epoch = QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);

// One record of a table row, written "A2" (record A in its version 2, changed at second 2),
// "A2@7" (changed at second 7) or "A2~" (the same, 400 ms later: a time the file cannot hold).
Manuscript record(const QString &token)
{
    // Static, so that a letter keeps its identifier across calls: without it "A1" in the base and
    // "A2" in theirs would be two unrelated papers. The identifiers are random, so expectations
    // have to be written in titles.
    static QHash<QChar, QUuid> ids;
    if (!ids.contains(token.at(0)))
        ids.insert(token.at(0), QUuid::createUuid());
    Manuscript m(Manuscript::Blank{});
    m.id = ids.value(token.at(0));
    m.workID = m.id;
    QString text = token;
    // The mark is taken off before the numbers are read, as toInt() would give 0 for "1~". "A1~"
    // becomes title "A1", changed at 1.4 seconds: the same title as "A1" with a different time.
    const bool later = text.endsWith(u'~');
    text.remove(u'~');
    const qsizetype at = text.indexOf(u'@');
    m.title = text.left(at < 0 ? text.size() : at);
    // Without '@' the version number doubles as the second: "A2" is changed at 2, while "A2@5" has
    // the title "A2" but is changed at 5.
    const int second = at < 0 ? m.title.mid(1).toInt() : text.mid(at + 1).toInt();
    m.createdAt = epoch;
    m.submissionDate = epoch;
    m.updatedAt = epoch.addSecs(second).addMSecs(later ? 400 : 0);
    return m;
}

QList<Manuscript> records(const QString &tokens)
{
    QList<Manuscript> list;
    // An empty string has to give an empty list. Without SkipEmptyParts split() would return one
    // empty token, and record() would read its first character, which does not exist.
    for (const QString &token : tokens.split(u' ', Qt::SkipEmptyParts))
        list.append(record(token));
    return list;
}

// "A@3 B@5": records A and B, deleted at seconds 3 and 5.
Deletions deletionsOf(const QString &tokens)
{
    Deletions deletions;
    // record() is called for its identifier alone. mid(2) skips the letter and '@', so "A@3" gives
    // second 3, and a record's name here has to be a single character.
    for (const QString &token : tokens.split(u' ', Qt::SkipEmptyParts))
        deletions.insert(record(token.left(1)).id, epoch.addSecs(token.mid(2).toInt()));
    return deletions;
}

// The titles, sorted: the merge promises which records survive, not their order.
QString titles(const QList<Manuscript> &list)
{
    QStringList names;
    for (const Manuscript &m : list)
        names.append(m.title);
    names.sort();
    return names.join(u' ');
}

} // namespace

class TestRecordMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with merge() by name: the table is filled first, then merge() runs once
    // for each row.
    void merge_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("deletions"); // "B@2": record B deleted at second 2
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QString>("overridden");
        QTest::addColumn<QString>("keptDespiteDeletion");
        QTest::addColumn<QString>("olderNotTaken");
        QTest::addColumn<QString>("keptThoughMissing");
        QTest::addColumn<bool>("differsFromTheirs");
        struct Row
        {
            const char *name, *base, *ours, *theirs, *deletions, *merged, *overridden, *kept,
                *older, *missing;
            // True when the merged list is not what theirs already holds: false for "added there",
            // where the merge ends with theirs' A1 C1, and true for "added here", where theirs
            // lacks B1.
            bool differs;
        };
        // A deletion at 3 loses to a change at 5 but wins over a version stamped 3, so equality
        // goes to the deletion. With both sides changed, A2@5 loses to A3@6 and is reported as
        // overridden, while A2@6~ (6.4 seconds) beats A3@6. Theirs at 1 against a base at 2 is an
        // older file: ours stays and A1 is reported as not taken.
        const Row rows[] = {
            {"unchanged", "A1 B1", "A1 B1", "A1 B1", "", "A1 B1", "", "", "", "", false},
            {"added here", "A1", "A1 B1", "A1", "", "A1 B1", "", "", "", "", true},
            {"added there", "A1", "A1", "A1 C1", "", "A1 C1", "", "", "", "", false},
            {"added on both sides", "A1", "A1 B1", "A1 C1", "", "A1 B1 C1", "", "", "", "", true},
            {"added to an empty base", "", "B1", "C1", "", "B1 C1", "", "", "", "", true},
            {"deleted there, unchanged here", "A1 B1", "A1 B1", "A1", "B@2", "A1", "", "", "", "",
             false},
            {"deleted here, unchanged there", "A1 B1", "A1", "A1 B1", "B@2", "A1", "", "", "", "",
             true},
            {"deleted on both sides", "A1 B1", "A1", "A1", "B@2", "A1", "", "", "", "", false},
            {"deleted there, changed here later", "A1", "A2@5", "", "A@3", "A2", "", "A2", "", "",
             true},
            {"deleted here, changed there later", "A1", "", "A2@5", "A@3", "A2", "", "A2", "", "",
             false},
            {"deleted in the second of the version", "A1", "", "A1@3", "A@3", "", "", "", "", "",
             true},
            // An older file or a sync tool's copy can't bring back a paper deleted after it.
            {"older copy of a deleted paper", "A1 B1", "B1", "A1 B1", "A@2", "B1", "", "", "", "",
             true},
            {"deleted paper in a copy without base", "", "B1", "A1 B1", "A@2", "B1", "", "", "", "",
             true},
            // Missing without a deletion record is not a deletion: an older file was put back.
            {"missing there without a deletion record", "A1 B1", "A1 B1", "A1", "", "A1 B1", "", "",
             "", "B1", true},
            {"older version put back", "A2", "A2", "A1", "", "A2", "", "", "A1", "", true},
            {"older version put back over a change here", "A2", "A3", "A1", "", "A3", "", "", "A1",
             "", true},
            {"changed here only", "A1 B1", "A2 B1", "A1 B1", "", "A2 B1", "", "", "", "", true},
            {"changed there only", "A1 B1", "A1 B1", "A1 B2", "", "A1 B2", "", "", "", "", false},
            // Not made on the version last read, which is kept: a change is stamped later.
            {"changed there only, stamped in the same second", "A1", "A1", "A2@1", "", "A2", "A1",
             "", "", "", false},
            {"changed on each side, different records", "A1 B1", "A2 B1", "A1 B2", "", "A2 B2", "",
             "", "", "", true},
            {"changed on both sides, theirs later", "A1", "A2@5", "A3@6", "", "A3", "A2", "", "",
             "", false},
            {"changed on both sides, ours later", "A1", "A2@7", "A3@6", "", "A2", "A3", "", "", "",
             true},
            {"changed on both sides in one second: ours", "A1", "A2@6~", "A3@6", "", "A2", "A3", "",
             "", "", true},
            {"changed on both sides alike", "A1", "A2", "A2", "", "A2", "", "", "", "", false},
            {"added on both sides with one id", "", "A2@5", "A3@6", "", "A3", "A2", "", "", "",
             false},
            // A record in memory carries milliseconds its stored copy has lost: that is no
            // change, so the other side's change is taken, not fought over.
            {"milliseconds only are no change", "A1 B1", "A1~ B1", "A1 B2", "", "A1 B2", "", "", "",
             "", false},
            {"milliseconds only, deleted there", "A1 B1", "A1~ B1", "B1", "A@2", "B1", "", "", "",
             "", false},
        };
        for (const Row &row : rows) {
            // The values go in by position, so their order has to follow the addColumn() calls
            // above.
            QTest::newRow(row.name)
                << QString::fromUtf8(row.base) << QString::fromUtf8(row.ours)
                << QString::fromUtf8(row.theirs) << QString::fromUtf8(row.deletions)
                << QString::fromUtf8(row.merged) << QString::fromUtf8(row.overridden)
                << QString::fromUtf8(row.kept) << QString::fromUtf8(row.older)
                << QString::fromUtf8(row.missing) << row.differs;
        }
    }

    void merge()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        QFETCH(QString, deletions);
        // One result is checked in six ways, so a record that survives but is reported in the
        // wrong list fails too.
        const RecordMergeResult result =
            mergeRecords(records(base), records(ours), records(theirs), deletionsOf(deletions));
        QTEST(titles(result.merged), "merged");
        QTEST(titles(result.overridden), "overridden");
        QTEST(titles(result.keptDespiteDeletion), "keptDespiteDeletion");
        QTEST(titles(result.olderNotTaken), "olderNotTaken");
        QTEST(titles(result.keptThoughMissing), "keptThoughMissing");
        QTEST(result.differsFromTheirs, "differsFromTheirs");
    }

    // Two computers that read one file with a repeated identifier give the second record the
    // same new identifier; nothing is dropped, and the first keeps its own.
    void duplicateIDs_bothKeptTheSecondRenamedAlikeEverywhere()
    {
        QList<Manuscript> file = records(u"D1 E1"_s);
        Manuscript twin = file.front();
        twin.title = u"D twin"_s;
        // The same twin is added twice, so D1 and two identical copies share one identifier. Two
        // of the four records must be renamed, and to different identifiers although their
        // contents are equal.
        file.append(twin);
        file.append(twin);
        // Copied before the renaming, to play the second computer. Both lists must come out equal,
        // which random new identifiers would not give.
        QList<Manuscript> elsewhere = file;
        const QList<Manuscript> renamed = separateDuplicateIDs(file);
        QCOMPARE(renamed.size(), 2);
        QCOMPARE(file.size(), 4);
        QCOMPARE(file.front().id, twin.id);
        QSet<QUuid> ids;
        for (const Manuscript &m : std::as_const(file))
            ids.insert(m.id);
        QCOMPARE(ids.size(), 4);
        separateDuplicateIDs(elsewhere);
        QCOMPARE(elsewhere, file);
        QVERIFY(duplicatesNotice(renamed).contains(u"“D twin”"_s));
        QVERIFY(separateDuplicateIDs(file).isEmpty());
    }

    void merge_keepsTheWinnersWholeRecord()
    {
        Manuscript before = record(u"A1"_s);
        Manuscript mine = before;
        mine.notes = u"mine"_s;
        mine.updatedAt = epoch.addSecs(10);
        Manuscript other = before;
        other.journal = u"Other Journal"_s;
        other.updatedAt = epoch.addSecs(20);
        // Mine changes the notes at 10, other the journal at 20. The fields are not combined: the
        // later record wins whole, and the notes survive in overridden. Complete records are
        // compared here, where merge() looks at titles.
        const RecordMergeResult result = mergeRecords({before}, {mine}, {other});
        QCOMPARE(result.merged, QList<Manuscript>{other});
        QCOMPARE(result.overridden, QList<Manuscript>{mine});
    }

    void mergeNotice_namesEveryPaperAndTheSnapshot()
    {
        RecordMergeResult result;
        QVERIFY(mergeNotice(result, {}).isEmpty());
        result.overridden = records(u"A2 B2"_s);
        result.keptDespiteDeletion = records(u"C2"_s);
        result.olderNotTaken = records(u"D1"_s);
        result.keptThoughMissing = records(u"E1"_s);
        const QString notice = mergeNotice(result, u"/db/Snapshots/manuscripts-x.json"_s);
        QVERIFY(notice.startsWith(u"Changes made elsewhere"_s));
        // The titles come from four different lists, so a list left out of the notice fails here.
        // The path is checked by its file name alone.
        for (const QString &part :
             {u"“A2”"_s, u"“B2”"_s, u"“C2”"_s, u"“D1”"_s, u"“E1”"_s, u"manuscripts-x.json"_s})
            QVERIFY2(notice.contains(part), qPrintable(notice));
    }
};

// Runs with a core application, so the tests need no display.
QTEST_GUILESS_MAIN(TestRecordMerge)
#include "tst_record_merge.moc"
