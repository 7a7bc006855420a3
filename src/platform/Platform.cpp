/*
 * Hands out the services behind alerts, file panels, the workspace and sheets. Getters of
 * replaceable services first look in one shared record and return the object installed there; on
 * null they fall back to a function-local static, built on first such use. Setters store bare
 * pointers without taking ownership, so an installed object must stay alive until it is replaced.
 */
#include "Platform.h"

#include "DesktopWorkspace.h"
#include "FileDialogPanels.h"
#include "MessageBoxAlertPresenter.h"
#include "SheetPresenter.h"

#include <QPointer>
#include <QWidget>

namespace quillory {

namespace {

struct Installed
{
    AlertPresenter *alerts = nullptr;
    FilePanels *panels = nullptr;
    Workspace *workspace = nullptr;
    // Clears itself when the window is destroyed, so mainWindow() then gives null rather than a
    // dangling pointer.
    QPointer<QWidget> mainWindow;
};

Installed &installed()
{
    static Installed services;
    return services;
}

} // namespace

AlertPresenter &Platform::alerts()
{
    if (AlertPresenter *fake = installed().alerts) {
        return *fake;
    }
    static MessageBoxAlertPresenter real;
    return real;
}

void Platform::setAlerts(AlertPresenter *alerts)
{
    installed().alerts = alerts;
}

FilePanels &Platform::panels()
{
    if (FilePanels *fake = installed().panels) {
        return *fake;
    }
    static FileDialogPanels real;
    return real;
}

void Platform::setPanels(FilePanels *panels)
{
    installed().panels = panels;
}

Workspace &Platform::workspace()
{
    if (Workspace *fake = installed().workspace) {
        return *fake;
    }
    static DesktopWorkspace real;
    return real;
}

void Platform::setWorkspace(Workspace *workspace)
{
    installed().workspace = workspace;
}

SheetPresenter &Platform::sheets()
{
    static SheetPresenter presenter;
    return presenter;
}

QWidget *Platform::mainWindow()
{
    return installed().mainWindow.data();
}

void Platform::setMainWindow(QWidget *window)
{
    installed().mainWindow = window;
}

} // namespace quillory
