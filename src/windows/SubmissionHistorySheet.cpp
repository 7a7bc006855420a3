/*
 * Shows a heading and a ready-made text in a read-only view, with one button that runs the
 * opener's action. The text is set once in the constructor, and text() reads it back from the
 * view, as the sheet keeps no other copy.
 */
#include "SubmissionHistorySheet.h"

#include "platform/Appearance.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

SubmissionHistorySheet::SubmissionHistorySheet(const QString &title, const QString &text,
                                               std::function<void()> closeAction, QWidget *parent)
    : QDialog(parent), m_textView(new QPlainTextEdit)
{
    setWindowTitle(tr("Submission History"));
    resize(720, 520);

    auto *heading = new QLabel(title);
    // Otherwise QLabel guesses the format, and a title that looks like HTML would be rendered
    // instead of shown as typed.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setObjectName(u"heading"_s);
    heading->setFont(systemFont(18, QFont::Bold));
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_textView->setObjectName(u"historyText"_s);
    // Read under the sheet's heading, the paper's title.
    m_textView->setAccessibleName(tr("Submission history"));
    m_textView->setAccessibleDescription(title);
    m_textView->setReadOnly(true);
    m_textView->setFont(systemFont(13));
    m_textView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines wrap at the view's width, so there is no need to scroll sideways.
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setFixedHeight(400);
    m_textView->setPlainText(text);

    auto *close = new QPushButton(tr("Close"));
    close->setDefault(true);
    // The button does not close the dialog itself; that is left to the action, and an empty one is
    // skipped.
    connect(close, &QPushButton::clicked, this, [closeAction = std::move(closeAction)] {
        if (closeAction)
            closeAction();
    });

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(12);
    stack->addWidget(heading);
    stack->addWidget(m_textView);
    stack->addWidget(close, 0, Qt::AlignLeft);
    stack->addStretch();
}

SubmissionHistorySheet::~SubmissionHistorySheet() = default;

QString SubmissionHistorySheet::text() const
{
    return m_textView->toPlainText();
}

} // namespace quillory
