#pragma once

#include "MainListModel.h"
#include "mail/MailMessage.h"
#include "model/Manuscript.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSettings;
class QTableView;
class QVBoxLayout;

namespace quillory {

class MainActions;
class MainListModel;
class ManuscriptStore;
class NoticeLine;
class StatusCheckRun;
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
    // A copy of the selected record, or none.
    std::optional<Manuscript> selectedRecord() const;
    // The commands on the selected paper, which the command row and the Paper menu show.
    MainActions &commands() const { return *m_commands; }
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
    StatusCheckRun &statusCheckRun() const { return *m_statusCheckRun; }
    bool isCheckingAllStatusPages() const;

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
    // Letters were read from `sources` (files, or the clipboard) for the decisions they hold.
    void decisionLettersRead(const QList<MailMessage> &letters, const QStringList &sources);

public Q_SLOTS:
    void reload();
    void filterChanged();
    void searchTextChanged();
    void sortByColumn(int column);

    // Commands of the main window that need no paper.
    void addPaper();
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
    // Checks every enabled record's page hidden; the progress and the result show on the
    // status-check line under the commands.
    void checkAllStatusPages();
    // Reads the letters in the files the user picks (messages, mbox files), for their decisions.
    void readDecisionMail();
    // The same for files already chosen (dropped on the window); unreadable ones are named.
    void readDecisionMailFiles(const QStringList &paths);
    // A letter on the clipboard: a message's source, or what a web mail's page shows of it.
    void pasteDecisionMail();

private:
    void buildUI();
    QWidget *buildHeading();
    QWidget *buildFilterRow();
    QWidget *buildCommandRow();
    void buildTable();
    bool hasSheetOpen() const;
    void selectFocusedRow();
    void rebuildGroupPopup();
    void restoreSelection(const std::optional<QUuid> &remembered);
    void showSortIndicator();
    void keepMinimumWidth(int column, int size);
    void installKeys();
    void installContextMenu();
    // The width the longest status name takes in the list's font.
    int widestStatusName() const;
    void showEmptyState();
    void placeEmptyState();
    // Shares the width the columns leave between the title and the journal, which never get
    // less than their own widths.
    void fitStretchingColumns();
    void columnResized(int column, int size);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Letters dropped from a file manager or a mail program's saved files.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The same for a drop on a child that takes drops of its own (the search field).
    void routeLetterDrops();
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
    MainActions *m_commands = nullptr;
    StatusCheckRun *m_statusCheckRun = nullptr;
    NoticeLine *m_unsavedLine = nullptr;
    NoticeLine *m_unreadableLine = nullptr;
    QLabel *m_emptyState = nullptr;
    QLabel *m_creditLine = nullptr;
    // Each column's own width: the default or the user's; fitting the stretching columns to
    // the window only adds to theirs.
    std::array<int, mainListColumnCount> m_ownWidths{};
    bool m_fittingColumns = false;
    bool m_loaded = false;
    QLabel *m_statusCheckLine = nullptr;
};

} // namespace quillory
