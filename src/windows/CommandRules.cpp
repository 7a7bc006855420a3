/*
 * Words two messages shown around commands and picks the records for an export. The functions
 * depend on their arguments alone, so callers can use them in any order.
 */
#include "CommandRules.h"

#include <QCoreApplication>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CommandRules)
};

} // namespace

QString carriedForwardAlertMessage(const QList<ManuscriptAttachment> &attachments)
{
    QStringList lines;
    // Gives one line per file, type first, such as "• Cover Letter: letter.pdf" for a type
    // displayed as "Cover Letter".
    for (const ManuscriptAttachment &attachment : attachments)
        lines.append(u"• "_s + displayName(attachment.type) + u": "_s + attachment.fileName);
    return Texts::tr("Quillory will reuse these files in the new submission record. You can "
                     "replace or remove them later from Files.\n\n%1")
        .arg(lines.join(u'\n'));
}

QString deleteConfirmationMessage(const Manuscript &manuscript)
{
    return Texts::tr("This permanently removes “%1” from Quillory.").arg(manuscript.title);
}

QList<Manuscript> recordsForExport(const QList<Manuscript> &manuscripts,
                                   const std::optional<QString> &group)
{
    if (!group)
        return manuscripts;
    QList<Manuscript> chosen;
    for (const Manuscript &manuscript : manuscripts) {
        // A record without a group counts as having an empty one, so an empty chosen group selects
        // it, while no chosen group at all has returned everything above.
        if (manuscript.group.value_or(QString()).compare(*group, Qt::CaseInsensitive) == 0)
            chosen.append(manuscript);
    }
    return chosen;
}

} // namespace quillory
