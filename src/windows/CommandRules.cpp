#include "CommandRules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillory {

QString carriedForwardAlertMessage(const QList<ManuscriptAttachment> &attachments)
{
    QStringList lines;
    for (const ManuscriptAttachment &attachment : attachments)
        lines.append(u"• "_s + displayName(attachment.type) + u": "_s + attachment.fileName);
    return u"Quillory will reuse these files in the new submission record. You can replace or "
           u"remove them later from Files.\n\n"_s +
           lines.join(u'\n');
}

QString deleteConfirmationMessage(const Manuscript &manuscript)
{
    return u"This permanently removes “"_s + manuscript.title + u"” from Quillory."_s;
}

QList<Manuscript> recordsForExport(const QList<Manuscript> &manuscripts,
                                   const std::optional<QString> &group)
{
    if (!group)
        return manuscripts;
    QList<Manuscript> chosen;
    for (const Manuscript &manuscript : manuscripts) {
        if (manuscript.group.value_or(QString()).compare(*group, Qt::CaseInsensitive) == 0)
            chosen.append(manuscript);
    }
    return chosen;
}

} // namespace quillory
