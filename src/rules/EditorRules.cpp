#include "EditorRules.h"

#include "model/JournalNames.h"

#include <QCoreApplication>

#include <limits>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(EditorRules)
};

// The first sentence of the guard's alert; a name that ends in a full stop ends it.
QString alreadySubmittedSentence(const QString &entry)
{
    if (trimmed(entry).endsWith(u'.'))
        return Texts::tr("This manuscript was already submitted to “%1”").arg(entry);
    return Texts::tr("This manuscript was already submitted to “%1”.").arg(entry);
}

std::optional<EditorRefusal> duplicateJournalRefusal(const QString &journal,
                                                     const QStringList &previousJournals)
{
    for (const QString &entry : previousJournals) {
        // Typed again with a full stop, an accent or a double space it is still that journal.
        if (!sameJournal(entry, journal))
            continue;
        const QString message =
            Texts::tr("%1\n\nPrevious journals:\n• %2\n\nChoose a different journal to avoid an "
                      "accidental duplicate submission.")
                .arg(alreadySubmittedSentence(entry), previousJournals.join(u"\n• "_s));
        // A journal may invite a rejected paper back: the user may go on after all.
        return EditorRefusal{Texts::tr("Journal already used for this paper"), message, true, true};
    }
    return std::nullopt;
}

} // namespace

std::optional<EditorRefusal> checkEditorEntries(const EditorEntries &entries,
                                                const QStringList &previousJournals,
                                                const std::optional<QString> &keptJournal)
{
    if (trimmed(entries.title).isEmpty())
        return EditorRefusal{Texts::tr("Title required"),
                             Texts::tr("Please enter the manuscript title."), false};
    const QString journal = trimmed(entries.journal);
    if (journal.isEmpty() || (keptJournal && sameJournal(*keptJournal, journal)))
        return std::nullopt;
    return duplicateJournalRefusal(journal, previousJournals);
}

Manuscript writeEditorEntries(Manuscript manuscript, const EditorEntries &entries, bool isNew,
                              const QDateTime &now)
{
    manuscript.title = trimmed(entries.title);
    manuscript.journal = trimmed(entries.journal);
    const QString group = trimmed(entries.group);
    manuscript.group = group.isEmpty() ? std::nullopt : std::optional<QString>(group);
    // Identifiers, links and notes are kept exactly as typed: a journal's manuscript id or a
    // pasted URL may carry characters the user wants to keep.
    manuscript.correspondingAuthor = entries.correspondingAuthor;
    manuscript.manuscriptID = entries.manuscriptID;
    manuscript.journalURL = entries.journalURL;
    manuscript.doi = entries.doi;
    manuscript.notes = entries.notes;
    manuscript.submissionDate = entries.submissionDate;
    manuscript.currentStatus = statusForPopupTitle(entries.statusTitle);
    // An emptied date field is no deadline, as a cleared box is.
    manuscript.revisionDeadline = entries.hasRevisionDeadline && entries.revisionDate.isValid()
                                      ? std::optional<QDateTime>(entries.revisionDate)
                                      : std::nullopt;
    manuscript.reminderDays = parseReminderDays(entries.reminderDays);
    manuscript.isPrivate = entries.isPrivate;
    if (isNew) {
        // An existing record's status change is recorded by the store's update instead.
        manuscript.createdAt = now;
        manuscript.history = {StatusHistoryEntry(manuscript.currentStatus,
                                                 manuscript.submissionDate, initialStatusNote())};
    }
    return manuscript;
}

ManuscriptStatus statusForPopupTitle(const std::optional<QString> &title)
{
    if (!title)
        return ManuscriptStatus::submitted;
    return statusFromDisplayName(*title).value_or(ManuscriptStatus::submitted);
}

std::optional<qint64> parseReminderDays(const QString &text)
{
    const QString value = trimmed(text);
    qsizetype position = 0;
    bool negative = false;
    if (position < value.size() && (value[position] == u'+' || value[position] == u'-')) {
        negative = value[position] == u'-';
        ++position;
    }
    if (position == value.size())
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    qint64 accumulated = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; position < value.size(); ++position) {
        const char16_t c = value[position].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (accumulated < (lowest + digit) / 10)
            return std::nullopt;
        accumulated = accumulated * 10 - digit;
    }
    if (negative || accumulated == lowest || accumulated == 0)
        return std::nullopt;
    return -accumulated;
}

QString carriedForwardNotice(const QList<ManuscriptAttachment> &attachments)
{
    QStringList types;
    for (const ManuscriptAttachment &attachment : attachments)
        types.append(displayName(attachment.type));
    const int count = int(attachments.size());
    const QString carried = Texts::tr("%n submission files carried forward: %1.", nullptr, count);
    return carried.arg(types.join(u", "_s)) + u' ' +
           Texts::tr("Save this resubmission, then use the Files button to open, replace, or add "
                     "revised versions.");
}

QString previousJournalsNotice(const QStringList &previousJournals)
{
    return Texts::tr("Previously submitted to: %1").arg(previousJournals.join(u"  →  "_s));
}

QString sameJournalResubmissionNote()
{
    return Texts::tr("Initial status: resubmitted to the same journal");
}

} // namespace quillory
