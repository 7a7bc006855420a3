// From a journal's letter to the proposal it makes: the adapter's plain value, the rules that
// read a decision, and the paper it is matched to.

#include "MailTestPapers.h"
#include "mail/HtmlText.h"
#include "mail/LetterRules.h"
#include "mail/MailProposal.h"
#include "mail/PaperMatch.h"

#include <QTest>

using namespace quillory;
using namespace quillory::test;

// Checks the way a letter takes from raw bytes or pasted text to a MailMessage, then to the status
// and sentence that readLetter() finds in it, and to the manuscript that PaperIndex picks;
// proposalFor() answers with both in one MailProposal. QtTest runs the private slots as tests, and
// a slot ending in _data fills the table whose rows the slot of the same name then goes through
// one at a time. Some tests read letters from files, others build a MailMessage by hand to vary
// one part of it. Tests that need papers take their own list from lettersPapers(), so changing it
// affects no other test.
class MailLettersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adapter_decodesHeadersAndBody_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fromAddress");
        // Looked for inside the decoded body, not compared with all of it, so a row needs just one
        // passage that wrong decoding would spoil.
        QTest::addColumn<QString>("inText");
        QTest::addColumn<QString>("messageID");
        // Given in UTC, so a row depends neither on the offset written in its letter nor on the
        // time zone of the machine running the test.
        QTest::addColumn<QDateTime>("date");

        // A soft line break is an equals sign at the end of a line, and decoding must remove both.
        // Were either left in, the long passage would be cut in two and not be found.
        QTest::newRow("quoted-printable, soft line breaks")
            << u"scholarone-major-qp.eml"_s
            << u"Journal of Marine Echoes - Decision on Manuscript ID MEE-20-03-251.R1"_s
            << u"onbehalfof@manuscriptcentral.com"_s
            << u"referees – a long line that is long enough to be soft-wrapped"_s
            << u"mee-251-r1-decision@mc.example.test"_s << utcMoment(2020, 5, 18, 14, 2, 11);
        QTest::newRow("base64") << u"editorialmanager-minor-base64.eml"_s
                                << u"Decision on submission ECOINF-D-26-01884 to Ecological "
                                   "Informatics Letters"_s
                                << u"em.ecoinf.0.7a1b2c.3d4e5f60@editorialmanager.com"_s
                                << u"Your revision due date is Jun 27, 2026."_s
                                << u"em-ecoinf-01884-1@editorialmanager.example.test"_s
                                << utcMoment(2026, 5, 28, 13, 15);
        QTest::newRow("ISO-8859-1 and an encoded subject")
            << u"ojs-german-latin1.eml"_s << u"Entscheidung der Redaktion"_s
            << u"redaktion@zfb.example.test"_s
            << u"Unsere Entscheidung: Überarbeitung erforderlich."_s
            << u"ojs-zfb-812-decision@journals.example.test"_s << utcMoment(2026, 3, 3, 10);
        // The passage covers two things at once: the curly quotes, which Windows-1252 has and
        // ISO-8859-1 lacks, and the single line break that must remain between the greeting and
        // the next paragraph.
        QTest::newRow("HTML alone, Windows-1252")
            << u"ojs-accepted-html-only.eml"_s
            << u"Your submission has been accepted to Open Soil Review"_s
            << u"editor@osr.example.test"_s
            << u"Dear Dr. Author,\nWe have reached a decision regarding your submission to Open "
               "Soil Review, “Soil crusts after wildfire”."_s
            << u"osr-accept-77@osr.example.test"_s << utcMoment(2026, 9, 11, 14, 40);
        QTest::newRow("multipart/alternative takes the plain part")
            << u"mdpi-major-alternative.eml"_s
            << u"[Sensors] Manuscript ID: sensors-4470240 - Major Revisions"_s
            << u"sensors@mdpi.com"_s << u"decision is: Reconsider after Major Revisions."_s
            << u"mdpi-4470240-major@susy.mdpi.example.test"_s << utcMoment(2026, 7, 1, 0, 30);
    }

    void adapter_decodesHeadersAndBody()
    {
        QFETCH(QString, file);
        const MailMessage message = letter(file);
        QTEST(message.subject, "subject");
        QTEST(message.fromAddress, "fromAddress");
        QTEST(message.messageID, "messageID");
        QFETCH(QDateTime, date);
        // Compared as moments in UTC, which says nothing about the offset the message keeps;
        // adapter_keepsTheLettersOwnOffset() checks that separately.
        QCOMPARE(message.date.toUTC(), date);
        QFETCH(QString, inText);
        QVERIFY2(message.text.contains(inText), qPrintable(message.text));
        // Matters for letters that carry HTML: the markup has to be gone from the text, or the
        // rules would search tags along with sentences.
        QVERIFY(!message.text.contains(u"<p>"_s));
    }

    // This letter was sent at 00:30 UTC on 1 July 2026, which is 08:30 the same day at +08:00. For
    // a reader at -05:00 it is still 30 June, and ten days counted from there would end on 10 July
    // instead of the 11 July that letter_proposes expects.
    void adapter_keepsTheLettersOwnOffset()
    {
        // "Within 10 days" counts from the day the journal wrote, not the reader's day.
        QCOMPARE(letter(u"mdpi-major-alternative.eml"_s).date.offsetFromUtc(), 8 * 3600);
    }

    void adapter_refusesNothingItCannotParseByCrashing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no headers") << QByteArray("just some words\n");
        // The part opened by --x is never closed by a final --x--, so the parser reaches the end
        // of the input in the middle of a part.
        QTest::newRow("broken boundary")
            << QByteArray("Content-Type: multipart/mixed; boundary=\"x\"\n\n--x\nContent-Type: "
                          "text/plain\n\nhalf");
    }

    // Both outcomes are accepted, no message at all or a message with whatever could be recovered.
    // What must not happen is a crash, or a status read out of such remains.
    void adapter_refusesNothingItCannotParseByCrashing()
    {
        QFETCH(QByteArray, bytes);
        const std::optional<MailMessage> message = messageFromBytes(bytes);
        if (message)
            QVERIFY(!readLetter(*message).status);
    }

    void letter_proposes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::optional<ManuscriptStatus>>("status");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<bool>("needsOwnApply");
        QTest::addColumn<QString>("sentence");
        using S = ManuscriptStatus;
        // The value streamed into a row must have exactly the column's type, or QtTest stops the
        // run. A bare std::nullopt has a type of its own, hence this typed empty value, and
        // std::optional(...) around the statuses below.
        const auto none = std::optional<S>();

        QTest::newRow("ScholarOne major revision, round ID, dd-Mon-yyyy")
            << u"scholarone-major-qp.eml"_s << std::optional(S::majorRevision)
            << u"Echo sounding of small fish schools"_s << QDate(2020, 6, 29) << false
            << u"Therefore, I invite you to prepare a revision"_s;
        QTest::newRow("Editorial Manager minor revision, due date")
            << u"editorialmanager-minor-base64.eml"_s << std::optional(S::minorRevision)
            << u"Tree ring signals in alpine soils"_s << QDate(2026, 6, 27) << false
            << u"they are advising that you make minor revisions to your manuscript."_s;
        // An empty QDate stands for a letter that sets no deadline.
        QTest::newRow("German editor decision, matched by journal and title")
            << u"ojs-german-latin1.eml"_s << std::optional(S::minorRevision)
            << u"Bodenfeuchte und Wurzelwachstum im Hochgebirge"_s << QDate() << false
            << u"Unsere Entscheidung: Überarbeitung erforderlich."_s;
        // needsOwnApply is expected to be true for the accepted and rejected rows of this table,
        // and false for the revisions and for papers under review.
        QTest::newRow("accepted, HTML only")
            << u"ojs-accepted-html-only.eml"_s << std::optional(S::accepted)
            << u"Soil crusts after wildfire"_s << QDate() << true << u"Accept Submission."_s;
        // The letter gives a span instead of a date, so the deadline is worked out: 1 July, the
        // day of the letter, plus 10 days is 11 July.
        QTest::newRow("MDPI major revision within 10 days")
            << u"mdpi-major-alternative.eml"_s << std::optional(S::majorRevision)
            << u"Low-power gait sensing with flexible strain gauges"_s << QDate(2026, 7, 11)
            << false << u"Reconsider after Major Revisions."_s;
        QTest::newRow("forwarded rejection, matched by base ID")
            << u"forwarded-reject.eml"_s << std::optional(S::rejected)
            << u"Lattice counts in quiet algebras"_s << QDate() << true
            << u"I regret to inform you"_s;
        QTest::newRow("sent for review")
            << u"ojs-sent-for-review.eml"_s << std::optional(S::underReview)
            << u"Spin waves in layered magnets"_s << QDate() << false
            << u"has been sent for review."_s;
        // The deciding sentence itself contains the words "decision to decline", so a rule that
        // looked for those alone would propose a rejection here.
        QTest::newRow("reversed decline is back under review")
            << u"ojs-reversed-decline.eml"_s << std::optional(S::underReview)
            << u"Soil crusts after wildfire"_s << QDate() << false
            << u"We have reversed the decision to decline"_s;
        QTest::newRow("desk rejection") << u"desk-reject.eml"_s << std::optional(S::rejected)
                                        << u"Tree ring signals in alpine soils"_s << QDate() << true
                                        << u"without external review"_s;
        // In this row and the three after it an empty status means that no proposal may be made.
        // The test returns before it reads the remaining columns, whose values are only there to
        // fill the row.
        QTest::newRow("a reply proposes nothing")
            << u"reply-to-decision.eml"_s << none << QString() << QDate() << false << QString();
        QTest::newRow("a review invitation proposes nothing")
            << u"review-invitation.eml"_s << none << QString() << QDate() << false << QString();
        QTest::newRow("a receipt proposes nothing")
            << u"submission-receipt.eml"_s << none << QString() << QDate() << false << QString();
        QTest::newRow("a newsletter proposes nothing")
            << u"newsletter.eml"_s << none << QString() << QDate() << false << QString();
    }

    // Takes one letter the whole way, from its file to the proposal, against the same set of
    // papers for every row.
    void letter_proposes()
    {
        QFETCH(QString, file);
        QFETCH(std::optional<ManuscriptStatus>, status);
        const QList<Manuscript> papers = lettersPapers();
        const MailMessage message = letter(file);
        // Without this, the comparison of message IDs at the end would also pass when both were
        // empty.
        QVERIFY(!message.messageID.isEmpty());
        const std::optional<MailProposal> proposal = proposalFor(message, papers);
        // Presence is compared before content: once both sides agree, neither the proposal nor the
        // status is dereferenced while empty.
        QCOMPARE(proposal.has_value(), status.has_value());
        if (!proposal)
            return;
        QCOMPARE(proposal->status, *status);
        // The proposal names its paper by ID, the table by title, so the ID is turned back into a
        // title first.
        QTEST(titleOf(proposal->paper, papers), "paper");
        QFETCH(QDate, deadline);
        // A missing deadline becomes an invalid QDateTime, whose date is the same empty QDate the
        // rows use. Only the day is compared, so the time of day at which a deadline falls is not
        // fixed here.
        QCOMPARE(proposal->deadline.value_or(QDateTime()).date(), deadline);
        QTEST(proposal->needsOwnApply, "needsOwnApply");
        QFETCH(QString, sentence);
        QVERIFY2(proposal->sentence.contains(sentence), qPrintable(proposal->sentence));
        // The ID has to travel with the proposal, since an entry in a paper's history that carries
        // it is what keeps the same letter from being proposed again; see
        // letter_alreadyAppliedProposesNothing().
        QCOMPARE(proposal->messageID, message.messageID);
        QCOMPARE(proposal->letterDate, message.date);
    }

    // Told apart by their text alone, under a subject that says nothing.
    void letter_notADecisionByItsText_data()
    {
        QTest::addColumn<QString>("text");
        // The words "major revision" belong to the title of the paper to be reviewed, not to a
        // decision about one of the user's own.
        QTest::newRow("review invitation")
            << u"Manuscript ECOINF-D-26-02210, \"Grazing rules after major revision\". Please "
               "accept our invitation to review it."_s;
        // "Sent for review" also stands in the letter that letter_proposes reads as under review,
        // but here it is only announced, inside an acknowledgement of receipt.
        QTest::newRow("receipt") << u"We acknowledge receipt of ECOINF-D-26-02210. It will be "
                                    "sent for review soon."_s;
        // The acceptance is worded as in a real decision; the line about unsubscribing shows that
        // this is a mailing.
        QTest::newRow("mailing") << u"This month ECOINF-D-26-02210 has been accepted for "
                                    "publication. To unsubscribe, follow the link."_s;
    }

    void letter_notADecisionByItsText()
    {
        QFETCH(QString, text);
        MailMessage message;
        // Subject and sender are those of a journal's system writing about a manuscript, so they
        // give no reason to dismiss the mail. Only the text can be what leaves the status empty.
        message.subject = u"Ecological Informatics Letters: ECOINF-D-26-02210"_s;
        message.fromAddress = u"em.ecoinf.0.9.f@editorialmanager.com"_s;
        message.text = text;
        QVERIFY(!readLetter(message).status);
    }

    // Characters beyond the Basic Multilingual Plane are read like any others; a text broken
    // in the middle of a surrogate pair (never the adapter's, which decodes to whole
    // characters) is searched by no rule at all.
    void letter_readsTextOfEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<ManuscriptStatus>>("status");
        QTest::addColumn<QString>("sentence");
        // Each of these characters takes two QChars in a QString. An offset counted in characters
        // instead would fall short by one for every such character before it, and the sentence
        // would be cut in the wrong place. The sentence is compared whole, so it must start after
        // "sound." and end with the full stop behind the last symbol.
        QTest::newRow("beyond the BMP")
            << u"Your paper on the \U0001D6FC-decay \U0001F41F is sound. It requires substantial "
               "revisions before \U0001D6FD. The rest is fine."_s
            << std::optional(ManuscriptStatus::majorRevision)
            << u"It requires substantial revisions before \U0001D6FD."_s;
        // The text opens with a plain acceptance, so the empty status expected below comes from
        // the broken character and not from a lack of wording to find.
        QString broken = u"It has been accepted for publication. Details follow: x"_s;
        broken.append(QChar(0xD835));
        QTest::newRow("a lone high surrogate")
            << broken << std::optional<ManuscriptStatus>() << QString();
        // Takes off the one QChar added above, so the text ends in "x" again before the other half
        // of a pair is put in. The earlier row holds its own copy and does not change. This time
        // the lone half has text after it, which covers a break in the middle as well as one at
        // the end.
        broken.chop(1);
        broken.append(QChar(0xDC00)).append(u" and more"_s);
        QTest::newRow("a lone low surrogate")
            << broken << std::optional<ManuscriptStatus>() << QString();
    }

    void letter_readsTextOfEveryCharacter()
    {
        QFETCH(QString, text);
        MailMessage message;
        message.subject = u"Journal of Marine Echoes - Decision on Manuscript ID MEE-20-03-251"_s;
        message.fromAddress = u"onbehalfof@manuscriptcentral.com"_s;
        message.text = text;
        // Status and sentence come from a single reading, and both stay empty when no rule
        // applies.
        const LetterReading reading = readLetter(message);
        QTEST(reading.status, "status");
        QTEST(reading.sentence, "sentence");
    }

    // The counterpart of letter_notADecisionByItsText(): there the subject and sender fit a
    // decision and the text rules it out, here the text has the wording and the subject and sender
    // do not fit.
    void letter_aPhraseAloneDecidesNothing()
    {
        // An ordinary mail that mentions an acceptance carries no second signal.
        MailMessage message;
        message.subject = u"Lunch on Friday?"_s;
        message.fromAddress = u"colleague@example.org"_s;
        message.text = u"Great news that your paper has been accepted! Lunch on Friday?"_s;
        QVERIFY(!readLetter(message).status);
    }

    // letter_proposes shows this same letter proposing a major revision when the papers lack the
    // entry added here, so that entry is what makes the difference.
    void letter_alreadyAppliedProposesNothing()
    {
        QList<Manuscript> papers = lettersPapers();
        const MailMessage message = letter(u"scholarone-major-qp.eml"_s);
        // Another computer applied it; the entry reached this one through the shared folder.
        StatusHistoryEntry applied(ManuscriptStatus::majorRevision, message.date, u"x"_s);
        // The constructor is not given the ID, so it is set afterwards. It is the link between the
        // entry and the letter.
        applied.messageID = message.messageID;
        papers[3].history.append(applied);
        QVERIFY(!proposalFor(message, papers));
    }

    void match_twoFittingPapersAreCandidates()
    {
        QList<Manuscript> papers = lettersPapers();
        // Same title and journal as a paper already in the list, and no manuscript ID, so nothing
        // in the letter can tell the two apart.
        papers.append(paper(u"Soil crusts after wildfire"_s, u"Open Soil Review"_s, QString(),
                            ManuscriptStatus::underReview, utcMoment(2026, 5, 2)));
        const std::optional<MailProposal> proposal =
            proposalFor(letter(u"ojs-accepted-html-only.eml"_s), papers);
        // Must come before the lines below, which dereference the proposal. An undecided match
        // still yields a proposal, only without a chosen paper.
        QVERIFY(proposal);
        QVERIFY(!proposal->paper);
        // The order counts too: candidates are expected in the order of the list, where the
        // appended paper is last. The extra parentheses keep the comma inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(proposal->candidates, (QList<QUuid>{papers[3].id, papers.last().id}));
    }

    // Not knowing the paper is no reason to drop the decision: the proposal is still made, with
    // neither a paper nor candidates, even from an empty list.
    void match_noFittingPaperIsUnmatched()
    {
        const std::optional<MailProposal> proposal =
            proposalFor(letter(u"scholarone-major-qp.eml"_s), {});
        QVERIFY(proposal);
        QVERIFY(!proposal->paper);
        QVERIFY(proposal->candidates.isEmpty());
    }

    // Journals write names and titles in capitals, in any script; the paper is found all the same.
    void match_findsThePaperWhateverTheLettersCase_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII capitals")
            << u"Coastal Dune Letters"_s << u"Marram grass after storms"_s
            << u"COASTAL DUNE LETTERS: decision on MARRAM GRASS AFTER STORMS"_s;
        // The title stands directly between German quotation marks, which must not be taken as
        // part of its first and last words.
        QTest::newRow("capitals beyond ASCII")
            << u"Zeitschrift für Bodenkunde"_s << u"Wurzeln über Gletschern"_s
            << u"Die ZEITSCHRIFT FÜR BODENKUNDE hat „WURZELN ÜBER GLETSCHERN“ gelesen."_s;
        QTest::newRow("capitals and accents in turn")
            << u"Études Écologiques"_s << u"Érosion des côtes ÉLEVÉES"_s
            << u"ÉTUDES ÉCOLOGIQUES : ÉROSION DES CÔTES ÉLEVÉES"_s;
        // A small sigma at the end of a word has a form of its own. Lowering the capitals one by
        // one turns ΣΕΙΣΜΙΚΈΣ into σεισμικέσ, which differs from σεισμικές in the last letter, so
        // both forms have to be folded into one.
        QTest::newRow("Greek, final sigma")
            << u"Γεωλογικά Χρονικά"_s << u"Σεισμικές ζώνες της Κρήτης"_s
            << u"ΓΕΩΛΟΓΙΚΆ ΧΡΟΝΙΚΆ: ΣΕΙΣΜΙΚΈΣ ΖΏΝΕΣ ΤΗΣ ΚΡΉΤΗΣ"_s;
    }

    void match_findsThePaperWhateverTheLettersCase()
    {
        QFETCH(QString, journal);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QList<Manuscript> papers = lettersPapers();
        // The paper has no manuscript ID and the message below no sender, so only the names in the
        // text can lead to it.
        papers.append(
            paper(title, journal, QString(), ManuscriptStatus::underReview, utcMoment(2026, 5, 2)));
        MailMessage message;
        message.subject = u"Decision"_s;
        message.text = text;
        const PaperMatch match = PaperIndex(papers).match(message, {});
        // Being a candidate is not enough here. Journal and title must both be recognised for the
        // paper to be chosen outright.
        QCOMPARE(match.paper, std::optional(papers.last().id));
    }

    // A letter breaks a journal's name where its lines end, or writes it with other spaces;
    // it is still the name. Other marks between its words are not spaces.
    void match_journalNamedAcrossAnySpaces_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("named");
        // A whole run of spaces, here a line feed and two tabs, counts as the single space in the
        // journal's name.
        QTest::newRow("a line break and tabs")
            << u"Coastal Dune Letters"_s << u"Coastal\n\t\tDune  Letters"_s << true;
        QTest::newRow("no-break and thin spaces beside accents")
            << u"Études Écologiques"_s << u"ÉTUDES\u00A0\u2009ÉCOLOGIQUES"_s << true;
        QTest::newRow("an ideographic space between two scripts")
            << u"Zeitschrift für Bodenkunde"_s << u"Zeitschrift für\u3000Bodenkunde"_s << true;
        // Expected to be false, yet the paper does not drop out: its title is still found, which
        // leaves it a candidate.
        QTest::newRow("a hyphen is no space")
            << u"Coastal Dune Letters"_s << u"Coastal Dune-Letters"_s << false;
    }

    void match_journalNamedAcrossAnySpaces()
    {
        QFETCH(QString, journal);
        QFETCH(QString, text);
        QList<Manuscript> papers = lettersPapers();
        papers.append(paper(u"Marram grass after storms"_s, journal, QString(),
                            ManuscriptStatus::underReview, utcMoment(2026, 5, 2)));
        MailMessage message;
        message.subject = u"Decision"_s;
        // Every row gets the full title, so whether the journal is recognised is the only thing
        // that can change the result.
        message.text = text + u": Marram grass after storms"_s;
        const PaperMatch match = PaperIndex(papers).match(message, {});
        // The title alone makes it a candidate; the title and the journal, the paper.
        QVERIFY(match.paper == papers.last().id || match.candidates.contains(papers.last().id));
        // An empty match.paper compares unequal to any ID, so this is simply false when no paper
        // was chosen.
        QTEST(match.paper == papers.last().id, "named");
    }

    // A title counts as named when the letter has most of its words, each as often as the
    // title has it; a journal when the letter has its name, not just its words apart.
    void match_countsTheWordsOfTitleAndJournal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        // The title has six words, three of them "sand". One "sand" in the letter answers for all
        // three, and with "dunes" and "and" that makes five of six. The journal is named as well,
        // so the paper is chosen.
        QTest::newRow("a word the title repeats counts each time")
            << u"Dune Letters: a decision on sand and dunes."_s << u"paper"_s;
        // "dunes", "and" and "ripples" answer for three of the six words, which is not most of
        // them. Counting "dunes" four times would make six and wrongly name the title. The
        // journal's name alone leaves a candidate.
        QTest::newRow("a word the letter repeats counts once")
            << u"Dune Letters: dunes, dunes, dunes, more dunes and ripples."_s << u"candidate"_s;
        // The title is named, with "sand", "ripples" and "dunes" answering for five of its six
        // words, but "dune" and "Letters" stand apart and in the wrong order.
        QTest::newRow("the journal's words apart are not its name")
            << u"Letters about the dune: sand ripples, sand dunes."_s << u"candidate"_s;
        QTest::newRow("neither") << u"Letters on sand."_s << u"none"_s;
    }

    void match_countsTheWordsOfTitleAndJournal()
    {
        QFETCH(QString, text);
        QList<Manuscript> papers = lettersPapers();
        papers.append(paper(u"Sand ripples, sand dunes and sand"_s, u"Dune Letters"_s, QString(),
                            ManuscriptStatus::underReview, utcMoment(2026, 5, 2)));
        MailMessage message;
        message.subject = u"Decision"_s;
        message.text = text;
        const PaperMatch match = PaperIndex(papers).match(message, {});
        const QUuid id = papers.last().id;
        // The chosen paper is asked about first, so the candidates matter only when this paper was
        // not picked.
        const QString found = match.paper == id               ? u"paper"_s
                              : match.candidates.contains(id) ? u"candidate"_s
                                                              : u"none"_s;
        QTEST(found, "found");
    }

    void baseManuscriptID_dropsTheRound_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("base");
        // The round is cut off with its dot here, and without one in the next row, where the R
        // follows the digits directly.
        QTest::newRow("ScholarOne") << u"MEE-20-03-251.R2"_s << u"MEE-20-03-251"_s;
        QTest::newRow("Editorial Manager") << u"ECOINF-D-26-01884R1"_s << u"ECOINF-D-26-01884"_s;
        // With no round at the end the ID must come back unchanged, and its last group of digits
        // must not be mistaken for one.
        QTest::newRow("first round") << u"NCOMMS-20-34371"_s << u"NCOMMS-20-34371"_s;
        QTest::newRow("MDPI") << u"sensors-4470240"_s << u"sensors-4470240"_s;
    }

    void baseManuscriptID_dropsTheRound()
    {
        QFETCH(QString, id);
        QTEST(baseManuscriptID(id), "base");
    }

    void pastedText_becomesAMessage()
    {
        // Pasted headers are read up to the empty line, and what follows becomes the text.
        const MailMessage message = messageFromPastedText(
            u"Subject: Decision on submission to Ecological Informatics Letters\n"
            "From: EIL <em.ecoinf.0.1.2@editorialmanager.com>\n"
            "Date: Wed, 2 Dec 2026 15:00:00 -0500\n"
            "To: me@example.org\n\n"
            "Manuscript Number: ECOINF-D-26-01884R1\n"
            "I have decided to return it without external review."_s);
        QCOMPARE(message.subject, u"Decision on submission to Ecological Informatics Letters"_s);
        QCOMPARE(message.fromAddress, u"em.ecoinf.0.1.2@editorialmanager.com"_s);
        // 15:00 at five hours behind UTC is 20:00 UTC.
        QCOMPARE(message.date.toUTC(), utcMoment(2026, 12, 2, 20, 0));
        // The address stood only in the To header, so finding it would mean that headers had
        // leaked into the text.
        QVERIFY(!message.text.contains(u"me@example.org"_s));
        QCOMPARE(readLetter(message).status, std::optional(ManuscriptStatus::rejected));
        // A few typed headers do not make a message source, while the complete file checked next
        // does.
        QVERIFY(!looksLikeMessageSource(u"Subject: x\nFrom: y\n\nbody"_s));
        QVERIFY(looksLikeMessageSource(
            QString::fromUtf8(readAll(sourceFile(u"fixtures/mail/desk-reject.eml"_s)))));
    }

    void html_reducedToText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Closing one block and opening the next gives one line break, not two, and none is left
        // at either end, since the result is compared exactly.
        QTest::newRow("blocks and breaks")
            << u"<p>One</p><p>Two<br/>Three</p>"_s << u"One\nTwo\nThree"_s;
        QTest::newRow("scripts and styles gone")
            << u"<style>p{}</style><script>x()</script>Text"_s << u"Text"_s;
        // Decimal and hexadecimal references are both decoded, and an unknown name stays as
        // written. The decoded <c> must survive as text, so it may not be read again as a tag.
        QTest::newRow("references")
            << u"A&amp;B &lt;c&gt; &#233;&#x20AC; &bogus;"_s << u"A&B <c> é€ &bogus;"_s;
        // 1114112 is 0x110000, one more than the last code point, U+10FFFF. It becomes the
        // replacement character.
        QTest::newRow("a reference past Unicode") << u"&#1114112;"_s << u"\uFFFD"_s;
        QTest::newRow("a run of the markup's spaces is one") << u"a \t\r\n\v\f b"_s << u"a b"_s;
        // The line feed and two spaces inside the first paragraph shrink to one space, and the
        // empty line between the paragraphs adds nothing to the break the tags already make.
        QTest::newRow("the source's line breaks are spaces, the tags' are lines")
            << u"<p>One\n  two</p>\n\n<p>Three</p>"_s << u"One two\nThree"_s;
        // Two no-break spaces in a row both stay, unlike the run of ordinary spaces above.
        // Matching a journal's name therefore has to accept them as spaces itself.
        QTest::newRow("no-break spaces are text")
            << u"a\u00A0\u00A0b&nbsp;c"_s << u"a\u00A0\u00A0b c"_s;
    }

    void html_reducedToText()
    {
        QFETCH(QString, html);
        QTEST(textFromHtml(html), "text");
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MailLettersTest)
#include "tst_mail_letters.moc"
