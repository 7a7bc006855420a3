/*
 * Builds the manuscripts that the export tests write out, and reads exported CSV back into rows
 * for comparison. Two hand-made lists hold edge cases: moments that fall on different days in UTC
 * and local time, missing fields, markup and control characters. A generated list derives each
 * record's fields from its index, so the same count gives the same records on each run. The CSV
 * parser shares no code with the exporter, and the tests use its rows as the expected cells of the
 * workbook too.
 */
#include "ExportFixtures.h"

#include "support/TestSupport.h"

using namespace Qt::StringLiterals;

namespace quillory::test {

QDateTime fixtureNow()
{
    return localMoment(2026, 4, 20, 12, 0);
}

QList<Manuscript> fixtureRecords()
{
    Manuscript dark;
    dark.title = u"The \"Dark\" Side of Galaxies, Revisited"_s;
    dark.journal = u"Astrophysical Letters"_s;
    dark.correspondingAuthor = u"Ada Müller"_s;
    dark.manuscriptID = u"AL-2026-0042"_s;
    // 23:30 UTC is already the next day in Berlin.
    dark.submissionDate = utcMoment(2026, 3, 1, 23, 30);
    dark.currentStatus = ManuscriptStatus::underReview;
    dark.history = {
        StatusHistoryEntry(ManuscriptStatus::underReview, localMoment(2026, 4, 10, 9, 0), {}),
        StatusHistoryEntry(ManuscriptStatus::submitted, utcMoment(2026, 3, 1, 23, 30), {}),
    };
    dark.journalURL = u"journal.example/track?id=42"_s;
    dark.notes = u"First line, with comma\nSecond line"_s;
    dark.attachments = QList<ManuscriptAttachment>{
        ManuscriptAttachment(AttachmentType::manuscript, u"paper.pdf"_s, u"Attachments/a.pdf"_s),
        ManuscriptAttachment(AttachmentType::supplementary, u"cover letter.docx"_s,
                             u"Attachments/b.docx"_s),
    };

    Manuscript plain;
    plain.title = u"Plain title"_s;
    plain.group = u"Collab X"_s;
    plain.journal = u"Journal B"_s;
    plain.correspondingAuthor = u"Bo"_s;
    plain.manuscriptID = u"B-1"_s;
    plain.submissionDate = localMoment(2025, 12, 31, 23, 59);
    plain.currentStatus = ManuscriptStatus::accepted;
    // 00:30 in Berlin is still the previous day in UTC.
    plain.history = {
        StatusHistoryEntry(ManuscriptStatus::accepted, localMoment(2026, 2, 1, 0, 30), {})};
    plain.revisionDeadline = localMoment(2026, 1, 15);
    plain.decisionDate = localMoment(2026, 2, 1, 0, 30);
    plain.publicationDate = localMoment(2026, 3, 3);
    plain.journalURL = u"https://b.example/"_s;
    plain.doi = u"10.1000/xyz"_s;
    plain.attachments = QList<ManuscriptAttachment>{};
    return {dark, plain};
}

QList<Manuscript> awkwardRecords()
{
    Manuscript markup;
    markup.title = u"<Tom & Jerry's> \"quoted\" &amp; a > b"_s;
    markup.group = u"Zoë Ørsted — 日本語 😀"_s;
    markup.journal = u"Pasted\vfrom a word processor"_s;
    markup.correspondingAuthor = u"Tab\there"_s;
    // An escape look-alike has exactly four hex digits between _x and the closing underscore, in
    // upper or lower case; _x12_ has only two and so is no escape.
    markup.manuscriptID = u"_x0041_ and _x00e9_ stay literal, _x12_ too"_s;
    markup.notes = u"line one\nline two\n\nafter a blank line"_s;
    markup.doi = u"nul"_s + QChar(0x0) + u" soh"_s + QChar(0x1) + u" ff"_s + QChar(0xC) + u" us"_s +
                 QChar(0x1F) + u" nonchar"_s + QChar(0xFFFF);

    Manuscript blanks;
    blanks.title = u"  leading and trailing blanks  "_s;
    blanks.notes = u"\n"_s;
    blanks.group = QString();
    return {markup, blanks};
}

QList<Manuscript> generatedRecords(int count)
{
    static const QStringList journals = {u"Journal of Applied Things"_s, u"Physical Review Ü"_s,
                                         u"Annals & Letters"_s, u"Nature's Notes"_s};
    QList<Manuscript> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        Manuscript m;
        m.title = u"Paper %1 on \"topic\" <%2>"_s.arg(i).arg(i % 17);
        // The optional fields follow different cycles, so records differ in which of them they
        // have: record 28 gets a group, deadline, notes and attachment, record 3 gets none of
        // them.
        if (i % 3 != 0)
            m.group = u"Group %1"_s.arg(i % 5);
        m.journal = journals[i % journals.size()];
        m.correspondingAuthor = u"Author Ñ%1"_s.arg(i % 101);
        m.manuscriptID = u"MS-%1"_s.arg(i, 6, 10, QLatin1Char('0'));
        // The remainders keep each part valid; the day stays within 1 to 28, which every month
        // has. Record 27 gets 28 April 2023, 03:00 UTC.
        m.submissionDate = utcMoment(2020 + i % 6, 1 + i % 12, 1 + i % 28, i % 24);
        m.currentStatus = allStatuses[std::size_t(i) % allStatuses.size()];
        if (i % 4 == 0)
            m.revisionDeadline = m.submissionDate.addDays(60);
        if (i % 7 == 0)
            m.notes = u"Line 1\nLine\v2, _x0041_ & more"_s;
        if (i % 2 == 0) {
            m.attachments = QList<ManuscriptAttachment>{ManuscriptAttachment(
                AttachmentType::manuscript, u"file %1.pdf"_s.arg(i), QString())};
        }
        records.append(m);
    }
    return records;
}

QList<QStringList> parseCsv(const QString &text)
{
    // Starts with one empty row, because rows.last() needs a row to append to. Empty text
    // therefore gives one row with one empty field.
    QList<QStringList> rows{{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the second is skipped: "a""b"
            // reads as a"b. This case must come before the lone quote, which ends the quoted part.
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
    // The last field has no separator after it, so it is added here. Text that ends in a line
    // break thus gives a further row with one empty field.
    rows.last().append(field);
    return rows;
}

} // namespace quillory::test
