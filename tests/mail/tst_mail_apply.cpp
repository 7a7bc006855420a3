// Applying a letter's proposal through the store: the status with the letter's date, the note
// naming the letter, the deadline, and the Message-ID that keeps it from being applied twice.

#include "MailTestPapers.h"
#include "mail/MailProposal.h"
#include "model/ManuscriptJson.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"

#include <QTest>

using namespace quillory;
using namespace quillory::test;

namespace {

// Finds a record by its exact title. On a miss it returns a blank record that is static, so the
// reference stays valid and the caller's comparisons fail in the ordinary way.
const Manuscript &only(const ManuscriptStore &store, const QString &title)
{
    for (const Manuscript &record : store.manuscripts()) {
        if (record.title == title)
            return record;
    }
    static const Manuscript none;
    return none;
}

} // namespace

// The tests follow one path: fill a store, have proposalFor() match a letter against its papers,
// then pass the proposal to applyProposal() and check both the outcome and the record.
class MailApplyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void apply_recordsTheLetter()
    {
        // This moment lies between the paper's last status on 20 April 2020 and the deadline of 29
        // June that the letter sets.
        StoreFixture fixture(utcMoment(2020, 5, 20));
        auto store = fixture.openStore();
        for (const Manuscript &m : lettersPapers())
            store->add(m);
        const MailMessage message = letter(u"scholarone-major-qp.eml"_s);
        const std::optional<MailProposal> proposal = proposalFor(message, store->manuscripts());
        QVERIFY(proposal && proposal->paper);
        QCOMPARE(applyProposal(*store, *proposal), ApplyOutcome::statusChanged);

        const Manuscript &record = only(*store, u"Echo sounding of small fish schools"_s);
        QCOMPARE(record.currentStatus, ManuscriptStatus::majorRevision);
        // The letter names only a day, which is kept as the start of that day in local time.
        QCOMPARE(record.revisionDeadline, std::optional(QDate(2020, 6, 29).startOfDay()));
        const StatusHistoryEntry &entry = record.history.last();
        // The entry carries the date of the letter and not the moment at which it was applied.
        QCOMPARE(entry.date, message.date);
        QVERIFY(entry.note.startsWith(u"From e-mail: "_s + message.subject + u'\n'));
        QCOMPARE(entry.messageID, message.messageID);

        // The same letter again, read from the file the store saved: nothing to propose.
        const Expected<QList<Manuscript>> saved = decodeRecordFile(readAll(fixture.recordFile()));
        QVERIFY(saved.ok());
        QVERIFY(!proposalFor(message, *saved));
        // The proposal was made before the letter was applied, so it knows nothing of that.
        // applyProposal() has to check the history itself and can't rely on proposalFor() having
        // refused.
        QCOMPARE(applyProposal(*store, *proposal), ApplyOutcome::alreadyApplied);
        QCOMPARE(only(*store, record.title).history.size(), record.history.size());
    }

    void apply_pastedLetterWithoutMessageIDIsAppliedOnce()
    {
        StoreFixture fixture(utcMoment(2026, 12, 20));
        auto store = fixture.openStore();
        for (const Manuscript &m : lettersPapers())
            store->add(m);
        // The pasted text has a few header lines, an empty line and the body, but no Message-ID to
        // tell a repeat by.
        const MailMessage pasted = messageFromPastedText(
            u"Subject: Decision on submission to Ecological Informatics Letters\n"
            "From: EIL <em.ecoinf.0.1.2@editorialmanager.com>\n"
            "Date: Wed, 2 Dec 2026 15:00:00 -0500\n\n"
            "Manuscript Number: ECOINF-D-26-01884R1\n"
            "I have decided to return it without external review."_s);
        QVERIFY(pasted.messageID.isEmpty());
        // The letter's number ends in R1 while the paper is stored without it. A paper has to be
        // found all the same.
        const std::optional<MailProposal> proposal = proposalFor(pasted, store->manuscripts());
        QVERIFY(proposal && proposal->paper);
        QCOMPARE(applyProposal(*store, *proposal), ApplyOutcome::statusChanged);
        // The entry gets an identifier even though the letter had none. The second paste below
        // shares the subject, sender and date but has another body, so recognising it can't depend
        // on the body.
        QVERIFY(!store->find(*proposal->paper)->history.last().messageID.isEmpty());
        // Pasted again, the same letter is recognised.
        QVERIFY(
            !proposalFor(messageFromPastedText(u"Subject: Decision on submission to "
                                               "Ecological Informatics Letters\n"
                                               "From: EIL <em.ecoinf.0.1.2@editorialmanager.com>\n"
                                               "Date: Wed, 2 Dec 2026 15:00:00 -0500\n\n"
                                               "Without external review, sadly."_s),
                         store->manuscripts()));
    }

    void apply_olderLetterOnlyDatesAHistoryEntry()
    {
        StoreFixture fixture(utcMoment(2026, 12, 20));
        auto store = fixture.openStore();
        // The paper moved on (revision submitted on 1 September) before the letter was read.
        QList<Manuscript> papers = lettersPapers();
        // The paper on quiet algebras, whose one history entry is a revision submitted on 1
        // September 2026. It is a reference into the list above, which therefore has to stay in
        // scope.
        const Manuscript &later = papers.at(5);
        store->add(later);
        const std::optional<MailProposal> early =
            proposalFor(letter(u"forwarded-reject.eml"_s), store->manuscripts());
        QVERIFY(early);
        // With its own date the letter is newer than that entry and would change the status.
        QVERIFY(!early->historyOnly);
        MailProposal older = *early;
        // Only the date is moved, to a month before the last status, while historyOnly in the copy
        // is still false. The outcome below thus shows that applyProposal() compares the dates
        // itself and doesn't go by the flag.
        older.letterDate = utcMoment(2026, 8, 1);
        QCOMPARE(applyProposal(*store, older), ApplyOutcome::addedToHistory);
        const Manuscript &record = only(*store, later.title);
        // An older rejection must neither undo the later status nor set a decision date.
        QCOMPARE(record.currentStatus, ManuscriptStatus::revisionSubmitted);
        QCOMPARE(record.decisionDate, std::nullopt);
        QCOMPARE(record.history.size(), 2);
        // The entry of 1 August stands after that of 1 September: the history is in the order of
        // adding, not of dates.
        QCOMPARE(record.history.last().status, ManuscriptStatus::rejected);
        QCOMPARE(record.history.last().date, utcMoment(2026, 8, 1));
        QCOMPARE(record.history.last().messageID, older.messageID);
    }

    void proposal_olderThanLastStatusIsMarked()
    {
        QList<Manuscript> papers = lettersPapers();
        // Without this entry the same letter changes the status, as in the first test. An entry of
        // 1 June 2020 is later than the letter, so the proposal is marked as one for the history
        // only.
        papers[0].history.append(StatusHistoryEntry(ManuscriptStatus::revisionSubmitted,
                                                    utcMoment(2020, 6, 1), QString()));
        const std::optional<MailProposal> proposal =
            proposalFor(letter(u"scholarone-major-qp.eml"_s), papers);
        QVERIFY(proposal);
        QVERIFY(proposal->historyOnly);
    }

    void apply_toAChosenPaperWhenUnmatched()
    {
        StoreFixture fixture(utcMoment(2020, 5, 20));
        auto store = fixture.openStore();
        Manuscript other = paper(u"Unrelated"_s, u"Elsewhere"_s, QString(),
                                 ManuscriptStatus::underReview, utcMoment(2020, 1, 1));
        store->add(other);
        const std::optional<MailProposal> proposal =
            proposalFor(letter(u"scholarone-major-qp.eml"_s), store->manuscripts());
        // A letter that fits no paper still gives a proposal, so that the user can choose the
        // paper.
        QVERIFY(proposal && !proposal->paper);
        QCOMPARE(applyProposal(*store, *proposal), ApplyOutcome::noPaper);
        // The refused attempt before this didn't use the letter up. Given the paper's id, the same
        // proposal goes through.
        QCOMPARE(applyProposal(*store, *proposal, other.id), ApplyOutcome::statusChanged);
        QCOMPARE(store->find(other.id)->currentStatus, ManuscriptStatus::majorRevision);
    }
};

// No window is involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(MailApplyTest)
#include "tst_mail_apply.moc"
