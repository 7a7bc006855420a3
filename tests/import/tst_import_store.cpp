/*
 * Takes records through the whole import: exports them, reads the file, plans the changes and
 * applies them to a store, then compares what the store and its folder hold. importInto chains
 * those steps and stops at the first error, so one outcome tells whether the file got through. The
 * round trip checks that fields and the link between submissions of a work survive both formats.
 * The other tests check that an import counts as one change with a snapshot taken first, and that
 * a failed one leaves the records and files as they were.
 */
#include "export/ExcelExporter.h"
#include "export/ExportFixtures.h"
#include "import/ImportFile.h"
#include "import/ImportPlanner.h"
#include "model/LocalDates.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// The records exported: the fixture's two, and an earlier submission of one of them to
// another journal, so that the file holds a work with two submissions.
QList<Manuscript> exportedRecords()
{
    QList<Manuscript> records = fixtureRecords();
    // A copy keeps the workID of the record it came from, and only the id is new. That makes it a
    // second submission of the same work, which the lineage checks of the round trip rely on.
    Manuscript earlier = records.at(1);
    earlier.id = QUuid::createUuid();
    earlier.journal = u"Journal A"_s;
    earlier.manuscriptID = u"A-7"_s;
    earlier.currentStatus = ManuscriptStatus::rejected;
    earlier.submissionDate = localMoment(2025, 6, 1, 8, 0);
    earlier.history = {StatusHistoryEntry(ManuscriptStatus::rejected, localMoment(2025, 7, 1), {})};
    // Decided when it was rejected: an import dates the status by the decision.
    earlier.decisionDate = localMoment(2025, 7, 1);
    // The creation dates are set apart so that the copy is clearly the older of the two records.
    earlier.createdAt = localMoment(2025, 6, 1);
    records[1].createdAt = localMoment(2025, 12, 31);
    records.append(earlier);
    return records;
}

// What an import does from the file to the store, as the preview does it with no change made.
Outcome importInto(ManuscriptStore &store, const QString &path)
{
    const Expected<ImportSource> source = openImportFile(path);
    if (!source)
        return source.error();
    const Expected<ImportTable> table = readImportTable(*source);
    if (!table)
        return table.error();
    ImportChoices choices;
    choices.mapping = matchHeaders(table->headers);
    // The plan is worked out against what the store holds now, which is how it can split the rows
    // into records to add and records to update. Nothing is written until applyImport.
    const ImportPlan plan = ImportPlanner::plan(*table, choices, store.manuscripts(), Clock::now());
    const Expected<QString> applied =
        store.applyImport(plan.recordsToAdd(), plan.recordsToUpdate());
    if (!applied)
        return applied.error();
    // On success applyImport gives the path of the snapshot. Callers of this helper only need to
    // know whether it worked, so the path is dropped.
    return Outcome::success();
}

// Returns the first match or null. The pointer leads into the list passed in, so it is good only
// while that list lives and stays unchanged.
const Manuscript *withID(const QList<Manuscript> &records, const QString &manuscriptID)
{
    for (const Manuscript &record : records) {
        if (record.manuscriptID == manuscriptID)
            return &record;
    }
    return nullptr;
}

// Reduces a moment to its local calendar day, so 08:00 and midnight on 1 June compare as equal. A
// missing moment stays missing and matches only another missing one.
std::optional<QDate> dayOf(const std::optional<QDateTime> &moment)
{
    return moment ? std::optional(moment->toLocalTime().date()) : std::nullopt;
}

// A failed QCOMPARE returns from this function only, not from the test that called it. The caller
// therefore has to ask QTest::currentTestFailed() after the call.
void compareRecords(const Manuscript &imported, const Manuscript &original)
{
    QCOMPARE(imported.title, original.title);
    // A missing group and an empty one count as the same here.
    QCOMPARE(imported.group.value_or(QString()), original.group.value_or(QString()));
    QCOMPARE(imported.journal, original.journal);
    QCOMPARE(imported.correspondingAuthor, original.correspondingAuthor);
    QCOMPARE(imported.currentStatus, original.currentStatus);
    QCOMPARE(dayOf(imported.submissionDate), dayOf(original.submissionDate));
    QCOMPARE(dayOf(imported.lastStatusDate()), dayOf(original.lastStatusDate()));
    QCOMPARE(dayOf(imported.revisionDeadline), dayOf(original.revisionDeadline));
    QCOMPARE(dayOf(imported.decisionDate), dayOf(original.decisionDate));
    QCOMPARE(dayOf(imported.publicationDate), dayOf(original.publicationDate));
    QCOMPARE(imported.journalURL, original.journalURL);
    QCOMPARE(imported.doi, original.doi);
    QCOMPARE(imported.notes, original.notes);
    QVERIFY(imported.attachmentList().isEmpty());
}

} // namespace

// The tests build their own StoreFixture and open a store from it, so records and files of one
// test don't reach the next.
class TestImportStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_givesThePapersBack_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("CSV") << u"csv"_s;
        QTest::newRow("XLSX") << u"xlsx"_s;
    }
    void roundTrip_givesThePapersBack()
    {
        QFETCH(QString, format);
        StoreFixture fx(utcMoment(2026, 12, 16, 9, 0));
        const QList<Manuscript> originals = exportedRecords();
        const QString path = fx.data.filePath(u"papers."_s + format);
        const Outcome exported = format == "csv"_L1 ? ExcelExporter::exportCSV(originals, path)
                                                    : ExcelExporter::exportXLSX(originals, path);
        QVERIFY2(exported.ok(), qPrintable(exported.errorMessage()));

        auto store = fx.openStore();
        const Outcome imported = importInto(*store, path);
        QVERIFY2(imported.ok(), qPrintable(imported.errorMessage()));
        // The count is compared as well as the records, because looking up each original by its ID
        // would not reveal an extra record.
        QCOMPARE(store->manuscripts().size(), originals.size());
        for (const Manuscript &original : originals) {
            const Manuscript *record = withID(store->manuscripts(), original.manuscriptID);
            QVERIFY2(record, qPrintable(original.manuscriptID));
            compareRecords(*record, original);
            // Stops at the first record that differs; otherwise the loop would go on after a
            // failure and bury its message under others.
            if (QTest::currentTestFailed())
                return;
        }
        // Lineage: the resubmitted paper is one work, and its later submission is current.
        const Manuscript *plain = withID(store->manuscripts(), u"B-1"_s);
        const Manuscript *earlier = withID(store->manuscripts(), u"A-7"_s);
        const Manuscript *dark = withID(store->manuscripts(), u"AL-2026-0042"_s);
        QCOMPARE(plain->workID, earlier->workID);
        QVERIFY(dark->workID != plain->workID);
        // The journals are expected with the earlier submission first: the rejected one at Journal
        // A, then the one at Journal B.
        QCOMPARE(store->previousJournals(plain->workID),
                 (QStringList{u"Journal A"_s, u"Journal B"_s}));
        // Three records make two works, so two papers are current. For the shared work it must be
        // B-1, the later submission, and not the rejected A-7.
        QCOMPARE(titles(store->currentPapers()).size(), 2);
        QVERIFY(withID(store->currentPapers(), u"B-1"_s));
    }

    void applyImport_isOneChangeAfterASnapshot()
    {
        StoreFixture fx(utcMoment(2026, 12, 16, 9, 0));
        auto store = fx.openStore();
        Manuscript kept;
        kept.title = u"Kept"_s;
        kept.journal = u"Tellus"_s;
        store->add(kept);
        // Counted after the first add, so that only the calls caused by the import are measured.
        // One record added and one updated must together cause a single call, not two.
        const qsizetype calls = fx.reminders.calls.size();
        const QByteArray before = readAll(fx.recordFile());

        Manuscript added;
        added.title = u"Added"_s;
        added.journal = u"Nature"_s;
        // A copy of the stored record keeps its id, by which the changed record is found again at
        // the end.
        Manuscript changed = store->manuscripts().constFirst();
        changed.notes = u"updated"_s;
        const Expected<QString> snapshot = store->applyImport({added}, {changed});
        QVERIFY2(snapshot.ok(), qPrintable(snapshot.errorMessage()));
        QCOMPARE(fx.reminders.calls.size(), calls + 1);
        // The snapshot must match the record file byte for byte as it was before the import, which
        // shows that it was taken before anything was written.
        QCOMPARE(readAll(*snapshot), before);
        // Reads the records back from the file and not from the store's memory, so the import must
        // really have been saved: the kept record and the added one.
        const Expected<QList<Manuscript>> onDisk = Snapshots::read(fx.recordFile());
        QVERIFY(onDisk.ok());
        QCOMPARE(onDisk->size(), 2);
        QCOMPARE(store->find(changed.id)->notes, u"updated"_s);
    }

    void applyImport_withoutSnapshot_changesNothing()
    {
        StoreFixture fx(utcMoment(2026, 12, 16, 9, 0));
        auto store = fx.openStore();
        Manuscript kept;
        kept.title = u"Kept"_s;
        kept.journal = u"Tellus"_s;
        store->add(kept);
        // Taken after the add, with names and contents of the files. Comparing the whole map later
        // reveals a changed record file and also a stray or half-written snapshot.
        const QMap<QString, QByteArray> before = filesUnder(fx.data.databaseFolder());
        {
            // The inner block limits the fault to the import itself, so the comparisons below run
            // after it has ended.
            WriteFault fault(u"manuscripts-"_s); // snapshot files only
            Manuscript added;
            added.title = u"Added"_s;
            const Expected<QString> snapshot = store->applyImport({added}, {});
            QVERIFY(!snapshot.ok());
            QVERIFY(snapshot.errorMessage().contains(u"Nothing was imported"_s));
        }
        QCOMPARE(store->manuscripts().size(), 1);
        QCOMPARE(filesUnder(fx.data.databaseFolder()), before);
    }

    void badFile_changesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("cut-off CSV") << QByteArray("Title,Journal\n\"Ice,Tellus\n") << u"cut off"_s;
        // The four leading bytes are the usual start of a zip entry, so the file looks like an
        // archive at first, but no archive follows.
        QTest::newRow("zip without a workbook")
            << QByteArray("PK\x03\x04", 4) + " not really a zip archive" << u"not a zip"_s;
    }
    void badFile_changesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        StoreFixture fx(utcMoment(2026, 12, 16, 9, 0));
        auto store = fx.openStore();
        Manuscript kept;
        kept.title = u"Kept"_s;
        kept.journal = u"Tellus"_s;
        store->add(kept);
        const QMap<QString, QByteArray> before = filesUnder(fx.data.databaseFolder());
        // The name has no ending, so nothing but the content can tell the reader what kind of file
        // it is.
        const QString path = fx.data.filePath(u"bad file"_s);
        QVERIFY(writeAll(path, bytes));
        const Outcome imported = importInto(*store, path);
        QVERIFY(!imported.ok());
        QVERIFY2(imported.errorMessage().contains(says), qPrintable(imported.errorMessage()));
        QCOMPARE(store->manuscripts().size(), 1);
        // A refusal has to come before the store is touched: even a snapshot made for an import
        // that then failed would show up here as a new file.
        QCOMPARE(filesUnder(fx.data.databaseFolder()), before);
    }
};

QTEST_GUILESS_MAIN(TestImportStore)
#include "tst_import_store.moc"
