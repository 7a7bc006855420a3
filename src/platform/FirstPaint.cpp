#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quillory {

namespace {

class FirstPaintWatcher final : public QObject
{
public:
    FirstPaintWatcher(QWidget *widget, std::function<void()> action)
        : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_action) {
            // Queued: the paint this event starts, and the rest of the frame, come first.
            QTimer::singleShot(0, watched, std::exchange(m_action, {}));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void afterFirstPaint(QWidget *widget, std::function<void()> action)
{
    if (widget)
        new FirstPaintWatcher(widget, std::move(action));
}

} // namespace quillory
