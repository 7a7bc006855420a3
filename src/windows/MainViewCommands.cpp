/*
 * Runs the commands on the selected paper, along with the exports, the JSON backup and the choice
 * of a file to restore. A command on a paper first takes a copy of the selected record through
 * requireSelection, then opens a window over the main window or asks in an alert. Windows that
 * stay open hand their result to a callback, which reaches the store through a guarded pointer to
 * the view, since the view may be gone by then. Exports and the JSON backup meet in savePanel,
 * which picks the path, runs the writer and tells the outcome.
 */
#include "MainView.h"

#include "AttachmentManagerWindow.h"
#include "CommandRules.h"
#include "EditorRules.h"
#include "FileNaming.h"
#include "MainListModel.h"
#include "ManuscriptEditorDialog.h"
#include "StatusUpdateDialog.h"
#include "SubmissionHistorySheet.h"
#include "SubmissionHistoryText.h"
#include "export/ExcelExporter.h"
#include "platform/AlertPresenter.h"
#include "platform/DateFormat.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "platform/Workspace.h"
#include "store/EditMerge.h"
#include "store/ManuscriptStore.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <optional>

// The commands of the main window. None of them reloads the list: every change goes through
// the store, whose change callback schedules the reload.

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The records and the chosen group name of an export; no name for "All Groups".
struct ExportChoice
{
    QList<Manuscript> manuscripts;
    std::optional<QString> group;
};

// The sheet's parent is the top-level window, not this view: hasSheetOpen and closeHistory find
// the main window's sheets by comparing parentWidget() with window().
void present(MainView &main, QWidget *sheet)
{
    Platform::sheets().present(sheet, main.window());
}

// Takes the title as text because the record can no longer be looked up in the store when this is
// called.
void reportDeletedMeanwhile(const QString &title)
{
    runAlert(MainView::tr("Paper no longer exists"),
             MainView::tr("“%1” was deleted while this window was open, so the changes "
                          "made in it were not saved.")
                 .arg(title),
             {okButtonTitle()}, AlertStyle::warning);
}

void showEditor(MainView &main, std::optional<Manuscript> record, bool forceNew = false,
                std::optional<QStringList> previousJournals = std::nullopt)
{
    QStringList journals;
    // A list handed in wins. Otherwise an existing record's journals are looked up by its work,
    // with its own id passed along, and a new paper starts with none.
    if (previousJournals)
        journals = *previousJournals;
    else if (record)
        journals = main.store().previousJournals(record->workID, record->id);
    const bool isNew = forceNew || !record;
    QPointer<MainView> weak(&main);
    // What the form opened with: the save applies the user's changes to the record as it is by
    // then, which a status check may have changed meanwhile.
    const Manuscript opened = record.value_or(Manuscript());
    // The record is moved into the dialog here, so the journals, isNew and the opening copy must
    // all be taken before this line.
    auto *editor =
        new ManuscriptEditorDialog(std::move(record), isNew, journals,
                                   [weak, opened](const Manuscript &saved, bool savedIsNew) {
                                       if (!weak)
                                           return;
                                       // A new record is added as it stands. For an existing one
                                       // the store gets both the opening copy and the saved one,
                                       // and a false result from applyEdit is told as a paper
                                       // deleted meanwhile.
                                       if (savedIsNew)
                                           weak->store().add(saved);
                                       else if (!weak->store().applyEdit(opened, saved))
                                           reportDeletedMeanwhile(saved.title);
                                   });
    present(main, editor);
}

// A resubmission's editor: its save also withdraws `withdrawing`, still open at its journal.
void showResubmissionEditor(MainView &main, Manuscript next, QStringList journals,
                            std::optional<QUuid> withdrawing)
{
    QPointer<MainView> weak(&main);
    auto *editor =
        new ManuscriptEditorDialog(std::move(next), true, std::move(journals),
                                   [weak, withdrawing](const Manuscript &saved, bool) {
                                       // Adding the new submission and withdrawing the old one go
                                       // to the store in one call, made only on save; closing the
                                       // editor without saving leaves the old submission as it
                                       // was.
                                       if (weak)
                                           weak->store().addResubmission(saved, withdrawing);
                                   });
    present(main, editor);
}

// A new paper's editor, which offers a paper of the same title as the one it resubmits.
void showNewPaperEditor(MainView &main)
{
    QPointer<MainView> weak(&main);
    auto *editor =
        new ManuscriptEditorDialog(std::nullopt, true, {}, [weak](const Manuscript &saved, bool) {
            if (weak)
                weak->store().add(saved);
        });
    // The editor gets two ways to save: the plain callback above adds an unrelated paper, while
    // the second callback here stores it as a resubmission of the paper that the title lookup
    // found.
    editor->offerResubmission(
        [weak](const QString &title) -> std::optional<ManuscriptEditorDialog::ExistingPaper> {
            std::optional<Manuscript> paper =
                weak ? weak->store().paperTitled(title) : std::nullopt;
            // This also covers a view that is gone: the lookup then gives no paper, so the store
            // is not reached through a null pointer below.
            if (!paper)
                return std::nullopt;
            // The journals are read before the paper is moved into the result, as its workID is
            // needed for the lookup.
            QStringList journals = weak->store().previousJournals(paper->workID);
            return ManuscriptEditorDialog::ExistingPaper{std::move(*paper), std::move(journals)};
        },
        [weak](const Manuscript &saved, const std::optional<QUuid> &withdrawing) {
            if (weak)
                weak->store().addResubmission(saved, withdrawing);
        });
    present(main, editor);
}

std::optional<ExportChoice> exportSelection(const MainView &main)
{
    // A local that the alert only shows: its choice is read after runAlert returns, so it has to
    // outlive the call.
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
    // The index, not the text, tells "All Groups" apart. With groups A and B the entries are 0 for
    // all, 1 for A and 2 for B, so a group that happens to bear the same title as entry 0 is still
    // exported as a group.
    const QString group = groupPopup.currentText();
    return ExportChoice{recordsForExport(main.store().manuscripts(), group), group};
}

// True once the action wrote the chosen file, which is then told under `doneTitle`; a failure
// is told under `failureTitle`.
bool savePanel(const SavePanelOptions &panel, const QString &doneTitle, const QString &failureTitle,
               const std::function<Outcome(const QString &path)> &action)
{
    const std::optional<QString> path = Platform::panels().runSavePanel(panel);
    // A cancelled panel ends quietly, with no alert and nothing written.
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
    // The action may hold the choice by reference because savePanel runs it before returning; an
    // action kept for later would need its own copy.
    savePanel(
        {title, exportFileName(choice->group, extension), {extension}},
        MainView::tr("Export saved"), MainView::tr("The export couldn't be written"),
        [&choice, exporter](const QString &path) { return exporter(choice->manuscripts, path); });
}

} // namespace

std::optional<Manuscript> MainView::requireSelection() const
{
    const int row = selectedRow();
    // Row -1 (no selection) and a row past the end of the list both fall through to the alert. The
    // result is a copy, so it stays valid when the list reloads while a window or alert is open.
    if (row >= 0 && row < filtered().size())
        return filtered().at(row);
    // The alert is shown here once, so callers simply return when they get no record.
    runAlert(tr("Select a manuscript"), tr("Please select a paper first."), {okButtonTitle()});
    return std::nullopt;
}

void MainView::addPaper()
{
    showNewPaperEditor(*this);
}

void MainView::editPaper()
{
    if (std::optional<Manuscript> record = requireSelection())
        showEditor(*this, std::move(record));
}

void MainView::updateStatus()
{
    const std::optional<Manuscript> record = requireSelection();
    if (!record)
        return;
    QPointer<MainView> weak(this);
    const QUuid id = record->id;
    const ManuscriptStatus opened = record->currentStatus;
    const QString title = record->title;
    // The callback keeps the id and the opening status rather than the record, which may change or
    // be deleted while the dialog is open.
    auto *dialog = new StatusUpdateDialog(*record, [weak, id, opened, title](StatusUpdate update) {
        if (!weak)
            return;
        const Manuscript *current = weak->store().find(id);
        if (!current) {
            reportDeletedMeanwhile(title);
            return;
        }
        // Weighs three statuses: the one the dialog opened with, the one chosen in it, and the one
        // stored now, which a status check may have changed in between.
        update.status = statusToRecord(opened, update.status, current->currentStatus);
        weak->store().recordStatusUpdate(id, update);
    });
    present(*this, dialog);
}

void MainView::openJournal()
{
    const std::optional<Manuscript> record = requireSelection();
    if (!record)
        return;
    const std::optional<QUrl> url = record->normalizedURL();
    if (!url) {
        runAlert(tr("No journal link"),
                 tr("Add the journal submission URL by editing this manuscript."),
                 {okButtonTitle()});
        return;
    }
    openOrExplain(*url);
}

void MainView::resubmitPaper()
{
    const std::optional<Manuscript> old = requireSelection();
    if (!old)
        return;
    std::optional<Manuscript> next = m_store.resubmission(old->id);
    if (!next)
        return;
    // Sent elsewhere while its journal still weighs it, the old submission is withdrawn, so
    // that it does not linger unseen behind the new one.
    std::optional<QUuid> withdrawing;
    if (isActive(old->currentStatus)) {
        // Any answer but the first button stops the resubmission before an editor opens, with
        // nothing changed.
        if (Platform::alerts().run(withdrawalQuestion(*old)) != firstButtonAnswer)
            return;
        // Only noted here; the withdrawal itself waits for the editor's save. It stays empty when
        // the old submission is no longer active.
        withdrawing = old->id;
    }
    // The new record is not stored yet, so this includes the old record's journal.
    QStringList journals = m_store.previousJournals(next->workID);
    const QList<ManuscriptAttachment> files = old->attachmentList();
    // This only informs: the answer is not looked at, and the editor opens next either way.
    if (!files.isEmpty()) {
        runAlert(tr("Submission files carried forward"), carriedForwardAlertMessage(files),
                 {tr("Continue")});
    }
    showResubmissionEditor(*this, std::move(*next), std::move(journals), withdrawing);
}

void MainView::manageFiles()
{
    // The window gets the id and the store, not the copied record, and is told to reload when the
    // records change.
    if (const std::optional<Manuscript> record = requireSelection())
        present(*this, new AttachmentManagerWindow(record->id, m_store));
}

void MainView::showHistory()
{
    const std::optional<Manuscript> record = requireSelection();
    if (!record)
        return;
    // The history is turned into text once, on opening, from the submissions that share the
    // record's workID; the sheet does not follow later changes.
    const QString text =
        submissionHistoryText(m_store.submissions(record->workID),
                              [](const QDateTime &moment) { return mediumDate(moment); });
    QPointer<MainView> weak(this);
    present(*this, new SubmissionHistorySheet(record->title, text, [weak] {
        if (weak)
            weak->closeHistory();
    }));
}

void MainView::closeHistory()
{
    const QList<QWidget *> sheets = Platform::sheets().presented();
    // Searches from the end of the list and dismisses one sheet at most. A window opened on top of
    // another sheet has that sheet as its parent and is passed over. The match is by parent, not
    // by type, so it relies on the history sheet being the last one on the main window.
    for (auto sheet = sheets.crbegin(); sheet != sheets.crend(); ++sheet) {
        if ((*sheet)->parentWidget() == window()) {
            Platform::sheets().dismiss(*sheet);
            return;
        }
    }
}

void MainView::deletePaper()
{
    const std::optional<Manuscript> record = requireSelection();
    if (!record)
        return;
    Alert question{tr("Delete manuscript?"),
                   deleteConfirmationMessage({*record}),
                   {tr("Delete"), cancelButtonTitle()},
                   AlertStyle::warning};
    // Return must never delete: it presses "Cancel", while "Delete" still answers first.
    question.defaultButton = 1;
    // Removes by id, not by row, so a list that changed while the question was open cannot make it
    // delete another paper.
    if (Platform::alerts().run(question) == firstButtonAnswer)
        m_store.remove(record->id);
}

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
    // False means either a cancelled panel or a failed write; only the failure has been told to
    // the user, so a caller need not show it again.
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
    // The extensions above only narrow the panel. Whether the file is an archive or a JSON backup
    // is decided in restoreFrom by BackupArchive::isArchive.
    restoreFrom(chosen.front());
}

} // namespace quillory
