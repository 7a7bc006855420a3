/*
 * Packs the caller's texts into an Alert and runs it on the presenter Platform::alerts() returns,
 * so callers work the same with message boxes and scripted answers.
 */
#include "AlertPresenter.h"

#include "Platform.h"

#include <QCoreApplication>

namespace quillory {

int runAlert(const QString &title, const QString &message, const QStringList &buttons,
             AlertStyle style, QWidget *accessory)
{
    return Platform::alerts().run(Alert{title, message, buttons, style, accessory});
}

QString okButtonTitle()
{
    return QCoreApplication::translate("Alert", "OK");
}

QString cancelButtonTitle()
{
    return QCoreApplication::translate("Alert", "Cancel");
}

Alert errorAlert(const QString &title, const QString &description)
{
    return Alert{title, description, {okButtonTitle()}, AlertStyle::warning, nullptr};
}

void showErrorAlert(const QString &title, const QString &description)
{
    // The answer is dropped, since a single button leaves nothing to choose.
    Platform::alerts().run(errorAlert(title, description));
}

} // namespace quillory
