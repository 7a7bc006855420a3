#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace quillory {

// Dialogs and views shown window-modally on a window (sheets on macOS). Showing one does not
// block: its result comes back through the completion the content was built with.
class SheetPresenter final : public QObject
{
    Q_OBJECT

public:
    SheetPresenter() = default;
    SheetPresenter(const SheetPresenter &) = delete;
    SheetPresenter &operator=(const SheetPresenter &) = delete;

    // Takes ownership of `content` and shows it on `window` (the main window when null). A
    // dialog that finishes, or content that is closed, is dismissed.
    void present(QWidget *content, QWidget *window = nullptr);
    // Hides and deletes a presented sheet; others are ignored.
    void dismiss(QWidget *content);
    // The sheets on screen, the newest last.
    QList<QWidget *> presented() const;

Q_SIGNALS:
    // After a sheet shown on `window` went.
    void dismissed(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forget(QObject *content);

    QList<QPointer<QWidget>> m_presented;
};

} // namespace quillory
