#pragma once

#include "CommandRules.h"
#include "MainListModel.h"
#include "model/Manuscript.h"
#include "monitor/CheckOutcome.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QTableView;
class QVBoxLayout;

namespace quillory {

class MainListModel;
class ManuscriptStore;
class NoticeLine;
class StatusMonitor;

// The main window's content: heading, summary, filters, commands and the list of current
// papers. It keeps no records beyond the rows on screen; the store's change callback makes it
// reload on a later turn of the event loop.
class MainView final : public QWidget
{
    Q_OBJECT

public:
    explicit MainView(ManuscriptStore &store, QWidget *parent = nullptr);
    ~MainView() override;
    MainView(const MainView &) = delete;
    MainView &operator=(const MainView &) = delete;

    // Builds the content once, installs the store's change hook and fills the list.
    void build();

    ManuscriptStore &store() const { return m_store; }
    QLineEdit *search() const { return m_search; }
    QComboBox *statusPopup() const { return m_statusPopup; }
    QComboBox *groupPopup() const { return m_groupPopup; }
    QTableView *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    MainListModel &listModel() const { return *m_model; }
    // The records on screen, in display order.
    const QList<Manuscript> &filtered() const;
    // The selected row, or -1.
    int selectedRow() const;
    // A copy of the selected record, or none after the "Select a manuscript" alert.
    std::optional<Manuscript> requireSelection() const;
    // The command button with this title, or null.
    QPushButton *commandButton(const QString &title) const;
    // Whether the command can run with the present selection; its button and menu item follow.
    bool canRun(MainCommand command) const;
    // Gives the keyboard focus back to the list, as after a window on it closed.
    void focusList();
    // What the table says when it has no rows; hidden while it has some.
    QLabel *emptyState() const { return m_emptyState; }
    // The credit line under the table.
    QLabel *creditLine() const { return m_creditLine; }

    // Column widths and sort order as kept between runs; what is missing or unusable in the
    // settings keeps its default.
    void restoreListLayout(const QSettings &settings);
    void saveListLayout(QSettings &settings) const;

    // The line under the commands telling how a check of all status pages goes.
    QLabel *statusCheckLine() const { return m_statusCheckLine; }
    bool isCheckingAllStatusPages() const { return m_checkingAll; }

    // The lines that stay while the records or preferences in memory are not on disk, and while
    // this run started without the records of an unreadable database file.
    NoticeLine *unsavedLine() const { return m_unsavedLine; }
    NoticeLine *unreadableLine() const { return m_unreadableLine; }
    // Asks before a quit that would lose unsaved changes; true when the program may quit.
    bool confirmQuit();
    // The monitor checks run in; StatusMonitor::shared() unless one is set (tests).
    void setStatusMonitor(StatusMonitor *monitor);

Q_SIGNALS:
    // After the list reloaded for a change of the records, for the windows that follow them.
    void recordsChanged();

public Q_SLOTS:
    void reload();
    void filterChanged();
    void searchTextChanged();
    void sortByColumn(int column);

    // Commands of the main window.
    void addPaper();
    void editPaper();
    void updateStatus();
    void openJournal();
    void resubmitPaper();
    void manageFiles();
    void showHistory();
    void deletePaper();
    void exportXLSX();
    // Reads a CSV or XLSX file the user picks and shows what importing it would store.
    void importSpreadsheet();
    void exportCSV();
    void backup();
    // Restores a JSON backup or a full backup archive, whichever the chosen file is.
    void restore();
    // One zip archive of the records, the preferences and every managed file.
    void backupEverything();
    // Goes back to one of the snapshots, after a snapshot of the present records.
    void restoreFromSnapshot();
    // The unsaved line's "Try Again": saves once more and says why when it still fails.
    void retrySave();
    // The unreadable line's "Show Copy": the kept copy in the file manager.
    void showUnreadableCopy();
    // The history sheet's "Close": dismisses the newest sheet on the main window.
    void closeHistory();
    // Checks the selected record's journal page in the visible check browser.
    void checkStatus();
    // Checks every enabled record's page hidden; the progress and the result show on the
    // status-check line under the commands.
    void checkAllStatusPages();

private:
    void buildUI();
    QWidget *buildHeading();
    QWidget *buildFilterRow();
    QWidget *buildCommandRow();
    void buildTable();
    QPushButton *button(const QString &title, MainCommand command, void (MainView::*action)());
    void updateCommandStates();
    bool hasSheetOpen() const;
    void selectFocusedRow();
    void rebuildGroupPopup();
    void restoreSelection(const std::optional<QUuid> &remembered);
    void showSortIndicator();
    void keepMinimumWidth(int column, int size);
    void installKeys();
    void showEmptyState();
    void placeEmptyState();
    // Shares the width the columns leave between the title and the journal, which never get
    // less than their own widths.
    void fitStretchingColumns();
    void columnResized(int column, int size);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void buildNoticeLines(QVBoxLayout *stack);
    void refreshNotices();
    // True once a backup was written.
    bool saveBackup();
    void restoreFrom(const QString &path);
    void restoreArchive(const QString &path);

    ManuscriptStore &m_store;
    QLineEdit *m_search = nullptr;
    QComboBox *m_statusPopup = nullptr;
    QComboBox *m_groupPopup = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_summary = nullptr;
    MainListModel *m_model = nullptr;
    QList<std::pair<QPushButton *, MainCommand>> m_commandButtons;
    NoticeLine *m_unsavedLine = nullptr;
    NoticeLine *m_unreadableLine = nullptr;
    QLabel *m_emptyState = nullptr;
    QLabel *m_creditLine = nullptr;
    // Each column's own width: the default or the user's; fitting the stretching columns to
    // the window only adds to theirs.
    std::array<int, mainListColumnCount> m_ownWidths{};
    bool m_fittingColumns = false;
    bool m_loaded = false;

    StatusMonitor &statusMonitor();
    void statusCheckStarted(const Manuscript &item, int remaining);
    void statusCheckRecorded(const Manuscript &item, CheckOutcome outcome);
    void statusChecksEnded();

    StatusMonitor *m_statusMonitor = nullptr;
    QLabel *m_statusCheckLine = nullptr;
    bool m_checkingAll = false;
    struct CheckedPaper
    {
        QUuid id;
        QString title;
        CheckOutcome outcome = CheckOutcome::unchanged;
    };
    // The papers of the running check of all pages, in the order they were checked.
    QList<CheckedPaper> m_checkedPapers;
};

} // namespace quillory
