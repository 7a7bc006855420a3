/*
 * Builds two notice lines and sets their text and visibility from what the store reports. Their
 * buttons retry the save, save a backup or show the kept copy of the database file. The same
 * unsaved-changes state decides whether quitting needs a question first.
 */
#include "MainView.h"

#include "NoticeLine.h"
#include "platform/AlertPresenter.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "store/ManuscriptStore.h"

#include <QDir>
#include <QVBoxLayout>

// What the main window keeps in sight while the database is not what it seems: changes that
// are only in memory, and a database file that could not be read at start.

namespace quillory {

void MainView::buildNoticeLines(QVBoxLayout *stack)
{
    m_unsavedLine = new NoticeLine;
    m_unsavedLine->addButton(tr("Try Again"), [this] { retrySave(); });
    m_unsavedLine->addButton(tr("Save Backup…"), [this] { saveBackup(); });
    m_unreadableLine = new NoticeLine;
    m_unreadableLine->addButton(tr("Show Copy"), [this] { showUnreadableCopy(); });
    stack->addWidget(m_unsavedLine);
    stack->addWidget(m_unreadableLine);
    // Both lines must exist by now, since the refresh dereferences them; it also hides whichever
    // has nothing to report.
    refreshNotices();
}

void MainView::refreshNotices()
{
    const std::optional<QString> unsaved = m_store.unsavedChanges();
    m_unsavedLine->setText(unsaved ? unsavedNoticeText(*unsaved) : QString());
    m_unsavedLine->setVisible(unsaved.has_value());
    const std::optional<QString> &kept = m_store.unreadableFileKeptAt();
    m_unreadableLine->setText(
        kept ? tr("The database could not be read, so the list started empty. Your records are "
                  "still in the unchanged copy “%1”.")
                   .arg(QDir::toNativeSeparators(*kept))
             : QString());
    m_unreadableLine->setVisible(kept.has_value());
}

void MainView::retrySave()
{
    m_store.retrySave();
    // Success is judged by asking the store again: an empty optional ends the retry silently,
    // otherwise the remaining reason is shown.
    if (const std::optional<QString> unsaved = m_store.unsavedChanges())
        showErrorAlert(tr("Quillory couldn't save your changes"), *unsaved);
}

void MainView::showUnreadableCopy()
{
    if (const std::optional<QString> &kept = m_store.unreadableFileKeptAt())
        revealOrExplain(*kept);
}

// True lets the quit go ahead; with nothing unsaved, no question is asked.
bool MainView::confirmQuit()
{
    const std::optional<QString> unsaved = m_store.unsavedChanges();
    if (!unsaved)
        return true;
    Alert question{tr("Quit with unsaved changes?"),
                   tr("Your latest changes are only in memory: %1\n\nSave a backup to keep "
                      "them, or quit and lose them.")
                       .arg(*unsaved),
                   {tr("Save Backup…"), tr("Quit Without Saving"), cancelButtonTitle()},
                   AlertStyle::warning};
    // Counted from zero, so 2 makes Cancel the default rather than a button that could lose
    // changes.
    question.defaultButton = 2;
    switch (Platform::alerts().run(question) - firstButtonAnswer) {
    case 0:
        // Quitting depends on the backup's result: false keeps the application open.
        return saveBackup();
    case 1:
        return true;
    // Cancel gives 2 and lands here, as does any unexpected answer.
    default:
        return false;
    }
}

} // namespace quillory
