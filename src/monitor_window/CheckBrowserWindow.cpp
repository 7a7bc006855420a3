/*
 * Lays out a top-level window with status text and two buttons in a row above a page view the
 * caller supplies, and passes button clicks on as the window's own signals. The constructor builds
 * everything once. After that present() can be called repeatedly, both for the first display and
 * to bring back a hidden window.
 */
#include "CheckBrowserWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quillory {

namespace {
constexpr int sideMargin = 14;
constexpr int topMargin = 12;
constexpr int buttonSpacing = 8;
constexpr int gapAbovePage = 12;
} // namespace

// Adding pageView to the layout makes it a child of this window, which then deletes it unless it
// is destroyed or reparented first.
CheckBrowserWindow::CheckBrowserWindow(QWidget *pageView)
    : QWidget(nullptr, Qt::Window)
    , m_statusLabel(new QLabel(tr("Loading…")))
    , m_recheckButton(new QPushButton(tr("Recheck Current Page")))
    , m_doneButton(new QPushButton(tr("Done")))
{
    setWindowTitle(tr("Quillory Journal Status"));
    resize(1050, 760);

    QFont font = m_statusLabel->font();
    font.setPointSize(13);
    font.setWeight(QFont::Medium);
    m_statusLabel->setFont(font);
    // It shows record titles, which are the user's plain text even when they look like markup.
    m_statusLabel->setTextFormat(Qt::PlainText);
    // A long record title must not widen the window.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->setSpacing(buttonSpacing);
    row->addWidget(m_statusLabel, 1, Qt::AlignVCenter);
    row->addWidget(m_recheckButton, 0, Qt::AlignVCenter);
    row->addWidget(m_doneButton, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, topMargin, 0, 0);
    column->setSpacing(gapAbovePage);
    column->addLayout(row);
    column->addWidget(pageView, 1);

    connect(m_recheckButton, &QPushButton::clicked, this, &CheckBrowserWindow::recheckRequested);
    connect(m_doneButton, &QPushButton::clicked, this, &CheckBrowserWindow::doneRequested);
}

CheckBrowserWindow::~CheckBrowserWindow() = default;

void CheckBrowserWindow::present()
{
    if (!m_placed) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            // move() places a window by its frame corner, so the frame rectangle is centred, not
            // the content.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_placed = true;
    }
    // show() changes nothing on a window already visible; raising and activating bring a covered
    // one forward.
    show();
    raise();
    activateWindow();
}

} // namespace quillory
