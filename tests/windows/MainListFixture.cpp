#include "MainListFixture.h"

#include "support/TestSupport.h"

namespace quillory::test {

QDateTime listTestNow()
{
    return localMoment(2026, 12, 15, 10, 0);
}

Manuscript listRecord(int number, const QString &title, std::optional<QString> group,
                      const QString &journal, ManuscriptStatus status, int files,
                      const QDateTime &submitted, const QDateTime &updated,
                      std::optional<QDateTime> created)
{
    Manuscript record;
    record.id =
        QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0')));
    record.workID =
        QUuid(QStringLiteral("10000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0')));
    record.title = title;
    record.group = std::move(group);
    record.journal = journal;
    record.currentStatus = status;
    record.submissionDate = submitted;
    record.createdAt = created.value_or(submitted);
    record.updatedAt = updated;
    record.manuscriptID = QStringLiteral("MS-%1").arg(number, 4, 10, QLatin1Char('0'));
    record.correspondingAuthor = QStringLiteral("Author %1").arg(number);
    if (files > 0) {
        QList<ManuscriptAttachment> attachments;
        for (int i = 0; i < files; ++i) {
            attachments.append(ManuscriptAttachment(
                AttachmentType::manuscript, QStringLiteral("file%1.pdf").arg(i),
                QStringLiteral("Attachments/f%1.pdf").arg(i), submitted));
        }
        record.attachments = attachments;
    }
    return record;
}

QList<Manuscript> listFixture()
{
    using S = ManuscriptStatus;
    Manuscript earlier =
        listRecord(3, QStringLiteral("Dark Matter Halo Survey"), QStringLiteral("Collab X"),
                   QStringLiteral("Physical Review D"), S::rejected, 1, localMoment(2026, 1, 10),
                   localMoment(2026, 12, 14));
    Manuscript current =
        listRecord(4, QStringLiteral("Dark Matter Halo Survey"), QStringLiteral("Collab X"),
                   QStringLiteral("The Astrophysical Journal"), S::accepted, 1,
                   localMoment(2026, 6, 1), localMoment(2026, 12, 1));
    current.workID = earlier.workID;
    Manuscript quantum = listRecord(5, QStringLiteral("Quantum Error Correction Codes"),
                                    std::nullopt, QStringLiteral("PRX Quantum"), S::withEditor, 0,
                                    localMoment(2026, 9, 20), localMoment(2026, 12, 12));
    // A status entry later than the submission moves "Last Update" and the day count.
    quantum.history = {StatusHistoryEntry(S::submitted, localMoment(2026, 9, 20), QString()),
                       StatusHistoryEntry(S::withEditor, localMoment(2026, 12, 5), QString())};
    return {
        earlier,
        quantum,
        listRecord(1, QStringLiteral("Protein Folding with Graph Networks 2"),
                   QStringLiteral("Lab"), QStringLiteral("Nature Methods"), S::underReview, 2,
                   localMoment(2026, 3, 2), localMoment(2026, 12, 10)),
        listRecord(2, QStringLiteral("Protein Folding with Graph Networks 10"),
                   QStringLiteral("lab"), QStringLiteral("Cell Systems"), S::draft, 10,
                   localMoment(2026, 5, 14), localMoment(2026, 12, 8)),
        current,
        listRecord(7, QStringLiteral("Soil Microbiome Dynamics"), QStringLiteral("Field"),
                   QStringLiteral("The ISME Journal"), S::rejected, 0, localMoment(2026, 2, 2),
                   localMoment(2026, 11, 20)),
        listRecord(6, QStringLiteral("Coral Reef Decline"), QStringLiteral("Field"),
                   QStringLiteral("Nature Ecology & Evolution"), S::published, 0,
                   localMoment(2025, 10, 10), localMoment(2026, 11, 1)),
    };
}

QStringList listFixtureTitles()
{
    return {QStringLiteral("Quantum Error Correction Codes"),
            QStringLiteral("Protein Folding with Graph Networks 2"),
            QStringLiteral("Protein Folding with Graph Networks 10"),
            QStringLiteral("Dark Matter Halo Survey"),
            QStringLiteral("Soil Microbiome Dynamics"),
            QStringLiteral("Coral Reef Decline")};
}

} // namespace quillory::test
