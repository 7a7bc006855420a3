#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillory {

// The visible check browser: a status line with "Recheck Current Page" and "Done" above the
// page, where the user can sign in to a journal's site. Closing it only hides it.
class CheckBrowserWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckBrowserWindow)

public:
    explicit CheckBrowserWindow(QWidget *pageView);
    ~CheckBrowserWindow() override;

    QLabel *statusLabel() const { return m_statusLabel; }
    QPushButton *recheckButton() const { return m_recheckButton; }
    QPushButton *doneButton() const { return m_doneButton; }

    // Centred on the screen the first time only, so a window the user moved stays there.
    void present();

Q_SIGNALS:
    void recheckRequested();
    void doneRequested();

private:
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_recheckButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    bool m_placed = false;
};

} // namespace quillory
