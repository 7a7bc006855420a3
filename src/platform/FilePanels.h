#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

struct SavePanelOptions
{
    QString title;
    QString proposedName;
    // File-name extensions without the dot ("json", "csv"); empty allows any file.
    QStringList allowedExtensions;
};

struct OpenPanelOptions
{
    // File-name extensions without the dot; empty allows any file.
    QStringList allowedExtensions;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    // A short window title; the toolkit's own ("Open", "Find Directory") when empty.
    QString title;
    // What to choose, in the panel's own words under its list: a title bar cuts it off.
    QString message;
};

// Modal save and open panels. Tests install scripted panels that answer from a queue.
class FilePanels
{
public:
    virtual ~FilePanels() = default;
    // The chosen location, or nothing when the user cancelled.
    virtual std::optional<QString> runSavePanel(const SavePanelOptions &options) = 0;
    // The chosen locations; empty when the user cancelled.
    virtual QStringList runOpenPanel(const OpenPanelOptions &options) = 0;
};

} // namespace quillory
