#pragma once

#include "model/Clock.h"
#include "model/Manuscript.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace quillory::test {

// A fresh, empty data folder for one test: XDG_DATA_HOME points into it while it lives, so
// nothing a test does can reach the user's own database.
class TestDataFolder
{
public:
    TestDataFolder();
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder &) = delete;
    TestDataFolder &operator=(const TestDataFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // The XDG data home.
    QString path() const { return m_dir.path(); }
    // The database folder inside it ("QuilloryZaveve").
    QString databaseFolder() const;
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousDataHome;
};

// Points HOME at a temporary folder for the guard's lifetime, for code that writes under the
// user's home rather than the data folder.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
};

// Pins Clock::now() for the lifetime of the guard.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &moment) { Clock::setFixedNow(moment); }
    ~FixedClock() { Clock::setFixedNow(std::nullopt); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
    void set(const QDateTime &moment) { Clock::setFixedNow(moment); }
    void advance(qint64 milliseconds) { Clock::advance(milliseconds); }
};

// Brackets every text it is asked for, as a translation into another language changes it:
// installed, it shows which texts follow the user's language and which must not.
class PseudoTranslator : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        return u'[' + QString::fromUtf8(sourceText) + u']';
    }
    bool isEmpty() const override { return false; }
};

// Installs the program's own compiled translation into `language` ("de") from the build tree
// while it lives, asked before every translator installed earlier: windows built meanwhile
// show the texts a user of that language reads, at their real lengths.
class ProgramTranslation
{
public:
    explicit ProgramTranslation(const QString &language);
    ~ProgramTranslation();
    ProgramTranslation(const ProgramTranslation &) = delete;
    ProgramTranslation &operator=(const ProgramTranslation &) = delete;

    bool isInstalled() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};

// Makes every atomic write to a file whose name contains `fragment` fail with `reason` while it
// lives, as a full disk or a refused folder would (file modes do not stop root).
class WriteFault
{
public:
    explicit WriteFault(QString fragment, QString reason = u"the disk is full."_s);
    ~WriteFault();
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;
};

// A local date and time in the test's time zone (TZ), as a UTC moment.
QDateTime localMoment(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
// A UTC moment.
QDateTime utcMoment(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

// Path of a file under tests/ in the source tree.
QString sourceFile(const QString &relative);
QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &bytes);
// Every file under `folder`, hidden ones too, by relative path with its bytes; the files under
// the subfolder `leftOut` (e.g. the snapshots) are left out.
QMap<QString, QByteArray> filesUnder(const QString &folder, const QString &leftOut = {});

// Records by title with no change times, for comparing contents alone: a restore stamps what it
// brings back as a change made now.
QList<Manuscript> withoutChangeTimes(QList<Manuscript> records);
// The same for the records of a record file, encoded again.
QByteArray withoutChangeTimes(const QByteArray &recordFile);

} // namespace quillory::test
