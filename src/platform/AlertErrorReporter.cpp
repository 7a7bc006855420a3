/*
 * Puts a fixed, translated title over the store's description and hands both to showErrorAlert(),
 * so even the merge notice appears as a warning.
 */
#include "AlertErrorReporter.h"

#include "AlertPresenter.h"

#include <QCoreApplication>

namespace quillory {

void AlertErrorReporter::showError(const QString &description)
{
    // The translation context is spelled out because the class is no QObject and has no tr() of
    // its own.
    showErrorAlert(
        QCoreApplication::translate("AlertErrorReporter", "Quillory couldn't save your changes"),
        description);
}

void AlertErrorReporter::showMergeNotice(const QString &description)
{
    showErrorAlert(
        QCoreApplication::translate("AlertErrorReporter", "Changes made elsewhere were merged"),
        description);
}

void AlertErrorReporter::showUnreadableDatabase(const QString &description)
{
    showErrorAlert(
        QCoreApplication::translate("AlertErrorReporter", "The database couldn't be read"),
        description);
}

} // namespace quillory
