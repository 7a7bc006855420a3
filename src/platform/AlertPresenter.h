#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quillory {

// How an alert looks. `plain` carries the application's icon; `warning` is for confirmations of
// something that loses data and for failures.
enum class AlertStyle { plain, warning };

// The answer for the first button; the second answers one more, and so on.
inline constexpr int firstButtonAnswer = 1000;

// An alert: the title is the bold message text, the message its informative text. Buttons are
// added in order; the first is the default (Return) button unless another is named.
struct Alert
{
    QString title;
    QString message;
    QStringList buttons;
    AlertStyle style = AlertStyle::plain;
    // Shown under the message while the alert runs; the caller keeps ownership.
    QWidget *accessory = nullptr;
    // The index of the button Return presses: a question whose first answer loses data makes
    // the harmless one the default.
    int defaultButton = 0;
};

// Runs alerts modally. The application uses message boxes; tests install a scripted presenter
// that answers from a queue, so no test ever blocks on a dialog.
class AlertPresenter
{
public:
    virtual ~AlertPresenter() = default;
    // Answers firstButtonAnswer + the index of the pressed button.
    virtual int run(const Alert &alert) = 0;
};

// The titles of the two buttons alerts share, translated once for all; Escape presses the
// cancel button wherever there is one.
QString okButtonTitle();
QString cancelButtonTitle();

// The alert convenience: runs through the installed presenter.
int runAlert(const QString &title, const QString &message, const QStringList &buttons,
             AlertStyle style = AlertStyle::plain, QWidget *accessory = nullptr);

// The alert built from an error: a short title saying what failed, the error's description as
// the message (a description names paths and reasons, which a title line cannot hold), one "OK".
Alert errorAlert(const QString &title, const QString &description);
void showErrorAlert(const QString &title, const QString &description);

} // namespace quillory
