/*
 * Orders a manuscript's files by the type name the user sees, newest first within a type, and
 * words the line that counts them.
 */
#include "AttachmentListing.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

QList<ManuscriptAttachment> sortedForFilesWindow(QList<ManuscriptAttachment> attachments)
{
    // Stable, so files of equal type and time keep the order they came in.
    std::stable_sort(attachments.begin(), attachments.end(),
                     [](const ManuscriptAttachment &a, const ManuscriptAttachment &b) {
                         const int byType =
                             QString::compare(displayName(a.type), displayName(b.type));
                         if (byType != 0)
                             return byType < 0;
                         return a.addedAt > b.addedAt;
                     });
    return attachments;
}

QString filesSummaryText(qsizetype count)
{
    if (count == 0)
        return u"No files added yet."_s;
    // A count of 1 also reads "file(s)".
    return QString::number(count) + u" file(s) stored with this manuscript."_s;
}

} // namespace quillory
