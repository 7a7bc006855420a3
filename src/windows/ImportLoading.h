#pragma once

#include "UndoHistory.h"
#include "import/ImportFile.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <memory>

namespace quillory {

class ImportPreviewWindow;
class ImportProgressPanel;
class ImportWorker;
class ManuscriptStore;

// The first step of File ▸ Import: reads the chosen file on the thread pool while the window
// stays live, then has the preview plan, and opens the preview with its plan, or says why the
// file can't be imported. When that takes a while a sheet on the window says what is going on
// and offers Cancel, which ends it all without a word. It deletes itself when done.
class ImportLoading final : public QObject
{
    Q_OBJECT

public:
    // `window` is the main view: it parents this object and carries the progress sheet.
    ImportLoading(ManuscriptStore &store, ImportSource source, QWidget *window);
    ~ImportLoading() override;
    ImportLoading(const ImportLoading &) = delete;
    ImportLoading &operator=(const ImportLoading &) = delete;

    // Where the import is kept as a step of Edit ▸ Undo.
    void setUndoHistory(UndoHistory *history) { m_undoHistory = history; }
    void start();
    // Stops the read at once; nothing is shown after.
    void cancel();
    // The progress sheet, once the read has taken long enough to show it.
    QDialog *progressSheet() const { return m_sheet; }

private:
    void buildProgressSheet(const QString &text);
    void closeProgressSheet();
    void end();
    void readFinished(Expected<ImportTable> table);
    void showPreview();

    ManuscriptStore &m_store;
    ImportSource m_source;
    QWidget *m_window = nullptr;
    ImportWorker *m_worker = nullptr;
    ImportProgressPanel *m_panel = nullptr;
    QPointer<QDialog> m_sheet;
    // The preview while it makes its first plan, before it is shown.
    std::unique_ptr<ImportPreviewWindow> m_preview;
    QPointer<UndoHistory> m_undoHistory;
};

} // namespace quillory
