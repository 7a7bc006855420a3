#include "AlertErrorReporter.h"

#include "AlertPresenter.h"

#include <QCoreApplication>

namespace quillory {

QString AlertErrorReporter::titleFor(const QString &description)
{
    // The store reports two kinds of failure: a database file it could not read at start, and
    // a save that failed. Its descriptions of the first always open this way.
    if (description.startsWith(QStringLiteral("The database file")) &&
        description.contains(QStringLiteral("could not be read")))
        return QCoreApplication::translate("AlertErrorReporter", "The database couldn't be read");
    return QCoreApplication::translate("AlertErrorReporter", "Quillory couldn't save your changes");
}

void AlertErrorReporter::showError(const QString &description)
{
    showErrorAlert(titleFor(description), description);
}

} // namespace quillory
