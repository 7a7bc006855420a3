/*
 * Asks where to save, turns down a place inside a member's folder, then writes the rows the list
 * shows and reports success or the error. Both public exports go through one shared path and
 * differ only in extension and panel title. The folder check comes after the panel and before the
 * exporter, so a refused path is never opened for writing.
 */
#include "LabListModel.h"
#include "LabWindow.h"
#include "export/ExcelExporter.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

#include "rules/FileNaming.h"
#include <QDir>

// The lab view's exports: what the list shows, with whose papers they are in the first column,
// never into a member's folder.

using namespace Qt::StringLiterals;

namespace quillory {

std::optional<QString> LabWindow::refusalToWrite(const QString &path) const
{
    QList<LabMember> members;
    for (const MemberRead &read : m_reader.reads())
        members.append(read.member);
    const std::optional<LabMember> holder = memberHolding(path, members);
    if (!holder)
        return std::nullopt;
    return tr("“%1” lies in the database folder of %2. The lab view writes nothing into "
              "members’ folders: choose another place.")
        .arg(QDir::toNativeSeparators(path), holder->name);
}

void LabWindow::exportXLSX()
{
    exportTo(u"xlsx"_s, tr("Export Excel"));
}

void LabWindow::exportCSV()
{
    exportTo(u"csv"_s, tr("Export CSV"));
}

void LabWindow::exportTo(const QString &extension, const QString &title)
{
    const std::optional<QString> path =
        Platform::panels().runSavePanel({title, exportFileName(tr("Lab"), extension), {extension}});
    // A closed or cancelled panel ends the export silently; it is no error.
    if (!path || path->isEmpty())
        return;
    if (const std::optional<QString> refusal = refusalToWrite(*path)) {
        showErrorAlert(tr("The export couldn't be written"), *refusal);
        return;
    }
    // Members and records are both read after the panel has closed, so the two lists describe the
    // same state of the model. They have to stay in the same row order, or papers would stand
    // beside the wrong member.
    const ExcelExporter::LeadingColumn memberColumn{tr("Member"), m_model->shownMembers()};
    const QList<Manuscript> records = m_model->shownRecords();
    const Outcome done = extension == u"csv"_s
                             ? ExcelExporter::exportCSV(records, *path, memberColumn)
                             : ExcelExporter::exportXLSX(records, *path, memberColumn);
    if (!done)
        showErrorAlert(tr("The export couldn't be written"), done.errorMessage());
    else
        tellFileSaved(tr("Export saved"), *path);
}

} // namespace quillory
