/*
 * Declares the desktop-backed workspace: links go to the default application, while a file is
 * revealed through a static helper with a fallback behind it.
 */
#pragma once

#include "Workspace.h"

namespace quillory {

class DesktopWorkspace final : public Workspace
{
public:
    DesktopWorkspace() = default;
    DesktopWorkspace(const DesktopWorkspace &) = delete;
    DesktopWorkspace &operator=(const DesktopWorkspace &) = delete;

    bool openUrl(const QUrl &url) override;
    bool revealFile(const QString &path) override;

private:
    static bool showInFileManager(const QString &path);
};

} // namespace quillory
