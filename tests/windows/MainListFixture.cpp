/*
 * Builds the fixed manuscript records that the list tests sort, filter and select, and spells out
 * the title orders they are checked against. listRecord fills one record from a number and a few
 * values, and listFixture puts seven of them in a list after adjusting two by hand. The two title
 * lists are literals, not computed from the records, so a change to a record's dates, work or
 * place in the list has to be carried over to them.
 */
#include "MainListFixture.h"

#include "support/TestSupport.h"

using namespace Qt::StringLiterals;

namespace quillory::test {

QDateTime listTestNow()
{
    return localMoment(2026, 12, 15, 10, 0);
}

Manuscript listRecord(int number, const QString &title, std::optional<QString> group,
                      const QString &journal, ManuscriptStatus status, int files,
                      const QDateTime &submitted, const QDateTime &updated,
                      const std::optional<QDateTime> &created)
{
    Manuscript record;
    // The number is zero-padded to twelve decimal digits, so 7 ends in 000000000007 and ids sort
    // as their numbers do.
    record.id = QUuid(u"00000000-0000-4000-8000-%1"_s.arg(number, 12, 10, QLatin1Char('0')));
    // Differs from the record id in its first digit; a record is a work of its own until a caller
    // overwrites this.
    record.workID = QUuid(u"10000000-0000-4000-8000-%1"_s.arg(number, 12, 10, QLatin1Char('0')));
    record.title = title;
    record.group = std::move(group);
    record.journal = journal;
    record.currentStatus = status;
    record.submissionDate = submitted;
    record.createdAt = created.value_or(submitted);
    record.updatedAt = updated;
    record.manuscriptID = u"MS-%1"_s.arg(number, 4, 10, QLatin1Char('0'));
    record.correspondingAuthor = u"Author %1"_s.arg(number);
    // With 0 files the field keeps its default instead of being given an empty list.
    if (files > 0) {
        QList<ManuscriptAttachment> attachments;
        for (int i = 0; i < files; ++i) {
            attachments.append(ManuscriptAttachment(AttachmentType::manuscript,
                                                    u"file%1.pdf"_s.arg(i),
                                                    u"Attachments/f%1.pdf"_s.arg(i), submitted));
        }
        record.attachments = attachments;
    }
    return record;
}

QList<Manuscript> listFixture()
{
    using S = ManuscriptStatus;
    Manuscript earlier =
        listRecord(3, u"Dark Matter Halo Survey"_s, u"Collab X"_s, u"Physical Review D"_s,
                   S::rejected, 1, localMoment(2026, 1, 10), localMoment(2026, 12, 14));
    Manuscript current =
        listRecord(4, u"Dark Matter Halo Survey"_s, u"Collab X"_s, u"The Astrophysical Journal"_s,
                   S::accepted, 1, localMoment(2026, 6, 1), localMoment(2026, 12, 1));
    // Sharing the work id turns seven records into six works. It has to happen before the list
    // below copies both records.
    current.workID = earlier.workID;
    Manuscript quantum =
        listRecord(5, u"Quantum Error Correction Codes"_s, std::nullopt, u"PRX Quantum"_s,
                   S::withEditor, 0, localMoment(2026, 9, 20), localMoment(2026, 12, 12));
    // A status entry later than the submission moves "Last Update" and the day count.
    quantum.history = {StatusHistoryEntry(S::submitted, localMoment(2026, 9, 20), QString()),
                       StatusHistoryEntry(S::withEditor, localMoment(2026, 12, 5), QString())};
    // Listed by updatedAt, newest first: 14, 12, 10, 8 and 1 December, then 20 and 1 November.
    return {
        earlier,
        quantum,
        listRecord(1, u"Protein Folding with Graph Networks 2"_s, u"Lab"_s, u"Nature Methods"_s,
                   S::underReview, 2, localMoment(2026, 3, 2), localMoment(2026, 12, 10)),
        listRecord(2, u"Protein Folding with Graph Networks 10"_s, u"lab"_s, u"Cell Systems"_s,
                   S::draft, 10, localMoment(2026, 5, 14), localMoment(2026, 12, 8)),
        current,
        listRecord(7, u"Soil Microbiome Dynamics"_s, u"Field"_s, u"The ISME Journal"_s, S::rejected,
                   0, localMoment(2026, 2, 2), localMoment(2026, 11, 20)),
        listRecord(6, u"Coral Reef Decline"_s, u"Field"_s, u"Nature Ecology & Evolution"_s,
                   S::published, 0, localMoment(2025, 10, 10), localMoment(2026, 11, 1)),
    };
}

QStringList listFixtureTitles()
{
    // The dark-matter title appears once, in the place of its current record and not of the
    // rejected one that heads the fixture.
    return {u"Quantum Error Correction Codes"_s,
            u"Protein Folding with Graph Networks 2"_s,
            u"Protein Folding with Graph Networks 10"_s,
            u"Dark Matter Halo Survey"_s,
            u"Soil Microbiome Dynamics"_s,
            u"Coral Reef Decline"_s};
}

QStringList listFixtureTitlesByLastUpdate()
{
    // Quantum leads by its history entry of 5 December; the others have no history and follow by
    // submission date: 1 June, 14 May, 2 March, 2 February, then October 2025.
    return {u"Quantum Error Correction Codes"_s,
            u"Dark Matter Halo Survey"_s,
            u"Protein Folding with Graph Networks 10"_s,
            u"Protein Folding with Graph Networks 2"_s,
            u"Soil Microbiome Dynamics"_s,
            u"Coral Reef Decline"_s};
}

} // namespace quillory::test
