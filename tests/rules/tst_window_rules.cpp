/*
 * Tests the rules behind the windows as plain functions, with no window and no store: reading and
 * refusing editor entries, writing them back to a record, naming export files, enabling commands
 * and composing the texts shown to the user. Most tests are tables, where a _data() slot supplies
 * rows and the slot of the same name checks one row at a time. The write-back tests share a path:
 * existingRecord() builds a record, entriesFor() turns it into what the editor would show, a test
 * changes some entries, and writeEditorEntries() produces the record to compare. Expected texts
 * are spelled out in full, so a change of wording has to be made here as well.
 */
#include "rules/AttachmentListing.h"
#include "rules/CommandRules.h"
#include "rules/EditorRules.h"
#include "rules/FileNaming.h"
#include "rules/SubmissionHistoryText.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <functional>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

using OptionalDays = std::optional<qint64>;
using OptionalText = std::optional<QString>;
// The aliases give the optional types one plain name for use in addColumn() and QFETCH. An empty
// optional in a table means that no value is expected.
Q_DECLARE_METATYPE(OptionalDays)
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(quillory::AttachmentType)

namespace {

// Fills the entries as an editor opened on this record would, so that a test can change one entry
// and know the rest would write back what was there. reminderDays is not copied; a test that needs
// it sets it itself.
EditorEntries entriesFor(const Manuscript &m)
{
    EditorEntries e;
    e.title = m.title;
    e.group = m.group.value_or(QString());
    e.journal = m.journal;
    e.correspondingAuthor = m.correspondingAuthor;
    e.manuscriptID = m.manuscriptID;
    e.journalURL = m.journalURL;
    e.doi = m.doi;
    e.notes = m.notes;
    // The status passes through the editor as its display name, and writing back has to find the
    // status again from that text.
    e.statusTitle = displayName(m.currentStatus);
    e.submissionDate = m.submissionDate;
    e.hasRevisionDeadline = m.revisionDeadline.has_value();
    // A record without a deadline still gives the date field a value, the submission date. It has
    // no effect while hasRevisionDeadline is false.
    e.revisionDate = m.revisionDeadline.value_or(m.submissionDate);
    return e;
}

// A record with a past: two history entries, a decision date, a web check and one attachment.
// These give the write-back tests something to lose. Group, reminder and deadline are not set
// here.
Manuscript existingRecord()
{
    Manuscript m;
    m.title = u"Deep Sea Vents"_s;
    m.journal = u"Ocean Letters"_s;
    m.currentStatus = ManuscriptStatus::underReview;
    m.submissionDate = utcMoment(2026, 3, 1);
    m.createdAt = utcMoment(2026, 3, 1, 9);
    m.history = {
        StatusHistoryEntry(ManuscriptStatus::submitted, utcMoment(2026, 3, 1), u"Initial status"_s),
        StatusHistoryEntry(ManuscriptStatus::underReview, utcMoment(2026, 4, 2), u"sent out"_s)};
    m.decisionDate = utcMoment(2026, 5, 1);
    m.lastWebCheck = utcMoment(2026, 5, 2);
    m.lastWebCheckMessage = u"checked"_s;
    m.autoCheckEnabled = false;
    m.attachments = QList<ManuscriptAttachment>{
        ManuscriptAttachment(AttachmentType::titlePage, u"title.pdf"_s, u"Attachments/X/t.pdf"_s,
                             utcMoment(2026, 3, 1))};
    return m;
}

// Formats in UTC to match the moments made by utcMoment(), so the expected dates do not depend on
// the time zone of the machine.
QString isoDate(const QDateTime &moment)
{
    return moment.toUTC().toString(u"yyyy-MM-dd"_s);
}

// One field of the editor: how the user fills it in, and how the record shows what was stored.
struct EditorField
{
    std::function<void(EditorEntries &, const QString &)> type;
    std::function<QString(const Manuscript &)> stored;
};

// Covers the fields that are plain text on both sides. The member pointers are captured by value,
// so the returned functions stay valid after this call ends.
EditorField textField(QString EditorEntries::*entry, QString Manuscript::*record)
{
    return {[entry](EditorEntries &e, const QString &typed) { e.*entry = typed; },
            [record](const Manuscript &m) {
                return m.*record;
            }};
}

// Looks up a field by the name used in the table rows. An unknown name gives a default EditorField
// whose functions are empty, so the caller must test `type` before calling it.
EditorField editorField(const QString &name)
{
    const QHash<QString, EditorField> fields{
        {u"title"_s, textField(&EditorEntries::title, &Manuscript::title)},
        {u"journal"_s, textField(&EditorEntries::journal, &Manuscript::journal)},
        {u"author"_s,
         textField(&EditorEntries::correspondingAuthor, &Manuscript::correspondingAuthor)},
        {u"manuscriptID"_s, textField(&EditorEntries::manuscriptID, &Manuscript::manuscriptID)},
        {u"journalURL"_s, textField(&EditorEntries::journalURL, &Manuscript::journalURL)},
        {u"doi"_s, textField(&EditorEntries::doi, &Manuscript::doi)},
        {u"notes"_s, textField(&EditorEntries::notes, &Manuscript::notes)},
        {u"group"_s,
         {[](EditorEntries &e, const QString &typed) { e.group = typed; },
          [](const Manuscript &m) {
              // The marker keeps an absent group apart from one stored as an empty string, which
              // would otherwise look the same in the comparison.
              return m.group.value_or(u"<absent>"_s);
          }}},
        {u"reminderDays"_s,
         {[](EditorEntries &e, const QString &typed) { e.reminderDays = typed; },
          [](const Manuscript &m) {
              return m.reminderDays ? QString::number(*m.reminderDays) : u"<absent>"_s;
          }}},
        {u"status"_s,
         {[](EditorEntries &e, const QString &typed) {
              // An empty optional stands for a status box with nothing selected, which is a
              // different case from a title that matches no status.
              e.statusTitle = typed == u"<none>" ? OptionalText() : OptionalText(typed);
          },
          [](const Manuscript &m) {
              return displayName(m.currentStatus);
          }}},
        {u"deadline"_s,
         {[](EditorEntries &e, const QString &typed) { e.hasRevisionDeadline = typed == u"on"; },
          [](const Manuscript &m) {
              return m.revisionDeadline ? isoDate(*m.revisionDeadline) : u"<absent>"_s;
          }}},
    };
    return fields.value(name);
}

} // namespace

class TestWindowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The accepted form is one optional sign and the digits 0 to 9, with blanks allowed around but
    // not inside. Whatever breaks that form, does not fit a qint64 or is below 1 gives no value
    // and not a clamped or partial one: "10 days" is not read as 10.
    void reminderDays_readsSignedDecimalsOfAtLeastOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalDays>("expected");
        QTest::newRow("plain") << u"14"_s << OptionalDays(14);
        QTest::newRow("plus sign") << u"+7"_s << OptionalDays(7);
        QTest::newRow("blanks around") << u"  30 \n"_s << OptionalDays(30);
        QTest::newRow("one") << u"1"_s << OptionalDays(1);
        QTest::newRow("leading zeros") << u"007"_s << OptionalDays(7);
        QTest::newRow("largest") << u"9223372036854775807"_s
                                 << OptionalDays(std::numeric_limits<qint64>::max());
        // One above the largest qint64, so the number has to be refused and must not wrap round to
        // a negative one.
        QTest::newRow("too large") << u"9223372036854775808"_s << OptionalDays();
        QTest::newRow("far too large") << u"99999999999999999999999"_s << OptionalDays();
        // This one fits a qint64 and is refused for being below 1, unlike the rows above, which
        // overflow.
        QTest::newRow("smallest") << u"-9223372036854775808"_s << OptionalDays();
        QTest::newRow("zero") << u"0"_s << OptionalDays();
        QTest::newRow("minus zero") << u"-0"_s << OptionalDays();
        QTest::newRow("negative") << u"-3"_s << OptionalDays();
        QTest::newRow("exponent") << u"1e3"_s << OptionalDays();
        QTest::newRow("number and word") << u"10 days"_s << OptionalDays();
        QTest::newRow("empty") << QString() << OptionalDays();
        QTest::newRow("sign only") << u"+"_s << OptionalDays();
        QTest::newRow("two signs") << u"+-5"_s << OptionalDays();
        QTest::newRow("inner blank") << u"1 4"_s << OptionalDays();
        QTest::newRow("fraction") << u"7.5"_s << OptionalDays();
        // Unicode counts these characters as digits too, so a check such as QChar::isDigit() would
        // let them through.
        QTest::newRow("arabic-indic digits") << u"١٤"_s << OptionalDays();
        QTest::newRow("full-width digits") << u"１４"_s << OptionalDays();
    }
    void reminderDays_readsSignedDecimalsOfAtLeastOne()
    {
        QFETCH(QString, text);
        QFETCH(OptionalDays, expected);
        QCOMPARE(parseReminderDays(text), expected);
    }

    // An empty alertTitle in a row means that the entries pass. The other rows name the whole
    // alert, since the user reads the text as it is.
    void checkEntries_refusesMissingTitleAndUsedJournal_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QString>("alertTitle");
        QTest::addColumn<QString>("alertMessage");
        QTest::addColumn<bool>("warning");

        // The blank before Nature Physics is deliberate: the comparison ignores it, while the
        // message below shows the name as stored, blank included.
        const QStringList previous{u" Nature Physics"_s, u"Ocean Letters"_s};
        const QString usedMessage =
            u"This manuscript was already submitted to “ Nature Physics”.\n\nPrevious "
            u"journals:\n•  Nature Physics\n• Ocean Letters\n\nChoose a different journal to "
            u"avoid an accidental duplicate submission."_s;
        QTest::newRow("fresh journal")
            << u"Vents"_s << u"Cell"_s << previous << QString() << QString() << false;
        QTest::newRow("empty title") << QString() << u"Cell"_s << previous << u"Title required"_s
                                     << u"Please enter the manuscript title."_s << false;
        // Both faults are present here, a blank title and a used journal. The title is reported,
        // which fixes the order of the two checks.
        QTest::newRow("blank title")
            << u" \t\n"_s << u"Nature Physics"_s << previous << u"Title required"_s
            << u"Please enter the manuscript title."_s << false;
        QTest::newRow("used journal, other case and blanks")
            << u"Vents"_s << u"  nature PHYSICS \n"_s << previous
            << u"Journal already used for this paper"_s << usedMessage << true;
        // The earlier list holds an empty name, which the blank entry would equal once trimmed. A
        // missing journal must not count as a duplicate of another missing one.
        QTest::newRow("empty journal skips the guard")
            << u"Vents"_s << u"  "_s << QStringList{u""_s} << QString() << QString() << false;
        QTest::newRow("no previous journals")
            << u"Vents"_s << u"Ocean Letters"_s << QStringList() << QString() << QString() << false;
        // Whole names are compared, so "Ocean" passes although "Ocean Letters" was used.
        QTest::newRow("prefix is not a match")
            << u"Vents"_s << u"Ocean"_s << previous << QString() << QString() << false;
    }
    void checkEntries_refusesMissingTitleAndUsedJournal()
    {
        QFETCH(QString, title);
        QFETCH(QString, journal);
        QFETCH(QStringList, previous);
        QFETCH(QString, alertTitle);
        QFETCH(QString, alertMessage);
        QFETCH(bool, warning);
        EditorEntries entries;
        entries.title = title;
        entries.journal = journal;
        const std::optional<EditorRefusal> refusal = checkEditorEntries(entries, previous);
        if (alertTitle.isEmpty()) {
            QVERIFY(!refusal);
            return;
        }
        QVERIFY(refusal);
        // The style and the override go together: a missing title gives a plain alert that cannot
        // be overridden, a used journal a warning that can.
        QCOMPARE(refusal->title, alertTitle);
        QCOMPARE(refusal->message, alertMessage);
        QCOMPARE(refusal->warningStyle, warning);
        // Only a journal used before may be kept anyway: a work may go back to it.
        QCOMPARE(refusal->mayOverride, warning);
    }

    // An edit that keeps the record's journal was decided on when the record was made; a
    // change to another used journal is still asked about.
    void checkEntries_editKeepingItsJournal_passesTheGuard_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("kept as it was") << u"Cell"_s << u"Cell"_s << false;
        QTest::newRow("kept, spelt otherwise") << u"Cell."_s << u" cell"_s << false;
        // Both journals are in the earlier list. Having kept Nature earns no pass for Cell; the
        // exemption covers the record's own journal alone.
        QTest::newRow("changed to a used one") << u"Nature"_s << u"Cell"_s << true;
        // An empty kept journal exempts nothing, so giving such a record a used journal is refused
        // as for a new one.
        QTest::newRow("had none, now a used one") << QString() << u"Cell"_s << true;
    }
    void checkEntries_editKeepingItsJournal_passesTheGuard()
    {
        QFETCH(QString, kept);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        EditorEntries entries;
        entries.title = u"Vents"_s;
        entries.journal = typed;
        const QStringList previous{u"Cell"_s, u"Nature"_s};
        QCOMPARE(checkEditorEntries(entries, previous, kept).has_value(), refused);
        // The same entries without the kept journal are refused in every row, which shows that the
        // third argument is what lets the first two rows pass.
        QVERIFY(checkEditorEntries(entries, previous).has_value());
    }

    // The guard compares journals by letters and digits: punctuation, accents, letter case and
    // runs of white space make no other journal; the alert names the entry as it is stored.
    void duplicateJournal_ignoresPunctuationAccentsAndSpacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("full stop and double space")
            << u"journal  of glaciology"_s << u"Journal of Glaciology."_s << true;
        QTest::newRow("abbreviation with full stops")
            << u"J Glaciol"_s << u"J. Glaciol. "_s << true;
        // Two differences at once: the accent on the E, and a straight apostrophe against a
        // typographic one.
        QTest::newRow("accents") << u"Revue d'Ecologie"_s << u"Revue d’Écologie"_s << true;
        // Once the hyphen is dropped, the tabs around it form a single gap, so the name reads
        // "physical review x" like the stored one.
        QTest::newRow("tabs and hyphen")
            << u"\tPhysical\t-\tReview  X "_s << u"Physical Review X"_s << true;
        QTest::newRow("ampersand")
            << u"Nature Ecology  Evolution"_s << u"Nature Ecology & Evolution"_s << true;
        QTest::newRow("other words")
            << u"Journal of Glaciology Letters"_s << u"Journal of Glaciology."_s << false;
        QTest::newRow("other letters")
            << u"Annals of Glaciology"_s << u"Journal of Glaciology"_s << false;
        // Names made of marks alone have no letters or digits left to compare. Treating both as
        // empty would make "?" and "!" the same journal, so the marks themselves must decide, as
        // the next row also shows.
        QTest::newRow("only marks, other marks") << u"?"_s << u"!"_s << false;
        QTest::newRow("only marks, same marks") << u"?"_s << u" ? "_s << true;
    }

    void duplicateJournal_ignoresPunctuationAccentsAndSpacing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        EditorEntries entries;
        entries.title = u"Ice Flow"_s;
        entries.journal = typed;
        // Cell comes first and does not match, so the search has to go past the first name and the
        // message has to list both.
        const QStringList previous{u"Cell"_s, stored};
        const std::optional<EditorRefusal> refusal = checkEditorEntries(entries, previous);
        QCOMPARE(refusal.has_value(), refused);
        if (refused) {
            // A name ending in a full stop ends the sentence: no second one after the quote.
            const QString end = trimmed(stored).endsWith(u'.') ? u"”\n"_s : u"”.\n"_s;
            QVERIFY2(refusal->message.startsWith(u"This manuscript was already submitted to “"_s +
                                                 stored + end),
                     qPrintable(refusal->message));
            // The list repeats both names as stored. For "J. Glaciol. " that includes the blank at
            // its end, although the full stop before it was found by trimming.
            QVERIFY(refusal->message.contains(u"\n• Cell\n• "_s + stored + u"\n"_s));
        }
    }

    // Each row types into one field and reads that field back. Title, journal and group are
    // trimmed; author, manuscript ID, address, DOI and notes are stored exactly as typed, blanks
    // and line breaks included.
    void writeBack_appliesTrimmingAndOptionalRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");

        QTest::newRow("title trimmed") << u"title"_s << u"  Vents \n"_s << u"Vents"_s;
        QTest::newRow("journal trimmed") << u"journal"_s << u"\tCell  "_s << u"Cell"_s;
        QTest::newRow("group trimmed") << u"group"_s << u" Lab A "_s << u"Lab A"_s;
        // A group of blanks becomes no group at all, not a group with an empty name.
        QTest::newRow("blank group absent") << u"group"_s << u"   "_s << u"<absent>"_s;
        QTest::newRow("author as typed") << u"author"_s << u" Ada "_s << u" Ada "_s;
        QTest::newRow("manuscript id as typed") << u"manuscriptID"_s << u" OL-1 "_s << u" OL-1 "_s;
        QTest::newRow("url as typed") << u"journalURL"_s << u" ol.org/x "_s << u" ol.org/x "_s;
        QTest::newRow("doi as typed") << u"doi"_s << u"10.1/x "_s << u"10.1/x "_s;
        QTest::newRow("notes as typed") << u"notes"_s << u"\nline\n"_s << u"\nline\n"_s;
        QTest::newRow("reminder read") << u"reminderDays"_s << u" +21 "_s << u"21"_s;
        // Text that is not a number clears the reminder. The 5 set as the starting entry has been
        // typed over and must not survive.
        QTest::newRow("reminder cleared") << u"reminderDays"_s << u"soon"_s << u"<absent>"_s;
        QTest::newRow("status from title")
            << u"status"_s << u"Major Revision"_s << u"Major Revision"_s;
        // Titles are matched with their letter case. One that matches nothing gives Submitted, and
        // not the Under Review the record had; the same holds when nothing is selected.
        QTest::newRow("status unknown title")
            << u"status"_s << u"major revision"_s << u"Submitted"_s;
        QTest::newRow("status no selection") << u"status"_s << u"<none>"_s << u"Submitted"_s;
        QTest::newRow("deadline off") << u"deadline"_s << u"off"_s << u"<absent>"_s;
        QTest::newRow("deadline on") << u"deadline"_s << u"on"_s << u"2026-09-30"_s;
    }
    void writeBack_appliesTrimmingAndOptionalRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);

        const Manuscript before = existingRecord();
        EditorEntries e = entriesFor(before);
        // Starting values for all rows, so that the deadline rows have a date to store or drop:
        // "on" yields 30 September 2026, while "off" must discard it.
        e.reminderDays = u"5"_s;
        e.hasRevisionDeadline = true;
        e.revisionDate = utcMoment(2026, 9, 30);
        const EditorField entry = editorField(field);
        // Catches a misspelt field name in the table. Calling the empty function would throw
        // std::bad_function_call.
        QVERIFY2(entry.type, qPrintable(field));
        entry.type(e, typed);

        const Manuscript after = writeEditorEntries(before, e, false, utcMoment(2026, 6, 1));
        QCOMPARE(entry.stored(after), stored);
    }

    void writeBack_emptiedDeadlineFieldIsNoDeadline()
    {
        const Manuscript before = existingRecord();
        EditorEntries e = entriesFor(before);
        e.hasRevisionDeadline = true;
        // The box is ticked but the date is invalid. Storing it would give a record that claims a
        // deadline without a date, so the result must have none.
        e.revisionDate = QDateTime();
        const Manuscript after = writeEditorEntries(before, e, false, utcMoment(2026, 6, 1));
        QVERIFY(!after.revisionDeadline);
    }

    void writeBack_existingRecordKeepsHistoryAndUnseenFields()
    {
        const Manuscript before = existingRecord();
        EditorEntries e = entriesFor(before);
        // The status is changed on purpose: the editor corrects the current status without adding
        // a history entry or touching the decision date. Recording a change with its history is a
        // separate step.
        e.statusTitle = u"Accepted"_s;
        const Manuscript after = writeEditorEntries(before, e, false, utcMoment(2026, 6, 1));
        QCOMPARE(after.currentStatus, ManuscriptStatus::accepted);
        QCOMPARE(after.history, before.history);
        QCOMPARE(after.createdAt, before.createdAt);
        QCOMPARE(after.id, before.id);
        QCOMPARE(after.workID, before.workID);
        QCOMPARE(after.decisionDate, before.decisionDate);
        // The write-back leaves updatedAt as it was even though it is given the current time, so a
        // caller cannot rely on it for that stamp.
        QCOMPARE(after.updatedAt, before.updatedAt);
        QCOMPARE(after.lastWebCheck, before.lastWebCheck);
        QCOMPARE(after.lastWebCheckMessage, before.lastWebCheckMessage);
        QCOMPARE(after.autoCheckEnabled, before.autoCheckEnabled);
        QCOMPARE(after.attachments, before.attachments);
    }

    void writeBack_newRecordGetsOneInitialEntry()
    {
        // A resubmission's source may have had a long history; the new record starts afresh.
        Manuscript before = existingRecord();
        EditorEntries e = entriesFor(before);
        e.statusTitle = u"With Editor"_s;
        // The submission date and the current time differ on purpose. The history entry takes the
        // date from the editor, 4 July, while createdAt takes the moment of saving, 5 July at
        // 10:00.
        e.submissionDate = utcMoment(2026, 7, 4);
        const QDateTime now = utcMoment(2026, 7, 5, 10);
        const Manuscript after = writeEditorEntries(before, e, true, now);
        QCOMPARE(after.createdAt, now);
        QCOMPARE(after.history.size(), 1);
        // The entry uses the status chosen in the editor, With Editor, and not the Under Review of
        // the source record.
        QCOMPARE(after.history.front().status, ManuscriptStatus::withEditor);
        QCOMPARE(after.history.front().date, utcMoment(2026, 7, 4));
        QCOMPARE(after.history.front().note, u"Initial status"_s);
        QVERIFY(!after.history.front().id.isNull());
        // The history starts afresh but the files stay, since a resubmission carries them forward.
        QCOMPARE(after.attachments, before.attachments);
    }

    void editorNotices_listFilesAndJournals_data()
    {
        QTest::addColumn<QList<AttachmentType>>("types");
        QTest::addColumn<QString>("notice");
        // The closing sentence is the same for one file and for several; the count and the word
        // "file" or "files" differ.
        const QString tail = u" Save this resubmission, then use the Files button to open, "
                             u"replace, or add revised versions."_s;
        QTest::newRow("one file") << QList<AttachmentType>{AttachmentType::manuscript}
                                  << u"1 submission file carried forward: Main Manuscript."_s +
                                         tail;
        // Types are listed in the order of the files, once per file. Neither sorting nor merging
        // takes place, so Supplementary / Other appears twice and the count of 3 matches the list.
        QTest::newRow("a type twice")
            << QList<AttachmentType>{AttachmentType::supplementary, AttachmentType::manuscript,
                                     AttachmentType::supplementary}
            << u"3 submission files carried forward: Supplementary / Other, Main Manuscript, "
               u"Supplementary / Other."_s +
                   tail;
    }
    void editorNotices_listFilesAndJournals()
    {
        QFETCH(QList<AttachmentType>, types);
        QFETCH(QString, notice);
        QList<ManuscriptAttachment> files;
        for (AttachmentType type : types)
            files.append(ManuscriptAttachment(type, u"f"_s, u"p"_s));
        QCOMPARE(carriedForwardNotice(files), notice);
        // Journals are joined in the order given, with two blanks on each side of the arrow.
        QCOMPARE(previousJournalsNotice({u"Cell"_s, u"Nature"_s}),
                 u"Previously submitted to: Cell  →  Nature"_s);
    }

    // Ten characters that file systems refuse or that carry a special meaning become a hyphen
    // each, and blanks at the ends of the group name are dropped. Blanks inside the name stay.
    void safeFilename_replacesRefusedCharacters_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << u"Lab A"_s << u"Quillory-Lab A.xlsx"_s;
        QTest::newRow("slash colon question")
            << u"EU/US: Joint Work?"_s << u"Quillory-EU-US- Joint Work-.xlsx"_s;
        QTest::newRow("trailing space") << u"Lab B "_s << u"Quillory-Lab B.xlsx"_s;
        QTest::newRow("all ten") << u"a/b\\c:d?e%f*g|h\"i<j>k"_s
                                 << u"Quillory-a-b-c-d-e-f-g-h-i-j-k.xlsx"_s;
        // A run is not shortened: two slashes give two hyphens.
        QTest::newRow("run of them") << u"x//y"_s << u"Quillory-x--y.xlsx"_s;
        // The question mark turns into a hyphen and the outer blanks go, leaving "-". Together
        // with the hyphen after Quillory this gives the two in a row.
        QTest::newRow("blanks after replacing") << u" ? "_s << u"Quillory--.xlsx"_s;
    }
    void safeFilename_replacesRefusedCharacters()
    {
        QFETCH(QString, group);
        QFETCH(QString, fileName);
        QCOMPARE(exportFileName(group, u"xlsx"_s), fileName);
    }

    void exportFileName_withoutGroup()
    {
        // Without a group the separating hyphen is left out too, so the name does not end in one
        // before the extension.
        QCOMPARE(exportFileName(std::nullopt, u"csv"_s), u"Quillory.csv"_s);
        QCOMPARE(exportFileName(std::nullopt, u"xlsx"_s), u"Quillory.xlsx"_s);
        QCOMPARE(backupFileName(), u"Quillory-backup.json"_s);
    }

    void recordsForExport_matchesGroupIgnoringCase()
    {
        Manuscript a, b, c, d;
        a.group = u"Lab"_s;
        b.group = u"lab"_s;
        c.group = u"Lab "_s; // stored untrimmed: not the same label for the export
        QList<Manuscript> all{a, b, c, d};
        // No group given means no filter: the result also includes `d`, which has no group.
        QCOMPARE(recordsForExport(all, std::nullopt), all);
        // Letter case is ignored but blanks are not, so "LAB" finds "Lab" and "lab" and misses
        // "Lab ". The order of the list is kept.
        QCOMPARE(recordsForExport(all, u"LAB"_s), (QList<Manuscript>{a, b}));
        QVERIFY(recordsForExport(all, u"Other"_s).isEmpty());
    }

    void resubmissionAndDeleteTexts()
    {
        const QList<ManuscriptAttachment> files{
            ManuscriptAttachment(AttachmentType::titlePage, u"title.docx"_s, u"p"_s),
            ManuscriptAttachment(AttachmentType::manuscript, u"paper.pdf"_s, u"p"_s)};
        // Each line names the type and then the file, in the order given. The text has no line
        // break after the last file.
        QCOMPARE(carriedForwardAlertMessage(files),
                 u"Quillory will reuse these files in the new submission record. You can "
                 u"replace or remove them later from Files.\n\n• Title Page: title.docx\n• Main "
                 u"Manuscript: paper.pdf"_s);
    }

    // Two submissions of one paper share the title: the journal tells them apart.
    void deleteConfirmation_namesTitleAndJournal_data()
    {
        QTest::addColumn<QStringList>("journals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << QStringList{u"Cell"_s}
                             << u"This permanently removes “Vents” (Cell) from Quillory."_s;
        // Without a journal the brackets go as well, so no empty pair is left after the title.
        QTest::newRow("one without a journal")
            << QStringList{QString()} << u"This permanently removes “Vents” from Quillory."_s;
        // From two papers on, the message changes its form: a count, a blank line and one line per
        // paper.
        QTest::newRow("several are counted")
            << QStringList{u"Cell"_s, u"Nature"_s}
            << u"This permanently removes 2 papers from Quillory:\n\n• “Vents” (Cell)\n• "
               u"“Vents” (Nature)"_s;
    }

    void deleteConfirmation_namesTitleAndJournal()
    {
        QFETCH(QStringList, journals);
        QFETCH(QString, expected);
        QList<Manuscript> papers;
        for (const QString &journal : journals) {
            Manuscript m;
            m.title = u"Vents"_s;
            m.journal = journal;
            papers.append(m);
        }
        QCOMPARE(deleteConfirmationMessage(papers), expected);
    }

    // Nothing selected disables every command but the new paper; deleting takes one or more.
    // While every status page is checked, a single check waits for the run's end.
    void commandEnabled_followsTheSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("checkingAll");
        QTest::addColumn<QList<int>>("enabled");
        // Turns the commands into numbers, so that the column is a QList<int>, which QTest handles
        // without a further metatype. List the commands in the order of the enum, because the
        // result is collected in that order and compared as a list.
        const auto all = [](std::initializer_list<MainCommand> commands) {
            QList<int> values;
            for (MainCommand command : commands)
                values.append(int(command));
            return values;
        };
        QTest::newRow("none") << 0 << false << all({MainCommand::newPaper});
        QTest::newRow("one") << 1 << false
                             << all({MainCommand::newPaper, MainCommand::edit,
                                     MainCommand::updateStatus, MainCommand::openJournal,
                                     MainCommand::checkStatus, MainCommand::resubmit,
                                     MainCommand::files, MainCommand::history,
                                     MainCommand::remove});
        // Commands that act on one paper are off with two selected. Removing is the one that takes
        // several.
        QTest::newRow("two") << 2 << false << all({MainCommand::newPaper, MainCommand::remove});
        // The same list as for one selected paper, less checkStatus.
        QTest::newRow("one while checking all")
            << 1 << true
            << all({MainCommand::newPaper, MainCommand::edit, MainCommand::updateStatus,
                    MainCommand::openJournal, MainCommand::resubmit, MainCommand::files,
                    MainCommand::history, MainCommand::remove});
        QTest::newRow("none while checking all") << 0 << true << all({MainCommand::newPaper});
    }

    void commandEnabled_followsTheSelection()
    {
        QFETCH(int, selected);
        QFETCH(bool, checkingAll);
        QFETCH(QList<int>, enabled);
        QList<int> found;
        // Walks the enum by number, which needs newPaper to come first, the values to have no gaps
        // and mainCommandCount to match. A command added later is then tried here as well, and the
        // row fails if it is enabled without being listed.
        for (int command = int(MainCommand::newPaper); command < mainCommandCount; ++command) {
            if (commandEnabled(MainCommand(command), selected, checkingAll))
                found.append(command);
        }
        QCOMPARE(found, enabled);
    }

    void historyText_hasOneBlockPerSubmission()
    {
        Manuscript first;
        first.journal = u"Ocean Letters"_s;
        first.currentStatus = ManuscriptStatus::rejected;
        first.submissionDate = utcMoment(2026, 1, 10);
        first.manuscriptID = u"OL-7"_s;
        first.notes = u"Desk reject."_s;
        // Recorded out of date order; the two entries of 2 March keep their recorded order.
        first.history = {
            StatusHistoryEntry(ManuscriptStatus::rejected, utcMoment(2026, 3, 2), u"reviews in"_s),
            StatusHistoryEntry(ManuscriptStatus::submitted, utcMoment(2026, 1, 10),
                               u"Initial status"_s),
            StatusHistoryEntry(ManuscriptStatus::underReview, utcMoment(2026, 3, 2), QString())};
        // Nothing but a status and a date: journal, manuscript ID, notes and history are left out
        // to show what the text does with each gap.
        Manuscript second;
        second.currentStatus = ManuscriptStatus::submitted;
        second.submissionDate = utcMoment(2026, 4, 1);

        // The date format is passed in as a function, so the test can use isoDate() and does not
        // depend on the locale.
        const QString text = submissionHistoryText({first, second}, isoDate);
        // The entries are sorted by date, oldest first, and the sort must be stable: Rejected was
        // recorded before Under Review on the same day and stays before it. An entry without a
        // note ends after its status, with no dash. In the second block the empty history and the
        // empty notes still take their places, which is why it ends in two line breaks after
        // "Manuscript ID: ".
        QCOMPARE(text,
                 u"Ocean Letters — Rejected\nSubmitted: 2026-01-10\nManuscript ID: OL-7\n"
                 u"  2026-01-10 — Submitted — Initial status\n"
                 u"  2026-03-02 — Rejected — reviews in\n"
                 u"  2026-03-02 — Under Review\n"
                 u"Desk reject."
                 u"\n\n────────────────────────\n\n"
                 u"Journal not entered — Submitted\nSubmitted: 2026-04-01\nManuscript ID: \n\n"_s);
        // A single submission has no dividing line, neither before nor after it.
        QCOMPARE(submissionHistoryText({second}, isoDate),
                 u"Journal not entered — Submitted\nSubmitted: 2026-04-01\nManuscript ID: \n\n"_s);
    }

    void filesWindow_sortsByTypeNameThenNewestFirst()
    {
        // The day becomes the date the file was added, all in January 2026, so a higher number
        // means a newer file.
        const auto file = [](AttachmentType type, const QString &name, int day) {
            return ManuscriptAttachment(type, name, u"p"_s, utcMoment(2026, 1, day));
        };
        // Given in the order of their dates, so that neither the input order nor a sort by date
        // alone could produce the expected result.
        const QList<ManuscriptAttachment> added{
            file(AttachmentType::titlePage, u"title"_s, 1),
            file(AttachmentType::manuscript, u"old"_s, 2),
            file(AttachmentType::highlights, u"hl"_s, 3),
            file(AttachmentType::manuscript, u"new"_s, 4),
            file(AttachmentType::supplementary, u"sup"_s, 5),
            file(AttachmentType::highlightedManuscript, u"tracked"_s, 6),
            file(AttachmentType::responseToReviewers, u"resp"_s, 7)};
        QStringList names;
        for (const ManuscriptAttachment &a : sortedForFilesWindow(added))
            names.append(a.fileName);
        // The type's display name decides, not the order of the enum: the manuscript is shown as
        // "Main Manuscript" and so comes after the highlights. Within that type the file of day 4
        // stands before the one of day 2.
        QCOMPARE(names, (QStringList{u"tracked"_s, u"hl"_s, u"new"_s, u"old"_s, u"resp"_s, u"sup"_s,
                                     u"title"_s}));
        // Zero, one and two cover the three forms of the text: its own sentence for none, then
        // singular and plural.
        QCOMPARE(filesSummaryText(0), u"No files added yet."_s);
        QCOMPARE(filesSummaryText(1), u"1 file stored with this manuscript."_s);
        QCOMPARE(filesSummaryText(2), u"2 files stored with this manuscript."_s);
    }
};

// None of these rules needs a window, so a QCoreApplication is enough here too.
QTEST_GUILESS_MAIN(TestWindowRules)
#include "tst_window_rules.moc"
