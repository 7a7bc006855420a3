#include <QApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <cstdio>

// The yardstick of bench_startup: a Qt Widgets window with a table and nothing else. It prints
// "first frame" once its window has been exposed and painted, as the program does for the
// benchmark, and quits.
namespace {

class FirstFrame final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QStandardItemModel model(0, 6);
    auto *table = new QTableView;
    table->setModel(&model);
    window.setCentralWidget(table);
    // The program's window on a first start has a content area of this size, and painting
    // and handing a frame to the display grow with its area: a smaller yardstick would count
    // the pixels as the program's own cost.
    window.resize(1280, 720);
    window.winId();
    FirstFrame watcher;
    window.windowHandle()->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
