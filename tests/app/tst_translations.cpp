/*
 * Runs the program's translation loading against real catalogue files and compares the texts that
 * come out of the windows, the error messages, the import summary and direct lookups. Tests put
 * translators on the application through install(), which keeps them in m_installed. Qt Test calls
 * cleanup() after each test function and data row, so no language carries over into the next one.
 * Tests that pass QLocale::system() expect German, while the others name their locale.
 */
#include "app/App.h"
#include "app/Translations.h"
#include "backup/BackupArchive.h"
#include "import/ImportPlanner.h"
#include "import/XlsxReader.h"
#include "model/ManuscriptJson.h"
#include "model/ManuscriptStatus.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// The program's translations as it loads them at start, for the language the environment
// names (LANG=de_DE.UTF-8 for this test): found in the build tree, used by the windows, with
// their plural forms, and never reaching the names stored in the record file.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // Owned here and deleted in cleanup(). The order matters, because ourFile() takes the last
    // entry as the program's own translation.
    QList<QTranslator *> m_installed;

    void install(const QLocale &locale)
    {
        m_installed = installTranslations(locale, translationFolders());
        QVERIFY(!m_installed.isEmpty());
    }
    // Call only after install() has succeeded, since constLast() needs a list that is not empty.
    QString ourFile() const { return QFileInfo(m_installed.constLast()->filePath()).fileName(); }

private Q_SLOTS:
    void cleanup()
    {
        for (QTranslator *translator : std::as_const(m_installed)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // A test may skip before it reaches install(), as standardButtons_speakTheSystemLanguage()
        // can. An emptied list then leaves nothing to delete a second time.
        m_installed.clear();
    }

    void systemLanguage_loadsItsTranslationFromTheBuildTree()
    {
        install(QLocale::system());
        QCOMPARE(ourFile(), u"quillory_de.qm"_s);
    }

    void mainWindow_speaksGerman()
    {
        // The translators have to be in place before App builds its windows, because tr() looks a
        // text up at the moment it is called.
        install(QLocale::system());
        TestDataFolder data;
        TemporaryHome home;
        FakePlatform platform;
        App::settings()->clear();
        // Declared after the folders and the platform, so it is destroyed before them.
        App program({u"quillory"_s});
        program.start();
        QMainWindow *window = program.mainWindow();
        QVERIFY(window);
        QStringList buttons;
        // The search covers nested widgets too, and gathering the texts first lets a failure print
        // everything that was found.
        for (const QPushButton *button : window->findChildren<QPushButton *>())
            buttons << button->text();
        QVERIFY2(buttons.contains(u"+ Neuer Artikel"_s), qPrintable(buttons.join(u", "_s)));
        QStringList menus;
        for (const QAction *action : window->menuBar()->actions())
            menus << action->text();
        // The ampersand marks the keyboard mnemonic and is part of the action's text, so the
        // translation has to carry it as well.
        QVERIFY2(menus.contains(u"&Datei"_s), qPrintable(menus.join(u", "_s)));
        const auto *list = window->findChild<QTableView *>()->model();
        QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), u"Manuskript"_s);
        App::settings()->clear();
    }

    void pluralForms_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << u"Überarbeitung in 1 Tag fällig"_s;
        QTest::newRow("two") << 2 << u"Überarbeitung in 2 Tagen fällig"_s;
        // German uses the singular for exactly 1, so 0 takes "Tagen" just as 2 does.
        QTest::newRow("zero is plural") << 0 << u"Überarbeitung in 0 Tagen fällig"_s;
    }
    void pluralForms()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        install(QLocale::system());
        // Context and source text together form the lookup key and must match the catalogue
        // exactly. The number picks the plural form and replaces %n, so 2 gives "in 2 Tagen".
        QCOMPARE(QCoreApplication::translate("DeadlineReminders", "Revision due in %n days",
                                             nullptr, days),
                 text);
    }

    void untranslatedLanguage_getsTheEnglishPluralForms()
    {
        install(QLocale(QLocale::Swahili, QLocale::Kenya));
        QCOMPARE(ourFile(), u"quillory_en.qm"_s);
        // The source text is written in the plural, so with no catalogue loaded a count of 1 would
        // read "1 days". Getting "1 day" shows that the English file was really used.
        QCOMPARE(
            QCoreApplication::translate("DeadlineReminders", "Revision due in %n days", nullptr, 1),
            u"Revision due in 1 day"_s);
    }

    // English takes its singulars from the plural forms too, so it is never run without them.
    void english_loadsTheEnglishPluralForms_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("C locale") << QLocale::c();
    }
    void english_loadsTheEnglishPluralForms()
    {
        QFETCH(QLocale, locale);
        install(locale);
        QCOMPARE(ourFile(), u"quillory_en.qm"_s);
    }

    void standardButtons_speakTheSystemLanguage()
    {
        const QString qtGerman =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_de.qm"_s;
        // This label comes from Qt's own catalogue, which may be packaged separately, so its
        // absence skips the test instead of failing it.
        if (!QFileInfo::exists(qtGerman))
            QSKIP("Qt's own German translation is not installed (qt6-translations-l10n)");
        install(QLocale::system());
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), u"Abbrechen"_s);
    }

    // Files whose texts are looked up under a context of their own, apart from any class.
    void damagedFiles_areToldInGerman()
    {
        install(QLocale::system());
        TestDataFolder data;
        const QString path = data.filePath(u"backup.zip"_s);
        // The first four bytes are the signature of a ZIP entry, but no archive follows, so
        // looking at the signature alone would not reveal the damage. An .xlsx file is a ZIP
        // archive too, which lets one file serve both readers.
        QVERIFY(writeAll(path, "PK\x03\x04 this is no archive"));
        const Expected<ArchiveContents> archive = BackupArchive::inspect(path);
        QVERIFY(!archive.ok());
        QVERIFY2(archive.error().message.contains(u"kann nicht wiederhergestellt werden"_s),
                 qPrintable(archive.error().message));
        const Expected<QStringList> sheets = XlsxReader::sheetNames(path);
        QVERIFY(!sheets.ok());
        QCOMPARE(sheets.error().message, u"Sie ist beschädigt oder kein ZIP-Archiv."_s);
    }

    // Counted texts marked apart from their lookup keep their plural forms.
    void importSummary_countsInGerman()
    {
        install(QLocale::system());
        ImportPlan plan;
        // Three added and two skipped rows, with none updated, give the counts 3, 0 and 2. The
        // expected text also counts the two skipped rows as rows with problems.
        for (RowAction action :
             {RowAction::add, RowAction::add, RowAction::add, RowAction::skip, RowAction::skip}) {
            PlannedRow row;
            row.action = action;
            plan.rows.append(row);
        }
        const QString summary = plan.summary();
        QVERIFY2(summary.startsWith(u"3 Einreichungen hinzugefügt, 0 aktualisiert, 2 übersprungen. "
                                    u"2 Zeilen hatten Probleme:"_s),
                 qPrintable(summary));
    }

    void storedStatusNames_stayEnglish()
    {
        install(QLocale::system());
        QCOMPARE(displayName(ManuscriptStatus::underReview), u"In Begutachtung"_s);
        Manuscript paper;
        paper.title = u"Tides"_s;
        paper.currentStatus = ManuscriptStatus::underReview;
        // Encoded while the German translator is active, so a status name that passed through
        // translation on its way to the file would show up here.
        const QByteArray file = encodeRecordFile({paper});
        QVERIFY2(file.contains("\"Under Review\""), file.constData());
        QVERIFY(!file.contains("Begutachtung"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below for its slots
// and meta-object to be compiled.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
