#include "AlertErrorReporter.h"

#include "AlertPresenter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace quillory {

QString AlertErrorReporter::titleFor(const QString &description)
{
    // The store reports two kinds of failure: a database file it could not read at start, and
    // a save that failed. Its descriptions of the first always open this way.
    if (description.startsWith(u"The database file"_s) &&
        description.contains(u"could not be read"_s))
        return QCoreApplication::translate("AlertErrorReporter", "The database couldn't be read");
    // A merge with changes another program made loses nothing, but names what it decided.
    if (description.startsWith(u"Changes made elsewhere"_s))
        return QCoreApplication::translate("AlertErrorReporter",
                                           "Changes made elsewhere were merged");
    return QCoreApplication::translate("AlertErrorReporter", "Quillory couldn't save your changes");
}

void AlertErrorReporter::showError(const QString &description)
{
    showErrorAlert(titleFor(description), description);
}

} // namespace quillory
