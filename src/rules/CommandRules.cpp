/*
 * Words the alerts shown before a resubmission or a deletion, decides which main window commands
 * can run, and picks the records an export writes. The functions work on their arguments alone and
 * store nothing, so the caller passes in the current selection and acts on the answer.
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
    for (const ManuscriptAttachment &attachment : attachments)
        lines.append(u"• "_s + displayName(attachment.type) + u": "_s + attachment.fileName);
    return Texts::tr("Quillory will reuse these files in the new submission record. You can "
                     "replace or remove them later from Files.\n\n%1")
        .arg(lines.join(u'\n'));
}

namespace {

QString titleAndJournal(const Manuscript &manuscript)
{
    if (manuscript.journal.isEmpty())
        return Texts::tr("“%1”").arg(manuscript.title);
    // Both values go into one arg() call, which fills the places in a single pass: a title that
    // itself contains “%2” stays as typed.
    return Texts::tr("“%1” (%2)").arg(manuscript.title, manuscript.journal);
}

} // namespace

QString deleteConfirmationMessage(const QList<Manuscript> &manuscripts)
{
    // One paper is named inside the sentence; other counts get the bulleted list, and an empty
    // list would give the heading with nothing below it.
    if (manuscripts.size() == 1)
        return Texts::tr("This permanently removes %1 from Quillory.")
            .arg(titleAndJournal(manuscripts.front()));
    QStringList lines;
    for (const Manuscript &manuscript : manuscripts)
        lines.append(u"• "_s + titleAndJournal(manuscript));
    return Texts::tr("This permanently removes %n papers from Quillory:", nullptr,
                     int(manuscripts.size())) +
           u"\n\n"_s + lines.join(u'\n');
}

bool commandEnabled(MainCommand command, qsizetype selectedCount, bool checkingAllPages)
{
    switch (command) {
    case MainCommand::newPaper:
        return true;
    case MainCommand::remove:
        return selectedCount >= 1;
    case MainCommand::checkStatus:
        // A single check would take the running check's queue over and its end would never
        // come.
        return selectedCount == 1 && !checkingAllPages;
    // Listed without a default, so that a compiler's switch warnings can point out a command added
    // later.
    case MainCommand::edit:
    case MainCommand::updateStatus:
    case MainCommand::openJournal:
    case MainCommand::resubmit:
    case MainCommand::files:
    case MainCommand::history:
        break;
    }
    return selectedCount == 1;
}

QList<Manuscript> recordsForExport(const QList<Manuscript> &manuscripts,
                                   const std::optional<QString> &group)
{
    if (!group)
        return manuscripts;
    QList<Manuscript> chosen;
    for (const Manuscript &manuscript : manuscripts) {
        // A paper without a group compares as an empty one, so choosing the empty group picks the
        // ungrouped papers.
        if (manuscript.group.value_or(QString()).compare(*group, Qt::CaseInsensitive) == 0)
            chosen.append(manuscript);
    }
    return chosen;
}

} // namespace quillory
