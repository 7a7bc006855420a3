#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillory {

// The message of the "Submission files carried forward" alert shown before a resubmission.
QString carriedForwardAlertMessage(const QList<ManuscriptAttachment> &attachments);

// The message of the "Delete manuscript?" confirmation.
QString deleteConfirmationMessage(const Manuscript &manuscript);

// The records an export writes: all of them, or those whose group (empty when absent) equals
// the chosen one ignoring case, in the order given.
QList<Manuscript> recordsForExport(const QList<Manuscript> &manuscripts,
                                   const std::optional<QString> &group);

} // namespace quillory
