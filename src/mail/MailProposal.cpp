/*
 * Carries a letter from reading to a recorded status. MailProposer skips letters whose key is
 * already in a history, has the rest read by readLetter and matched to a paper, and returns a
 * proposal that changes nothing by itself. applyProposal later checks that proposal again against
 * the store, since records may have changed in between, and then writes either a past history
 * entry or a new status. The message key links the two halves: it is stored with the entry and
 * recognised the next time.
 */
#include "MailProposal.h"

#include "LetterRules.h"
#include "PaperMatch.h"
#include "model/Clock.h"
#include "model/ManuscriptJson.h"
#include "store/ManuscriptStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Gives the free functions here a tr() with MailProposal as its translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MailProposal)
};

bool alreadyApplied(const QString &messageID, const QList<Manuscript> &records)
{
    if (messageID.isEmpty())
        return false;
    for (const Manuscript &record : records) {
        for (const StatusHistoryEntry &entry : record.history) {
            if (entry.messageID == messageID)
                return true;
        }
    }
    return false;
}

// The pointer leads into `records`, so it holds only while that list is left unchanged.
const Manuscript *recordOf(const std::optional<QUuid> &id, const QList<Manuscript> &records)
{
    for (const Manuscript &record : records) {
        if (id && record.id == *id)
            return &record;
    }
    return nullptr;
}

// A letter without a valid date never counts as older, and neither does one dated exactly at the
// last status.
bool olderThanLastStatus(const MailProposal &proposal, const Manuscript &record)
{
    return proposal.letterDate.isValid() && proposal.letterDate < record.lastStatusDate();
}

bool isFinal(ManuscriptStatus status)
{
    return status == ManuscriptStatus::accepted || status == ManuscriptStatus::rejected ||
           status == ManuscriptStatus::withdrawn;
}

} // namespace

MailProposer::MailProposer(const QList<Manuscript> &records) : m_records(records), m_papers(records)
{
    // Gathered once, so that checking a letter is a single lookup instead of a walk through every
    // history. Entries applied after this are not in the set; applyProposal catches those.
    for (const Manuscript &record : records) {
        for (const StatusHistoryEntry &entry : record.history) {
            if (!entry.messageID.isEmpty())
                m_appliedMessages.insert(entry.messageID);
        }
    }
}

std::optional<MailProposal> MailProposer::proposalFor(const MailMessage &message) const
{
    const QString key = messageKey(message);
    if (m_appliedMessages.contains(key))
        return std::nullopt;
    const LetterReading reading = readLetter(message);
    if (!reading.status)
        return std::nullopt;
    MailProposal proposal;
    proposal.messageID = key;
    proposal.subject = message.subject;
    proposal.letterDate = message.date;
    proposal.status = *reading.status;
    proposal.phrase = reading.phrase;
    proposal.sentence = reading.sentence;
    // Empty when the letter names no manuscript ID; value() allows for an empty list.
    proposal.manuscriptID = reading.manuscriptIDs.value(0);
    if (reading.deadline)
        proposal.deadline = reading.deadline->startOfDay();
    const PaperMatch match = m_papers.match(message, reading.manuscriptIDs);
    proposal.paper = match.paper;
    proposal.candidates = match.candidates;
    proposal.needsOwnApply = isFinal(proposal.status);
    // Stays false while several candidates remain, as there is no single record to compare with.
    // applyProposal decides again once a paper is chosen.
    if (const Manuscript *record = recordOf(proposal.paper, m_records))
        proposal.historyOnly = olderThanLastStatus(proposal, *record);
    return proposal;
}

std::optional<MailProposal> proposalFor(const MailMessage &message,
                                        const QList<Manuscript> &records)
{
    // Indexes all the records for this one letter; for several letters, keep one MailProposer.
    return MailProposer(records).proposalFor(message);
}

QString noteFromLetter(const MailProposal &proposal)
{
    const QString note = Texts::tr("From e-mail: %1").arg(proposal.subject);
    return proposal.sentence.isEmpty() ? note : note + u'\n' + proposal.sentence;
}

ApplyOutcome applyProposal(ManuscriptStore &store, const MailProposal &proposal,
                           std::optional<QUuid> paper)
{
    // The caller's choice comes before the proposal's own paper, which is how a letter with
    // several candidates gets applied.
    const Manuscript *record = store.find(paper.value_or(proposal.paper.value_or(QUuid())));
    if (!record)
        return ApplyOutcome::noPaper;
    // Looks through the histories of all papers, so one letter cannot be recorded twice, not even
    // on a different paper.
    if (alreadyApplied(proposal.messageID, store.manuscripts()))
        return ApplyOutcome::alreadyApplied;
    const QDateTime date = proposal.letterDate.isValid() ? proposal.letterDate : Clock::now();
    // Decided against the record as it is now, not as it was when the letter was read.
    if (olderThanLastStatus(proposal, *record)) {
        StatusHistoryEntry entry(proposal.status, date, noteFromLetter(proposal));
        entry.messageID = proposal.messageID;
        store.addPastStatus(record->id, std::move(entry));
        return ApplyOutcome::addedToHistory;
    }
    StatusUpdate update;
    update.status = proposal.status;
    update.date = date;
    update.note = noteFromLetter(proposal);
    if (proposal.deadline)
        update.deadline = proposal.deadline;
    store.recordStatusUpdate(record->id, update, proposal.messageID);
    return ApplyOutcome::statusChanged;
}

QByteArray proposalJsonLine(const MailProposal &proposal, const QList<Manuscript> &records)
{
    QJsonObject line;
    const Manuscript *record = recordOf(proposal.paper, records);
    // Without a single matching paper these three keys are still written, as null, so a script
    // finds the same keys in each line.
    line.insert(u"paperID"_s, record ? QJsonValue(uuidText(record->id)) : QJsonValue());
    line.insert(u"title"_s, record ? QJsonValue(record->title) : QJsonValue());
    line.insert(u"journal"_s, record ? QJsonValue(record->journal) : QJsonValue());
    line.insert(u"status"_s, storedName(proposal.status));
    line.insert(u"date"_s, proposal.letterDate.isValid()
                               ? QJsonValue(timestampText(proposal.letterDate))
                               : QJsonValue());
    line.insert(u"revisionDeadline"_s,
                proposal.deadline ? QJsonValue(timestampText(*proposal.deadline)) : QJsonValue());
    line.insert(u"messageID"_s, proposal.messageID);
    line.insert(u"sentence"_s, proposal.sentence);
    line.insert(u"manuscriptID"_s, proposal.manuscriptID);
    line.insert(u"needsOwnApply"_s, proposal.needsOwnApply);
    line.insert(u"historyOnly"_s, proposal.historyOnly);
    QJsonArray candidates;
    for (const QUuid &id : proposal.candidates)
        candidates.append(uuidText(id));
    line.insert(u"candidates"_s, candidates);
    // Compact output has no line breaks, and any inside a sentence are escaped, so a proposal
    // stays on one line.
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

} // namespace quillory
