#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace quillory {

// A line across the main window that stays while something needs the user: a warning in
// plain text (it carries paths and titles, which must never be read as markup) and the
// buttons that deal with it.
class NoticeLine final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeLine)

public:
    explicit NoticeLine(QWidget *parent = nullptr);
    ~NoticeLine() override;

    QPushButton *addButton(const QString &title, std::function<void()> action);
    void setText(const QString &text);
    QString text() const;

private:
    QLabel *m_text;
    QHBoxLayout *m_layout;
};

// The unsaved-changes line for a reason the store gave: said once, since the store's own
// refusals already begin by saying that changes cannot be saved.
QString unsavedNoticeText(const QString &reason);

} // namespace quillory
