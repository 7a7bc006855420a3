#include "ExportFixtures.h"

#include "support/TestSupport.h"

namespace quillory::test {

QDateTime fixtureNow()
{
    return localMoment(2026, 4, 20, 12, 0);
}

QList<Manuscript> fixtureRecords()
{
    Manuscript dark;
    dark.title = QStringLiteral("The \"Dark\" Side of Galaxies, Revisited");
    dark.journal = QStringLiteral("Astrophysical Letters");
    dark.correspondingAuthor = QStringLiteral("Ada Müller");
    dark.manuscriptID = QStringLiteral("AL-2026-0042");
    // 23:30 UTC is already the next day in Berlin.
    dark.submissionDate = utcMoment(2026, 3, 1, 23, 30);
    dark.currentStatus = ManuscriptStatus::underReview;
    dark.history = {
        StatusHistoryEntry(ManuscriptStatus::underReview, localMoment(2026, 4, 10, 9, 0), {}),
        StatusHistoryEntry(ManuscriptStatus::submitted, utcMoment(2026, 3, 1, 23, 30), {}),
    };
    dark.journalURL = QStringLiteral("journal.example/track?id=42");
    dark.notes = QStringLiteral("First line, with comma\nSecond line");
    dark.attachments = QList<ManuscriptAttachment>{
        ManuscriptAttachment(AttachmentType::manuscript, QStringLiteral("paper.pdf"),
                             QStringLiteral("Attachments/a.pdf")),
        ManuscriptAttachment(AttachmentType::supplementary, QStringLiteral("cover letter.docx"),
                             QStringLiteral("Attachments/b.docx")),
    };

    Manuscript plain;
    plain.title = QStringLiteral("Plain title");
    plain.group = QStringLiteral("Collab X");
    plain.journal = QStringLiteral("Journal B");
    plain.correspondingAuthor = QStringLiteral("Bo");
    plain.manuscriptID = QStringLiteral("B-1");
    plain.submissionDate = localMoment(2025, 12, 31, 23, 59);
    plain.currentStatus = ManuscriptStatus::accepted;
    // 00:30 in Berlin is still the previous day in UTC.
    plain.history = {
        StatusHistoryEntry(ManuscriptStatus::accepted, localMoment(2026, 2, 1, 0, 30), {})};
    plain.revisionDeadline = localMoment(2026, 1, 15);
    plain.decisionDate = localMoment(2026, 2, 1, 0, 30);
    plain.publicationDate = localMoment(2026, 3, 3);
    plain.journalURL = QStringLiteral("https://b.example/");
    plain.doi = QStringLiteral("10.1000/xyz");
    plain.attachments = QList<ManuscriptAttachment>{};
    return {dark, plain};
}

QList<Manuscript> awkwardRecords()
{
    Manuscript markup;
    markup.title = QStringLiteral("<Tom & Jerry's> \"quoted\" &amp; a > b");
    markup.group = QStringLiteral("Zoë Ørsted — 日本語 😀");
    markup.journal = QStringLiteral("Pasted\vfrom a word processor");
    markup.correspondingAuthor = QStringLiteral("Tab\there");
    markup.manuscriptID = QStringLiteral("_x0041_ and _x00e9_ stay literal, _x12_ too");
    markup.notes = QStringLiteral("line one\nline two\n\nafter a blank line");
    markup.doi = QStringLiteral("nul") + QChar(0x0) + QStringLiteral(" soh") + QChar(0x1) +
                 QStringLiteral(" ff") + QChar(0xC) + QStringLiteral(" us") + QChar(0x1F) +
                 QStringLiteral(" nonchar") + QChar(0xFFFF);

    Manuscript blanks;
    blanks.title = QStringLiteral("  leading and trailing blanks  ");
    blanks.notes = QStringLiteral("\n");
    blanks.group = QString();
    return {markup, blanks};
}

QList<Manuscript> generatedRecords(int count)
{
    static const QStringList journals = {
        QStringLiteral("Journal of Applied Things"), QStringLiteral("Physical Review Ü"),
        QStringLiteral("Annals & Letters"), QStringLiteral("Nature's Notes")};
    QList<Manuscript> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        Manuscript m;
        m.title = QStringLiteral("Paper %1 on \"topic\" <%2>").arg(i).arg(i % 17);
        if (i % 3 != 0)
            m.group = QStringLiteral("Group %1").arg(i % 5);
        m.journal = journals[i % journals.size()];
        m.correspondingAuthor = QStringLiteral("Author Ñ%1").arg(i % 101);
        m.manuscriptID = QStringLiteral("MS-%1").arg(i, 6, 10, QLatin1Char('0'));
        m.submissionDate = utcMoment(2020 + i % 6, 1 + i % 12, 1 + i % 28, i % 24);
        m.currentStatus = allStatuses[i % allStatuses.size()];
        if (i % 4 == 0)
            m.revisionDeadline = m.submissionDate.addDays(60);
        if (i % 7 == 0)
            m.notes = QStringLiteral("Line 1\nLine\v2, _x0041_ & more");
        if (i % 2 == 0) {
            m.attachments = QList<ManuscriptAttachment>{ManuscriptAttachment(
                AttachmentType::manuscript, QStringLiteral("file %1.pdf").arg(i), QString())};
        }
        records.append(m);
    }
    return records;
}

QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows{{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.last().append(std::exchange(field, {}));
        } else if (c == u'\n') {
            rows.last().append(std::exchange(field, {}));
            rows.append(QStringList());
        } else {
            field += c;
        }
    }
    rows.last().append(field);
    return rows;
}

} // namespace quillory::test
