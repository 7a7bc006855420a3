// The watch of the mail folder chosen in Preferences: a real Maildir and a real mbox in a
// folder of the test's own, letters written into them while the watch runs, and the
// notifications it posts to an in-memory center.

#include "app/MailWatch.h"
#include "mail/MailTestPapers.h"
#include "mail/MimeLoader.h"
#include "reminders/InMemoryNotificationCenter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quillory;
using namespace quillory::test;

namespace {

// Generous: the watch reads a moment after a change, and a busy machine is slower.
constexpr int arrivalBoundMs = 15'000;

// Each letter is paired with the title of the paper it decides on. The title has to match a record
// from lettersPapers(), because the notifications are checked by that title and not by the file
// name.
const QString deskReject = u"desk-reject.eml"_s;
const QString deskRejectTitle = u"Tree ring signals in alpine soils"_s;
const QString majorRevision = u"mdpi-major-alternative.eml"_s;
const QString majorRevisionTitle = u"Low-power gait sensing with flexible strain gauges"_s;
// Goes with ojs-accepted-html-only.eml, which the tests name directly where they need it.
const QString acceptedTitle = u"Soil crusts after wildfire"_s;

QByteArray letterSource(const QString &name)
{
    return readAll(sourceFile(u"fixtures/mail/"_s + name));
}

// One entry as a mail program appends it: a "From " line, the message with its own "From "
// lines quoted, a blank line.
QByteArray mboxEntry(const QString &name)
{
    // Only a "From " that follows a line break is quoted: "a\nFrom b" becomes "a\n>From b". Left
    // as it was, such a line would look like the start of another entry and split the letter in
    // two.
    QByteArray message = letterSource(name);
    message.replace("\nFrom ", "\n>From ");
    if (!message.endsWith('\n'))
        message += '\n';
    // The message ends in a line break by now, so the extra one makes the blank line that parts
    // this entry from the next appended one.
    return "From journal@example.test Thu Dec 31 10:00:00 2026\n" + message + '\n';
}

// Hands the folder back so that a test can create it and name it in one expression. mkpath() makes
// the parent folders too and accepts folders that already exist.
QString makeMaildir(const QString &folder)
{
    for (const QString &sub : {u"new"_s, u"cur"_s, u"tmp"_s})
        QDir().mkpath(folder + u'/' + sub);
    return folder;
}

// As a delivery agent does: written into tmp/, then moved into new/ whole.
bool deliver(const QString &maildir, const QString &name)
{
    // Counts over the whole run, not per test, so no two letters get the same file name.
    // QFile::rename() doesn't overwrite, so a repeated name in new/ would make the delivery fail.
    static int count = 0;
    // arg() fills both places marked %1 with the same number: the first letter is named
    // 17671.M1P1.testhost, the second 17672.M2P1.testhost.
    const QString file = u"1767%1.M%1P1.testhost"_s.arg(++count);
    return writeAll(maildir + u"/tmp/"_s + file, letterSource(name)) &&
           QFile::rename(maildir + u"/tmp/"_s + file, maildir + u"/new/"_s + file);
}

bool append(const QString &mbox, const QByteArray &bytes)
{
    // The destructor closes the file on return, so the bytes are out of this process's buffer
    // before the caller goes on to wait for the watch.
    QFile file(mbox);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// As a mail program compacts: the whole file written anew beside it and renamed over it.
bool replace(const QString &mbox, const QByteArray &bytes)
{
    // Until commit() the old file stays in place. The && chain stops at a failed open or short
    // write, and QSaveFile then drops its temporary file, so `mbox` is either wholly new or
    // untouched.
    QSaveFile file(mbox);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Every name and byte under `path`, for telling that nothing in it changed.
QByteArray digestOf(const QString &path)
{
    // Folders count by name alone, files by name and content. Times and permissions are left out.
    // The names are full paths, so two digests can be compared only when taken of the same place.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList entries;
    // Hidden entries are included, so that a dot file left in the mail folder, such as a lock,
    // would change the digest too.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // The iterator finds nothing inside a plain file, so an mbox given by its own path is added
    // here.
    if (QFileInfo(path).isFile())
        entries << path;
    // QDirIterator promises no order. Without sorting, two digests of an unchanged folder could
    // differ.
    entries.sort();
    for (const QString &entry : std::as_const(entries)) {
        hash.addData(entry.toUtf8());
        if (QFileInfo(entry).isFile())
            hash.addData(readAll(entry));
    }
    return hash.result();
}

} // namespace

// Each test gets a fresh folder and notification center from init(), starts a watch through
// watching() or makeWatch(), changes the mail on disk and then polls with the QTRY macros, which
// keep the event loop turning so the watch can work. The watch is a local of the test, so it is
// gone before cleanup() takes away the center and the folder it was given.
class TestMailWatch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<InMemoryNotificationCenter> m_center;
    // Read through a callback each time the watch asks, so a test may change it while a watch is
    // running.
    QList<Manuscript> m_records;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<MailWatch> makeWatch()
    {
        // The settings and the list of read letters have fixed names in the test's folder. A
        // second makeWatch() in the same test therefore finds what the first one saved, which is
        // how a restart is played.
        const QString settingsFile = path(u"settings.ini"_s);
        return std::make_unique<MailWatch>(
            *m_center, [this] { return m_records; },
            [settingsFile] {
                return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
            },
            path(u"local/mail-read.json"_s));
    }
    // A watch of `mail` that has taken in what the folder already holds.
    std::unique_ptr<MailWatch> watching(const QString &mail)
    {
        // QVERIFY can't be used in a function that returns a value, so a failure comes back as
        // null and each caller checks it. Both a problem told by choose() and a watch that didn't
        // start count as failure.
        std::unique_ptr<MailWatch> watch = makeWatch();
        if (!watch->choose({true, mail}).isEmpty() || !watch->isWatching())
            return nullptr;
        return watch;
    }
    QStringList titlesShown() const
    {
        // Keeps the order in which the center lists the requests; the tests that expect two titles
        // compare that order as well.
        QStringList titles;
        for (const NotificationRequest &request : m_center->deliveredRequests())
            titles << request.title;
        return titles;
    }
    // The title for a single letter. Letters told together get a count instead, as in "2 decision
    // e-mails".
    static QString singleTitle(const QString &paper)
    {
        return u"Decision e-mail for “%1”"_s.arg(paper);
    }

private Q_SLOTS:
    // The spies on lettersArrived keep the signal's argument as a QVariant, and the tests read it
    // back as this list type.
    void initTestCase() { qRegisterMetaType<QList<MailMessage>>(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // When a check in init() fails, Qt Test skips the test function, so no test runs without
        // its folder.
        QVERIFY(m_dir->isValid());
        m_center = std::make_unique<InMemoryNotificationCenter>(NotificationService::available);
        m_records = lettersPapers();
    }

    void cleanup()
    {
        m_center.reset();
        m_dir.reset();
    }

    void letterArriving_postsOneNotificationWithThePapersTitle_data()
    {
        QTest::addColumn<bool>("maildir");
        QTest::addColumn<bool>("profile");
        QTest::newRow("moved into a Maildir's new/") << true << false;
        QTest::newRow("appended to an mbox") << false << false;
        QTest::newRow("appended to the INBOX of a profile folder") << false << true;
    }

    // And the mail folder stays as it was, byte for byte: it is only ever read.
    void letterArriving_postsOneNotificationWithThePapersTitle()
    {
        QFETCH(bool, maildir);
        QFETCH(bool, profile);
        const QString folder = maildir ? makeMaildir(path(u"Maildir"_s)) : path(u"Mail"_s);
        const QString mbox = folder + u"/INBOX"_s;
        // What is handed to the watch: the folder for the Maildir row and the profile row, the
        // INBOX file itself for the row where both flags are false.
        const QString mail = maildir || profile ? folder : mbox;
        if (!maildir) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeAll(mbox, mboxEntry(u"review-invitation.eml"_s)));
        }
        std::unique_ptr<MailWatch> watch = watching(mail);
        QVERIFY(watch);
        QSignalSpy letters(watch.get(), &MailWatch::lettersArrived);

        QVERIFY(maildir ? deliver(mail, deskReject) : append(mbox, mboxEntry(deskReject)));
        // Taken after the test's own last write, so any later difference would come from the
        // watch.
        const QByteArray written = digestOf(folder);
        // Ends as soon as the count is 1 and fails only when the time bound has passed, so the
        // generous bound costs nothing in a good run.
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        const NotificationRequest shown = m_center->deliveredRequests().front();
        QCOMPARE(shown.title, singleTitle(deskRejectTitle));
        QCOMPARE(shown.body, u"Proposed status: Rejected"_s);
        QVERIFY(!shown.trigger);
        QVERIFY(shown.identifier.startsWith(MailWatch::notificationPrefix()));
        QCOMPARE(letters.size(), 1);
        const auto arrived = letters.front().front().value<QList<MailMessage>>();
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(arrived.front().messageID,
                 u"em-ecoinf-01884-desk@editorialmanager.example.test"_s);
        // The watch is destroyed before the second digest, so that anything it wrote while
        // shutting down would be noticed too.
        watch.reset();
        QCOMPARE(digestOf(folder), written);
    }

    void lettersArrivingTogether_postOneGroupedNotification()
    {
        const QString mail = makeMaildir(path(u"Maildir"_s));
        std::unique_ptr<MailWatch> watch = watching(mail);
        QVERIFY(watch);
        QSignalSpy letters(watch.get(), &MailWatch::lettersArrived);
        QVERIFY(deliver(mail, deskReject));
        // Written straight after the first, with no turn of the event loop in between. Two
        // separate notifications would fail the title check below, even if the first alone
        // satisfied the wait for one.
        QVERIFY(deliver(mail, majorRevision));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        const NotificationRequest shown = m_center->deliveredRequests().front();
        QCOMPARE(shown.title, u"2 decision e-mails"_s);
        QCOMPARE(shown.body.split(u'\n'), (QStringList{deskRejectTitle, majorRevisionTitle}));
        QCOMPARE(letters.size(), 1);
        QCOMPARE(letters.front().front().value<QList<MailMessage>>().size(), 2);
    }

    // What the folder held before it was chosen is taken as read; only what arrives is told.
    void aLetterThatDecidesNothing_postsNothing()
    {
        const QString mail = makeMaildir(path(u"Maildir"_s));
        QVERIFY(deliver(mail, u"ojs-accepted-html-only.eml"_s));
        std::unique_ptr<MailWatch> watch = watching(mail);
        QVERIFY(watch);
        QSignalSpy letters(watch.get(), &MailWatch::lettersArrived);
        QVERIFY(deliver(mail, u"review-invitation.eml"_s));
        // The invitation is read (and remembered) before the decision is even written.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(path(u"local/mail-read.json"_s))
                                     .contains("em-ecoinf-invite-2210@editorialmanager"),
                                 arrivalBoundMs);
        QVERIFY(deliver(mail, deskReject));
        // That nothing was posted can't be waited for, so a later decision serves as the marker.
        // Had the old acceptance or the invitation been told, its title would show up in the list
        // or a second signal would be counted.
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        QCOMPARE(titlesShown(), QStringList{singleTitle(deskRejectTitle)});
        QCOMPARE(letters.size(), 1);
    }

    void compactedMbox_tellsOfNothingItToldBefore()
    {
        const QString mail = path(u"Inbox"_s);
        QVERIFY(writeAll(mail, mboxEntry(u"review-invitation.eml"_s)));
        std::unique_ptr<MailWatch> watch = watching(mail);
        QVERIFY(watch);
        QVERIFY(append(mail, mboxEntry(deskReject)));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        // Compacted: the invitation is gone, the decision kept, and the file shorter.
        QVERIFY(replace(mail, mboxEntry(deskReject)));
        // The file now holds the known decision followed by a new one. Telling the first again
        // would put its title in the list twice and break the comparison.
        QVERIFY(append(mail, mboxEntry(majorRevision)));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 2, arrivalBoundMs);
        QCOMPARE(titlesShown(),
                 (QStringList{singleTitle(deskRejectTitle), singleTitle(majorRevisionTitle)}));
    }

    void restart_tellsOnlyOfWhatCameMeanwhile_data()
    {
        QTest::addColumn<bool>("maildir");
        QTest::newRow("Maildir") << true;
        QTest::newRow("mbox") << false;
    }

    void restart_tellsOnlyOfWhatCameMeanwhile()
    {
        QFETCH(bool, maildir);
        const QString mail = maildir ? makeMaildir(path(u"Maildir"_s)) : path(u"Inbox"_s);
        // An mbox has to exist to be chosen, and an empty one is accepted.
        if (!maildir)
            QVERIFY(writeAll(mail, QByteArray()));
        std::unique_ptr<MailWatch> watch = watching(mail);
        QVERIFY(watch);
        QVERIFY(maildir ? deliver(mail, deskReject) : append(mail, mboxEntry(deskReject)));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        // The first watch must be gone before the next letter is written, or it could tell of the
        // letter itself and leave nothing for the restart.
        watch.reset();

        QVERIFY(maildir ? deliver(mail, majorRevision) : append(mail, mboxEntry(majorRevision)));
        // No choose() here, unlike in watching(): the new watch has to find the folder in the
        // saved settings and start by itself.
        watch = makeWatch();
        QSignalSpy letters(watch.get(), &MailWatch::lettersArrived);
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 2, arrivalBoundMs);
        QCOMPARE(titlesShown(),
                 (QStringList{singleTitle(deskRejectTitle), singleTitle(majorRevisionTitle)}));
        // The spy belongs to the second watch alone, so one signal means that the letter told
        // before the restart was not reported again.
        QCOMPARE(letters.size(), 1);
        QVERIFY(watch->isWatching());
    }

    // Turned off, the folder is let go at once; another folder chosen is watched instead.
    void turnedOff_aNewLetterPostsNothing()
    {
        const QString first = makeMaildir(path(u"first"_s));
        const QString second = makeMaildir(path(u"second"_s));
        std::unique_ptr<MailWatch> watch = watching(first);
        QVERIFY(watch);
        QCOMPARE(watch->choose({false, first}), QString());
        QVERIFY(!watch->isWatching());
        // Delivered while the watch is off and never expected later: the only title at the end is
        // that of the letter in the second folder.
        QVERIFY(deliver(first, deskReject));
        QCOMPARE(watch->choose({true, second}), QString());
        QVERIFY(deliver(second, majorRevision));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        QCOMPARE(titlesShown(), QStringList{singleTitle(majorRevisionTitle)});
        // A fresh watch reads the choice from the settings file, which shows that it was saved and
        // not just held in memory.
        QCOMPARE(makeWatch()->choice(), (MailWatchChoice{true, second}));
    }

    // The records are asked for when a letter arrives: after another database was opened, its
    // papers are the ones matched.
    void letter_isMatchedAgainstTheRecordsOfTheMoment()
    {
        const QString mail = makeMaildir(path(u"Maildir"_s));
        // Empty while the folder is chosen and filled only afterwards. A watch that kept the
        // records from the start would have no paper to match the letter with.
        m_records.clear();
        std::unique_ptr<MailWatch> watch = watching(mail);
        QVERIFY(watch);
        m_records = lettersPapers();
        QVERIFY(deliver(mail, u"ojs-accepted-html-only.eml"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
        QCOMPARE(titlesShown(), QStringList{singleTitle(acceptedTitle)});
    }

    void clickOnItsOwnNotification_asksToOpen()
    {
        // No folder is chosen, so the answer to a click rests on the identifier alone: one without
        // the watch's prefix is ignored.
        std::unique_ptr<MailWatch> watch = makeWatch();
        QSignalSpy open(watch.get(), &MailWatch::openRequested);
        watch->notificationActivated(u"quillory-status-1"_s);
        QCOMPARE(open.size(), 0);
        watch->notificationActivated(MailWatch::notificationPrefix() + u"a@b"_s);
        QCOMPARE(open.size(), 1);
    }

    // Without the letter reader the status line says why, and the letters already there are
    // not taken as read: once the reader is back, a decision among them is told.
    void withoutTheReader_statusSaysWhyAndLettersWait()
    {
        const QStringList folders = MimeLoader::searchFolders();
        // The loader's search folders and reader are static and outlive the test. The guard puts
        // them back even when a failed check returns early, so later tests can read letters.
        const auto restore = qScopeGuard([&] {
            MimeLoader::setSearchFoldersForTesting(folders);
            MimeLoader::setReaderForTesting(nullptr);
        });
        MimeLoader::setSearchFoldersForTesting({path(u"no-plugins"_s)});
        MimeLoader::setReaderForTesting(nullptr);
        QVERIFY(QDir().mkpath(path(u"Mail"_s)));
        const QString mbox = path(u"Mail/INBOX"_s);
        QVERIFY(writeAll(mbox, mboxEntry(deskReject)));
        std::unique_ptr<MailWatch> watch = watching(mbox);
        // A missing reader doesn't stop the folder from being chosen and watched; it is told
        // through readProblem() instead.
        QVERIFY(watch);
        QVERIFY2(watch->readProblem().startsWith(u"Quillory could not load its letter reader"_s),
                 qPrintable(watch->readProblem()));
        QVERIFY(watch->readProblem().contains(MimeLoader::fileName()));
        QCOMPARE(m_center->deliveredRequests().size(), 0);

        MimeLoader::setSearchFoldersForTesting(folders);
        // The change to the file gives the watch a reason to look again. The invitation decides
        // nothing, so the one title expected is that of the letter that had been waiting.
        QVERIFY(append(mbox, mboxEntry(u"review-invitation.eml"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(watch->readProblem().isEmpty(), arrivalBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(titlesShown(), QStringList{singleTitle(deskRejectTitle)},
                                  arrivalBoundMs);
    }

    // What a look could not read is told while it lasts, and no longer once a look reads it.
    void readProblem_lastsUntilALookReadsEverything()
    {
        QVERIFY(QDir().mkpath(path(u"Mail"_s)));
        const QString mbox = path(u"Mail/INBOX"_s);
        QVERIFY(writeAll(mbox, mboxEntry(u"review-invitation.eml"_s)));
        std::unique_ptr<MailWatch> watch = watching(mbox);
        QVERIFY(watch);
        QVERIFY(watch->readProblem().isEmpty());
        // Past the watch's own start, which would see the path gone and stop watching.
        QCoreApplication::processEvents();
        // Counts changes of the problem, not looks: one when the file goes missing, a second when
        // it can be read again.
        int told = 0;
        watch->setOnReadProblemChanged([&told] { ++told; });

        QVERIFY(QFile::remove(mbox));
        QTRY_VERIFY_WITH_TIMEOUT(!watch->readProblem().isEmpty(), arrivalBoundMs);
        QVERIFY2(watch->readProblem().contains(u"“%1”"_s.arg(mbox)),
                 qPrintable(watch->readProblem()));
        QVERIFY(watch->readProblem().contains(u"no longer there"_s));
        QCOMPARE(told, 1);

        // The file comes back under the same path with a different letter, so the look that clears
        // the problem also has a decision to tell.
        QVERIFY(writeAll(mbox, mboxEntry(deskReject)));
        QTRY_VERIFY_WITH_TIMEOUT(watch->readProblem().isEmpty(), arrivalBoundMs);
        QCOMPARE(told, 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, arrivalBoundMs);
    }

    void problemWith_namesWhatCannotBeWatched_data()
    {
        QTest::addColumn<QString>("name");
        // Either a keyword (maildir, profile, folder, missing) that says what to set up, or the
        // very bytes of the file to write. The empty value is no keyword and yields an empty file.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem"); // a part of it; empty: none
        QTest::newRow("Maildir") << u"Maildir"_s << QByteArray("maildir") << QString();
        QTest::newRow("mbox") << u"Inbox"_s << mboxEntry(deskReject) << QString();
        QTest::newRow("empty mbox") << u"Inbox"_s << QByteArray() << QString();
        QTest::newRow("profile folder") << u"Mail"_s << QByteArray("profile") << QString();
        QTest::newRow("nothing chosen")
            << QString() << QByteArray("missing") << u"Choose a Maildir"_s;
        QTest::newRow("missing") << u"gone"_s << QByteArray("missing") << u"was not found"_s;
        QTest::newRow("a folder of other files")
            << u"Documents"_s << QByteArray("folder") << u"neither a Maildir"_s;
        // A bare message has no "From " line in front, which is what sets it apart from the mbox
        // row with the same letter.
        QTest::newRow("a single letter")
            << u"letter.eml"_s << letterSource(deskReject) << u"is not an mbox file"_s;
    }

    void problemWith_namesWhatCannotBeWatched()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        // An empty name stays empty. Passed through path(), it would become a place in the
        // temporary folder and no longer mean that nothing was chosen.
        const QString chosen = name.isEmpty() ? QString() : path(name);
        if (content == "maildir")
            makeMaildir(chosen);
        else if (content == "profile" || content == "folder")
            QVERIFY(QDir().mkpath(chosen));
        else if (content != "missing")
            QVERIFY(writeAll(chosen, content));
        // The index beside INBOX is not mail, and the folder must be accepted all the same.
        if (content == "profile") {
            QVERIFY(writeAll(chosen + u"/INBOX"_s, mboxEntry(deskReject)));
            QVERIFY(writeAll(chosen + u"/INBOX.msf"_s, "index"));
        }
        // The text begins with "From " as an mbox entry does, yet the folder must still be
        // refused.
        if (content == "folder")
            QVERIFY(writeAll(chosen + u"/notes.txt"_s, "From the desk of nobody\n"));
        std::unique_ptr<MailWatch> watch = makeWatch();
        const QString found = watch->problemWith(chosen);
        QVERIFY2(problem.isEmpty() ? found.isEmpty() : found.contains(problem), qPrintable(found));
        // What can't be watched is kept as chosen, and told, but not watched.
        QCOMPARE(watch->choose({true, chosen}), found);
        // In the "missing" row, for example, choose() returns the same "was not found" text as
        // problemWith() and the watch stays off; in the rows with an empty problem it runs.
        QCOMPARE(watch->isWatching(), problem.isEmpty());
    }
};

// The watch and the QTRY waits need an event loop but no windows, so a core application is enough
// and the test runs without a display.
QTEST_GUILESS_MAIN(TestMailWatch)
#include "tst_mail_watch.moc"
