// The letter reader is a plugin: found where the build writes it, loaded with the first letter
// read (and not before), and when it is missing every reader of letters says why and
// remembers nothing as read. Built without the hook the other mail tests link, so that each
// case chooses the folders looked in.

#include "mail/MailFolderReader.h"
#include "mail/MailFolderWatcher.h"
#include "mail/MimeAdapter.h"
#include "mail/MimeLoader.h"
#include "mail/ReadMailCommand.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace quillory;
using namespace quillory::test;

namespace {

// Reads one small letter through the folder reader, the folder watcher, the command and
// messageFromBytes(), with the plugin present, missing or damaged. All of them reach the plugin
// through MimeLoader, whose settings are static and shared by the whole process, so each test sets
// the folders to search before it reads anything. The test with the working plugin has to run
// first, because it also checks that GMime was not loaded before.
const QByteArray letter = "From: Editorial Office <office@journal.example>\n"
                          "Subject: =?UTF-8?Q?Decision_on_manuscript_JX-2026-0042?=\n"
                          "Date: Mon, 14 Dec 2026 09:30:00 +0100\n"
                          "Message-ID: <decision-0042@journal.example>\n"
                          "Content-Type: text/plain; charset=ISO-8859-1\n"
                          "Content-Transfer-Encoding: quoted-printable\n\n"
                          "Dear Dr M=FCller, we are pleased to accept your paper.\n";

// Whether GMime's library is mapped into this process.
bool gmimeLoaded()
{
    // Linux lists here every file mapped into the process. If the list cannot be opened the answer
    // is false, so the check after the first letter needs a system that has it.
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgmime-3.0");
}

// A Maildir holding the letter, and an mbox holding it under another Message-ID.
struct MailFolders
{
    // Must stay the first member: the two paths below are initialised from it, in the order of
    // declaration.
    TestDataFolder data;
    QString maildir = data.filePath(u"Maildir"_s);
    QString mbox = data.filePath(u"Inbox"_s);

    bool write() const
    {
        QByteArray other = letter;
        // The text occurs only in the Message-ID, since the subject has the number after another
        // prefix, so nothing else in the copy changes.
        other.replace("decision-0042", "decision-0043");
        // Stops at the first step that fails. In the mbox, the "From " line opens the message and
        // the added line feed leaves an empty line after it.
        return QDir().mkpath(maildir + u"/cur"_s) &&
               writeAll(maildir + u"/new/1767000000.1.host"_s, letter) &&
               writeAll(mbox, "From - Mon Dec 14 09:30:00 2026\n" + other + '\n');
    }
};

} // namespace

class MailReaderPluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after every test and every row, the latter even
    // after a failure, so no test inherits the folders of the one before.
    void init() { MimeLoader::setReaderForTesting(nullptr); }
    void cleanup() { MimeLoader::setSearchFoldersForTesting({}); }

    void builtPlugin_isLoadedWithTheFirstLetterAndReadsIt()
    {
        // Holds only while nothing in this process has read a letter with the plugin. Tests run in
        // the order they are declared, so a test that loads it must not be placed above this one.
        QVERIFY(!gmimeLoaded());
        MimeLoader::setSearchFoldersForTesting({QString::fromUtf8(QUILLORY_MIME_BUILD_DIR)});
        const std::optional<MailMessage> message = messageFromBytes(letter);
        QVERIFY(message);
        QVERIFY(gmimeLoaded());
        QCOMPARE(message->subject, u"Decision on manuscript JX-2026-0042"_s);
        QCOMPARE(message->fromAddress, u"office@journal.example"_s);
        QCOMPARE(message->messageID, u"decision-0042@journal.example"_s);
        // Needs both decodings: =FC is the byte 0xFC in quoted-printable, and that byte is ü in
        // ISO-8859-1.
        QVERIFY2(message->text.contains(u"Dr Müller"_s), qPrintable(message->text));
        QCOMPARE(message->date.toUTC(), QDateTime({2026, 12, 14}, {8, 30}, Qt::UTC));

        MailFolders folders;
        QVERIFY(folders.write());
        MailFolderReader reader;
        QCOMPARE(reader.readNew(folders.maildir).messages.size(), 1);
        const MailFolderReader::Batch fromMbox = reader.readNew(folders.mbox);
        QVERIFY(fromMbox.failure.isEmpty());
        QCOMPARE(fromMbox.messages.size(), 1);
        QCOMPARE(fromMbox.messages.front().messageID, u"decision-0043@journal.example"_s);
    }

    void missingPlugin_saysWhyAndRemembersNothingRead_data()
    {
        QTest::addColumn<QByteArray>("pluginFile");
        QTest::newRow("no plugin") << QByteArray();
        // The literal is split because a hexadecimal escape takes in every hex digit that follows,
        // and the E of ELF is one.
        QTest::newRow("damaged plugin") << QByteArray("\x7f"
                                                      "ELF not a library");
    }

    void missingPlugin_saysWhyAndRemembersNothingRead()
    {
        QFETCH(QByteArray, pluginFile);
        MailFolders folders;
        QVERIFY(folders.write());
        const QString plugins = folders.data.filePath(u"plugins"_s);
        QVERIFY(QDir().mkpath(plugins));
        // A null array means that no file is written and the folder stays empty, as opposed to a
        // file with useless content.
        if (!pluginFile.isNull())
            QVERIFY(writeAll(plugins + u'/' + MimeLoader::fileName(), pluginFile));
        MimeLoader::setSearchFoldersForTesting({plugins});

        MailFolderReader reader;
        for (const QString &path : {folders.maildir, folders.mbox}) {
            const MailFolderReader::Batch batch = reader.readNew(path);
            QVERIFY2(batch.failure.startsWith(u"Quillory could not load its letter reader"_s),
                     qPrintable(batch.failure));
            // The file name is required only when the file is missing; for a damaged one just the
            // opening words are fixed.
            if (pluginFile.isNull())
                QVERIFY(batch.failure.contains(MimeLoader::fileName()));
            QVERIFY(batch.messages.isEmpty());
            // The letters are not to blame for the missing reader, so none may be reported as
            // unreadable.
            QVERIFY(batch.unreadable.isEmpty());
        }
        // Equal to a fresh state, so a later read with a working plugin would still find these
        // letters new.
        QCOMPARE(reader.state(), MailReadState());
        QVERIFY(!messageFromBytes(letter));
    }

    // The watch tells why instead of calling the folder empty, and keeps no read; once the
    // reader is back, the letters that waited arrive.
    void missingPlugin_watchTellsWhyAndReadsTheLettersOnceItIsBack()
    {
        MailFolders folders;
        QVERIFY(folders.write());
        MimeLoader::setSearchFoldersForTesting({folders.data.filePath(u"none"_s)});
        MailFolderWatcher watcher;
        // The spies are attached before watch(), because the counts below are checked right after
        // it, without waiting.
        QSignalSpy why(&watcher, &MailFolderWatcher::readerUnavailable);
        QSignalSpy arrived(&watcher, &MailFolderWatcher::messagesArrived);
        QSignalSpy readable(&watcher, &MailFolderWatcher::readable);
        watcher.watch({folders.maildir, folders.mbox});
        // Two folders are watched, but the reason is told once.
        QCOMPARE(why.size(), 1);
        QVERIFY(why.front().front().toString().contains(MimeLoader::fileName()));
        QCOMPARE(arrived.size(), 0);
        QCOMPARE(readable.size(), 0);
        QCOMPARE(watcher.state(), MailReadState());

        MimeLoader::setSearchFoldersForTesting({QString::fromUtf8(QUILLORY_MIME_BUILD_DIR)});
        // The new file is what makes the watcher read again after the plugin's folder is restored.
        QVERIFY(writeAll(folders.maildir + u"/new/1767000001.2.host"_s,
                         QByteArray(letter).replace("0042@", "0044@")));
        QVERIFY(arrived.wait(10'000));
        // The first signal carries all three: the letter waiting in the Maildir, the one in the
        // mbox and the one just added, although only the Maildir changed.
        QCOMPARE(arrived.front().front().value<QList<MailMessage>>().size(), 3);
    }

    void missingPlugin_readMailCommandSaysWhyAndFails()
    {
        MailFolders folders;
        QVERIFY(folders.write());
        MimeLoader::setSearchFoldersForTesting({folders.data.filePath(u"none"_s)});
        QString out;
        QString errors;
        QTextStream outStream(&out);
        QTextStream errorStream(&errors);
        QCOMPARE(readMailCommand({folders.maildir, folders.mbox}, folders.data.databaseFolder(),
                                 outStream, errorStream),
                 1);
        QVERIFY(out.isEmpty());
        QVERIFY2(errors.startsWith(u"quillory: Quillory could not load its letter reader"_s),
                 qPrintable(errors));
        QVERIFY(errors.contains(MimeLoader::fileName()));
        // Both folders fail for the same reason, and it is printed a single time.
        QCOMPARE(errors.count(u"could not load"_s), 1);
    }
};

// The QCoreApplication this creates provides the event loop that the wait for the watcher's signal
// depends on.
QTEST_GUILESS_MAIN(MailReaderPluginTest)
#include "tst_mail_reader_plugin.moc"
