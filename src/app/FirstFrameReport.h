#pragma once

class QWidget;

namespace quillory {

// For the start-up benchmark only: when the environment has QUILLORY_REPORT_FIRST_FRAME set,
// prints "first frame" to standard output once `window` has been exposed and painted, then quits
// the application. The variable's value is never read, so it steers nothing else.
void reportFirstFrameIfAsked(QWidget *window);

} // namespace quillory
