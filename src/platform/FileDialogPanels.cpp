/*
 * Builds and runs the toolkit's modal save and open dialogs. The run methods have a build method
 * configure a dialog over the main window, block in exec() and turn its outcome into plain paths,
 * with cancelling given as an empty result. Building is separate from running, so a dialog's
 * settings can be examined without showing it. Both builders share nameFilters for the allowed
 * file types.
 */
#include "FileDialogPanels.h"

#include "Platform.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace quillory {

// All extensions share one filter entry: "json" and "csv" give "JSON, CSV (*.json *.csv)". Blank
// ones are dropped, and if none is left the empty list tells the builders to set no filter.
QStringList FileDialogPanels::nameFilters(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions) {
        const QString clean = extension.trimmed();
        // An extension with characters a glob would misread cannot name a file type.
        if (clean.isEmpty() || clean.contains(QLatin1Char('*')) ||
            clean.contains(QLatin1Char(' ')) || clean.contains(QLatin1Char('/'))) {
            continue;
        }
        patterns << u"*."_s + clean;
    }
    if (patterns.isEmpty()) {
        return {};
    }
    QStringList upper;
    for (const QString &pattern : patterns) {
        // Skips the leading "*." so that only the extension appears in the visible name.
        upper << pattern.mid(2).toUpper();
    }
    return {upper.join(", "_L1) + u" ("_s + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

namespace {

// The desktop's own file dialogs have no place for a message, so a panel that has one uses the
// toolkit's dialog and adds it as a label across the bottom.
void addMessage(QFileDialog &dialog, const QString &message)
{
    // Must come before layout() is read: this option makes the toolkit build its own widgets, and
    // with them the grid the label goes into.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return;
    auto *label = new QLabel(message);
    label->setObjectName(u"panelMessage"_s);
    // A message that looks like markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // rowCount() is one past the last row, so the label lands below everything else; adding it to
    // the grid also gives the dialog ownership.
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

std::unique_ptr<QFileDialog> FileDialogPanels::buildSaveDialog(const SavePanelOptions &options,
                                                               QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, options.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QStringList filters = nameFilters(options.allowedExtensions);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // A name typed without an extension gets the first allowed one, as users expect.
        dialog->setDefaultSuffix(options.allowedExtensions.front().trimmed());
    }
    // Comes after setDirectory, because a bare name is placed in the directory already set.
    dialog->selectFile(options.proposedName);
    return dialog;
}

std::unique_ptr<QFileDialog> FileDialogPanels::buildOpenDialog(const OpenPanelOptions &options,
                                                               QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, options.title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!options.message.isEmpty())
        addMessage(*dialog, options.message);
    // Folder mode applies only when files are ruled out; it picks a single folder, and the name
    // filters below are then skipped.
    if (options.canChooseDirectories && !options.canChooseFiles) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else if (options.allowsMultipleSelection) {
        dialog->setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    const QStringList filters = nameFilters(options.allowedExtensions);
    if (!filters.isEmpty() && options.canChooseFiles) {
        dialog->setNameFilters(filters);
    }
    return dialog;
}

std::optional<QString> FileDialogPanels::runSavePanel(const SavePanelOptions &options)
{
    const std::unique_ptr<QFileDialog> dialog = buildSaveDialog(options, Platform::mainWindow());
    // An accepted dialog without a selection counts as cancelled, which also guarantees that
    // front() below has an element.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles().front();
}

QStringList FileDialogPanels::runOpenPanel(const OpenPanelOptions &options)
{
    const std::unique_ptr<QFileDialog> dialog = buildOpenDialog(options, Platform::mainWindow());
    if (dialog->exec() != QDialog::Accepted) {
        return {};
    }
    QStringList chosen = dialog->selectedFiles();
    // Holds the result to one path when the caller asked for a single choice, whatever the dialog
    // reports.
    if (!options.allowsMultipleSelection && chosen.size() > 1) {
        chosen = chosen.mid(0, 1);
    }
    return chosen;
}

} // namespace quillory
