#pragma once

#include <QString>
#include <QUrl>

namespace quillory {

// The desktop outside the program: default applications and the file manager. Tests install a
// recording workspace so that no test opens a browser or a file manager.
class Workspace
{
public:
    virtual ~Workspace() = default;
    // Opens a web, mail or file link in the default application for it; false when nothing
    // could be started.
    virtual bool openUrl(const QUrl &url) = 0;
    // Shows the file selected in the file manager, or at least its folder; false when nothing
    // could be started.
    virtual bool revealFile(const QString &path) = 0;
};

// Through the installed workspace; when nothing on the system can do it, an alert says so
// instead of nothing happening. True when something was started.
bool openOrExplain(const QUrl &url);
bool revealOrExplain(const QString &path);

// After a file the user asked for was written: says where it went, and "Show in Folder"
// shows it in the file manager.
void tellFileSaved(const QString &title, const QString &path);

} // namespace quillory
