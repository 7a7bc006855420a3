#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QSettings;
class QWidget;

namespace quillory {

// The program's settings, opened afresh for each use; empty where a window keeps nothing.
using SettingsSource = std::function<std::unique_ptr<QSettings>()>;

// Puts a window of its own where the user last left it (kept under `key`), else at `size` in
// the middle of the screen.
void placeWindow(QWidget &window, const SettingsSource &settings, const QString &key, QSize size);

// Keeps the window's place and size under `key` for the next time it opens.
void rememberWindowPlace(const QWidget &window, const SettingsSource &settings, const QString &key);

} // namespace quillory
