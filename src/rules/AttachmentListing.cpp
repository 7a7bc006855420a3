/*
 * Orders a manuscript's attachments for display and words the line that counts them; both
 * functions work from their arguments alone and keep no state between calls.
 */
#include "AttachmentListing.h"

#include <QCoreApplication>

#include <algorithm>

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AttachmentListing)
};

} // namespace

QList<ManuscriptAttachment> sortedForFilesWindow(QList<ManuscriptAttachment> attachments)
{
    // Stable, so files of one type added at the same moment keep their incoming order.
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
        return Texts::tr("No files added yet.");
    // The count fills in %n and also lets a translation choose its plural form.
    return Texts::tr("%n files stored with this manuscript.", nullptr, int(count));
}

} // namespace quillory
