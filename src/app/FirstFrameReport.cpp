/*
 * Turns a window's first paint into a line of output and a quit, on request.
 */
#include "FirstFrameReport.h"

#include "platform/FirstPaint.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>

namespace quillory {

void reportFirstFrameIfAsked(QWidget *window)
{
    if (!qEnvironmentVariableIsSet("QUILLORY_REPORT_FIRST_FRAME"))
        return;
    afterFirstPaint(window, [] {
        std::fputs("first frame\n", stdout);
        // Piped output is buffered, so the line is pushed out before quitting.
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace quillory
