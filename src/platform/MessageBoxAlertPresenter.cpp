#include "MessageBoxAlertPresenter.h"

#include "Platform.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace quillory {

namespace {

const char *const answerProperty = "quilloryAnswer";

// QMessageBox has no slot for an accessory control; its grid layout has room below the texts.
void addAccessory(QMessageBox &box, QWidget *accessory)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) {
        return;
    }
    const int row = grid->rowCount();
    grid->addWidget(accessory, row, 1, 1, grid->columnCount() - 1, Qt::AlignLeft);
    accessory->show();
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxAlertPresenter::buildMessageBox(const Alert &alert,
                                                                       QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString());
    box->setText(alert.title);
    box->setInformativeText(alert.message);
    if (alert.style == AlertStyle::warning) {
        box->setIcon(QMessageBox::Warning);
    } else if (!QApplication::windowIcon().isNull()) {
        box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    }
    // Roles decide the order QMessageBox lays buttons out in; one role for all keeps ours.
    for (int i = 0; i < alert.buttons.size(); ++i) {
        QPushButton *button = box->addButton(alert.buttons.at(i), QMessageBox::ActionRole);
        button->setProperty(answerProperty, firstButtonAnswer + i);
        if (i == 0) {
            box->setDefaultButton(button);
        }
    }
    // Escape answers "Cancel" when there is one, as users expect; an alert with one button
    // lets Escape press it.
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        if (button->text() == QLatin1String("Cancel")) {
            box->setEscapeButton(button);
        }
    }
    if (buttons.size() == 1) {
        box->setEscapeButton(buttons.front());
    }
    if (alert.accessory) {
        addAccessory(*box, alert.accessory);
    }
    return box;
}

int MessageBoxAlertPresenter::answerFor(const QMessageBox &box, const QAbstractButton *clicked)
{
    if (clicked && box.buttons().contains(const_cast<QAbstractButton *>(clicked))) {
        return clicked->property(answerProperty).toInt();
    }
    // Closed without a button: the last button, the cancelling one whenever there are several.
    return firstButtonAnswer + int(std::max<qsizetype>(0, box.buttons().size() - 1));
}

int MessageBoxAlertPresenter::run(const Alert &alert)
{
    QWidget *parent = Platform::mainWindow();
    const std::unique_ptr<QMessageBox> box = buildMessageBox(alert, parent);
    box->exec();
    const int answer = answerFor(*box, box->clickedButton());
    if (alert.accessory) {
        // Hand the control back untouched by the box's destruction.
        alert.accessory->hide();
        alert.accessory->setParent(nullptr);
    }
    return answer;
}

} // namespace quillory
