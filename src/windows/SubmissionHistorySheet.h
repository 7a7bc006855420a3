#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;

namespace quillory {

// The read-only snapshot of every submission of a work, headed by the selected paper's title.
// Its "Close" runs the action its opener gave, which dismisses the newest sheet.
class SubmissionHistorySheet final : public QDialog
{
    Q_OBJECT

public:
    SubmissionHistorySheet(const QString &title, const QString &text,
                           std::function<void()> closeAction, QWidget *parent = nullptr);
    ~SubmissionHistorySheet() override;
    SubmissionHistorySheet(const SubmissionHistorySheet &) = delete;
    SubmissionHistorySheet &operator=(const SubmissionHistorySheet &) = delete;

    QString text() const;

private:
    QPlainTextEdit *m_textView;
};

} // namespace quillory
