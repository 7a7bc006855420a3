/*
 * Restores a window's geometry from settings, or centres it at a default size, and saves the
 * geometry under a key.
 */
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace quillory {

void placeWindow(QWidget &window, const SettingsSource &settings, const QString &key, QSize size)
{
    // A key never stored gives an empty array, which restoreGeometry() refuses, so a first opening
    // falls through to the default size.
    if (settings && window.restoreGeometry(settings()->value(key).toByteArray()))
        return;
    window.resize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void rememberWindowPlace(const QWidget &window, const SettingsSource &settings, const QString &key)
{
    if (settings)
        settings()->setValue(key, window.saveGeometry());
}

} // namespace quillory
