#include "MessageBoxAlertPresenter.h"

#include "Platform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const char *const answerProperty = "quilloryAnswer";

// Longest run of characters without a place to wrap that an alert line shows as it is.
constexpr int longestUnbrokenRun = 24;

bool isPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// QMessageBox has no slot for an accessory control: it goes under the texts, in their column,
// and the buttons move one row down.
void addAccessory(QMessageBox &box, QWidget *accessory)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *buttons = box.findChild<QDialogButtonBox *>();
    const int buttonsIndex = grid && buttons ? grid->indexOf(buttons) : -1;
    if (buttonsIndex < 0) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(buttonsIndex, &row, &column, &rowSpan, &columnSpan);
    int textColumn = 1;
    if (const auto *text = box.findChild<QLabel *>(u"qt_msgbox_label"_s)) {
        int textRow = 0;
        int span = 0;
        grid->getItemPosition(grid->indexOf(text), &textRow, &textColumn, &span, &span);
    }
    grid->removeWidget(buttons);
    grid->addWidget(accessory, row, textColumn, 1, -1, Qt::AlignLeft);
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
    accessory->show();
}

// Plain text as labels show it, read as nothing but text, with the two texts wrapping instead
// of widening the box past the screen.
void makeTextsPlain(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (auto *label = box.findChild<QLabel *>(QLatin1StringView(name))) {
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    }
}

// The box has no window title, and its labels hold the texts with invisible places to wrap:
// a screen reader is given the title and the message as they are written.
void nameForScreenReaders(QMessageBox &box, const Alert &alert)
{
    box.setAccessibleName(alert.title);
    box.setAccessibleDescription(alert.message);
    const std::pair<const char *, const QString &> texts[] = {
        {"qt_msgbox_label", alert.title}, {"qt_msgbox_informativelabel", alert.message}};
    for (const auto &[name, text] : texts) {
        if (auto *label = box.findChild<QLabel *>(QLatin1StringView(name)))
            label->setAccessibleName(text);
    }
}

} // namespace

QString MessageBoxAlertPresenter::wrappableText(const QString &text)
{
    // A path or a link has no space to wrap at: a zero-width space after each separator (and
    // within a very long name) lets the line wrap there without showing anything.
    const QChar zeroWidthSpace(0x200B);
    QString result;
    result.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        result.append(c);
        run = c.isSpace() ? 0 : run + 1;
        if (run > 0 && (isPathSeparator(c) || run >= longestUnbrokenRun)) {
            result.append(zeroWidthSpace);
            run = 0;
        }
    }
    return result;
}

std::unique_ptr<QMessageBox> MessageBoxAlertPresenter::buildMessageBox(const Alert &alert,
                                                                       QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString());
    box->setText(wrappableText(alert.title));
    box->setInformativeText(wrappableText(alert.message));
    makeTextsPlain(*box);
    nameForScreenReaders(*box, alert);
    if (alert.style == AlertStyle::warning) {
        box->setIcon(QMessageBox::Warning);
    } else if (!QApplication::windowIcon().isNull()) {
        box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    }
    // Roles decide the order QMessageBox lays buttons out in; one role for all keeps ours.
    for (int i = 0; i < alert.buttons.size(); ++i) {
        QPushButton *button = box->addButton(alert.buttons.at(i), QMessageBox::ActionRole);
        button->setProperty(answerProperty, firstButtonAnswer + i);
        if (i == alert.defaultButton) {
            box->setDefaultButton(button);
        }
    }
    // The title stands out as the alert's message. It gets no minimum width: the box measures
    // the title's whole line to decide whether to wrap it, and a fixed minimum would hide a
    // long title's length and leave it cut off. The message gets room to wrap in lines of a
    // readable length rather than a narrow column.
    if (auto *title = box->findChild<QLabel *>(u"qt_msgbox_label"_s)) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    if (auto *message = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s)) {
        message->setMinimumWidth(320);
    }
    // Escape answers "Cancel" when there is one, as users expect; an alert with one button
    // lets Escape press it.
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        if (button->text() == cancelButtonTitle()) {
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
