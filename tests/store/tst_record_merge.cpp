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
    static QHash<QChar, QUuid> ids;
    if (!ids.contains(token.at(0)))
        ids.insert(token.at(0), QUuid::createUuid());
    Manuscript m(Manuscript::Blank{});
    m.id = ids.value(token.at(0));
    m.workID = m.id;
    QString text = token;
    const bool later = text.endsWith(u'~');
    text.remove(u'~');
    const qsizetype at = text.indexOf(u'@');
    m.title = text.left(at < 0 ? text.size() : at);
    const int second = at < 0 ? m.title.mid(1).toInt() : text.mid(at + 1).toInt();
    m.createdAt = epoch;
    m.submissionDate = epoch;
    m.updatedAt = epoch.addSecs(second).addMSecs(later ? 400 : 0);
    return m;
}

QList<Manuscript> records(const QString &tokens)
{
    QList<Manuscript> list;
    for (const QString &token : tokens.split(u' ', Qt::SkipEmptyParts))
        list.append(record(token));
    return list;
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
    void merge_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QString>("overridden");
        QTest::addColumn<QString>("keptDespiteDeletion");
        QTest::addColumn<bool>("differsFromTheirs");

        QTest::newRow("unchanged") << "A1 B1"
                                   << "A1 B1"
                                   << "A1 B1"
                                   << "A1 B1"
                                   << ""
                                   << "" << false;
        QTest::newRow("added here") << "A1"
                                    << "A1 B1"
                                    << "A1"
                                    << "A1 B1"
                                    << ""
                                    << "" << true;
        QTest::newRow("added there") << "A1"
                                     << "A1"
                                     << "A1 C1"
                                     << "A1 C1"
                                     << ""
                                     << "" << false;
        QTest::newRow("added on both sides") << "A1"
                                             << "A1 B1"
                                             << "A1 C1"
                                             << "A1 B1 C1"
                                             << ""
                                             << "" << true;
        QTest::newRow("added to an empty base") << ""
                                                << "B1"
                                                << "C1"
                                                << "B1 C1"
                                                << ""
                                                << "" << true;
        QTest::newRow("deleted there, unchanged here") << "A1 B1"
                                                       << "A1 B1"
                                                       << "A1"
                                                       << "A1"
                                                       << ""
                                                       << "" << false;
        QTest::newRow("deleted here, unchanged there") << "A1 B1"
                                                       << "A1"
                                                       << "A1 B1"
                                                       << "A1"
                                                       << ""
                                                       << "" << true;
        QTest::newRow("deleted on both sides") << "A1 B1"
                                               << "A1"
                                               << "A1"
                                               << "A1"
                                               << ""
                                               << "" << false;
        QTest::newRow("deleted there, changed here") << "A1"
                                                     << "A2"
                                                     << ""
                                                     << "A2"
                                                     << ""
                                                     << "A2" << true;
        QTest::newRow("deleted here, changed there") << "A1"
                                                     << ""
                                                     << "A2"
                                                     << "A2"
                                                     << ""
                                                     << "A2" << false;
        QTest::newRow("changed here only") << "A1 B1"
                                           << "A2 B1"
                                           << "A1 B1"
                                           << "A2 B1"
                                           << ""
                                           << "" << true;
        QTest::newRow("changed there only") << "A1 B1"
                                            << "A1 B1"
                                            << "A1 B2"
                                            << "A1 B2"
                                            << ""
                                            << "" << false;
        QTest::newRow("changed on each side, different records") << "A1 B1"
                                                                 << "A2 B1"
                                                                 << "A1 B2"
                                                                 << "A2 B2"
                                                                 << ""
                                                                 << "" << true;
        QTest::newRow("changed on both sides, theirs later") << "A1"
                                                             << "A2@5"
                                                             << "A3@6"
                                                             << "A3"
                                                             << "A2"
                                                             << "" << false;
        QTest::newRow("changed on both sides, ours later") << "A1"
                                                           << "A2@7"
                                                           << "A3@6"
                                                           << "A2"
                                                           << "A3"
                                                           << "" << true;
        QTest::newRow("changed on both sides in one second: ours") << "A1"
                                                                   << "A2@6~"
                                                                   << "A3@6"
                                                                   << "A2"
                                                                   << "A3"
                                                                   << "" << true;
        QTest::newRow("changed on both sides alike") << "A1"
                                                     << "A2"
                                                     << "A2"
                                                     << "A2"
                                                     << ""
                                                     << "" << false;
        QTest::newRow("added on both sides with one id") << ""
                                                         << "A2@5"
                                                         << "A3@6"
                                                         << "A3"
                                                         << "A2"
                                                         << "" << false;
        // A record in memory carries milliseconds its stored copy has lost: that is no change,
        // so the other side's change is taken, not fought over.
        QTest::newRow("milliseconds only are no change") << "A1 B1"
                                                         << "A1~ B1"
                                                         << "A1 B2"
                                                         << "A1 B2"
                                                         << ""
                                                         << "" << false;
        QTest::newRow("milliseconds only, deleted there") << "A1 B1"
                                                          << "A1~ B1"
                                                          << "B1"
                                                          << "B1"
                                                          << ""
                                                          << "" << false;
    }

    void merge()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        const RecordMergeResult result =
            mergeRecords(records(base), records(ours), records(theirs));
        QTEST(titles(result.merged), "merged");
        QTEST(titles(result.overridden), "overridden");
        QTEST(titles(result.keptDespiteDeletion), "keptDespiteDeletion");
        QTEST(result.differsFromTheirs, "differsFromTheirs");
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
        const QString notice = mergeNotice(result, u"/db/Snapshots/manuscripts-x.json"_s);
        QVERIFY(notice.startsWith(u"Changes made elsewhere"_s));
        for (const QString &part : {u"“A2”"_s, u"“B2”"_s, u"“C2”"_s, u"manuscripts-x.json"_s})
            QVERIFY2(notice.contains(part), qPrintable(notice));
    }
};

QTEST_GUILESS_MAIN(TestRecordMerge)
#include "tst_record_merge.moc"
