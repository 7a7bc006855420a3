/*
 * Carries out the main window's commands on a copy of the selected paper. A handler asks for the
 * selection, puts its questions as alerts whose answers it waits for, and then presents a sheet
 * with a callback for what the user does there. The callbacks hold the view through a QPointer and
 * do nothing once it is gone. The changes of records made here go through track(), so each becomes
 * one undo step.
 */
#include "MainCommandHandlers.h"

#include "AttachmentManagerWindow.h"
#include "MainActions.h"
#include "MainView.h"
#include "ManuscriptEditorDialog.h"
#include "ResubmissionQuestions.h"
#include "StatusCheckRun.h"
#include "StatusUpdateDialog.h"
#include "SubmissionHistorySheet.h"
#include "UndoHistory.h"
#include "platform/AlertPresenter.h"
#include "platform/DateFormat.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "platform/Workspace.h"
#include "rules/CommandRules.h"
#include "rules/EditorRules.h"
#include "rules/PaperCommands.h"
#include "rules/SubmissionHistoryText.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <optional>

namespace quillory {

namespace {

// The texts of the commands, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MainCommandHandlers)
};

// Runs a change of the records as one step of Edit ▸ Undo.
void track(MainView &view, ChangeKind kind, const std::function<void()> &operation)
{
    // Callers capture locals by reference and read results right after this call, so the history
    // must run the operation before track() returns, and just once, since an operation may move
    // its data away.
    view.commands().undoHistory().track(kind, operation);
}

// Storing the new submission and withdrawing the old one share one operation, so a single Undo
// takes back both. An empty `withdrawing` means there is no old paper to withdraw.
void addResubmission(MainView &view, const Manuscript &saved,
                     const std::optional<QUuid> &withdrawing)
{
    track(view, ChangeKind::resubmission,
          [&] { view.store().addResubmission(saved, withdrawing); });
}

void present(MainView &view, QWidget *sheet)
{
    // Sheets are presented on the top-level window, not on the view; closeNewestSheet() compares
    // with the same window to find them again.
    Platform::sheets().present(sheet, view.window());
}

void reportDeletedMeanwhile(const QString &title)
{
    runAlert(Texts::tr("Paper no longer exists"),
             Texts::tr("“%1” was deleted while this window was open, so the changes made in it "
                       "were not saved.")
                 .arg(title),
             {okButtonTitle()}, AlertStyle::warning);
}

// A copy of the selected record, or none after the "Select a manuscript" alert.
std::optional<Manuscript> requireSelection(const MainView &view)
{
    if (std::optional<Manuscript> selected = view.selectedRecord())
        return selected;
    runAlert(Texts::tr("Select a manuscript"), Texts::tr("Please select a paper first."),
             {okButtonTitle()});
    return std::nullopt;
}

// A resubmission's editor: its save also withdraws `withdrawing`, still open at its journal.
void showResubmissionEditor(MainView &view, Manuscript next, QStringList journals,
                            std::optional<QUuid> withdrawing)
{
    QPointer<MainView> weak(&view);
    // The flag the callback receives is ignored: a save from this editor is stored as a
    // resubmission whatever it says.
    auto *editor = new ManuscriptEditorDialog(std::move(next), true, std::move(journals),
                                              [weak, withdrawing](const Manuscript &saved, bool) {
                                                  if (weak)
                                                      addResubmission(*weak, saved, withdrawing);
                                              });
    present(view, editor);
}

// The newest sheet on the main window, as the history sheet's "Close" dismisses it.
void closeNewestSheet(MainView &view)
{
    // Walks the list from its end, which relies on the presenter appending new sheets last.
    const QList<QWidget *> sheets = Platform::sheets().presented();
    for (auto sheet = sheets.crbegin(); sheet != sheets.crend(); ++sheet) {
        // Sheets of other windows are passed over, and the return below ends the walk after one
        // dismissal, so one Close never takes down two sheets.
        if ((*sheet)->parentWidget() == view.window()) {
            Platform::sheets().dismiss(*sheet);
            return;
        }
    }
}

} // namespace

// A new paper's editor, which offers a paper of the same title as the one it resubmits.
void addPaper(MainView &view)
{
    // The editor gets two ways to save: the first callback stores an unrelated new paper, the one
    // given to offerResubmission() stores a resubmission. No selection is needed here.
    QPointer<MainView> weak(&view);
    auto *editor =
        new ManuscriptEditorDialog(std::nullopt, true, {}, [weak](const Manuscript &saved, bool) {
            if (weak)
                track(*weak, ChangeKind::newPaper, [&] { weak->store().add(saved); });
        });
    editor->offerResubmission(
        [weak](const QString &title) -> std::optional<ManuscriptEditorDialog::ExistingPaper> {
            // A view that is gone looks the same as a title nobody used: the editor gets no paper
            // to offer.
            std::optional<Manuscript> paper =
                weak ? weak->store().paperTitled(title) : std::nullopt;
            if (!paper)
                return std::nullopt;
            // Must come before the return, which moves the paper away and with it the workID read
            // here.
            QStringList journals = weak->store().previousJournals(paper->workID);
            return ManuscriptEditorDialog::ExistingPaper{std::move(*paper), std::move(journals)};
        },
        [weak](const Manuscript &saved, const std::optional<QUuid> &withdrawing) {
            if (weak)
                addResubmission(*weak, saved, withdrawing);
        });
    present(view, editor);
}

void editPaper(MainView &view)
{
    std::optional<Manuscript> record = requireSelection(view);
    if (!record)
        return;
    // The journals and the copy below are taken first because the dialog's construction moves the
    // record out; it must not be read after that.
    QStringList journals = view.store().previousJournals(record->workID, record->id);
    QPointer<MainView> weak(&view);
    // What the form opened with: the save applies the user's changes to the record as it is by
    // then, which a status check may have changed meanwhile.
    const Manuscript opened = *record;
    auto *editor = new ManuscriptEditorDialog(
        std::move(record), false, std::move(journals),
        [weak, opened](const Manuscript &saved, bool savedIsNew) {
            if (!weak)
                return;
            // Set inside the tracked operation and read after it. False means the paper was no
            // longer in the store, so nothing was saved and the user is told.
            bool stillThere = true;
            // The editor can report that the paper is to be saved as a new one; the undo step is
            // then named for a new paper and not for an edit.
            track(*weak, savedIsNew ? ChangeKind::newPaper : ChangeKind::edit,
                  [&] { stillThere = saveEditedPaper(weak->store(), opened, saved, savedIsNew); });
            if (!stillThere)
                reportDeletedMeanwhile(saved.title);
        });
    present(view, editor);
}

void updatePaperStatus(MainView &view)
{
    const std::optional<Manuscript> record = requireSelection(view);
    if (!record)
        return;
    QPointer<MainView> weak(&view);
    // The callback keeps the id and not the record, so the update goes to the paper as the store
    // has it at save time. The title is kept for the alert, since a deleted paper can't be asked
    // for it.
    const QUuid id = record->id;
    const ManuscriptStatus opened = record->currentStatus;
    const QString title = record->title;
    auto *dialog = new StatusUpdateDialog(*record, [weak, id, opened, title](StatusUpdate update) {
        if (!weak)
            return;
        bool stillThere = true;
        track(*weak, ChangeKind::statusChange, [&] {
            stillThere = recordStatusUpdate(weak->store(), id, opened, std::move(update));
        });
        if (!stillThere)
            reportDeletedMeanwhile(title);
    });
    present(view, dialog);
}

void openPaperJournal(MainView &view)
{
    const std::optional<Manuscript> record = requireSelection(view);
    if (!record)
        return;
    const std::optional<QUrl> url = record->normalizedURL();
    // Without a usable address there is nothing to open, so the alert tells the user where to add
    // one.
    if (!url) {
        runAlert(Texts::tr("No journal link"),
                 Texts::tr("Add the journal submission URL by editing this manuscript."),
                 {okButtonTitle()});
        return;
    }
    openOrExplain(*url);
}

void checkPaperStatus(MainView &view)
{
    if (const std::optional<Manuscript> record = requireSelection(view))
        view.statusCheckRun().checkOne(*record);
}

void resubmitPaper(MainView &view)
{
    const std::optional<Manuscript> old = requireSelection(view);
    if (!old)
        return;
    // The plan is made from the store by id, not from the copy in hand. When there is none, the
    // command ends without a message.
    std::optional<ResubmissionPlan> plan = planResubmission(view.store(), old->id);
    if (!plan)
        return;
    std::optional<QUuid> withdrawing;
    if (plan->withdrawsOld) {
        // Any answer but the first button ends the command before the editor opens. Agreeing
        // withdraws nothing yet: the id is only remembered, and the withdrawal happens together
        // with the editor's save.
        if (Platform::alerts().run(withdrawalQuestion(*old)) != firstButtonAnswer)
            return;
        withdrawing = old->id;
    }
    // Only informs: there is one button, and its answer isn't read.
    if (!plan->carriedFiles.isEmpty()) {
        runAlert(Texts::tr("Submission files carried forward"),
                 carriedForwardAlertMessage(plan->carriedFiles), {Texts::tr("Continue")});
    }
    showResubmissionEditor(view, std::move(plan->next), std::move(plan->journals), withdrawing);
}

void managePaperFiles(MainView &view)
{
    if (const std::optional<Manuscript> record = requireSelection(view))
        present(view, new AttachmentManagerWindow(record->id, view.store()));
}

void showPaperHistory(MainView &view)
{
    const std::optional<Manuscript> record = requireSelection(view);
    if (!record)
        return;
    // The text is put together once, so a sheet that is already open doesn't follow later changes
    // of the records.
    const QString text =
        submissionHistoryText(view.store().submissions(record->workID),
                              [](const QDateTime &moment) { return mediumDate(moment); });
    QPointer<MainView> weak(&view);
    present(view, new SubmissionHistorySheet(record->title, text, [weak] {
                if (weak)
                    closeNewestSheet(*weak);
            }));
}

void deletePaper(MainView &view)
{
    const std::optional<Manuscript> record = requireSelection(view);
    if (!record)
        return;
    // The order of the buttons matters: "Delete" is index 0, the answer tested below, and "Cancel"
    // is index 1, which the default button refers to.
    Alert question{Texts::tr("Delete manuscript?"),
                   deleteConfirmationMessage({*record}),
                   {Texts::tr("Delete"), cancelButtonTitle()},
                   AlertStyle::warning};
    // Return must never delete: it presses "Cancel", while "Delete" still answers first.
    question.defaultButton = 1;
    if (Platform::alerts().run(question) == firstButtonAnswer)
        track(view, ChangeKind::deletion, [&] { view.store().remove(record->id); });
}

} // namespace quillory
