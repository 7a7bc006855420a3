/*
 * Checks how the store treats its files: what it reads at start, what it does with files it cannot
 * read or that are links, and what happens when a save is refused. Each test gets a new fixture
 * with its own folder, a clock set to a known moment, and lists that collect alerts and reminder
 * calls. A test usually prepares files on disk, opens a store, makes changes, and then compares
 * the store's memory, the bytes on disk and the alerts. Refused writes come from a hook or from a
 * small mounted filesystem. The rule behind most tests is that a change stays in memory when a
 * save fails, and that the file already on disk is not harmed.
 */
#include "StoreTestDoubles.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/ManuscriptStore.h"
#include "support/SmallFilesystem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// The minimal fixture record with one member replaced (an undefined value removes it).
QByteArray minimalWith(const QString &key, const QJsonValue &value)
{
    const QByteArray fixture = readAll(sourceFile(u"fixtures/json/record-minimal.json"_s));
    QJsonArray array = QJsonDocument::fromJson(fixture).array();
    // toObject() gives a copy, so changing it does not touch the array. The changed object has to
    // be put back with replace() below.
    QJsonObject object = array.first().toObject();
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    array.replace(0, object);
    return QJsonDocument(array).toJson();
}

// How a save is refused: by the test's hook at the write, or for real by a small filesystem of
// the test's own that is full or read-only.
enum class RefusedWrite { injected, fullFilesystem, readOnlyFilesystem };

// Everything but the title keeps the default of Manuscript. Tests that depend on order or on
// change times set those themselves.
Manuscript titled(const QString &title)
{
    Manuscript m;
    m.title = title;
    return m;
}

} // namespace

// Lets a test data column carry the enum. The macro specializes a template of Qt, so it has to
// stand outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(RefusedWrite)

class TestStoreDatabase : public QObject
{
    Q_OBJECT

private:
    // 14:07 UTC: the kept file's name carries UTC, not the local 15:07.
    const QDateTime m_now = utcMoment(2026, 12, 15, 14, 7, 0);
    // Derived from m_now: 15 December 2026, 14:07:00 UTC becomes 20261215T140700Z. The two have to
    // change together.
    const QString m_keptName = u"manuscripts.unreadable-20261215T140700Z.json"_s;
    // Made anew by init() and dropped by cleanup(), so it is set in every test. A store opened
    // from it uses its folder, clock, alerts and reminders.
    std::unique_ptr<StoreFixture> m_fx;

    QString preferencesFile() const { return m_fx->inDatabase(u"preferences.json"_s); }
    // Sorted by name, so a test can compare the whole list at once and would notice an extra copy.
    QStringList keptFiles() const
    {
        return QDir(m_fx->data.databaseFolder())
            .entryList({u"manuscripts.unreadable-*"_s}, QDir::Files, QDir::Name);
    }
    // Every name in the database folder, hidden ones too, but the filler of a full filesystem.
    QStringList databaseFolderEntries() const
    {
        // Hidden and system entries are included because a temporary file left by a failed save
        // could be either, and an ordinary listing would miss it.
        QStringList names =
            QDir(m_fx->data.databaseFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
        names.removeAll(u".filler"_s);
        return names;
    }
    QList<Manuscript> recordsOnDisk() const
    {
        // A file that cannot be decoded gives an empty list. The size checks in the tests then
        // fail with a plain message instead of stopping on a missing value.
        const auto decoded = decodeRecordFile(readAll(m_fx->recordFile()));
        return decoded ? *decoded : QList<Manuscript>();
    }

private Q_SLOTS:
    // Runs before each test and also before each row of a test with data, so rows never see each
    // other's files or alerts.
    void init() { m_fx = std::make_unique<StoreFixture>(m_now); }
    void cleanup()
    {
        // The hook is global and may refer to variables of the test that set it. It is cleared
        // here because this also runs when a failed check has ended the test early.
        setWriteFaultHookForTesting(nullptr);
        m_fx.reset();
    }

    // Opening a store in an empty place creates the folders and nothing else. Having no record
    // file is the normal first state, not an error, so no alert appears.
    void firstRun_createsFoldersAndWritesNothing()
    {
        const auto store = m_fx->openStore();
        QVERIFY(QFileInfo(m_fx->inDatabase(u"Attachments"_s)).isDir());
        QVERIFY(store->manuscripts().isEmpty());
        QVERIFY(!QFileInfo::exists(m_fx->recordFile()));
        QVERIFY(!QFileInfo::exists(preferencesFile()));
        QVERIFY(m_fx->errors.shown.isEmpty());
        QVERIFY(!store->unreadableFileKeptAt());
    }

    void defaultDatabaseFolder_isInTheDataHome()
    {
        QCOMPARE(ManuscriptStore::defaultDatabaseFolder(),
                 QDir(m_fx->data.path()).filePath(u"QuilloryZaveve"_s));
    }

    void loadReadableFile_putsRecordsInStoreOrderAndWritesNothing()
    {
        Manuscript older = titled(u"Older"_s);
        older.updatedAt = m_now.addDays(-3);
        Manuscript newer = titled(u"Newer"_s);
        newer.updatedAt = m_now.addDays(-1);
        QDir().mkpath(m_fx->data.databaseFolder());
        // The older record comes first in the file, so the order in the store can only come from
        // the update times and not from the file.
        const QByteArray bytes = encodeRecordFile({older, newer});
        QVERIFY(writeAll(m_fx->recordFile(), bytes));
        QStringList written;
        // Returning no value lets the write go ahead, so this hook only records paths. Putting the
        // records in order at load must not cause a write.
        setWriteFaultHookForTesting([&](const QString &path) -> std::optional<QString> {
            written.append(path);
            return std::nullopt;
        });
        const auto store = m_fx->openStore();
        QCOMPARE(store->manuscripts().size(), 2);
        QCOMPARE(store->manuscripts().front().title, u"Newer"_s);
        QVERIFY(written.isEmpty());
        // The reminders are told once, after loading, and receive the records in the store's
        // order.
        QCOMPARE(m_fx->reminders.calls.size(), 1);
        QCOMPARE(m_fx->reminders.calls.front().manuscripts, store->manuscripts());
    }

    // A record file may be read before the store is opened. The result carries the folder it was
    // read from, and the store may use it only if that is its own folder.
    void readAhead_isTakenOnlyForItsOwnFolder()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(writeAll(m_fx->recordFile(), encodeRecordFile({titled(u"Own"_s)})));
        QTemporaryDir other;
        QVERIFY(writeAll(QDir(other.path()).filePath(u"manuscripts.json"_s),
                         encodeRecordFile({titled(u"Other"_s)})));

        // The read handed over holds "Other" from a different folder. The store has to ignore it
        // and read its own file, which gives "Own".
        const auto store = m_fx->openStore(RecordFileReadAhead(other.path()));
        QCOMPARE(store->manuscripts().size(), 1);
        QCOMPARE(store->manuscripts().front().title, u"Own"_s);

        RecordFileReadAhead readAhead(m_fx->data.databaseFolder());
        // Asking for the wrong folder gives nothing and does not use up the read, as the next line
        // still gets it.
        QVERIFY(!readAhead.take(other.path()));
        const std::optional<RecordFileRead> taken = readAhead.take(m_fx->data.databaseFolder());
        // The three parts are checked from the outside in: a read was handed over, it holds a
        // result, and the result is a success. Only then may value() be used below.
        QVERIFY(taken && taken->records && *taken->records);
        QCOMPARE(taken->records->value().front().title, u"Own"_s);
        QVERIFY2(!readAhead.take(m_fx->data.databaseFolder()), "a read is taken once");
    }

    // One wrong value anywhere makes the whole file unreadable, since loading the rest and saving
    // it later would lose that part. Rows with `readAhead` take the same content through the early
    // read, which has to end the same way.
    void loadUnreadableFile_keepsItAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readAhead");
        const QJsonValue removed(QJsonValue::Undefined);
        QTest::newRow("not JSON") << QByteArray("[{\"title\": \"cut off") << false;
        QTest::newRow("not JSON, read ahead") << QByteArray("[{\"title\": \"cut off") << true;
        // The length is given because the third byte is zero. Without it the array would end after
        // two bytes instead of holding all 11.
        QTest::newRow("not text") << QByteArray("\xff\xfe\x00garbage\x80", 11) << false;
        // An empty file is not the same as a missing one: it counts as unreadable, is kept aside
        // and brings an alert.
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("object, not list") << QByteArray("{\"title\": \"x\"}") << false;
        QTest::newRow("lower-case status")
            << minimalWith(u"currentStatus"_s, u"under review"_s) << false;
        QTest::newRow("lower-case status, read ahead")
            << minimalWith(u"currentStatus"_s, u"under review"_s) << true;
        QTest::newRow("fractional second")
            << minimalWith(u"createdAt"_s, u"2026-01-05T00:00:01.5Z"_s) << false;
        QTest::newRow("missing workID") << minimalWith(u"workID"_s, removed) << false;
        QTest::newRow("bad UUID") << minimalWith(u"id"_s, u"not-a-uuid"_s) << false;
        QTest::newRow("number as title") << minimalWith(u"title"_s, 42) << false;
        // The history is a list as it should be, but its one entry has only a status. The error
        // lies one level deeper than in the rows above.
        QTest::newRow("bad history entry")
            << minimalWith(u"history"_s, QJsonArray{QJsonObject{{u"status"_s, u"Draft"_s}}})
            << false;
    }
    void loadUnreadableFile_keepsItAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readAhead);
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(writeAll(m_fx->recordFile(), bytes));
        const QString decodeError = decodeRecordFile(bytes).errorMessage();
        // The alert is searched for this text below. An empty text would be found in any alert, so
        // the check there would mean nothing.
        QVERIFY(!decodeError.isEmpty());

        auto store = m_fx->openStore(readAhead ? RecordFileReadAhead(m_fx->data.databaseFolder())
                                               : RecordFileReadAhead());
        const QString kept = m_fx->inDatabase(m_keptName);
        QVERIFY(store->manuscripts().isEmpty());
        QCOMPARE(store->unreadableFileKeptAt(), std::optional<QString>(kept));
        QCOMPARE(readAll(kept), bytes);
        // The unreadable file is copied and not moved: right after the start the same bytes are at
        // both places, and only the first save replaces the original.
        QCOMPARE(readAll(m_fx->recordFile()), bytes);
        QCOMPARE(m_fx->errors.shown.size(), 1);
        QVERIFY2(m_fx->errors.shown.front().contains(decodeError),
                 qPrintable(m_fx->errors.shown.front()));
        QVERIFY2(m_fx->errors.shown.front().contains(QDir::toNativeSeparators(kept)),
                 qPrintable(m_fx->errors.shown.front()));

        // The first change replaces the database file; the kept copy stays as it was.
        store->add(titled(u"After"_s));
        QCOMPARE(recordsOnDisk().size(), 1);
        QCOMPARE(readAll(kept), bytes);
        // The alert from the start remains the only one. The save itself goes through without
        // another, because the content is already kept aside.
        QCOMPARE(m_fx->errors.shown.size(), 1);
        QCOMPARE(keptFiles(), QStringList({m_keptName}));
    }

    void loadUnreadableFile_again_neverOverwritesAnEarlierKeptFile()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(writeAll(m_fx->recordFile(), "first broken"));
        // The store is closed at once; opening it was enough to keep the first file aside. The
        // clock does not move, so the second file would get the same name.
        m_fx->openStore().reset();
        QVERIFY(writeAll(m_fx->recordFile(), "second broken"));
        const auto store = m_fx->openStore();
        // The numbered name comes first because "-" sorts before ".", the characters where the two
        // names part.
        QCOMPARE(keptFiles(),
                 QStringList({u"manuscripts.unreadable-20261215T140700Z-2.json"_s, m_keptName}));
        QCOMPARE(readAll(m_fx->inDatabase(m_keptName)), QByteArray("first broken"));
        QCOMPARE(readAll(*store->unreadableFileKeptAt()), QByteArray("second broken"));
    }

    // Saving over the only copy of unreadable content would lose it for good. As long as no copy
    // can be made, the store therefore refuses to write the record file and holds changes in
    // memory.
    void loadUnreadableFile_cannotKeepAside_refusesToSaveOverIt()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        const QByteArray bytes = minimalWith(u"currentStatus"_s, u"under review"_s);
        QVERIFY(writeAll(m_fx->recordFile(), bytes));
        // The text matches the name of the kept file and not manuscripts.json. Only the copy
        // fails, so it is the store itself that holds back from writing the record file.
        auto fault = std::make_unique<WriteFault>(u"unreadable"_s);
        const auto store = m_fx->openStore();
        QVERIFY(!store->unreadableFileKeptAt());
        QCOMPARE(m_fx->errors.shown.size(), 1);
        QVERIFY(m_fx->errors.shown.front().contains(u"will not save over it"_s));

        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        // The change counts although it is not saved: the record is in the list and recordsChanged
        // is emitted once, while the file keeps its old bytes and a second alert says why.
        store->add(titled(u"Kept in memory"_s));
        QCOMPARE(m_fx->errors.shown.size(), 2);
        QVERIFY(m_fx->errors.shown.back().contains(u"Changes cannot be saved"_s));
        QCOMPARE(readAll(m_fx->recordFile()), bytes);
        QCOMPARE(store->manuscripts().size(), 1);
        QCOMPARE(callbacks, 1);

        // Once the copy can be made, the next save keeps the file aside and then writes.
        fault.reset();
        // This save first makes the copy that failed at the start and then writes both records,
        // including the one that was only in memory.
        store->add(titled(u"Second"_s));
        QCOMPARE(m_fx->errors.shown.size(), 2);
        QCOMPARE(readAll(m_fx->inDatabase(m_keptName)), bytes);
        QCOMPARE(recordsOnDisk().size(), 2);
    }

    // A record or preferences file that is a link is never read or written through: the link
    // itself moves aside under the name an unreadable file gets, and its target stays as it was.
    void linkedFileAtStart_isMovedAsideAndNeverFollowed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readAhead");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("records") << u"manuscripts.json"_s << false << u"an empty list"_s;
        QTest::newRow("records, read ahead") << u"manuscripts.json"_s << true << u"an empty list"_s;
        QTest::newRow("preferences")
            << u"preferences.json"_s << false << u"the default preferences"_s;
    }
    void linkedFileAtStart_isMovedAsideAndNeverFollowed()
    {
        QFETCH(QString, name);
        QFETCH(bool, readAhead);
        QFETCH(QString, startsWith);
        const QString target = m_fx->data.filePath(u"elsewhere/private.json"_s);
        // The target holds valid content of the right kind. If the link were followed, the foreign
        // record or the 99 days would turn up in the store, and the checks below would see it.
        const QByteArray theirs = name == u"preferences.json"_s
                                      ? encodePreferences(AppPreferences{.defaultReminderDays = 99})
                                      : encodeRecordFile({titled(u"Someone else's"_s)});
        QVERIFY(writeAll(target, theirs));
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(QFile::link(target, m_fx->inDatabase(name)));

        auto store = m_fx->openStore(readAhead ? RecordFileReadAhead(m_fx->data.databaseFolder())
                                               : RecordFileReadAhead());
        QVERIFY(store->manuscripts().isEmpty());
        QCOMPARE(store->preferences(), AppPreferences());
        // For manuscripts.json the base name is "manuscripts", which gives
        // manuscripts.unreadable-20261215T140700Z.json. The preferences file follows the same
        // pattern.
        const QString aside = m_fx->inDatabase(QFileInfo(name).completeBaseName() +
                                               u".unreadable-20261215T140700Z.json"_s);
        // What lies aside is the link itself, still pointing to the same target, and not a copy of
        // the content behind it.
        QCOMPARE(QFileInfo(aside).symLinkTarget(), target);
        QVERIFY(!QFileInfo(m_fx->inDatabase(name)).isSymLink());
        QCOMPARE(m_fx->errors.shown.size(), 1);
        const QString told = m_fx->errors.shown.front();
        // The alert has to say where the link led, where it is now, what the store starts with
        // instead, and where in the program the folder can be changed.
        for (const QString &part :
             {QDir::toNativeSeparators(target), QDir::toNativeSeparators(aside), startsWith,
              u"Preferences ▸ “Database folder”"_s})
            QVERIFY2(told.contains(part), qPrintable(told));

        // With the link out of the way both names are free, so these saves create ordinary files.
        // Nothing stays unsaved and the target keeps its bytes.
        store->add(titled(u"Mine"_s));
        store->setPreferences(AppPreferences{.defaultReminderDays = 5});
        QVERIFY(!store->unsavedChanges());
        QCOMPARE(readAll(target), theirs);
    }

    // A link planted under the name the unreadable file would be kept as is passed over, not
    // written through.
    void loadUnreadableFile_linkUnderTheKeptName_isNotWrittenThrough()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(writeAll(m_fx->recordFile(), "broken"));
        const QString target = m_fx->data.filePath(u"elsewhere.json"_s);
        // The target does not exist, so a check that follows links would call the kept name free.
        // Writing there would create the target, which the test rules out below.
        QVERIFY(QFile::link(target, m_fx->inDatabase(m_keptName)));
        const auto store = m_fx->openStore();
        QVERIFY(!QFileInfo::exists(target));
        // The content was still kept, under a name other than the planted one, and as an ordinary
        // file.
        QCOMPARE(readAll(*store->unreadableFileKeptAt()), QByteArray("broken"));
        QVERIFY(!QFileInfo(*store->unreadableFileKeptAt()).isSymLink());
    }

    // A link that appears while the program runs is refused at the next save, not followed.
    void linkAppearingLater_isNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("records") << u"manuscripts.json"_s;
        QTest::newRow("preferences") << u"preferences.json"_s;
        QTest::newRow("deletions") << u"deletions.json"_s;
    }
    void linkAppearingLater_isNotWrittenThrough()
    {
        QFETCH(QString, name);
        auto store = m_fx->openStore();
        // Saving both kinds once first shows that the store can write here, so what fails later is
        // due to the link alone.
        store->add(titled(u"First"_s));
        store->setPreferences(AppPreferences{.defaultReminderDays = 4});
        const QString target = m_fx->data.filePath(u"elsewhere/private.txt"_s);
        QVERIFY(writeAll(target, "not the program's"));
        // The result is not checked. Adding records alone creates no deletions.json, as the folder
        // listing in failedSave_showsAlertKeepsChangeAndOldFile shows, so in that row there may be
        // nothing to remove.
        QFile::remove(m_fx->inDatabase(name));
        QVERIFY(QFile::link(target, m_fx->inDatabase(name)));

        // Both kinds of change are made in every row, so whichever file has become a link, one of
        // these saves runs into it.
        store->add(titled(u"Second"_s));
        store->setPreferences(AppPreferences{.defaultReminderDays = 6});
        QCOMPARE(readAll(target), QByteArray("not the program's"));
        // The link must still be there. Replacing it with a new file would spare the target too,
        // but the rule here is to refuse the save.
        QVERIFY(QFileInfo(m_fx->inDatabase(name)).isSymLink());
        QVERIFY(store->unsavedChanges());
        QVERIFY2(store->unsavedChanges()->contains(u"symbolic link"_s),
                 qPrintable(*store->unsavedChanges()));
        QCOMPARE(store->manuscripts().size(), 2);
    }

    // The injected rows run anywhere and set the exact reason. The other two let a real filesystem
    // refuse the write, which also covers the steps before and after it that the hook does not
    // reach.
    void failedSave_showsAlertKeepsChangeAndOldFile_data()
    {
        QTest::addColumn<RefusedWrite>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full, injected")
            << RefusedWrite::injected << u"No space left on device"_s;
        QTest::newRow("read-only folder, injected")
            << RefusedWrite::injected << u"Read-only file system"_s;
        QTest::newRow("disk full, small filesystem")
            << RefusedWrite::fullFilesystem << u"No space left on device"_s;
        // The reason is empty, and an empty text is found in any alert. This row therefore checks
        // that an alert names the file, but not how it words the cause.
        QTest::newRow("read-only folder, small filesystem")
            << RefusedWrite::readOnlyFilesystem << QString(); // Qt words this one itself
    }
    void failedSave_showsAlertKeepsChangeAndOldFile()
    {
        QFETCH(RefusedWrite, fault);
        QFETCH(QString, reason);
        std::unique_ptr<SmallFilesystem> filesystem;
        if (fault != RefusedWrite::injected) {
            // Mounted on the database folder before the store is opened, so that every file the
            // store creates lies on it. Its size is 262,144 bytes, small enough to fill quickly.
            filesystem = std::make_unique<SmallFilesystem>(m_fx->data.databaseFolder(), 256 * 1024);
            // Mounting may not be possible on the machine running the tests. The row is then
            // skipped with the reason and not counted as a failure.
            if (!filesystem->isMounted())
                QSKIP(qPrintable(filesystem->whyNot()));
        }
        auto store = m_fx->openStore();
        store->add(titled(u"Saved"_s));
        const QByteArray saved = readAll(m_fx->recordFile());
        QVERIFY(!saved.isEmpty());
        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        // Opening the store and saving the first record have already called the reminders.
        // Clearing the list makes the count below stand for the refused save alone.
        m_fx->reminders.calls.clear();

        // Held by pointer so that the fault can be lifted in the middle of the test. In the
        // filesystem rows it stays empty and the later reset() does nothing.
        std::unique_ptr<WriteFault> injected;
        if (fault == RefusedWrite::injected)
            injected = std::make_unique<WriteFault>(u"manuscripts.json"_s, reason);
        else if (fault == RefusedWrite::fullFilesystem)
            QVERIFY(filesystem->fill());
        else
            QVERIFY(filesystem->setReadOnly(true));
        Manuscript unsaved = titled(u"Unsaved"_s);
        // Large enough that a full disk cannot take it in the last free bytes of a page.
        unsaved.notes = QString(8192, u'x');
        store->add(unsaved);

        QCOMPARE(m_fx->errors.shown.size(), 1);
        QVERIFY2(m_fx->errors.shown.front().contains(reason),
                 qPrintable(m_fx->errors.shown.front()));
        QVERIFY2(m_fx->errors.shown.front().contains(u"“%1” could not be saved"_s.arg(
                     QDir::toNativeSeparators(m_fx->recordFile()))),
                 qPrintable(m_fx->errors.shown.front()));
        QCOMPARE(store->manuscripts().size(), 2);
        QCOMPARE(readAll(m_fx->recordFile()), saved);
        // Reminders follow the records in memory, so they include the unsaved one. A failed save
        // must not cost the user a reminder.
        QCOMPARE(m_fx->reminders.calls.size(), 1);
        QCOMPARE(m_fx->reminders.calls.front().manuscripts.size(), 2);
        QCOMPARE(callbacks, 1);
        // Nothing half written stays behind beside the database file.
        QCOMPARE(databaseFolderEntries(), QStringList({u"Attachments"_s, u"manuscripts.json"_s}));

        injected.reset();
        if (fault == RefusedWrite::fullFilesystem)
            filesystem->unfill();
        else if (fault == RefusedWrite::readOnlyFilesystem)
            QVERIFY(filesystem->setReadOnly(false));
        // Any later change saves the complete list, so the record refused before reaches the disk
        // along with this one. No separate retry is needed.
        store->changeStatus(store->manuscripts().back().id, ManuscriptStatus::withEditor, m_now,
                            QString());
        QCOMPARE(m_fx->errors.shown.size(), 1);
        QCOMPARE(recordsOnDisk(), store->manuscripts());
        QCOMPARE(recordsOnDisk().size(), 2);
        // The first store is closed before the next one opens, so the two records counted below
        // can only come from the file.
        store.reset();
        QCOMPARE(m_fx->openStore()->manuscripts().size(), 2);
    }

    // Only the first row decodes: the order of members and the spacing do not matter. A missing
    // member, a cut-off text or a number given as text makes the whole file unreadable, with no
    // default filled in for one part.
    void preferencesAtStart_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("other order and layout")
            << QByteArray("{\"notificationsEnabled\":false,\n\t\"defaultReminderDays\":   30}")
            << true;
        QTest::newRow("only defaultReminderDays")
            << QByteArray("{\"defaultReminderDays\": 30}") << false;
        QTest::newRow("not JSON") << QByteArray("{\"defaultReminderDays\": ") << false;
        QTest::newRow("wrong type")
            << QByteArray("{\"defaultReminderDays\": \"30\", \"notificationsEnabled\": true}")
            << false;
    }
    void preferencesAtStart()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, decodes);
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(writeAll(preferencesFile(), file));
        const auto store = m_fx->openStore();
        const AppPreferences expected = decodes ? AppPreferences{30, false} : AppPreferences();
        QCOMPARE(store->preferences(), expected);
        // A file that decodes is written again in the program's own form at start, while one that
        // does not keeps its bytes until the first change.
        QCOMPARE(readAll(preferencesFile()), decodes ? encodePreferences(expected) : file);
        // Loading preferences that decode brings one more reminder call at start than falling back
        // to the defaults does.
        QCOMPARE(m_fx->reminders.calls.size(), decodes ? 2 : 1);
        QCOMPARE(m_fx->errors.shown.size(), decodes ? 0 : 1);
        if (decodes)
            return;
        // Kept aside with an alert that names the copy, so the next change may replace it.
        const QStringList kept =
            QDir(m_fx->data.databaseFolder()).entryList({u"preferences.unreadable-*.json"_s});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readAll(m_fx->inDatabase(kept.front())), file);
        QVERIFY(m_fx->errors.shown.front().contains(kept.front()));
        // With the copy made, the original may be replaced. The new file holds the new values and
        // the copy still has the old bytes.
        store->setPreferences(AppPreferences{12, true});
        QCOMPARE(readAll(preferencesFile()), encodePreferences(AppPreferences{12, true}));
        QCOMPARE(readAll(m_fx->inDatabase(kept.front())), file);
    }

    // While a file cannot be written the store says so until a save works: one alert, a reason
    // to show, every later change and "Try Again" trying once more.
    void failedSave_staysUnsavedUntilASaveWorks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("records") << u"manuscripts.json"_s;
        QTest::newRow("preferences") << u"preferences.json"_s;
    }
    void failedSave_staysUnsavedUntilASaveWorks()
    {
        QFETCH(QString, file);
        // The same steps run for both files. This flag picks the kind of change and what is
        // compared after reopening.
        const bool records = file == u"manuscripts.json"_s;
        auto store = m_fx->openStore();
        int stateChanges = 0;
        std::optional<QString> told;
        QObject::connect(store.get(), &ManuscriptStore::saveStateChanged,
                         [&](const std::optional<QString> &unsaved) {
                             ++stateChanges;
                             told = unsaved;
                         });
        // The number makes each change different from the one before. After two calls there are
        // two papers, or the preferences hold 2 days.
        const auto change = [&](int n) {
            if (records)
                store->add(titled(u"Paper %1"_s.arg(n)));
            else
                store->setPreferences(AppPreferences{n, true});
        };
        auto fault = std::make_unique<WriteFault>(file, u"No space left on device"_s);
        change(1);
        change(2);
        // Two saves have failed but the user is told once, and the state signal is emitted once as
        // well. A repeated failure is not news as long as the state is the same.
        QCOMPARE(m_fx->errors.shown.size(), 1);
        QVERIFY(m_fx->errors.shown.front().contains(file));
        QVERIFY(store->unsavedChanges());
        QVERIFY2(store->unsavedChanges()->contains(u"No space left on device"_s),
                 qPrintable(*store->unsavedChanges()));
        QCOMPARE(stateChanges, 1);
        QCOMPARE(told, store->unsavedChanges());

        // The disk is still full, so this fails again without an alert or a signal. The totals
        // further down would show either.
        store->retrySave();
        QVERIFY(store->unsavedChanges());
        fault.reset();
        store->retrySave();
        QVERIFY(!store->unsavedChanges());
        // The second signal is the way back to saved, and it carries no reason. Whoever shows the
        // warning can hide it on that.
        QCOMPARE(stateChanges, 2);
        QCOMPARE(told, std::nullopt);
        QCOMPARE(m_fx->errors.shown.size(), 1);
        store.reset();
        // The retry wrote everything made while saving failed and not just the last step: both
        // papers are there, or the newest preferences.
        const auto reopened = m_fx->openStore();
        if (records)
            QCOMPARE(reopened->manuscripts().size(), 2);
        else
            QCOMPARE(reopened->preferences(), (AppPreferences{2, true}));
    }

    // Without a sync of the folder a power cut just after the rename can bring back the older
    // file; every file the store replaces gets one.
    void replacedFiles_syncTheirFolder_data()
    {
        QTest::addColumn<QString>("written");
        QTest::newRow("records") << u"manuscripts.json"_s;
        QTest::newRow("preferences") << u"preferences.json"_s;
        QTest::newRow("backup") << u"elsewhere/backup.json"_s;
    }
    void replacedFiles_syncTheirFolder()
    {
        QFETCH(QString, written);
        const auto store = m_fx->openStore();
        const QString path = written.startsWith(u"elsewhere"_s) ? m_fx->data.filePath(written)
                                                                : m_fx->inDatabase(written);
        // Needed for the backup row, whose folder "elsewhere" is not one the store creates. For
        // the other two the folder is already there.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QStringList synced;
        // Set only after the store has been opened, so the list holds the syncs of the one save
        // below and none from the start.
        setFolderSyncHookForTesting([&synced](const QString &folder) { synced.append(folder); });
        if (written == u"manuscripts.json"_s)
            store->add(titled(u"Vents"_s));
        else if (written == u"preferences.json"_s)
            store->setPreferences(AppPreferences{3, true});
        else
            QVERIFY(store->exportBackup(path));
        // cleanup() clears only the write hook, so this one is taken away here. It refers to
        // `synced`, which ends with this test.
        setFolderSyncHookForTesting(nullptr);
        // Exactly one sync is expected, and of the folder that holds the file, since that folder's
        // entry is what the rename changes.
        QCOMPARE(synced, QStringList{QFileInfo(path).absolutePath()});
    }

    // The rewrite at start only changes the form of what the file already holds.
    void preferencesRewriteAtStart_failing_leavesNothingUnsaved()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        // These members decode but stand in a different form from the one the program writes, so
        // opening the store tries to rewrite the file.
        QVERIFY(writeAll(preferencesFile(),
                         "{\"notificationsEnabled\":false,\"defaultReminderDays\":30}"));
        WriteFault fault(u"preferences"_s);
        const auto store = m_fx->openStore();
        QCOMPARE(store->preferences(), (AppPreferences{30, false}));
        // Nothing the user changed is at risk: the values were read and the old file still holds
        // them. A warning about unsaved changes would be wrong here.
        QVERIFY(!store->unsavedChanges());
        QVERIFY(m_fx->errors.shown.isEmpty());
    }

    void loadUnreadableFile_sameBytesAgain_makesNoSecondCopy()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        QVERIFY(writeAll(m_fx->recordFile(), "broken"));
        m_fx->openStore().reset();
        // The clock moves on so that a second copy would get a name of its own. The single kept
        // name below then shows that the existing copy was recognized by its content.
        m_fx->clock.advance(qint64{60} * 1000);
        const auto store = m_fx->openStore();
        QCOMPARE(keptFiles(), QStringList({m_keptName}));
        QCOMPARE(*store->unreadableFileKeptAt(), m_fx->inDatabase(m_keptName));
        // The file is still unreadable, so each start brings its alert. The second one points to
        // the copy made the first time.
        QCOMPARE(m_fx->errors.shown.size(), 2);
        QVERIFY(m_fx->errors.shown.back().contains(
            QDir::toNativeSeparators(m_fx->inDatabase(m_keptName))));
    }

    void backup_roundTripGivesSameRecordsAndLeavesPreferences()
    {
        QDir().mkpath(m_fx->data.databaseFolder());
        // The line breaks become spaces: still the same preferences, but not the bytes the program
        // would write. Any rewrite during the import would therefore show.
        const QByteArray preferences =
            encodePreferences(AppPreferences{9, true}).replace("\n", " ");
        auto store = m_fx->openStore();
        Manuscript a = titled(u"A"_s);
        a.group = u"Lab"_s;
        a.attachments = QList<ManuscriptAttachment>();
        store->add(a);
        m_fx->clock.advance(1500);
        store->add(titled(u"B"_s));
        const QString backup = QDir(m_fx->data.path()).filePath(u"Quillory-backup.json"_s);
        QVERIFY(store->exportBackup(backup));
        // A backup is the record file byte for byte, so one decoder serves both.
        QCOMPARE(readAll(backup), readAll(m_fx->recordFile()));
        const QList<Manuscript> expected = decodeRecordFile(readAll(backup)).value();

        // Added after the backup was written, so it must be gone after the import. Restoring
        // replaces the records and does not merge them.
        store->add(titled(u"C"_s));
        // Written only now, with the store already open, because a store opening on this file
        // would rewrite it in its own form before the import is tested.
        QVERIFY(writeAll(preferencesFile(), preferences));
        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        QVERIFY(store->importBackup(backup));
        // A restore is a change made now: the same records, each later than any version seen.
        QCOMPARE(withoutChangeTimes(store->manuscripts()), withoutChangeTimes(expected));
        QCOMPARE(readAll(m_fx->recordFile()), encodeRecordFile(store->manuscripts()));
        // Compared in whole seconds because the record format has no fractions: a file with 01.5
        // seconds is refused as unreadable in the rows further up.
        for (const Manuscript &record : store->manuscripts())
            QVERIFY(record.updatedAt.toSecsSinceEpoch() >= Clock::now().toSecsSinceEpoch());
        // The import counts as one change, so listeners are told once and not for each record.
        QCOMPARE(callbacks, 1);
        QCOMPARE(readAll(preferencesFile()), preferences);
    }

    // The three ways a backup can fail: there is no file, it is not JSON, or it is a list in which
    // one value is wrong.
    void importBackup_unreadable_reportsAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not JSON") << QByteArray("[") << true;
        QTest::newRow("lower-case status")
            << minimalWith(u"currentStatus"_s, u"under review"_s) << true;
    }
    void importBackup_unreadable_reportsAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        auto store = m_fx->openStore();
        store->add(titled(u"Mine"_s));
        const QByteArray saved = readAll(m_fx->recordFile());
        const QString backup = QDir(m_fx->data.path()).filePath(u"backup.json"_s);
        if (exists)
            QVERIFY(writeAll(backup, bytes));
        int callbacks = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&] { ++callbacks; });
        // The backup is decoded in full before anything is replaced, so a failure leaves the
        // record in memory, the file and the listeners untouched.
        const Outcome restored = store->importBackup(backup);
        QVERIFY(!restored);
        QVERIFY(!restored.errorMessage().isEmpty());
        QCOMPARE(store->manuscripts().size(), 1);
        QCOMPARE(readAll(m_fx->recordFile()), saved);
        QCOMPARE(callbacks, 0);
        // The caller has the message in the result and shows it. An alert from the store as well
        // would tell the user twice.
        QVERIFY(m_fx->errors.shown.isEmpty());
    }

    void exportBackup_failure_goesToTheCaller()
    {
        auto store = m_fx->openStore();
        store->add(titled(u"Mine"_s));
        // The text matches backup.json and not manuscripts.json, and it is set after the record
        // has been saved, so only the export can fail. No reason is given here, so the message
        // checked below comes from the default.
        WriteFault fault(u"backup"_s);
        const Outcome written =
            store->exportBackup(QDir(m_fx->data.path()).filePath(u"backup.json"_s));
        QVERIFY(!written);
        QVERIFY(written.errorMessage().contains(u"the disk is full."_s));
        QVERIFY(m_fx->errors.shown.isEmpty());
    }
};

// Alerts and reminders go to the fixture's lists and not to the screen, so these tests run without
// a display.
QTEST_GUILESS_MAIN(TestStoreDatabase)
#include "tst_store_database.moc"
