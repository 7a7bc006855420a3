#include "AlertPresenter.h"

#include "Platform.h"

using namespace Qt::StringLiterals;

namespace quillory {

int runAlert(const QString &title, const QString &message, const QStringList &buttons,
             AlertStyle style, QWidget *accessory)
{
    return Platform::alerts().run(Alert{title, message, buttons, style, accessory});
}

Alert errorAlert(const QString &title, const QString &description)
{
    return Alert{title, description, {u"OK"_s}, AlertStyle::warning, nullptr};
}

void showErrorAlert(const QString &title, const QString &description)
{
    Platform::alerts().run(errorAlert(title, description));
}

} // namespace quillory
