#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

#include <functional>

namespace quillory {

using DateFormatter = std::function<QString(const QDateTime &)>;

// The read-only text of the submission history sheet: one block per submission of a work, in
// the order given, each with its dated status history (oldest first) and notes.
QString submissionHistoryText(const QList<Manuscript> &submissions, const DateFormatter &date);

} // namespace quillory
