#include "ImportLoading.h"

#include "ImportPreviewWindow.h"
#include "ImportProgressPanel.h"
#include "ImportWorker.h"

#include "platform/AlertPresenter.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace quillory {

ImportLoading::ImportLoading(ManuscriptStore &store, ImportSource source, QWidget *window)
    : QObject(window)
    , m_store(store)
    , m_source(std::move(source))
    , m_window(window)
    , m_worker(new ImportWorker(this))
{}

ImportLoading::~ImportLoading() = default;

void ImportLoading::start()
{
    auto table = std::make_shared<std::optional<Expected<ImportTable>>>();
    const ImportSource source = m_source;
    const QString text = tr("Reading “%1”…").arg(QFileInfo(m_source.path).fileName());
    m_worker->start(
        text,
        [source, table](ImportProgress &progress) {
            table->emplace(readImportTable(source, 0, &progress));
        },
        [this, table] { readFinished(std::move(**table)); });
    // The sheet is built now and shown only once the panel inside it reveals itself.
    buildProgressSheet(text);
}

void ImportLoading::buildProgressSheet(const QString &text)
{
    auto *sheet = new QDialog(m_window);
    sheet->setObjectName(u"importLoadingSheet"_s);
    sheet->setWindowTitle(tr("Import"));
    auto *layout = new QVBoxLayout(sheet);
    m_panel = new ImportProgressPanel;
    layout->addWidget(m_panel);
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(cancelButtonTitle(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"cancelButton"_s);
    connect(cancel, &QPushButton::clicked, this, &ImportLoading::cancel);
    layout->addWidget(buttons);
    sheet->setMinimumWidth(360);
    m_sheet = sheet;
    connect(m_panel, &ImportProgressPanel::revealed, this,
            [this] { Platform::sheets().present(m_sheet, m_window); });
    // Escape or closing the sheet cancels as the button does.
    connect(sheet, &QDialog::rejected, this, &ImportLoading::cancel);
    m_panel->watch(text, m_worker->progress());
}

void ImportLoading::closeProgressSheet()
{
    if (!m_sheet)
        return;
    QDialog *sheet = m_sheet;
    m_sheet = nullptr;
    m_panel->finish();
    disconnect(sheet, nullptr, this, nullptr);
    // It may be finishing (Escape): deleting it now would pull it from under its own signal.
    if (Platform::sheets().presented().contains(sheet))
        Platform::sheets().dismiss(sheet);
    else
        sheet->deleteLater();
}

void ImportLoading::cancel()
{
    m_worker->stop();
    m_preview.reset();
    closeProgressSheet();
    end();
}

void ImportLoading::end()
{
    // Leaves the window at once, so the next File ▸ Import need not wait for the deletion.
    setParent(nullptr);
    deleteLater();
}

void ImportLoading::readFinished(Expected<ImportTable> table)
{
    if (!table) {
        closeProgressSheet();
        end();
        showErrorAlert(tr("The file couldn't be imported"), table.errorMessage());
        return;
    }
    m_preview = std::make_unique<ImportPreviewWindow>(m_store, m_source, std::move(table).value());
    m_preview->setUndoHistory(m_undoHistory);
    // The preview opens with its plan, never half filled; until then this sheet speaks for it.
    m_panel->watch(tr("Preparing the preview…"), m_preview->workProgress());
    connect(m_preview.get(), &ImportPreviewWindow::planShown, this, &ImportLoading::showPreview,
            Qt::SingleShotConnection);
}

void ImportLoading::showPreview()
{
    closeProgressSheet();
    end();
    Platform::sheets().present(m_preview.release(), m_window);
}

} // namespace quillory
