#pragma once

#include "FilePanels.h"

#include <memory>

class QFileDialog;
class QWidget;

namespace quillory {

// Save and open panels as the toolkit's file dialogs over the main window.
class FileDialogPanels final : public FilePanels
{
public:
    FileDialogPanels() = default;
    FileDialogPanels(const FileDialogPanels &) = delete;
    FileDialogPanels &operator=(const FileDialogPanels &) = delete;

    std::optional<QString> runSavePanel(const SavePanelOptions &options) override;
    QStringList runOpenPanel(const OpenPanelOptions &options) override;

    // The dialogs, configured but not shown.
    static std::unique_ptr<QFileDialog> buildSaveDialog(const SavePanelOptions &options,
                                                        QWidget *parent);
    static std::unique_ptr<QFileDialog> buildOpenDialog(const OpenPanelOptions &options,
                                                        QWidget *parent);
    // "JSON (*.json)"-style filters for extensions; empty for none.
    static QStringList nameFilters(const QStringList &extensions);
};

} // namespace quillory
