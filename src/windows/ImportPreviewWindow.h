#pragma once

#include "UndoHistory.h"
#include "import/ImportFile.h"
#include "import/ImportPlanner.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace quillory {

class ImportProgressPanel;
class ImportWorker;
class ManuscriptStore;

// Shows what an import will store before anything is: the first rows as records, one field
// pop-up per column, every row's problems, and the questions the file leaves open (the order of
// day and month, what unknown statuses mean). Import applies the whole plan as one change and
// says how it went. Reading another sheet and planning run on the thread pool, the newest
// request winning, while the window stays live and Import waits for a plan that is current.
class ImportPreviewWindow final : public QDialog
{
    Q_OBJECT

public:
    // How many rows the table shows; the plan covers them all.
    static constexpr int previewRowCount = 50;
    // How many columns get a field pop-up; the others are ignored. Sheets of papers have a few
    // dozen columns; 200 leaves room for wide exports while one pop-up widget per column stays
    // quick to build and to scroll, and a file of millions of columns can't stall the window.
    static constexpr int previewColumnCount = 200;

    ImportPreviewWindow(ManuscriptStore &store, ImportSource source, ImportTable table,
                        QWidget *parent = nullptr);
    ImportPreviewWindow(const ImportPreviewWindow &) = delete;
    ImportPreviewWindow &operator=(const ImportPreviewWindow &) = delete;

    const ImportPlan &plan() const { return m_plan; }
    // Where the import is kept as a step of Edit ▸ Undo.
    void setUndoHistory(UndoHistory *history) { m_undoHistory = history; }
    // Whether a sheet is being read or a plan made; Import waits until neither is.
    bool isBusy() const;
    // How far the running read or plan is; null while none runs.
    std::shared_ptr<const ImportProgress> workProgress() const;

public Q_SLOTS:
    void runImport();

Q_SIGNALS:
    // A plan for the current table and choices is shown.
    void planShown();

private:
    void buildUI();
    QLayout *buildSheetRow();
    QSize defaultSize() const;
    QWidget *buildOptions();
    void buildButtons();
    void showSheet(int index);
    void resetTable();
    void fieldChosen(int column, int index);
    void replan();
    void planFinished(ImportPlan plan, quint64 storeChange);
    void updateImportButton();
    void showFileNotices();
    void applyPlan();
    void fitColumns();
    void fitFieldPopup(int column);
    void fillTable();
    void fillRow(int row);
    void fillProblems();
    void askDateOrders();
    void askStatuses();
    void showUnaskedStatuses(qsizetype unasked);
    QComboBox *addQuestion(const QString &label, const QString &name);

    ManuscriptStore &m_store;
    QPointer<UndoHistory> m_undoHistory;
    ImportSource m_source;
    ImportTable m_table;
    ImportChoices m_choices;
    ImportPlan m_plan;
    bool m_hasPlan = false;
    // The store's change count the plan was made against: a plan older than the records is
    // made again before it is applied.
    quint64 m_planStoreChange = 0;
    bool m_importWhenPlanned = false;
    bool m_columnsFitted = false;
    ImportWorker *m_worker = nullptr;
    ImportProgressPanel *m_progressPanel = nullptr;
    QScrollArea *m_optionsPane = nullptr;
    QLabel *m_fileNotices = nullptr;
    QComboBox *m_sheetPopup = nullptr;
    QTableWidget *m_previewTable = nullptr;
    QListWidget *m_problemList = nullptr;
    QFormLayout *m_questions = nullptr;
    QHash<qsizetype, QComboBox *> m_dateQuestions;
    QHash<QString, QComboBox *> m_statusQuestions;
    QLabel *m_unaskedStatuses = nullptr;
    QCheckBox *m_updateExisting = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_importButton = nullptr;
};

} // namespace quillory
