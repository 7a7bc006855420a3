#pragma once

#include "MailMessage.h"
#include "PaperMatch.h"
#include "model/Manuscript.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace quillory {

class ManuscriptStore;

// A status change a letter proposes. Nothing changes until the user applies it.
struct MailProposal
{
    QString messageID; // or the key of a letter that has none (see messageKey)
    QString subject;
    QDateTime letterDate;
    ManuscriptStatus status = ManuscriptStatus::underReview;
    QString phrase;   // the decision in the letter's own words
    QString sentence; // the sentence that decided it
    QString manuscriptID;
    std::optional<QDateTime> deadline;
    // The paper it is about; none when no paper or several fit (then `candidates`).
    std::optional<QUuid> paper;
    QList<QUuid> candidates;
    // A final decision is applied one by one, never by "apply all".
    bool needsOwnApply = false;
    // The letter is older than the paper's last status: applying dates an entry in the
    // history and leaves the current status as it is.
    bool historyOnly = false;

    bool operator==(const MailProposal &) const = default;
};

// Makes the proposals of letters about one set of records, prepared once for all the letters.
class MailProposer
{
public:
    // `records` must outlive the proposer.
    explicit MailProposer(const QList<Manuscript> &records);

    // The proposal `message` makes; none when it decides nothing, or when a history entry
    // already came from it (here or on another computer sharing the database).
    std::optional<MailProposal> proposalFor(const MailMessage &message) const;

private:
    const QList<Manuscript> &m_records;
    PaperIndex m_papers;
    QSet<QString> m_appliedMessages;
};

// The same for one letter.
std::optional<MailProposal> proposalFor(const MailMessage &message,
                                        const QList<Manuscript> &records);

enum class ApplyOutcome { statusChanged, addedToHistory, alreadyApplied, noPaper };

// Records the proposal on `paper` (the proposal's own when none is given): the status with the
// letter's date, the note naming the letter, the deadline and the Message-ID.
ApplyOutcome applyProposal(ManuscriptStore &store, const MailProposal &proposal,
                           std::optional<QUuid> paper = std::nullopt);

// The note a history entry made from a letter carries.
QString noteFromLetter(const MailProposal &proposal);

// One line of JSON for scripts: the paper (id, title, journal), the proposed status, the
// letter's date, the deadline, the Message-ID and the deciding sentence.
QByteArray proposalJsonLine(const MailProposal &proposal, const QList<Manuscript> &records);

} // namespace quillory
