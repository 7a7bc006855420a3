#pragma once

#include "AlertPresenter.h"

#include <memory>

class QAbstractButton;
class QMessageBox;

namespace quillory {

// Alerts as application-modal message boxes over the main window.
class MessageBoxAlertPresenter final : public AlertPresenter
{
public:
    MessageBoxAlertPresenter() = default;
    MessageBoxAlertPresenter(const MessageBoxAlertPresenter &) = delete;
    MessageBoxAlertPresenter &operator=(const MessageBoxAlertPresenter &) = delete;

    int run(const Alert &alert) override;

    // The box for an alert, not yet shown; its buttons are in the alert's order.
    static std::unique_ptr<QMessageBox> buildMessageBox(const Alert &alert, QWidget *parent);
    // The text as the box shows it: the same characters, with invisible places to wrap a path
    // or another long run of characters.
    static QString wrappableText(const QString &text);
    // The answer for a button of a box built by buildMessageBox.
    static int answerFor(const QMessageBox &box, const QAbstractButton *clicked);
};

} // namespace quillory
