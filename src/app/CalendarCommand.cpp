/*
 * Takes the export from the save panel through the calendar writer to a message for the user. It
 * ends in one of three ways: silently when no path was chosen, with the writer's own error text,
 * or with a notice naming the saved file.
 */
#include "CalendarCommand.h"

#include "export/CalendarExport.h"
#include "model/Clock.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace quillory {

void exportCalendar(const ManuscriptStore &store)
{
    const std::optional<QString> path = Platform::panels().runSavePanel(
        {QCoreApplication::translate("CalendarCommand", "Export Calendar"),
         QString::fromLatin1(CalendarExport::fileName),
         {u"ics"_s}});
    // An empty path counts as a cancelled panel, so the writer is never called without a
    // destination.
    if (!path || path->isEmpty())
        return;
    const Outcome written =
        CalendarExport::write(*path, store.currentPapers(), store.preferences(), Clock::now());
    if (!written) {
        showErrorAlert(
            QCoreApplication::translate("CalendarCommand", "The calendar couldn't be written"),
            written.errorMessage());
        return;
    }
    tellFileSaved(QCoreApplication::translate("CalendarCommand", "Calendar saved"), *path);
}

} // namespace quillory
