#pragma once

#include <functional>

class QWidget;

namespace quillory {

// Runs `action` once, on the event loop's turn after `widget` was first painted, so work the
// first frame does not show (an icon, a control's hidden extra) does not delay it. Nothing runs
// if the widget goes before it is painted.
void afterFirstPaint(QWidget *widget, std::function<void()> action);

} // namespace quillory
