#include "ImportPreviewWindow.h"
#include "MainViewController.h"

#include "import/ImportFile.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"

// File ▸ Import: the file is read whole before the preview opens, so a file that can't be read
// is refused with nothing shown and nothing changed.

using namespace Qt::StringLiterals;

namespace quillory {

void MainViewController::importSpreadsheet()
{
    OpenPanelOptions options;
    options.allowedExtensions = {u"csv"_s, u"xlsx"_s, u"tsv"_s, u"txt"_s};
    options.message = tr("Choose a CSV file or an Excel workbook to import.");
    const QStringList chosen = Platform::panels().runOpenPanel(options);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    const Expected<ImportSource> source = openImportFile(chosen.front());
    if (!source) {
        showErrorAlert(tr("The file couldn't be imported"), source.errorMessage());
        return;
    }
    Expected<ImportTable> table = readImportTable(*source);
    if (!table) {
        showErrorAlert(tr("The file couldn't be imported"), table.errorMessage());
        return;
    }
    auto *preview = new ImportPreviewWindow(m_store, *source, std::move(table).value());
    Platform::sheets().present(preview, window());
}

} // namespace quillory
