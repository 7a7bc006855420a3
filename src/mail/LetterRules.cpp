/*
 * Decides from fixed patterns whether a letter carries a journal's decision and, for a revision,
 * by when it is due. A letter is first screened for wording that rules it out, then searched for
 * the first decision phrase in table order, then scored by the signals that back the phrase up.
 * Too few points give an empty reading, just as no phrase does. The patterns are shared constants
 * compiled on first use, so a new shape of letter usually means a new table entry, where its
 * position matters as much as its text.
 */
#include "LetterRules.h"

#include <QHash>
#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

using Status = ManuscriptStatus;
constexpr auto caseless = QRegularExpression::CaseInsensitiveOption;

// ---- The table of rules: every shape of letter the reader knows, in this one place. --------

// Decision phrases, most specific first: the first that matches decides, so "accept after
// minor revisions" is a revision and "reversed the decision to decline" is no rejection.
struct DecisionPhrase
{
    Status status;
    const char16_t *pattern;
};
// Order is rank, not likelihood. "Sent for review" stands last because a letter with a verdict
// often recounts the paper's path: "it was sent for review, and we regret to inform you" meets the
// "regret to inform" rule first and is a rejection. Put a new phrase above every broader one that
// would match the same words.
constexpr std::array decisionPhrases = {
    DecisionPhrase{Status::underReview, u"reversed the decision to decline"},
    DecisionPhrase{Status::rejected,
                   u"reject(?:ed)?,? (?:and|but) encourage(?:d)? (?:re)?submission"},
    DecisionPhrase{Status::rejected, u"reject and resubmit"},
    DecisionPhrase{Status::minorRevision, u"accept(?:ed)? after minor revisions?"},
    DecisionPhrase{Status::majorRevision, u"reconsider(?:ed)? after major revisions?"},
    DecisionPhrase{Status::majorRevision, u"major revisions?"},
    DecisionPhrase{Status::majorRevision, u"revise and resubmit|resubmit for review"},
    DecisionPhrase{Status::majorRevision, u"invite you to (?:prepare|submit) a revis(?:ion|ed)"},
    DecisionPhrase{Status::majorRevision, u"requires? (?:substantial |extensive )?revisions"},
    DecisionPhrase{Status::majorRevision, u"zur erneuten begutachtung"},
    DecisionPhrase{Status::minorRevision, u"minor revisions?"},
    DecisionPhrase{Status::minorRevision, u"encourage you to submit revisions|revisions required"},
    DecisionPhrase{Status::minorRevision, u"überarbeitung erforderlich|révisions requises"},
    DecisionPhrase{Status::accepted, u"accept in present form|accept submission"},
    DecisionPhrase{Status::accepted,
                   u"(?:has been|is now|was) accepted(?: for publication| to)?|pleased to accept"},
    DecisionPhrase{Status::accepted,
                   u"einreichung annehmen|aceitar submissão|accepter la soumission"},
    DecisionPhrase{
        Status::rejected,
        u"without (?:external |further |peer )?review|not to send it (?:out )?for review"},
    DecisionPhrase{Status::rejected,
                   u"has been declined|decline submission|decided to decline|"
                   "(?:cannot|can ?not|unable to) accept|regret to inform|"
                   "not (?:be )?suitable for publication|decided to reject|(?:is|been) rejected"},
    DecisionPhrase{Status::rejected,
                   u"einreichung ablehnen|rejeitar submissão|refuser la soumission"},
    DecisionPhrase{Status::underReview, u"sent (?:out )?for (?:peer )?review|is under review"},
};

// The editorial systems, by their senders and the links in their letters.
constexpr std::array systemSignals = {
    u"manuscriptcentral\\.com",
    u"editorialmanager\\.com",
    u"susy\\.mdpi\\.com|@mdpi\\.com",
    u"/index\\.php/[^/\\s]+/(?:authorDashboard|workflow)",
};

// Subjects of decision letters, in the systems' wording and the translations journals use.
constexpr std::array decisionSubjects = {
    u"decision on (?:manuscript|submission)",
    u"editor(?:ial)? decision|entscheidung der redaktion|décision du rédacteur|"
    "décision de la rédaction|decisão editorial|decisión editorial|decisione editoriale",
    u"^your submission has been (?:sent for review|declined|accepted)",
    u"we encourage you to submit revisions|please revise and resubmit|reversed the decision",
    u"manuscript (?:id )?[a-z]+-\\d+ - (?:accept|minor|major|reject|reconsider)",
};
constexpr auto ourDecisionIs = u"(?:our|the editor'?s?) decision is(?: to)?\\s*:";

// Letters that decide nothing, whatever they mention.
constexpr auto replySubject = u"^\\s*(?:re|aw|antw|sv|vs|r)\\s*(?:\\[\\d+\\])?\\s*:";
// Unlike a reply, a forwarded letter is still read: this prefix is stripped rather than taken as a
// reason to stop.
constexpr auto forwardPrefix = u"^\\s*(?:fwd?|wg|tr|rv|i)\\s*:\\s*";
constexpr auto notDecisionSubject =
    u"invitation to review|review invitation|reviewer invitation|newsletter|"
    "receipt|acknowledg|received|submission confirmation|successfully submitted";
// One hit anywhere in the body drops the letter before a decision phrase is looked for, so only
// wording that decision letters don't carry belongs here.
constexpr auto notDecisionText =
    u"invitation to review|invite you to review|accept our invitation|agree to review|"
    "willing to review|act as (?:a )?reviewer|acknowledge receipt|unsubscribe";

// ScholarOne and Nature-style ("MEE-20-03-251.R1", "NCOMMS-20-34371"), Editorial Manager
// ("ECOINF-D-26-01884R1") and MDPI ("sensors-4470240").
constexpr auto manuscriptIDPattern =
    u"\\b(?:[A-Z][A-Za-z]{1,11}(?:-[A-Z])?-\\d{2,4}(?:-\\d{2,6}){1,2}(?:\\.?R\\d{1,2})?|"
    "[a-z]{3,20}-\\d{5,8})\\b";
// Anchored at the end, so an "R" and digits inside an ID stay: "ECOINF-D-26-01884R1" loses only
// "R1".
constexpr auto roundSuffix = u"\\.?R\\d{1,2}$";

// Revision deadlines: "by 29-Jun-2020", "by Sep 12, 2026", "due date is Jun 27, 2023",
// "by 12 September 2026", "before 2026-09-12"; "within 10 days" counts from the letter.
constexpr auto deadlineLead =
    u"(?:\\bby|\\bbefore|no later than|due date is|due by|due on|deadline(?: is| of)?:?|"
    "\\buntil|on or before)\\s+(?:the\\s+)?";
// The capture order of these three date patterns is what dateOf() relies on: day, month, year
// here; month, day, year next; year, month, day last. A further capturing group would shift the
// numbers.
constexpr auto dayMonthYear = u"(\\d{1,2})[- ](?:of )?([A-Za-z]{3,9})\\.?[-, ]+(\\d{4})";
constexpr auto monthDayYear = u"([A-Za-z]{3,9})\\.? (\\d{1,2})(?:st|nd|rd|th)?,? (\\d{4})";
constexpr auto isoDate = u"(\\d{4})-(\\d{2})-(\\d{2})";
constexpr auto withinDays = u"within (\\d{1,3}|one|two|three|four|six|eight) (day|week|month)s?";

// Points a letter needs before it proposes anything; a decision phrase alone has two.
constexpr int phrasePoints = 2;
// With two points for the phrase, at least one more signal is needed: phrase and manuscript ID
// make 3 and pass, the phrase alone stays at 2 and is dropped.
constexpr int neededPoints = 3;

// ---- Reading ---------------------------------------------------------------------------

// Each pattern of the table is compiled once per thread and kept.
const QRegularExpression &rx(const char16_t *pattern)
{
    // The key is the pattern's address, not its text, so only pointers that live as long as the
    // program, such as the constants above, may be passed in. The reference returned can be moved
    // by a later insertion; callers use it before the next call or keep a copy.
    thread_local QHash<const char16_t *, QRegularExpression> compiled;
    auto found = compiled.find(pattern);
    if (found == compiled.end()) {
        QRegularExpression expression(QString::fromUtf16(pattern), caseless);
        // Compiles the expression now, so the copy put in the hash is ready for its first match.
        expression.optimize();
        found = compiled.insert(pattern, expression);
    }
    return *found;
}

// A text the patterns search. Each match would check the whole text for broken UTF-16 again,
// and a letter's text is searched some twenty times: it is checked here once, and a text that
// fails the check is left to every match to refuse, as it always was.
struct SearchedText
{
    // Must be declared before the options: members are initialised in this order, and the options
    // are worked out from the text already moved in here.
    QString text;
    QRegularExpression::MatchOptions options;

    explicit SearchedText(QString from)
        : text(std::move(from))
        , options(text.isValidUtf16() ? QRegularExpression::DontCheckSubjectStringMatchOption
                                      : QRegularExpression::NoMatchOption)
    {}

    // With the check switched off, `from` must not fall inside a surrogate pair; the end of an
    // earlier match is a fitting start.
    QRegularExpressionMatch match(const QRegularExpression &pattern, qsizetype from = 0) const
    {
        return pattern.match(text, from, QRegularExpression::NormalMatch, options);
    }

    QRegularExpressionMatchIterator globalMatch(const QRegularExpression &pattern) const
    {
        return pattern.globalMatch(text, 0, QRegularExpression::NormalMatch, options);
    }
};

bool anyMatches(const auto &patterns, const SearchedText &text)
{
    for (const char16_t *pattern : patterns) {
        if (text.match(rx(pattern)).hasMatch())
            return true;
    }
    return false;
}

QString withoutForwardPrefixes(QString subject)
{
    static const QRegularExpression prefix = rx(forwardPrefix);
    // The prefix is anchored to the start, so each pass takes off one: "Fwd: WG: Decision" becomes
    // "WG: Decision", then "Decision".
    while (prefix.match(subject).hasMatch())
        subject.remove(prefix);
    return subject.trimmed();
}

// The sentence around [from, to): from the end of the one before to the end of its own.
// `from` starts a match, so the text before it is whole wherever the text is.
QString sentenceAround(const SearchedText &searched, qsizetype from, qsizetype to)
{
    // A sentence ends at a mark followed by white space, at a blank line, or at a colon that
    // closes its line. The white space is required so that "2.5" or a web address doesn't cut a
    // sentence in two.
    static const QRegularExpression ends(u"[.!?](?=\\s)|\\n\\s*\\n|:\\s*\\n"_s);
    const QString &text = searched.text;
    qsizetype start = 0;
    // Walks all sentence ends before the match and keeps the last one. In "Thank you. We regret to
    // inform you of this. Regards" the start falls after "you." and the stop after "this.", which
    // gives "We regret to inform you of this."
    for (auto it = ends.globalMatch(QStringView(text).left(from), 0,
                                    QRegularExpression::NormalMatch, searched.options);
         it.hasNext();)
        start = it.next().capturedEnd();
    const QRegularExpressionMatch end = searched.match(ends, to);
    const qsizetype stop = end.hasMatch() ? end.capturedEnd() : text.size();
    // Joins wrapped lines into one and cuts at 400 characters, since text without sentence ends
    // would otherwise come back whole.
    return text.mid(start, stop - start).simplified().left(400);
}

bool findDecision(const SearchedText &subject, const SearchedText &text, LetterReading &reading)
{
    // The rule's rank counts before the place: each rule is tried on both body and subject before
    // the next one. A subject with "minor revisions" over a body with "major revisions" is
    // therefore a major revision. When one rule matches in both, the body supplies the words
    // quoted.
    for (const DecisionPhrase &rule : decisionPhrases) {
        const QRegularExpression &pattern = rx(rule.pattern);
        const QRegularExpressionMatch inText = text.match(pattern);
        const QRegularExpressionMatch inSubject = subject.match(pattern);
        if (!inText.hasMatch() && !inSubject.hasMatch())
            continue;
        reading.status = rule.status;
        reading.phrase = inText.hasMatch() ? inText.captured() : inSubject.captured();
        reading.sentence = inText.hasMatch()
                               ? sentenceAround(text, inText.capturedStart(), inText.capturedEnd())
                               : subject.text;
        return true;
    }
    return false;
}

QStringList manuscriptIDsIn(const SearchedText &subject, const SearchedText &text)
{
    // Compiled here and not through rx(), which ignores case: the ID pattern tells its two forms
    // apart by case, and without that "covid-19-2020" would pass for an ID.
    static const QRegularExpression id(QString::fromUtf16(manuscriptIDPattern));
    QStringList ids;
    // The subject goes first, so its ID leads the list. Repeats are dropped by exact text, which
    // means an ID with a round and the same ID without one both stay.
    for (const SearchedText *where : {&subject, &text}) {
        for (auto it = where->globalMatch(id); it.hasNext();) {
            const QString found = it.next().captured();
            if (!ids.contains(found))
                ids << found;
        }
    }
    return ids;
}

int monthNumber(const QString &name)
{
    static const QStringList months = {u"jan"_s, u"feb"_s, u"mar"_s, u"apr"_s, u"may"_s, u"jun"_s,
                                       u"jul"_s, u"aug"_s, u"sep"_s, u"oct"_s, u"nov"_s, u"dec"_s};
    // Three letters are enough for "Sept" and "September" alike. An unknown name gives -1 + 1 = 0,
    // which makes the QDate invalid, and namedDate() passes over it.
    return int(months.indexOf(name.left(3).toLower())) + 1;
}

QDate dateOf(const QRegularExpressionMatch &m, int form)
{
    const auto number = [&m](int group) {
        return m.captured(group).toInt();
    };
    // The form is the index into the pattern list in namedDate(); the two must be changed
    // together.
    switch (form) {
    case 0:
        return QDate(number(3), monthNumber(m.captured(2)), number(1));
    case 1:
        return QDate(number(3), monthNumber(m.captured(1)), number(2));
    default:
        return QDate(number(1), number(2), number(3));
    }
}

std::optional<QDate> namedDate(const SearchedText &text)
{
    // The lead is put before each date pattern so that a date counts only after words such as "by"
    // or "due on". It has no capturing groups, so the date's parts keep the numbers 1 to 3.
    static const std::array<QRegularExpression, 3> forms = [] {
        const QString lead = QString::fromUtf16(deadlineLead);
        std::array<QRegularExpression, 3> made;
        const std::array patterns = {dayMonthYear, monthDayYear, isoDate};
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = QRegularExpression(lead + QString::fromUtf16(patterns[i]), caseless);
        return made;
    }();
    // Forms are tried in turn over the whole text, so a day-month-year date wins over an ISO date
    // that stands earlier. Impossible dates are skipped: after "by 31 February 2026" the search
    // goes on to "by 3 March 2026".
    for (std::size_t form = 0; form < forms.size(); ++form) {
        for (auto it = text.globalMatch(forms[form]); it.hasNext();) {
            const QDate date = dateOf(it.next(), int(form));
            if (date.isValid())
                return date;
        }
    }
    return std::nullopt;
}

std::optional<QDate> countedDate(const SearchedText &text, const QDateTime &letterDate)
{
    // A word's position is its value, so "zero", "five" and "seven" must stay although the pattern
    // doesn't accept them; they keep "six" at 6 and "eight" at 8.
    static const QStringList words = {u"zero"_s, u"one"_s, u"two"_s,   u"three"_s, u"four"_s,
                                      u"five"_s, u"six"_s, u"seven"_s, u"eight"_s};
    const QRegularExpressionMatch m = text.match(rx(withinDays));
    if (!m.hasMatch() || !letterDate.isValid())
        return std::nullopt;
    bool numeric = false;
    int count = m.captured(1).toInt(&numeric);
    if (!numeric)
        count = int(words.indexOf(m.captured(1).toLower()));
    const QDate from = letterDate.date();
    const QString unit = m.captured(2).toLower();
    // "Within two weeks" in a letter of 20 June gives 20 June plus 14 days, 4 July. Months are
    // counted by the calendar, and addMonths() falls back to the month's last day: one month from
    // 31 January is the end of February.
    return unit == u"day"_s    ? from.addDays(count)
           : unit == u"week"_s ? from.addDays(qint64{7} * count)
                               : from.addMonths(count);
}

bool decidesNothing(const MailMessage &message, const SearchedText &subject,
                    const SearchedText &text)
{
    // The reply test takes the subject as it came, the next one the subject without forward
    // prefixes. "Re: Decision on manuscript" stops here, while "Fwd: Decision on manuscript" goes
    // on.
    return rx(replySubject).match(message.subject).hasMatch() ||
           subject.match(rx(notDecisionSubject)).hasMatch() ||
           text.match(rx(notDecisionText)).hasMatch();
}

int supportingPoints(const MailMessage &message, const SearchedText &subject,
                     const SearchedText &text, const LetterReading &reading)
{
    // Starts from the phrase, as this is called only once a decision was found. Each group of
    // signals counts once however many of its patterns match, so the score runs from 2 to 8. The
    // manuscript IDs must already be in the reading.
    int points = phrasePoints;
    if (anyMatches(systemSignals, SearchedText(message.fromAddress + u'\n' + message.text)))
        points += 2;
    if (anyMatches(decisionSubjects, subject))
        points += 2;
    if (text.match(rx(ourDecisionIs)).hasMatch())
        points += 1;
    if (!reading.manuscriptIDs.isEmpty())
        points += 1;
    return points;
}

} // namespace

// "MEE-20-03-251.R1" becomes "MEE-20-03-251". The test for a hyphen also keeps an empty ID away
// from at(0), which needs at least one character.
QString baseManuscriptID(const QString &id)
{
    static const QRegularExpression round = rx(roundSuffix);
    QString base = id.trimmed();
    // "sensors-4470240" has no round; only an ID of the systems that number rounds loses one.
    if (base.contains(u'-') && base.at(0).isUpper())
        base.remove(round);
    return base;
}

LetterReading readLetter(const MailMessage &message)
{
    LetterReading reading;
    const SearchedText subject(withoutForwardPrefixes(message.subject));
    const SearchedText text(message.text);
    if (decidesNothing(message, subject, text) || !findDecision(subject, text, reading))
        return {};
    reading.manuscriptIDs = manuscriptIDsIn(subject, text);
    reading.score = supportingPoints(message, subject, text, reading);
    // The reading already holds a status and a phrase here, so a fresh one is returned; handing
    // back the filled one would pass a weak guess on as a decision.
    if (reading.score < neededPoints)
        return {};
    const bool revision =
        reading.status == Status::minorRevision || reading.status == Status::majorRevision;
    // Only the body is searched, and a date the letter names goes before one counted from the day
    // it was sent.
    if (revision) {
        reading.deadline = namedDate(text);
        if (!reading.deadline)
            reading.deadline = countedDate(text, message.date);
    }
    return reading;
}

} // namespace quillory
