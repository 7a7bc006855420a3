#pragma once

#include "import/ImportFile.h"
#include "import/ImportPlanner.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quillory {

class ManuscriptStore;

// Shows what an import will store before anything is: the first rows as records, one field
// pop-up per column, every row's problems, and the questions the file leaves open (the order of
// day and month, what unknown statuses mean). Import applies the whole plan as one change and
// says how it went.
class ImportPreviewWindow final : public QDialog
{
    Q_OBJECT

public:
    // How many rows the table shows; the plan covers them all.
    static constexpr int previewRowCount = 50;

    ImportPreviewWindow(ManuscriptStore &store, ImportSource source, ImportTable table,
                        QWidget *parent = nullptr);
    ImportPreviewWindow(const ImportPreviewWindow &) = delete;
    ImportPreviewWindow &operator=(const ImportPreviewWindow &) = delete;

    const ImportPlan &plan() const { return m_plan; }

public Q_SLOTS:
    void runImport();

private:
    void buildUI();
    QWidget *buildOptions();
    void buildButtons();
    void showSheet(int index);
    void resetTable();
    void fieldChosen(int column, int index);
    void replan();
    void fillTable();
    void fillRow(int row);
    void fillProblems();
    void askDateOrders();
    void askStatuses();
    QComboBox *addQuestion(const QString &label, const QString &name);

    ManuscriptStore &m_store;
    ImportSource m_source;
    ImportTable m_table;
    ImportChoices m_choices;
    ImportPlan m_plan;
    QComboBox *m_sheetPopup = nullptr;
    QTableWidget *m_previewTable = nullptr;
    QListWidget *m_problemList = nullptr;
    QFormLayout *m_questions = nullptr;
    QHash<qsizetype, QComboBox *> m_dateQuestions;
    QHash<QString, QComboBox *> m_statusQuestions;
    QCheckBox *m_updateExisting = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_importButton = nullptr;
};

} // namespace quillory
