#pragma once

#include "import/ImportProgress.h"

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QTimer;

namespace quillory {

// What an import is doing on the thread pool: a line of text over a progress bar. It shows
// only once the work has taken longer than `revealDelay`, so quick reads and plans show
// nothing; until then it stays hidden.
class ImportProgressPanel final : public QWidget
{
    Q_OBJECT

public:
    // Below half a second a wait reads as a pause, and a bar that flashes up and away again
    // is worse than none.
    static constexpr int revealDelay = 500;

    explicit ImportProgressPanel(QWidget *parent = nullptr);
    ImportProgressPanel(const ImportProgressPanel &) = delete;
    ImportProgressPanel &operator=(const ImportProgressPanel &) = delete;

    // Follows `progress` under `text`; shows after the delay unless already showing.
    void watch(const QString &text, std::shared_ptr<const ImportProgress> progress);
    // The work ended: hides the panel and stops following it.
    void finish();

Q_SIGNALS:
    // The delay has passed with the work still running, and the panel is about to show.
    void revealed();

private:
    void reveal();
    void showProgress();

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QTimer *m_delay = nullptr;
    QTimer *m_poll = nullptr;
    std::shared_ptr<const ImportProgress> m_progress;
};

} // namespace quillory
