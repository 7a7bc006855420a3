// Linked into every test: the program always runs with a translation of ours, English at the
// least, because English, too, takes its singular from the plural forms ("%n papers" reads
// "1 paper" only through quillory_en.qm). Without it a test would read texts no user sees.
#include <QCoreApplication>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

void installEnglishPlurals()
{
    auto *english = new QTranslator(QCoreApplication::instance());
    const QString folder = QString::fromUtf8(QUILLORY_TRANSLATIONS_BUILD_DIR);
    if (!english->load(u"quillory_en"_s, folder) || !QCoreApplication::installTranslator(english))
        qFatal("The English plural forms (quillory_en.qm) are missing from %s: build the "
               "quillory_translations target.",
               qPrintable(folder));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishPlurals)
