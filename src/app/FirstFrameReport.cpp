#include "FirstFrameReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace quillory {

namespace {

void reportSoon()
{
    static bool reported = false;
    if (std::exchange(reported, true))
        return;
    // The widget paints while it handles the expose event; the report comes after that.
    QTimer::singleShot(0, qApp, [] {
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

class ExposeWatcher final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            reportSoon();
            deleteLater();
        }
        return false;
    }
};

} // namespace

void reportFirstFrameIfAsked(QWidget *window)
{
    if (!window || !qEnvironmentVariableIsSet("QUILLORY_REPORT_FIRST_FRAME"))
        return;
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    handle->installEventFilter(new ExposeWatcher(handle));
    // Shown and exposed already (some platforms expose while showing).
    if (handle->isExposed())
        reportSoon();
}

} // namespace quillory
