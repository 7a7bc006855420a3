#include "ImportLoading.h"
#include "MainActions.h"
#include "MainView.h"

#include "import/ImportFile.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"

// File ▸ Import: the file is read whole before the preview opens, so a file that can't be read
// is refused with nothing shown and nothing changed. The read runs off the window's thread.

using namespace Qt::StringLiterals;

namespace quillory {

void MainView::importSpreadsheet()
{
    // One read at a time: its sheet shows only after a moment, and the command stays live.
    if (window()->findChild<ImportLoading *>())
        return;
    OpenPanelOptions options;
    // .xls can be chosen so that the import says what to do with one; it reads none.
    options.allowedExtensions = {u"csv"_s, u"xlsx"_s, u"xls"_s, u"tsv"_s, u"txt"_s};
    options.message = tr("Choose a CSV file or an Excel workbook to import.");
    const QStringList chosen = Platform::panels().runOpenPanel(options);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    const Expected<ImportSource> source = openImportFile(chosen.front());
    if (!source) {
        showErrorAlert(tr("The file couldn't be imported"), source.errorMessage());
        return;
    }
    auto *loading = new ImportLoading(m_store, *source, window());
    loading->setUndoHistory(&m_commands->undoHistory());
    loading->start();
}

} // namespace quillory
