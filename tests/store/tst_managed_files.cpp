/*
 * Checks how a store keeps copies of the files a user attaches: copying and naming them, sharing
 * one copy between submissions, setting it aside when no record names it, and resolving an entry
 * back to a path. Every test starts with one record and one picked file outside the database
 * folder. addAttachment copies the file and records a path relative to the database folder;
 * attachmentURL only joins that path to the folder, while managedFilePath also checks where it
 * leads. Failures come back as an Outcome, and the tests then confirm that records and folders are
 * unchanged.
 */
#include "StoreTestDoubles.h"
#include "model/ManuscriptJson.h"
#include "store/FilesAside.h"
#include "store/ManagedFiles.h"
#include "store/ManuscriptStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

class TestManagedFiles : public QObject
{
    Q_OBJECT

private:
    const QDateTime m_now = utcMoment(2026, 12, 15, 14, 7, 0);
    std::unique_ptr<StoreFixture> m_fx;
    std::unique_ptr<ManuscriptStore> m_store;
    // Id of the record that init() adds; the tests attach to it and remove from it.
    QUuid m_id;
    // Stands for the file a user chose. It lies beside the database folder, so finding its
    // contents inside that folder proves a copy was made.
    QString m_picked;

    // Looks the record up afresh on each call, so it shows the latest change. The result of find
    // is dereferenced unchecked: the record must still be in the store, so this cannot be used
    // after remove(m_id).
    const Manuscript &stored() const { return *m_store->find(m_id); }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<StoreFixture>(m_now);
        m_store = m_fx->openStore();
        Manuscript m;
        m_id = m.id;
        m_store->add(m);
        m_picked = QDir(m_fx->data.path()).filePath(u"picked/Paper v2.pdf"_s);
        QVERIFY(writeAll(m_picked, "%PDF-1.7 the paper"));
        // Moves past the time at which the record was added, so that a later change gets a
        // distinguishable updatedAt.
        m_fx->clock.advance(qint64{60} * 1000);
    }
    void cleanup()
    {
        // Closed before the fixture, whose folder holds the files the store works on.
        m_store.reset();
        m_fx.reset();
    }

    void addAttachment_copiesUnderTheRecordsFolder()
    {
        m_store->add(Manuscript()); // now first in store order
        int callbacks = 0;
        // Connected after the second record was added, so the single call expected at the end
        // belongs to addAttachment alone.
        QObject::connect(m_store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        m_fx->clock.advance(1000);
        QVERIFY(m_store->addAttachment(m_id, AttachmentType::highlights, m_picked));

        QCOMPARE(stored().attachmentList().size(), 1);
        const ManuscriptAttachment entry = stored().attachmentList().front();
        QCOMPARE(entry.type, AttachmentType::highlights);
        QCOMPARE(entry.fileName, u"Paper v2.pdf"_s);
        QCOMPARE(entry.addedAt, Clock::now());
        const QString prefix = u"Attachments/"_s + uuidText(m_id) + u'/';
        QVERIFY2(entry.relativePath.startsWith(prefix), qPrintable(entry.relativePath));
        // What remains after the folder is the 36 characters of a UUID in upper case, an
        // underscore and the original file name. The three checks below take these parts in turn.
        const QString name = entry.relativePath.mid(prefix.size());
        QVERIFY(name.endsWith(u"_Paper v2.pdf"_s));
        QVERIFY(!QUuid::fromString(name.left(36)).isNull());
        QCOMPARE(name.left(36), name.left(36).toUpper());

        QCOMPARE(m_store->attachmentURL(entry),
                 m_fx->data.databaseFolder() + u'/' + entry.relativePath);
        QCOMPARE(readAll(m_store->attachmentURL(entry)), QByteArray("%PDF-1.7 the paper"));
        // The picked file keeps its contents: attaching copies and does not move.
        QCOMPARE(readAll(m_picked), QByteArray("%PDF-1.7 the paper"));
        // The other record was in front before. Attaching counts as an update, so this record now
        // has the latest updatedAt and leads the store order.
        QCOMPARE(m_store->manuscripts().front().id, m_id);
        QCOMPARE(stored().updatedAt, Clock::now());
        QCOMPARE(decodeRecordFile(readAll(m_fx->recordFile())).value(), m_store->manuscripts());
        QCOMPARE(callbacks, 1);
    }

    // Nothing is merged by name or content. Each call makes its own UUID for the stored name, so
    // the second copy cannot overwrite the first.
    void addAttachment_sameFileTwice_givesTwoCopies()
    {
        QVERIFY(m_store->addAttachment(m_id, AttachmentType::manuscript, m_picked));
        QVERIFY(m_store->addAttachment(m_id, AttachmentType::manuscript, m_picked));
        const QList<ManuscriptAttachment> entries = stored().attachmentList();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries[0].id != entries[1].id);
        QVERIFY(entries[0].relativePath != entries[1].relativePath);
        QVERIFY(QFileInfo::exists(m_store->attachmentURL(entries[0])));
        QVERIFY(QFileInfo::exists(m_store->attachmentURL(entries[1])));
    }

    void managedFileName_replacesSlashes()
    {
        // Given in lower case on purpose: file and folder names use the upper-case form, which
        // matters where file names are case-sensitive.
        const QUuid id = QUuid::fromString(u"6e0d3c8a-1b7f-4c2e-9a55-3f1d2e4b5c6a"_s);
        // Each slash becomes a hyphen, so a/b/c.pdf gives a-b-c.pdf and the name cannot create
        // folders below the record's own.
        QCOMPARE(managedFileName(id, u"a/b/c.pdf"_s),
                 u"6E0D3C8A-1B7F-4C2E-9A55-3F1D2E4B5C6A_a-b-c.pdf"_s);
        // "\\" is a separator on Windows: a backup holding it would not restore there.
        QCOMPARE(managedFileName(id, u"a\\b.pdf"_s),
                 u"6E0D3C8A-1B7F-4C2E-9A55-3F1D2E4B5C6A_a-b.pdf"_s);
        QCOMPARE(attachmentFolder(id), u"Attachments/6E0D3C8A-1B7F-4C2E-9A55-3F1D2E4B5C6A"_s);
    }

    void addAttachment_unreadableSource_reportsAndChangesNothing()
    {
        const QByteArray before = readAll(m_fx->recordFile());
        int callbacks = 0;
        QObject::connect(m_store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        // The path names a file that was never written, so reading the source is what fails.
        const Outcome added = m_store->addAttachment(
            m_id, AttachmentType::manuscript, QDir(m_fx->data.path()).filePath(u"gone.pdf"_s));
        QVERIFY(!added);
        QVERIFY(added.errorMessage().contains(u"gone.pdf"_s));
        // The list stays absent; a failed attempt must not leave an empty list behind, since the
        // two are distinct in the record.
        QVERIFY(!stored().attachments);
        QCOMPARE(readAll(m_fx->recordFile()), before);
        QCOMPARE(callbacks, 0);
        // The failure is reported through the returned Outcome only. Showing it is up to the
        // caller, and the store must not raise it a second time.
        QVERIFY(m_fx->errors.shown.isEmpty());
    }

    void addAttachment_folderCannotBeMade_reportsAndChangesNothing()
    {
        // A file where the record's folder belongs makes creating the folder fail, even as root.
        QVERIFY(writeAll(m_fx->inDatabase(attachmentFolder(m_id)), "x"));
        const QByteArray before = readAll(m_fx->recordFile());
        // The picked file is readable here, so the failure can only come from the destination.
        const Outcome added = m_store->addAttachment(m_id, AttachmentType::manuscript, m_picked);
        QVERIFY(!added);
        QVERIFY(!stored().attachments);
        QCOMPARE(readAll(m_fx->recordFile()), before);
    }

    // A folder on the way that is a link (planted by a synced folder, say) would carry the copy
    // out of the database folder: refused, the linked folder stays empty.
    void addAttachment_throughALinkedFolder_refusesAndCopiesNothing_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("Attachments") << u"Attachments"_s;
        // QTest builds the table before init() runs, when the record's id does not exist yet. The
        // word "record" marks the row, and the test replaces it with the real folder.
        QTest::newRow("the record's folder") << u"record"_s;
    }
    void addAttachment_throughALinkedFolder_refusesAndCopiesNothing()
    {
        QFETCH(QString, linked);
        const QString outside = m_fx->data.filePath(u"outside"_s);
        QVERIFY(QDir().mkpath(outside));
        const QString folder = linked == u"record"_s ? attachmentFolder(m_id) : linked;
        // A link cannot be created where something already exists, so whatever is at that place is
        // removed first. A folder that is not there counts as removed.
        QVERIFY(QDir(m_fx->inDatabase(folder)).removeRecursively());
        QVERIFY(QFile::link(outside, m_fx->inDatabase(folder)));
        const QList<Manuscript> before = m_store->manuscripts();

        const Outcome added = m_store->addAttachment(m_id, AttachmentType::manuscript, m_picked);
        QVERIFY(!added);
        QVERIFY2(added.errorMessage().contains(u"is a symbolic link"_s),
                 qPrintable(added.errorMessage()));
        // Checked apart from the error, because a refusal that came after copying would still have
        // left a file outside.
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(m_store->manuscripts(), before);
    }

    void addAttachment_unknownRecord_copiesNothing()
    {
        // An id that is not in the store is treated as nothing to do, not as an error: the call
        // succeeds, and no stray copy is left that no record names.
        QVERIFY(m_store->addAttachment(QUuid::createUuid(), AttachmentType::manuscript, m_picked));
        const QDir attachments(m_fx->inDatabase(u"Attachments"_s));
        QVERIFY(attachments.isEmpty());
    }

    void removeAttachment_keepsFileForSharingSubmissions()
    {
        QVERIFY(m_store->addAttachment(m_id, AttachmentType::manuscript, m_picked));
        const ManuscriptAttachment entry = stored().attachmentList().front();
        // The resubmission carries the same entry with the same relative path, so two records now
        // depend on one file.
        Manuscript next = *m_store->resubmission(m_id);
        m_store->add(next);
        m_fx->clock.advance(1000);
        m_store->removeAttachment(m_id, entry.id);

        // Removing the last entry leaves an empty list, not an absent one.
        QCOMPARE(stored().attachments, std::optional(QList<ManuscriptAttachment>()));
        const QString path = m_store->attachmentURL(entry);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(m_store->find(next.id)->attachmentList(), QList<ManuscriptAttachment>({entry}));
        QCOMPARE(m_store->attachmentURL(m_store->find(next.id)->attachmentList().front()), path);

        // The list of this record is already empty, so deleting it must not affect the file
        // either.
        m_store->remove(m_id);
        QVERIFY(QFileInfo::exists(path)); // the resubmission still names it
        m_store->remove(next.id);
        // Gone with the last paper that names it, the file is kept aside for a while.
        QVERIFY(!QFileInfo::exists(path));
        // Collects the contents of the files in the aside folder. Exactly one is expected, so the
        // shared file was set aside once although two records had named it.
        const QMap<QString, QByteArray> aside =
            filesUnder(FilesAside(m_fx->data.databaseFolder()).folder());
        QCOMPARE(aside.values(), QList<QByteArray>{"%PDF-1.7 the paper"});
    }

    void removeAttachment_absentList_becomesEmptyAndMovesToFront()
    {
        m_store->add(Manuscript());
        // Makes sure the record does not lead already; otherwise the check for the move to the
        // front would prove nothing.
        QVERIFY(m_store->manuscripts().front().id != m_id);
        m_fx->clock.advance(1000);
        // No entry has this id, yet the call still counts as a change: the absent list becomes
        // empty and updatedAt is renewed.
        m_store->removeAttachment(m_id, QUuid::createUuid());
        QCOMPARE(m_store->manuscripts().front().id, m_id);
        QCOMPARE(stored().attachments, std::optional(QList<ManuscriptAttachment>()));
        QCOMPARE(stored().updatedAt, Clock::now());
    }

    void attachmentURL_appendsTheRelativePathUnchecked()
    {
        const ManuscriptAttachment entry(AttachmentType::supplementary, u"x"_s,
                                         u"Attachments/NOPE/missing.pdf"_s);
        QCOMPARE(m_store->attachmentURL(entry),
                 m_fx->data.databaseFolder() + u"/Attachments/NOPE/missing.pdf"_s);
    }

    void managedFilePath_onlyExistingFilesInsideTheDatabase_data()
    {
        QTest::addColumn<QString>("relativePath");
        // Relative to the database folder; empty when nothing may be opened.
        QTest::addColumn<QString>("resolvesTo");
        const QString paper = u"Attachments/REC/paper.pdf"_s;
        QTest::newRow("managed file") << paper << paper;
        // The path is judged by where it ends up, so a detour through the parent folder is
        // accepted as long as the result lies inside.
        QTest::newRow("dot dot staying inside") << u"Attachments/REC/../REC/paper.pdf"_s << paper;
        QTest::newRow("link to a file inside") << u"Attachments/REC/link-in.pdf"_s << paper;
        QTest::newRow("missing file") << u"Attachments/REC/gone.pdf"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a folder") << u"Attachments/REC"_s << QString();
        QTest::newRow("absolute path out") << u"<data>/outside.txt"_s << QString();
        // An absolute path is refused even when it points at the managed file; entries have to be
        // relative to the database folder.
        QTest::newRow("absolute path in") << u"<database>/"_s + paper << QString();
        QTest::newRow("dot dot out") << u"../outside.txt"_s << QString();
        QTest::newRow("dot dot out from the Attachments tree")
            << u"Attachments/REC/../../../outside.txt"_s << QString();
        // Comparing only the leading characters of the two paths would accept this sibling folder,
        // so the comparison has to end at a folder boundary.
        QTest::newRow("dot dot into a sibling with the same prefix")
            << u"../QuilloryZaveve-other/file.txt"_s << QString();
        QTest::newRow("link to a file out") << u"Attachments/REC/link-out.pdf"_s << QString();
        // The file itself is an ordinary one here; the link is a folder further up the path, so
        // checking just the last component would miss it.
        QTest::newRow("linked folder out") << u"Attachments/OUT/file.pdf"_s << QString();
        QTest::newRow("link to the system") << u"Attachments/REC/passwd"_s << QString();
    }
    void managedFilePath_onlyExistingFilesInsideTheDatabase()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, resolvesTo);
        const QDir data(m_fx->data.path());
        const QDir database(m_fx->data.databaseFolder());
        // All files and links are created for every row, so a refused path is refused for where it
        // leads and not because its target is missing. Only the row for a missing file names one
        // that does not exist.
        QVERIFY(writeAll(database.filePath(u"Attachments/REC/paper.pdf"_s), "paper"));
        QVERIFY(writeAll(data.filePath(u"outside.txt"_s), "outside"));
        QVERIFY(writeAll(data.filePath(u"QuilloryZaveve-other/file.txt"_s), "sibling"));
        QVERIFY(writeAll(data.filePath(u"elsewhere/file.pdf"_s), "elsewhere"));
        // The target is relative and therefore resolved from the folder of the link, which makes
        // it the paper.pdf beside it.
        QVERIFY(QFile::link(u"paper.pdf"_s, database.filePath(u"Attachments/REC/link-in.pdf"_s)));
        QVERIFY(QFile::link(data.filePath(u"outside.txt"_s),
                            database.filePath(u"Attachments/REC/link-out.pdf"_s)));
        QVERIFY(QFile::link(u"/etc/passwd"_s, database.filePath(u"Attachments/REC/passwd"_s)));
        QVERIFY(
            QFile::link(data.filePath(u"elsewhere"_s), database.filePath(u"Attachments/OUT"_s)));
        // The table is built while no fixture exists, so rows write these markers for its folders
        // and the real paths are filled in here. Other rows pass through unchanged.
        relativePath.replace(u"<data>"_s, data.path()).replace(u"<database>"_s, database.path());

        const ManuscriptAttachment entry(AttachmentType::manuscript, u"x.pdf"_s, relativePath);
        const std::optional<QString> resolved = m_store->managedFilePath(entry);
        if (resolvesTo.isEmpty()) {
            QVERIFY2(!resolved, qPrintable(resolved.value_or(QString())));
        } else {
            // The result is the canonical path with links resolved. The expected path is made
            // canonical too, since the temporary folder may itself be reached through a link.
            QCOMPARE(resolved, QFileInfo(database.filePath(resolvesTo)).canonicalFilePath());
            QCOMPARE(readAll(*resolved), QByteArray("paper"));
        }
    }

    void managedFilePath_databaseReachedThroughALink_stillResolves()
    {
        QVERIFY(m_store->addAttachment(m_id, AttachmentType::manuscript, m_picked));
        const ManuscriptAttachment entry = stored().attachmentList().front();
        const QString linked = QDir(m_fx->data.path()).filePath(u"linked-database"_s);
        QVERIFY(QFile::link(m_fx->data.databaseFolder(), linked));
        // Opens the same folder under its linked name. If only the file's path were resolved and
        // not the folder's, each attachment would seem to lie outside the database and none could
        // be opened.
        const ManuscriptStore throughLink(linked, &m_fx->errors, &m_fx->reminders);
        const std::optional<QString> resolved = throughLink.managedFilePath(entry);
        QVERIFY(resolved);
        QCOMPARE(readAll(*resolved), QByteArray("%PDF-1.7 the paper"));
    }
};

// Provides main() without a GUI application, as nothing here opens a window.
QTEST_GUILESS_MAIN(TestManagedFiles)
#include "tst_managed_files.moc"
