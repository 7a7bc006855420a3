#pragma once

#include "LabSettings.h"
#include "lab/LabReader.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QTableView;
class QTableWidget;

namespace quillory {

class InsightsWindow;
class LabListModel;

// Every member's papers in one window that only reads: the members (each database folder of a
// lab folder, or folders added one by one), their papers with the main list's columns and a
// Member column, filters, export and figures over the lab.
class LabWindow final : public QWidget
{
    Q_OBJECT

public:
    // Where the window keeps the lab's choice, its size and place; none keeps nothing.
    using SettingsSource = std::function<std::unique_ptr<QSettings>()>;

    explicit LabWindow(SettingsSource settings = {}, QWidget *parent = nullptr);
    ~LabWindow() override;
    LabWindow(const LabWindow &) = delete;
    LabWindow &operator=(const LabWindow &) = delete;

    LabReader &reader() { return m_reader; }
    LabListModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    QTableWidget *memberTable() const { return m_memberTable; }
    QPushButton *removeButton() const { return m_remove; }
    QComboBox *memberPopup() const { return m_memberPopup; }
    QComboBox *statusPopup() const { return m_statusPopup; }
    QComboBox *groupPopup() const { return m_groupPopup; }
    QCheckBox *attentionToggle() const { return m_attentionToggle; }
    QLineEdit *searchField() const { return m_search; }
    QLabel *summaryLine() const { return m_summary; }
    InsightsWindow *insightsWindow() const { return m_insights.get(); }

public Q_SLOTS:
    // Asks for a folder whose sub-folders are members' database folders.
    void chooseLabFolder();
    // Asks for members' database folders to add one by one.
    void addDatabaseFolders();
    // Takes the selected members added by hand out of the view; their folders stay as they are.
    void removeSelectedMembers();
    void exportXLSX();
    void exportCSV();
    void showInsights();

protected:
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildChoiceRow();
    QWidget *buildFilterRow();
    QWidget *buildExportRow();
    void buildMemberTable();
    void buildTable();
    void openChoice();
    void keepChoice();
    void readersChanged();
    void fillMemberTable();
    void fitMemberTable();
    void fitColumns();
    void rebuildPopups();
    void applyFilter();
    void sortByColumn(int column);
    void memberRenamed(int row, int column);
    // Whether every member of `rows` was added by hand, and there is one.
    bool isRemovable(const QList<int> &rows) const;
    QList<int> selectedMemberRows() const;
    void selectionChanged();
    void exportTo(const QString &extension, const QString &title);
    // Why nothing may be written to `path`: it lies in a member's folder.
    std::optional<QString> refusalToWrite(const QString &path) const;
    void placeWindow();
    void rememberPlace() const;

    SettingsSource m_settings;
    LabChoice m_choice;
    LabReader m_reader;
    LabListModel *m_model = nullptr;
    QTableWidget *m_memberTable = nullptr;
    QPushButton *m_remove = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_memberPopup = nullptr;
    QComboBox *m_statusPopup = nullptr;
    QComboBox *m_groupPopup = nullptr;
    QCheckBox *m_attentionToggle = nullptr;
    QLabel *m_summary = nullptr;
    QTableView *m_table = nullptr;
    std::unique_ptr<InsightsWindow> m_insights;
    // By row of the member table: whether the member can be taken out of the view.
    QList<bool> m_removable;
    bool m_fillingMembers = false;
};

} // namespace quillory
