#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillory {

// The message of the "Submission files carried forward" alert shown before a resubmission.
QString carriedForwardAlertMessage(const QList<ManuscriptAttachment> &attachments);

// The message of the "Delete manuscript?" confirmation: title and journal of each paper, since
// the submissions of one paper share a title.
QString deleteConfirmationMessage(const QList<Manuscript> &manuscripts);

// The commands of the main window's command row and Paper menu.
enum class MainCommand {
    newPaper,
    edit,
    updateStatus,
    openJournal,
    checkStatus,
    resubmit,
    files,
    history,
    remove,
};

inline constexpr int mainCommandCount = int(MainCommand::remove) + 1;

// Whether a command can run with this many papers selected, and while a check of all status
// pages runs or not; a command that cannot is shown disabled rather than answering with an
// alert.
bool commandEnabled(MainCommand command, qsizetype selectedCount, bool checkingAllPages = false);

// The records an export writes: all of them, or those whose group (empty when absent) equals
// the chosen one ignoring case, in the order given.
QList<Manuscript> recordsForExport(const QList<Manuscript> &manuscripts,
                                   const std::optional<QString> &group);

} // namespace quillory
