#pragma once

#include <QList>
#include <QLocale>
#include <QStringList>

class QTranslator;

namespace quillory {

// The folders the program's translations are looked for in, first found first: the installed
// one beside the program, then the build tree's.
QStringList translationFolders();

// Installs on the application the program's translation for the language of `locale` and Qt's
// own, which names the standard buttons. A language with none of ours gets the English plural
// forms. Returns the translators installed, owned by the application, ours last.
QList<QTranslator *> installTranslations(const QLocale &locale, const QStringList &folders);

} // namespace quillory
