#pragma once

class QWidget;

namespace quillory {

class AlertPresenter;
class FilePanels;
class SheetPresenter;
class Workspace;

// The one place the windows reach the toolkit's modal and outward-facing facilities through.
// Without anything installed the real implementations answer; tests install scripted fakes
// (which stay owned by the test) and put nullptr back to return to the real ones.
class Platform final
{
public:
    Platform() = delete;

    static AlertPresenter &alerts();
    static void setAlerts(AlertPresenter *alerts);

    static FilePanels &panels();
    static void setPanels(FilePanels *panels);

    static Workspace &workspace();
    static void setWorkspace(Workspace *workspace);

    // Sheets do not block, so the real presenter serves tests too.
    static SheetPresenter &sheets();

    // The window sheets attach to and alerts and panels are centred on; null before start-up.
    static QWidget *mainWindow();
    static void setMainWindow(QWidget *window);
};

} // namespace quillory
