#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

namespace quillory {

// The files window's order: grouped by type name in plain character order, the most recently
// added first within a type.
QList<ManuscriptAttachment> sortedForFilesWindow(QList<ManuscriptAttachment> attachments);

// The count line under the files window's explanation.
QString filesSummaryText(qsizetype count);

} // namespace quillory
