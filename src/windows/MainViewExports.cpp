#include "MainView.h"
#include "export/ExcelExporter.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "rules/CommandRules.h"
#include "rules/FileNaming.h"
#include "rules/GroupTitles.h"
#include "store/ManuscriptStore.h"

#include <QComboBox>

#include <functional>
#include <optional>

// The files the main window writes and reads whole: the exports, the records-only backup, and
// the restore of either kind of backup.

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The records and the chosen group name of an export; no name for "All Groups".
struct ExportChoice
{
    QList<Manuscript> manuscripts;
    std::optional<QString> group;
};

std::optional<ExportChoice> exportSelection(const MainView &main)
{
    QComboBox groupPopup;
    groupPopup.setFixedSize(280, 26);
    groupPopup.addItem(allGroupsTitle());
    groupPopup.addItems(main.store().groups());
    groupPopup.setCurrentIndex(0);
    const int answer =
        runAlert(MainView::tr("Choose group to export"),
                 MainView::tr("Export all papers or only papers from one group/collaboration."),
                 {MainView::tr("Continue"), cancelButtonTitle()}, AlertStyle::plain, &groupPopup);
    if (answer != firstButtonAnswer)
        return std::nullopt;
    // Every stored submission, also the superseded ones the list does not show.
    if (groupPopup.currentIndex() <= 0)
        return ExportChoice{main.store().manuscripts(), std::nullopt};
    const QString group = groupPopup.currentText();
    return ExportChoice{recordsForExport(main.store().manuscripts(), group), group};
}

// True once the action wrote the chosen file, which is then told under `doneTitle`; a failure
// is told under `failureTitle`.
bool savePanel(const SavePanelOptions &panel, const QString &doneTitle, const QString &failureTitle,
               const std::function<Outcome(const QString &path)> &action)
{
    const std::optional<QString> path = Platform::panels().runSavePanel(panel);
    if (!path || path->isEmpty())
        return false;
    const Outcome done = action(*path);
    if (!done)
        showErrorAlert(failureTitle, done.errorMessage());
    else
        tellFileSaved(doneTitle, *path);
    return done.ok();
}

void exportTo(const MainView &main, const QString &extension, const QString &title,
              Outcome (*exporter)(const QList<Manuscript> &, const QString &))
{
    const std::optional<ExportChoice> choice = exportSelection(main);
    if (!choice)
        return;
    savePanel(
        {title, exportFileName(choice->group, extension), {extension}},
        MainView::tr("Export saved"), MainView::tr("The export couldn't be written"),
        [&choice, exporter](const QString &path) { return exporter(choice->manuscripts, path); });
}

} // namespace

void MainView::exportXLSX()
{
    exportTo(*this, u"xlsx"_s, tr("Export Excel"), &ExcelExporter::exportXLSX);
}

void MainView::exportCSV()
{
    exportTo(*this, u"csv"_s, tr("Export CSV"), &ExcelExporter::exportCSV);
}

void MainView::backup()
{
    saveBackup();
}

bool MainView::saveBackup()
{
    return savePanel({tr("Back Up Records Only (JSON)"), backupFileName(), {u"json"_s}},
                     tr("Backup saved"), tr("The backup couldn't be saved"),
                     [this](const QString &path) { return m_store.exportBackup(path); });
}

void MainView::restore()
{
    OpenPanelOptions options;
    options.allowedExtensions = {u"json"_s, u"zip"_s};
    options.canChooseFiles = true;
    options.canChooseDirectories = false;
    options.allowsMultipleSelection = false;
    const QStringList chosen = Platform::panels().runOpenPanel(options);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    restoreFrom(chosen.front());
}

} // namespace quillory
