// The mail folders a watch reads: a Maildir's new/ and cur/, an mbox file read on from where
// the last read stopped (and read anew once compacted), and a folder of mbox files.

#include "MailTestPapers.h"
#include "mail/MailFolderReader.h"
#include "mail/MailFolderWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace quillory;
using namespace quillory::test;

namespace {

// An upper limit, not a delay: the waiting checks go on as soon as their condition holds. It only
// has to be longer than a slow machine takes to report a change.
constexpr int arrivalBoundMs = 10'000;

QString fixturePath(const QString &name)
{
    return sourceFile(u"fixtures/mail/"_s + name);
}

// Sorted, so that the order in which files are read doesn't matter. Expected lists with more than
// one id have to be written in sorted order too.
QStringList idsOf(const QList<MailMessage> &messages)
{
    QStringList ids;
    for (const MailMessage &message : messages)
        ids << message.messageID;
    ids.sort();
    return ids;
}

// An mbox entry for a short letter of our own.
QByteArray mboxEntry(const QByteArray &id, const QByteArray &subject)
{
    // Each entry opens with the "From " line that separates letters in an mbox and ends with an
    // empty line, so entries can be joined or appended as they are. Only the id and the subject
    // vary, which makes the length of an entry depend on these two alone.
    return "From - Thu Dec 31 10:00:00 2026\nFrom: Desk <desk@example.test>\nSubject: " + subject +
           "\nDate: Thu, 31 Dec 2026 10:00:00 +0000\nMessage-ID: <" + id +
           ">\nX-Mozilla-Status: 0001\n\nA short letter.\n\n";
}

// Copies the letters of new/ and cur/ and makes an empty tmp/, which the delivery test needs.
// After the first failure ok stays false and nothing more is copied.
bool copyMaildir(const QString &to)
{
    const QString from = fixturePath(u"maildir"_s);
    bool ok = QDir().mkpath(to + u"/tmp"_s);
    for (const QString &sub : {u"new"_s, u"cur"_s}) {
        ok = ok && QDir().mkpath(to + u'/' + sub);
        for (const QString &name : QDir(from + u'/' + sub).entryList(QDir::Files))
            ok = ok && QFile::copy(from + u'/' + sub + u'/' + name, to + u'/' + sub + u'/' + name);
    }
    return ok;
}

// The file is closed when the function returns, which flushes the bytes to disk, so a watcher can
// see them from then on.
bool appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// One signal carries a list of letters, so the number of signals and the number of letters differ.
// This joins the lists of all recorded signals, and tests check whichever of the two they mean.
QList<MailMessage> arrivedIn(const QSignalSpy &spy)
{
    QList<MailMessage> all;
    for (const QList<QVariant> &call : spy)
        all += call.at(0).value<QList<MailMessage>>();
    return all;
}

} // namespace

// The first tests call MailFolderReader directly, and the watch tests add MailFolderWatcher, which
// needs a running event loop to notice changes. The waiting checks supply that loop.
class MailFoldersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Makes the signal's argument type known to Qt's meta-type system before a QSignalSpy has to
    // record it.
    void initTestCase() { qRegisterMetaType<QList<MailMessage>>(); }

    void read_findsEachNewMessageOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("Maildir: new and cur, the trashed one left out")
            << fixturePath(u"maildir"_s)
            << QStringList{u"em-ecoinf-01884-desk@editorialmanager.example.test"_s,
                           u"nquant-34371-review@nquant.example.test"_s};
        QTest::newRow("mbox: the deleted, not compacted one left out")
            << fixturePath(u"Inbox"_s)
            << QStringList{u"mee-251-r1-decision@mc.example.test"_s,
                           u"osr-reverse-77@osr.example.test"_s};
    }

    void read_findsEachNewMessageOnce()
    {
        QFETCH(QString, path);
        MailFolderReader reader;
        const MailFolderReader::Batch first = reader.readNew(path);
        QVERIFY(first.unreadable.isEmpty());
        QTEST(idsOf(first.messages), "ids");
        // The reader keeps what it has read in its state, so a second read of an unchanged path
        // gives nothing.
        QVERIFY(reader.readNew(path).messages.isEmpty());
        // What was read is remembered across runs through the state's own form.
        MailFolderReader again(MailReadState::fromJson(reader.state().toJson()));
        // The state has to come through JSON unchanged. Anything lost on the way would bring old
        // letters up again after a restart.
        QCOMPARE(again.state(), reader.state());
        QVERIFY(again.readNew(path).messages.isEmpty());
    }

    void read_aProfileFolderReadsItsMailboxesAlone()
    {
        QTemporaryDir profile;
        QVERIFY(QFile::copy(fixturePath(u"Inbox"_s), profile.filePath(u"INBOX"_s)));
        QVERIFY(writeAll(profile.filePath(u"INBOX.msf"_s), "// <!-- <mdb:mork:z v=\"1.4\"/> -->"));
        // This text file begins with the word "From" as an mbox does, and still must not be read
        // as one. The two letters counted below are those of INBOX.
        QVERIFY(writeAll(profile.filePath(u"notes.txt"_s), "From the desk of nobody\n"));
        MailFolderReader reader;
        QCOMPARE(reader.readNew(profile.path()).messages.size(), 2);
    }

    void read_namesWhatItCannotRead()
    {
        // Nothing creates this path, so the read has to fail.
        const QString missing = QDir::temp().filePath(u"quillory-no-such-mailbox"_s);
        const MailFolderReader::Batch batch = MailFolderReader().readNew(missing);
        // A path that can't be read is named in the batch and not passed over, which sets it apart
        // from a mailbox with nothing new.
        QCOMPARE(batch.unreadable, QStringList{missing});
        QVERIFY(batch.messages.isEmpty());
    }

    void watch_maildirHandsOnAnArrivingMessage()
    {
        QTemporaryDir dir;
        const QString maildir = dir.filePath(u"Mail"_s);
        QVERIFY(copyMaildir(maildir));
        MailFolderWatcher watcher;
        QSignalSpy arrived(&watcher, &MailFolderWatcher::messagesArrived);
        // watch() reads what is already there before it returns. The first signal is therefore
        // recorded without any waiting, and it is cleared so that only the new letter counts
        // later.
        watcher.watch({maildir});
        QCOMPARE(arrived.size(), 1);
        arrived.clear();
        // Written into tmp/ and moved into new/, as a delivery does.
        QVERIFY(QFile::copy(fixturePath(u"ojs-accepted-html-only.eml"_s),
                            maildir + u"/tmp/1767000009.M9P1.testhost"_s));
        // The move puts the finished file into new/ in one step, so the watcher never finds a
        // letter there that is half written.
        QVERIFY(QFile::rename(maildir + u"/tmp/1767000009.M9P1.testhost"_s,
                              maildir + u"/new/1767000009.M9P1.testhost"_s));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"osr-accept-77@osr.example.test"_s});
    }

    void watch_mboxAppendedAndCompacted()
    {
        QTemporaryDir dir;
        const QString inbox = dir.filePath(u"INBOX"_s);
        QVERIFY(QFile::copy(fixturePath(u"Inbox"_s), inbox));
        // QFile::copy() takes over the permissions of the fixture, which may be read-only, and the
        // test has to append to its copy.
        QFile::setPermissions(inbox, QFile::ReadOwner | QFile::WriteOwner);
        MailFolderWatcher watcher;
        QSignalSpy arrived(&watcher, &MailFolderWatcher::messagesArrived);
        watcher.watch({inbox});
        QCOMPARE(arrivedIn(arrived).size(), 2);
        arrived.clear();

        QVERIFY(appendTo(inbox, mboxEntry("appended@example.test", "First")));
        // Exactly one signal with one letter: the two that were read before must not come again.
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"appended@example.test"_s});
        // Read on from where it stopped, to the end: nothing is parsed twice.
        QCOMPARE(watcher.state().mboxes.value(QFileInfo(inbox).absoluteFilePath()).offset,
                 QFileInfo(inbox).size());
        arrived.clear();

        // Compaction: the deleted message goes, the file is written anew and shorter, and a
        // letter that came meanwhile is in it. Only that letter is new.
        const QByteArray before = readAll(inbox);
        // Holds one letter that was already handed on and one that was not, without the two from
        // the fixture.
        QByteArray compacted = mboxEntry("appended@example.test", "First") +
                               mboxEntry("during-compaction@example.test", "Second");
        // The remembered offset equals the old size, so it now lies past the end of the new file.
        // Reading on from there would miss the second letter, and reading anew must not hand on
        // the first one again.
        QVERIFY(compacted.size() < before.size());
        QVERIFY(writeAll(inbox + u".new"_s, compacted));
        // QFile::rename() doesn't replace an existing file, so the old one is removed first. For a
        // moment there is no file under the watched name, and the watch has to survive that.
        QVERIFY(QFile::remove(inbox));
        QVERIFY(QFile::rename(inbox + u".new"_s, inbox));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"during-compaction@example.test"_s});

        // Still watched under its name after the file was replaced.
        arrived.clear();
        QVERIFY(appendTo(inbox, mboxEntry("after-compaction@example.test", "Third")));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"after-compaction@example.test"_s});
    }

    void pathsToWatch_nameEachMailboxOfAFolder()
    {
        QTemporaryDir profile;
        QVERIFY(writeAll(profile.filePath(u"INBOX"_s), mboxEntry("one@example.test", "One")));
        // An empty file is a mailbox too, as its first letter may still come.
        QVERIFY(writeAll(profile.filePath(u"Sent"_s), QByteArray()));
        QVERIFY(writeAll(profile.filePath(u"INBOX.msf"_s), "// <!-- <mdb:mork:z v=\"1.4\"/> -->"));
        // This name has no extension, just like INBOX, and still must not be watched.
        QVERIFY(writeAll(profile.filePath(u"popstate"_s), "# POP3 State File\n"));
        QStringList watched = MailFolderReader::pathsToWatch(profile.path());
        watched.sort();
        // The folder itself is on the list, so that mailboxes made later are noticed. Its path is
        // the beginning of the others and so sorts first.
        QCOMPARE(watched, (QStringList{profile.path(), profile.filePath(u"INBOX"_s),
                                       profile.filePath(u"Sent"_s)}));
    }

    // A folder's watch tells only of files coming and going: a letter appended to a mailbox
    // in it must still arrive, in a mailbox there from the start or one made later.
    void watch_folderOfMailboxesHandsOnAppendedLetters_data()
    {
        QTest::addColumn<QString>("mailbox");
        QTest::addColumn<bool>("madeLater");
        QTest::addColumn<QByteArray>("firstBytes");
        QTest::newRow("its INBOX") << u"INBOX"_s << false << mboxEntry("first@example.test", "1");
        QTest::newRow("a mailbox made later, with a letter")
            << u"Journals"_s << true << mboxEntry("first@example.test", "1");
        // Nothing arrives when this mailbox is made, so no signal tells that it has been noticed.
        QTest::newRow("a mailbox made later, empty") << u"Journals"_s << true << QByteArray();
    }
    void watch_folderOfMailboxesHandsOnAppendedLetters()
    {
        QFETCH(QString, mailbox);
        QFETCH(bool, madeLater);
        QFETCH(QByteArray, firstBytes);
        QTemporaryDir profile;
        // The folder starts with one empty mailbox that has no part in the test, so INBOX or
        // Journals is never the only one in it.
        QVERIFY(writeAll(profile.filePath(u"Trash"_s), QByteArray()));
        const QString path = profile.filePath(mailbox);
        if (!madeLater)
            QVERIFY(writeAll(path, firstBytes));
        MailFolderWatcher watcher;
        QSignalSpy arrived(&watcher, &MailFolderWatcher::messagesArrived);
        watcher.watch({profile.path()});
        if (madeLater)
            QVERIFY(writeAll(path, firstBytes));
        // Read once it is there: from then on it is watched.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.state().mboxes.contains(path), arrivalBoundMs);
        // The wait above looks at the state and not at the signal, since an empty mailbox sends
        // none. Clearing here drops the first letter where there was one, and only the appended
        // letter is counted.
        arrived.clear();

        QVERIFY(appendTo(path, mboxEntry("appended@example.test", "Appended")));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"appended@example.test"_s});
    }

    // Mail programs compact a mailbox by writing a new file and renaming it over the old one,
    // which takes the old file's watch with it.
    void watch_mailboxReplacedByRenameIsStillWatched_data()
    {
        QTest::addColumn<bool>("watchFolder");
        QTest::newRow("the mailbox watched itself") << false;
        QTest::newRow("a mailbox in a watched folder") << true;
    }
    void watch_mailboxReplacedByRenameIsStillWatched()
    {
        QFETCH(bool, watchFolder);
        QTemporaryDir profile;
        const QString inbox = profile.filePath(u"INBOX"_s);
        const QByteArray kept = mboxEntry("kept@example.test", "Kept");
        // Both letters are ordinary ones at this point. The second counts as deleted only because
        // the rewritten file leaves it out.
        QVERIFY(writeAll(inbox, kept + mboxEntry("deleted@example.test", "Deleted")));
        MailFolderWatcher watcher;
        QSignalSpy arrived(&watcher, &MailFolderWatcher::messagesArrived);
        // The same steps run with the mailbox named directly and with only its folder named, and
        // the outcome has to be the same.
        watcher.watch({watchFolder ? profile.path() : inbox});
        QCOMPARE(arrivedIn(arrived).size(), 2);
        arrived.clear();

        const QString compacted = profile.filePath(u"INBOX.tmp-compact"_s);
        // The new letter's id and subject are each two characters longer than the deleted one's,
        // so this file is four bytes longer than the old one. The size alone looks like an append,
        // and reading on from the old end would find only the last four bytes and miss the letter.
        QVERIFY(writeAll(compacted, kept + mboxEntry("meanwhile@example.test", "Meanwhile")));
        // The C function is used because, on POSIX systems, it replaces the existing file in one
        // step, which QFile::rename() refuses to do. It takes the names as encoded bytes.
        QVERIFY(::rename(QFile::encodeName(compacted).constData(),
                         QFile::encodeName(inbox).constData()) == 0);
        // One signal with the new letter alone: the kept one is in the new file as well but was
        // handed on before.
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"meanwhile@example.test"_s});
        arrived.clear();

        // This goes to the file that took the old one's place. It arrives only if the watch was
        // set up again on the new file.
        QVERIFY(appendTo(inbox, mboxEntry("after@example.test", "After")));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, arrivalBoundMs);
        QCOMPARE(idsOf(arrivedIn(arrived)), QStringList{u"after@example.test"_s});
    }
};

// The watcher needs an event loop but no windows, so a QCoreApplication will do.
QTEST_GUILESS_MAIN(MailFoldersTest)
#include "tst_mail_folders.moc"
