/*
 * Picks the locale for sorting and builds two collators from it, each on first use, so a locale
 * changed later in the run does not reach them. Both ignore case.
 */
#include "Collation.h"

using namespace Qt::StringLiterals;

namespace quillory {

QLocale userLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    const QString name = system.name();
    if (name == "C"_L1 || name.startsWith("POSIX"_L1))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

const QCollator &caseInsensitiveCollator()
{
    // Built once: constructing a collator is far dearer than comparing with one.
    static const QCollator collator = [] {
        QCollator c(userLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

const QCollator &finderCollator()
{
    static const QCollator collator = [] {
        QCollator c(userLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // With numeric mode "file2" sorts before "file10"; compared digit by digit, "file10" would
        // come first.
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace quillory
