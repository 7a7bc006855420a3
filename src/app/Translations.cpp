/*
 * Loads translation files for a locale and installs them on the application object, which must
 * exist first because it owns each translator; a file that fails to load is skipped, so the result
 * can be empty.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Owned by the application: translators stay installed until it ends.
QTranslator *loadedTranslator(const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, u"_"_s, folder))
        return translator;
    // Otherwise the failed translator would stay a child of the application until exit.
    delete translator;
    return nullptr;
}

QTranslator *ourTranslator(const QLocale &locale, const QStringList &folders)
{
    // Folder order beats closeness: for de_AT, a "de" file in the first folder wins over a "de_AT"
    // file in the second.
    for (const QString &folder : folders) {
        if (QTranslator *translator = loadedTranslator(locale, u"quillory"_s, folder))
            return translator;
    }
    return nullptr;
}

} // namespace

QStringList translationFolders()
{
    // With the program in /opt/q/bin and an install dir of share/tr, this cleans to
    // /opt/q/share/tr.
    const QString besideProgram = QCoreApplication::applicationDirPath() + u"/../"_s +
                                  QString::fromUtf8(QUILLORY_TRANSLATIONS_INSTALL_DIR);
    return {QDir::cleanPath(besideProgram), QString::fromUtf8(QUILLORY_TRANSLATIONS_BUILD_DIR)};
}

QList<QTranslator *> installTranslations(const QLocale &locale, const QStringList &folders)
{
    QList<QTranslator *> installed;
    // Qt's first, so that ours, installed later and asked first, win where both have a text.
    if (QTranslator *qt = loadedTranslator(locale, u"qtbase"_s,
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed.append(qt);
    QTranslator *ours = ourTranslator(locale, folders);
    // Reached only when no folder serves the locale; stays null if English is missing too.
    if (!ours)
        ours = ourTranslator(QLocale(QLocale::English), folders);
    if (ours)
        installed.append(ours);
    for (QTranslator *translator : std::as_const(installed))
        QCoreApplication::installTranslator(translator);
    return installed;
}

} // namespace quillory
