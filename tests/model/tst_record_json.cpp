/*
 * Exercises the reading and writing of record files, preferences and timestamps as JSON. Records
 * built in code are compared with fixture files in both directions, and many of the faulty or
 * unusual inputs are made by changing the minimal fixture's object or its bytes. One table of
 * faulty files and one of tolerable variants each serve two readers: decodeRecordFile, which has
 * to explain a fault, and decodeRecordFileForward, which gives records or nothing. The records
 * built here and the fixtures have to change together. One timestamp row assumes local time two
 * hours ahead of UTC in summer.
 */
#include "model/JsonReader.h"
#include "model/ManuscriptJson.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// The data tables have columns of this type. The macro has to stand outside every namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(quillory::Manuscript)

namespace {

// A member to leave out of a JSON object (a default QJsonValue would be null).
const QJsonValue removed(QJsonValue::Undefined);

// Two records' JSON side by side, for a failure message.
QByteArray describeBoth(const Manuscript &actual, const Manuscript &expected)
{
    return "actual:\n" + encodeRecordFile({actual}) + "expected:\n" + encodeRecordFile({expected});
}

QUuid uuid(const char *text)
{
    // QUuid::fromString gives a null UUID for text it cannot read, so a mistyped literal raises no
    // error here and shows only when the record is compared with its fixture.
    return QUuid::fromString(QLatin1StringView(text));
}

// Every optional field present, and text that needs escaping.
Manuscript fullRecord()
{
    // goldenFiles expects this record to encode to record-full.json byte for byte, so a value
    // changed here has to change there too.
    Manuscript m{Manuscript::Blank{}};
    m.id = uuid("6E0D3C8A-1B7F-4C2E-9A55-3F1D2E4B5C6A");
    m.workID = uuid("0F9E8D7C-6B5A-4938-8271-605F4E3D2C1B");
    // Covers a slash, which the writer escapes, a tab, plain and curly quotes, and a letter beyond
    // U+FFFF that takes two UTF-16 units.
    m.title = u"Dark matter / “halo” shapes\tin \"the\" Local Group — 𝛼 test"_s;
    m.group = u"ATLAS/CMS"_s;
    m.journal = u"Physical Review D"_s;
    m.correspondingAuthor = u"Zoë Ångström"_s;
    m.manuscriptID = u"PRD-2026/0042"_s;
    m.submissionDate = utcMoment(2026, 3, 1, 9, 30, 5);
    m.currentStatus = ManuscriptStatus::majorRevision;
    m.journalURL = u"https://journals.example.org/prd/status?id=42&x=1"_s;
    m.doi = u"10.1103/PhysRevD.42.000042"_s;
    // A line feed, a backslash, a carriage return and U+0001 may not stand for themselves in JSON
    // text, so each needs an escape.
    m.notes = u"Line one\nLine two\\path\r\n\u0001 end"_s;
    m.revisionDeadline = utcMoment(2026, 6, 30, 22, 0, 0);
    m.decisionDate = utcMoment(2026, 5, 2, 8, 0, 0);
    m.publicationDate = utcMoment(2026, 12, 24, 23, 59, 59);
    m.reminderDays = 21;
    m.createdAt = utcMoment(2026, 2, 28, 17, 4, 0);
    m.updatedAt = utcMoment(2026, 5, 2, 8, 0, 1);
    m.history = {
        StatusHistoryEntry(ManuscriptStatus::submitted, utcMoment(2026, 3, 1, 9, 30, 5),
                           u"Submitted"_s, uuid("11111111-2222-4333-8444-555555555555")),
        StatusHistoryEntry(ManuscriptStatus::majorRevision, utcMoment(2026, 5, 2, 8, 0, 0),
                           u"Reviewer 2 / round 1"_s, uuid("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE")),
    };
    m.lastWebCheck = utcMoment(2026, 5, 3, 6, 15, 0);
    m.lastWebCheckMessage = u"Status page says: Major Revision"_s;
    m.autoCheckEnabled = false;
    m.attachments = QList<ManuscriptAttachment>{
        ManuscriptAttachment(AttachmentType::manuscript, u"paper v1.pdf"_s,
                             u"Attachments/0F9E8D7C-6B5A-4938-8271-605F4E3D2C1B/paper v1.pdf"_s,
                             utcMoment(2026, 2, 28, 17, 5, 0),
                             uuid("ABCDEF01-2345-4789-8ABC-DEF012345678")),
        ManuscriptAttachment(AttachmentType::highlightedManuscript, u"tracked.docx"_s,
                             u"Attachments/0F9E8D7C-6B5A-4938-8271-605F4E3D2C1B/tracked.docx"_s,
                             utcMoment(2026, 5, 2, 9, 0, 0),
                             uuid("12345678-9ABC-4DEF-8123-456789ABCDEF")),
    };
    return m;
}

// Every optional field absent.
Manuscript minimalRecord()
{
    Manuscript m{Manuscript::Blank{}};
    m.id = uuid("C0FFEE00-0000-4000-8000-000000000001");
    m.workID = uuid("C0FFEE00-0000-4000-8000-000000000002");
    m.title = u"Minimal"_s;
    // The three dates of this record differ by a second each, so one that is read into the wrong
    // field breaks the comparison.
    m.submissionDate = utcMoment(2026, 1, 5, 0, 0, 0);
    m.currentStatus = ManuscriptStatus::submitted;
    m.createdAt = utcMoment(2026, 1, 5, 0, 0, 1);
    m.updatedAt = utcMoment(2026, 1, 5, 0, 0, 2);
    return m;
}

Manuscript emptyAttachmentsRecord()
{
    // Starts from the minimal record and sets a list that is present but empty. The file has to
    // keep that apart from having no list at all.
    Manuscript m = minimalRecord();
    m.title = u"All files removed"_s;
    m.attachments = QList<ManuscriptAttachment>{};
    return m;
}

QByteArray fixture(const QString &name)
{
    return readAll(sourceFile(u"fixtures/json/"_s + name));
}

QJsonObject minimalObject()
{
    // If the fixture were not valid JSON, each step would give an empty value and the result would
    // be an object without members, with no failure at this point.
    return QJsonDocument::fromJson(fixture(u"record-minimal.json"_s)).array().at(0).toObject();
}

QByteArray fileOf(const QJsonObject &record)
{
    // toJson indents its output and writes a key, a colon and one space before the value. The rows
    // that replace bytes in the result rely on that layout.
    return QJsonDocument(QJsonArray{record}).toJson();
}

// Takes the object by value, so one base can serve many rows. An undefined value drops the key,
// while QJsonValue::Null is stored as a JSON null; the tables use both, since they are different
// inputs to the decoder.
QJsonObject with(QJsonObject object, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

// A sound entry with the four keys the decoder asks for; rows spoil one of them at a time through
// with().
QJsonObject historyEntry()
{
    return QJsonObject{{u"date"_s, u"2026-01-05T00:00:00Z"_s},
                       {u"id"_s, u"11111111-2222-4333-8444-555555555555"_s},
                       {u"note"_s, u"Submitted"_s},
                       {u"status"_s, u"Submitted"_s}};
}

// A sound attachment, used whole by the test of shared texts and spoiled one key at a time in the
// table of faulty files.
QJsonObject attachmentObject()
{
    return QJsonObject{{u"addedAt"_s, u"2026-01-05T00:00:00Z"_s},
                       {u"fileName"_s, u"a.pdf"_s},
                       {u"id"_s, u"12345678-9ABC-4DEF-8123-456789ABCDEF"_s},
                       {u"relativePath"_s, u"Attachments/a.pdf"_s},
                       {u"type"_s, u"Title Page"_s}};
}

// Puts a sound entry first, so a fault in the given one has to be reported as entry 2. A message
// that always named the first entry would not pass.
QByteArray withHistory(const QJsonValue &entry)
{
    return fileOf(with(minimalObject(), u"history"_s, QJsonArray{historyEntry(), entry}));
}

// The given attachment is the only one, so its faults are reported as entry 1.
QByteArray withAttachment(const QJsonValue &attachment)
{
    return fileOf(with(minimalObject(), u"attachments"_s, QJsonArray{attachment}));
}

// Whole seconds, as the file keeps them.
QDateTime toSecond(const QDateTime &moment)
{
    // Drops the milliseconds, so that 17:04:00.999 becomes 17:04:00, and gives the result in UTC.
    // QDateTime compares moments, so a local time for the same moment is still equal.
    return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch(), Qt::UTC);
}

} // namespace

// Qt Test fills a data-driven test from the slot of the same name ending in _data. Two of those
// slots only call another one, so a row added to either shared table runs in two tests and has to
// suit both readers.
class TestRecordJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Manuscript>("record");
        QTest::newRow("every optional key") << u"record-full.json"_s << fullRecord();
        QTest::newRow("no optional key") << u"record-minimal.json"_s << minimalRecord();
        QTest::newRow("empty attachments")
            << u"record-empty-attachments.json"_s << emptyAttachmentsRecord();
    }

    void goldenFiles()
    {
        QFETCH(QString, file);
        QFETCH(Manuscript, record);
        const QByteArray golden = fixture(file);
        // A fixture that gave no bytes would otherwise look like a fault of the encoder in the
        // next comparison.
        QVERIFY(!golden.isEmpty());
        // Compares bytes, not parsed JSON, so the order of keys, the spacing and the escapes are
        // all held fixed.
        QCOMPARE(encodeRecordFile({record}), golden);
        // Decodes the fixture and not the encoder's output: a mistake made alike in both
        // directions would cancel out in a round trip.
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(golden);
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QCOMPARE(decoded->size(), 1);
        QVERIFY2(decoded->front() == record, describeBoth(decoded->front(), record).constData());
    }

    void emptyAttachments_readBackPresentNotAbsent()
    {
        const Expected<QList<Manuscript>> decoded =
            decodeRecordFile(fixture(u"record-empty-attachments.json"_s));
        QVERIFY(decoded.ok());
        // QVERIFY leaves the test when it fails, so the next line does not dereference an empty
        // optional.
        QVERIFY(decoded->front().attachments.has_value());
        QVERIFY(decoded->front().attachments->isEmpty());
        QVERIFY(decoded->front() != minimalRecord());
    }

    void encode_emptyListAndOrderKept()
    {
        // No records still make a list with a line end and not an empty file, which the decoder
        // refuses.
        QCOMPARE(encodeRecordFile({}), "[]\n"_ba);
        const QList<Manuscript> records{minimalRecord(), fullRecord(), emptyAttachmentsRecord()};
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(encodeRecordFile(records));
        QVERIFY(decoded.ok());
        QVERIFY(*decoded == records);
        const Expected<QList<Manuscript>> none = decodeRecordFile("[]"_ba);
        QVERIFY(none.ok() && none->isEmpty());
    }

    void roundTrip_keepsEverythingToTheSecond()
    {
        Manuscript m = fullRecord();
        // With 999 milliseconds, rounding to the nearest second would move the time on by one; the
        // file has to cut them off.
        m.createdAt = m.createdAt.addMSecs(999);
        // A local time has to come back as the same moment, though the file holds it in UTC.
        m.updatedAt = QDateTime(QDate(2026, 7, 1), QTime(10, 0, 0, 250), Qt::LocalTime);
        m.history[0].date = m.history[0].date.addMSecs(1);
        // Mixes a high surrogate without its partner, the line separator U+2028, the delete
        // character and U+001F. Of these only U+001F has to be escaped in JSON, and only the
        // surrogate is changed by the round trip.
        m.notes = QString(u"lone \xD800 half"_s) + QChar(0x2028) + u"\u007f\u001f"_s;
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(encodeRecordFile({m}));
        QVERIFY(decoded.ok());
        // The expected record starts as a copy and is changed only where the format loses
        // something, so the other fields have to come back as they were.
        Manuscript expected = m;
        expected.createdAt = toSecond(m.createdAt);
        expected.updatedAt = toSecond(m.updatedAt);
        expected.history[0].date = toSecond(m.history[0].date);
        // A lone surrogate has no UTF-8 form; it becomes the replacement character.
        expected.notes.replace(QChar(0xD800), QChar::ReplacementCharacter);
        QVERIFY2(decoded->front() == expected,
                 describeBoth(decoded->front(), expected).constData());
    }

    // The Message-ID of the letter an entry came from: kept when present, left out of the file
    // when empty, so that files of earlier versions read and write the same as before.
    void historyMessageID_roundTripsAndIsAbsentWhenEmpty()
    {
        Manuscript m = fullRecord();
        // Only the second of the two entries gets an ID, so a count of one shows that an entry
        // with an empty ID leaves the key out even beside one that has it.
        m.history[1].messageID = u"decision-42@mail.example.test"_s;
        const QByteArray written = encodeRecordFile({m});
        QCOMPARE(written.count("\"messageID\""), 1);
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(written);
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QVERIFY2(decoded->front() == m, describeBoth(decoded->front(), m).constData());
        QVERIFY(!encodeRecordFile({fullRecord()}).contains("messageID"));
        // The key may be missing, but when present it has to be text: the number 7 is refused, and
        // the message names the key.
        const Expected<QList<Manuscript>> wrongType = decodeRecordFile(
            QJsonDocument(QJsonArray{with(minimalObject(), u"history"_s,
                                          QJsonArray{with(historyEntry(), u"messageID"_s, 7)})})
                .toJson());
        QVERIFY(!wrongType.ok());
        QVERIFY2(wrongType.errorMessage().contains(u"“messageID”"_s),
                 qPrintable(wrongType.errorMessage()));
    }

    // A private paper says so in its record; any other leaves the key out, so that files of
    // earlier versions read and write the same as before.
    void isPrivate_roundTripsAndIsAbsentWhenFalse()
    {
        Manuscript m = minimalRecord();
        m.isPrivate = true;
        const QByteArray written = encodeRecordFile({m, minimalRecord()});
        // The record writer puts a space on both sides of the colon, unlike QJsonDocument, and the
        // search text has to match that.
        QCOMPARE(written.count("\"isPrivate\" : true"), 1);
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(written);
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QVERIFY(decoded->front().isPrivate);
        QVERIFY(!decoded->back().isPrivate);
        // The key has to be used up as a known one. Kept among the unknown members as well, it
        // could be written a second time.
        QVERIFY(decoded->front().unknownMembers.isEmpty());
        QVERIFY(!encodeRecordFile({fullRecord()}).contains("isPrivate"));
        // A stated false is accepted on reading, although the writer leaves the key out in that
        // case.
        const Expected<QList<Manuscript>> statedFalse =
            decodeRecordFile(fileOf(with(minimalObject(), u"isPrivate"_s, false)));
        QVERIFY(statedFalse.ok() && !statedFalse->front().isPrivate);
        const Expected<QList<Manuscript>> wrongType =
            decodeRecordFile(fileOf(with(minimalObject(), u"isPrivate"_s, u"yes"_s)));
        QVERIFY(!wrongType.ok());
        QVERIFY2(wrongType.errorMessage().contains(u"“isPrivate”"_s),
                 qPrintable(wrongType.errorMessage()));
    }

    // A newer version's members survive a read and a write by this one, however they look.
    void roundTrip_keepsMembersOfANewerVersion()
    {
        Manuscript m = minimalRecord();
        // Keys are plain text and values are JSON as written. The quotes in the second key are
        // therefore escaped by the writer, while those in the first value already carry their
        // backslashes and must not be escaped again.
        m.unknownMembers = {{u"coAuthors"_s, "[{\"name\":\"A \\\"B\\\"\"},null,1.5]"_ba},
                            {u"odd \"key\"\u00e9"_s, "{\"x\":{\"y\":[]}}"_ba},
                            {u"zeta"_s, "false"_ba},
                            // Not "notes": a byte-order mark before a known key keeps it unknown.
                            {u"\ufeffnotes"_s, "\"kept apart\""_ba}};
        // The second record has no such members, which shows that those of the first stay with
        // their own record.
        const QByteArray once = encodeRecordFile({m, minimalRecord()});
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(once);
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QVERIFY2(decoded->front() == m, describeBoth(decoded->front(), m).constData());
        QVERIFY(decoded->back().unknownMembers.isEmpty());
        // Writing what was read gives the same bytes again, so repeated saving leaves the file
        // unchanged.
        QCOMPARE(encodeRecordFile(*decoded), once);
    }

    void encode_escapesEverySlash()
    {
        const QByteArray json = encodeRecordFile({fullRecord()});
        // This slash belongs to the name of an attachment type, so fixed names are escaped in the
        // same way as the user's text.
        QVERIFY(json.contains(R"("Highlighted \/ Tracked Manuscript")"));
        // Steps from slash to slash and looks at the byte before each. The file opens with the
        // list's bracket, so no slash is at 0 and at - 1 stays inside the array.
        for (qsizetype at = json.indexOf('/'); at >= 0; at = json.indexOf('/', at + 1))
            QCOMPARE(json.at(at - 1), '\\');
    }

    void decode_rejectsMalformedFile_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("mentions");
        const QJsonObject base = minimalObject();
        // Messages name a record by its place, counted from 1, and by its title when that can be
        // read.
        const QString record = u"Record 1 (“Minimal”)"_s;
        const auto row = [&](const char *name, const QByteArray &json,
                             const QStringList &mentions) {
            QTest::newRow(name) << json << mentions;
        };
        // A fault in the syntax belongs to the file as a whole, so the row expects the kind of
        // fault and no record.
        row("invalid JSON", "[{\"title\": \"x\",]"_ba, {u"valid JSON"_s});
        row("empty file", "\n"_ba, {u"empty"_s});
        row("not an array", QJsonDocument(base).toJson(), {u"list of records"_s});
        row("record not an object", "[[]]"_ba, {u"Record 1"_s, u"object"_s});
        row("missing workID", fileOf(with(base, u"workID"_s, removed)), {record, u"“workID”"_s});
        row("missing history", fileOf(with(base, u"history"_s, removed)), {record, u"“history”"_s});
        // Null stands for an absent value only with optional keys, as the table of tolerable
        // variants shows. A required key has to hold a value of its type.
        row("required key null", fileOf(with(base, u"doi"_s, QJsonValue::Null)),
            {record, u"“doi”"_s});
        // Without a readable title the message has only the number, so the colon follows it
        // directly.
        row("title a number", fileOf(with(base, u"title"_s, 7)), {u"Record 1:"_s, u"“title”"_s});
        // The number is 5 January 2026 in seconds since 1970. It names a sensible moment, yet a
        // date has to be text.
        row("date a number", fileOf(with(base, u"createdAt"_s, 1767571200)),
            {record, u"“createdAt”"_s});
        row("flag as text", fileOf(with(base, u"autoCheckEnabled"_s, u"yes"_s)),
            {record, u"“autoCheckEnabled”"_s});
        row("reminderDays as text", fileOf(with(base, u"reminderDays"_s, u"7"_s)),
            {record, u"“reminderDays”"_s});
        // 7.5 is refused and not cut to 7, whereas 3e1 is accepted further down because its value
        // is whole.
        row("reminderDays fraction", fileOf(with(base, u"reminderDays"_s, 7.5)),
            {record, u"“reminderDays”"_s, u"whole number"_s});
        // Status names are matched with their capitals, and the message quotes the text that was
        // not recognised.
        row("status in lower case", fileOf(with(base, u"currentStatus"_s, u"under review"_s)),
            {record, u"“under review”"_s});
        // Even a fraction of zero is refused, although it names the same moment as the form
        // without it.
        row("fractional second",
            fileOf(with(base, u"submissionDate"_s, u"2026-01-05T00:00:00.000Z"_s)),
            {record, u"“submissionDate”"_s});
        row("timestamp without zone", fileOf(with(base, u"updatedAt"_s, u"2026-01-05T00:00:02"_s)),
            {record, u"“updatedAt”"_s});
        row("optional timestamp bad", fileOf(with(base, u"lastWebCheck"_s, u"yesterday"_s)),
            {record, u"“lastWebCheck”"_s});
        // One digit short, so 35 characters in place of 36.
        row("bad UUID", fileOf(with(base, u"id"_s, u"C0FFEE00-0000-4000-8000-00000000000"_s)),
            {record, u"“id”"_s});
        row("UUID with a letter past F",
            fileOf(with(base, u"id"_s, u"C0FFEE00-0000-4000-8000-00000000000G"_s)),
            {record, u"“id”"_s});
        // Still 36 characters long, so a check of the length alone would let it through. The
        // dashes have to be looked for at their places, and the next row tests the reverse, a dash
        // where a digit belongs.
        row("UUID with a digit for a dash",
            fileOf(with(base, u"id"_s, u"C0FFEE0000000-4000-8000-000000000001"_s)),
            {record, u"“id”"_s});
        row("UUID with a dash for a digit",
            fileOf(with(base, u"id"_s, u"C0FFEE00-0000-4000-8000-0000000000-1"_s)),
            {record, u"“id”"_s});
        row("UUID opening with a letter past F",
            fileOf(with(base, u"id"_s, u"X0FFEE00-0000-4000-8000-000000000001"_s)),
            {record, u"“id”"_s});
        // 36 bytes in UTF-8, the last two of them one letter.
        row("UUID ending in a letter beyond ASCII",
            fileOf(with(base, u"id"_s, u"C0FFEE00-0000-4000-8000-0000000000\u00e9"_s)),
            {record, u"“id”"_s});
        // QUuid::fromString would accept the braces, but the file's form does not have them.
        row("UUID in braces",
            fileOf(with(base, u"workID"_s, u"{C0FFEE00-0000-4000-8000-000000000002}"_s)),
            {record, u"“workID”"_s});
        row("history not an array", fileOf(with(base, u"history"_s, QJsonObject())),
            {record, u"“history”"_s});
        row("history entry not an object", withHistory(u"Submitted"_s),
            {record, u"entry 2 of “history”"_s});
        row("history entry without note", withHistory(with(historyEntry(), u"note"_s, removed)),
            {record, u"entry 2 of “history”"_s, u"“note”"_s});
        row("history entry bad status",
            withHistory(with(historyEntry(), u"status"_s, u"Under review"_s)),
            {record, u"entry 2 of “history”"_s, u"“Under review”"_s});
        // Correct in form, but February has no 30th, so the calendar has to be checked as well as
        // the digits.
        row("history entry bad date",
            withHistory(with(historyEntry(), u"date"_s, u"2026-02-30T00:00:00Z"_s)),
            {record, u"entry 2 of “history”"_s, u"“date”"_s});
        row("history entry bad UUID", withHistory(with(historyEntry(), u"id"_s, u"1"_s)),
            {record, u"entry 2 of “history”"_s, u"“id”"_s});
        row("attachments not an array", fileOf(with(base, u"attachments"_s, u"none"_s)),
            {record, u"“attachments”"_s});
        row("attachment not an object", withAttachment(3), {record, u"“attachments”"_s});
        row("attachment without path",
            withAttachment(with(attachmentObject(), u"relativePath"_s, removed)),
            {record, u"entry 1 of “attachments”"_s, u"“relativePath”"_s});
        row("attachment bad type",
            withAttachment(with(attachmentObject(), u"type"_s, u"main manuscript"_s)),
            {record, u"entry 1 of “attachments”"_s, u"“main manuscript”"_s});
        // This fault and others below are put into the finished bytes, because QJsonDocument would
        // escape the line break and writes only well-formed JSON.
        row("raw line break in text", fileOf(base).replace(R"("Minimal")", "\"Mini\nmal\""),
            {u"valid JSON"_s});
        // 0xC3 opens a character of two bytes, but 0x28 is an opening bracket and cannot continue
        // it.
        row("invalid UTF-8", fileOf(base).replace("Minimal", "Mini\xC3\x28mal"), {u"valid JSON"_s});
        row("unknown escape", fileOf(base).replace("Minimal", "Mini\\xmal"),
            {u"valid JSON"_s, u"escape"_s});
        row("number ending in a point",
            fileOf(with(base, u"extra"_s, 1)).replace(R"("extra": 1)", R"("extra": 1.)"),
            {u"valid JSON"_s, u"number"_s});
        row("text after the list", fileOf(base) + "]", {u"valid JSON"_s});
        row("trailing comma", fileOf(base).replace("\"Minimal\"", "\"Minimal\","),
            {u"valid JSON"_s});
        row("raw tab in text", fileOf(base).replace("Minimal", "Mini\tmal"), {u"valid JSON"_s});
        row("a letter straight after text", fileOf(base).replace("\"Minimal\"", "\"Minimal\"x"),
            {u"valid JSON"_s});
        row("leading zero", fileOf(with(base, u"reminderDays"_s, 7)).replace(": 7", ": 07"),
            {u"valid JSON"_s, u"number"_s});
        // The escape is well formed but names only half of a pair. The writer puts the replacement
        // character in place of such a half, so it does not produce this input.
        row("escaped half of a surrogate pair", fileOf(base).replace("Minimal", "Mini\\ud800mal"),
            {u"valid JSON"_s, u"surrogate"_s});
        // The number is 2 to the power 63, one more than a signed 64-bit integer can hold. As JSON
        // it is valid, so the message names the record and the key.
        row("reminderDays beyond 64 bits",
            fileOf(with(base, u"reminderDays"_s, 7)).replace(": 7", ": 9223372036854775808"),
            {record, u"“reminderDays”"_s, u"whole number"_s});
        row("attachment fractional date",
            withAttachment(with(attachmentObject(), u"addedAt"_s, u"2026-01-05T00:00:00.5Z"_s)),
            {record, u"entry 1 of “attachments”"_s, u"“addedAt”"_s});
    }

    void decode_rejectsMalformedFile()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, mentions);
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(json);
        QVERIFY(!decoded.ok());
        const QString message = decoded.errorMessage();
        // The opening sentence is the same whatever the fault; the details that the row asks for
        // can stand anywhere in the message.
        QVERIFY2(message.startsWith(u"The file isn’t in the correct format."_s),
                 qPrintable(message));
        for (const QString &mention : mentions)
            QVERIFY2(message.contains(mention), qPrintable(message));
    }

    void decode_oneBadRecordFailsTheWholeFile()
    {
        // The sound records on either side do not rescue the file. If they were returned alone,
        // saving the list again would lose the faulty record.
        QJsonObject second = with(minimalObject(), u"title"_s, u"Second"_s);
        second.remove(u"journal"_s);
        const QByteArray json =
            QJsonDocument(QJsonArray{minimalObject(), second, minimalObject()}).toJson();
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(json);
        QVERIFY(!decoded.ok());
        QVERIFY2(decoded.errorMessage().contains(u"Record 2 (“Second”): the key “journal”"_s),
                 qPrintable(decoded.errorMessage()));
    }

    // A long list keeps the file's order, and of several faults the one told is the first in
    // the file.
    void decode_longList_data()
    {
        QTest::addColumn<QList<qsizetype>>("faulty");
        QTest::addColumn<qsizetype>("told"); // the record whose fault is told, or -1
        QTest::newRow("no fault") << QList<qsizetype>{} << qsizetype(-1);
        // Records 0 to 2499 are the first half of the 5000, so the rows place faults on both sides
        // of the middle. With 2499 and 2500 both faulty, 2499 has to be told, even if the halves
        // were read independently.
        QTest::newRow("first of the second half") << QList<qsizetype>{2500} << qsizetype(2500);
        QTest::newRow("last record") << QList<qsizetype>{4999} << qsizetype(4999);
        QTest::newRow("one in each half") << QList<qsizetype>{2499, 2500} << qsizetype(2499);
        QTest::newRow("early and late") << QList<qsizetype>{10, 4000} << qsizetype(10);
    }
    void decode_longList()
    {
        QFETCH(QList<qsizetype>, faulty);
        QFETCH(qsizetype, told);
        QJsonArray records;
        for (qsizetype i = 0; i < 5000; ++i) {
            QJsonObject record = with(minimalObject(), u"title"_s, u"Paper %1"_s.arg(i));
            if (faulty.contains(i))
                record.remove(u"journal"_s);
            records.append(record);
        }
        const Expected<QList<Manuscript>> decoded =
            decodeRecordFile(QJsonDocument(records).toJson(QJsonDocument::Compact));
        if (told >= 0) {
            QVERIFY(!decoded.ok());
            // Places count from 1 and titles from 0, so a fault at 2499 is told as record 2500
            // with the title Paper 2499.
            const QString where =
                u"Record %1 (“Paper %2”): the key “journal”"_s.arg(told + 1).arg(told);
            QVERIFY2(decoded.errorMessage().contains(where), qPrintable(decoded.errorMessage()));
            // A row with a fault ends here, as a failed decode has no list for the checks below.
            return;
        }
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QCOMPARE(decoded->size(), 5000);
        for (qsizetype i = 0; i < decoded->size(); ++i)
            QCOMPARE(decoded->at(i).title, u"Paper %1"_s.arg(i));
    }

    void decode_acceptsTolerableVariants_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Manuscript>("expected");
        const QJsonObject base = minimalObject();
        const Manuscript minimal = minimalRecord();

        Manuscript grouped = minimal;
        grouped.group = u"a/b"_s;
        // The full record has a group that can be removed. Without the key the optional has to be
        // empty, which is not the same as holding an empty text.
        Manuscript ungrouped = fullRecord();
        ungrouped.group.reset();
        const QJsonObject full =
            QJsonDocument::fromJson(fixture(u"record-full.json"_s)).array().at(0).toObject();
        QTest::newRow("missing group") << fileOf(with(full, u"group"_s, removed)) << ungrouped;
        QTest::newRow("slash escaped")
            << fileOf(base).replace(R"("title": "Minimal")",
                                    R"("group": "a\/b", "title": "Minimal")")
            << grouped;
        QTest::newRow("slash plain") << fileOf(with(base, u"group"_s, u"a/b"_s)) << grouped;
        // Null for these nine keys has to read as if they were absent, so the expected result is
        // the minimal record itself.
        QJsonObject nulls = base;
        for (const char *key :
             {"attachments", "autoCheckEnabled", "decisionDate", "group", "lastWebCheck",
              "lastWebCheckMessage", "publicationDate", "reminderDays", "revisionDeadline"})
            nulls.insert(QLatin1StringView(key), QJsonValue::Null);
        QTest::newRow("optional keys null") << fileOf(nulls) << minimal;
        QJsonObject extra = with(base, u"color"_s, u"red"_s);
        extra.insert(u"nested"_s, QJsonObject{{u"id"_s, 1}});
        Manuscript withUnknown = minimal;
        // The file is indented, but the unknown value is kept in compact form, without the line
        // breaks and spaces inside the nested object.
        withUnknown.unknownMembers = {{u"color"_s, "\"red\""_ba}, {u"nested"_s, "{\"id\":1}"_ba}};
        QTest::newRow("extra keys") << fileOf(extra) << withUnknown;
        QTest::newRow("lower-case UUIDs")
            << fileOf(with(with(base, u"id"_s, u"c0ffee00-0000-4000-8000-000000000001"_s),
                           u"workID"_s, u"C0ffee00-0000-4000-8000-000000000002"_s))
            << minimal;
        // Keys may come in any order: here the sorted keys of the object are written backwards,
        // with hardly any white space.
        QTest::newRow("compact, keys reversed") << reversedCompact(base) << minimal;
        // 01:30 at an offset of +01:30 is 00:00 UTC, the submission date of the minimal record.
        QTest::newRow("numeric offset")
            << fileOf(with(base, u"submissionDate"_s, u"2026-01-05T01:30:00+01:30"_s)) << minimal;
        Manuscript escapedText = minimal;
        escapedText.title = u"Mini\u00e9 \U0001D6FC\t"_s;
        // The key's first letter is an escape, so it matches title only once decoded. The two
        // escapes d835 and defc together make the one letter U+1D6FC.
        QTest::newRow("escaped key and text")
            << fileOf(base).replace(R"("title": "Minimal")",
                                    R"("\u0074itle": "Mini\u00e9 \ud835\udefc\t")")
            << escapedText;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF"_ba + fileOf(base) << minimal;
        Manuscript days = minimal;
        days.reminderDays = 30;
        QTest::newRow("integer written with zero fraction")
            << fileOf(with(base, u"reminderDays"_s, 30.0)) << days;
        // 3e1 is 30, a whole number in spite of its form.
        QTest::newRow("integer written with an exponent")
            << fileOf(with(base, u"reminderDays"_s, 7)).replace(": 7", ": 3e1") << days;
        QTest::newRow("key given twice, the last counts")
            << fileOf(with(base, u"reminderDays"_s, 7))
                   .replace("\"reminderDays\": 7", "\"reminderDays\": 7, \"reminderDays\": 30")
            << days;
        // Only the last value counts, so the invalid first one must not fail the file. A reader
        // that judged each value as it met it would refuse this row.
        QTest::newRow("key given twice, the first not valid")
            << fileOf(base).replace(R"("workID": )", R"("workID": "not an identifier", "workID": )")
            << minimal;
    }

    // A large database repeats a few journals thousands of times: one text for all of them,
    // from the first record to the last, keeps its memory near the file's size.
    void decode_sharesRecurringTextsFromFirstRecordToLast()
    {
        QJsonArray records;
        const QJsonObject record = with(minimalObject(), u"journal"_s, u"Journal of Examples"_s);
        for (qsizetype i = 0; i < 5000; ++i)
            records.append(with(record, u"title"_s, u"Paper %1"_s.arg(i)));
        const Expected<QList<Manuscript>> decoded =
            decodeRecordFile(QJsonDocument(records).toJson(QJsonDocument::Compact));
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QCOMPARE(decoded->back().journal, u"Journal of Examples"_s);
        // constData gives the address of the characters, so equal addresses mean one shared
        // buffer. Comparing the strings would show only that their contents are equal.
        QCOMPARE(decoded->front().journal.constData(), decoded->back().journal.constData());
        QCOMPARE(decoded->back().title, u"Paper 4999"_s);
    }

    // Each kind of text that recurs from record to record is one text for all records.
    void decode_sharesEachKindOfRecurringText_data()
    {
        QTest::addColumn<QString>("kind");
        // Each name has to be one that the lambda in the test knows. An unknown name gives an
        // empty text there and fails the row.
        for (const char *kind : {"journal", "correspondingAuthor", "group", "title",
                                 "lastWebCheckMessage", "history note", "file name"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void decode_sharesEachKindOfRecurringText()
    {
        QFETCH(QString, kind);
        // One attachment and one history entry are put in because the lambda takes the front of
        // both lists, which has to exist.
        QJsonObject record =
            with(minimalObject(), u"attachments"_s, QJsonArray{attachmentObject()});
        record = with(record, u"history"_s, QJsonArray{historyEntry()});
        for (const QString &key : {u"journal"_s, u"correspondingAuthor"_s, u"group"_s, u"title"_s,
                                   u"lastWebCheckMessage"_s})
            record = with(record, key, u"Recurring "_s + key);
        const Expected<QList<Manuscript>> decoded =
            decodeRecordFile(QJsonDocument(QJsonArray{record, record}).toJson());
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        // Returns a copy, but a copied QString shares its characters with the original, so the
        // addresses compared below are still those of the decoded texts.
        const auto text = [&kind](const Manuscript &m) {
            if (kind == u"history note"_s)
                return m.history.front().note;
            if (kind == u"file name"_s)
                return m.attachments->front().fileName;
            const QHash<QString, QString> texts{
                {u"journal"_s, m.journal},
                {u"correspondingAuthor"_s, m.correspondingAuthor},
                {u"group"_s, m.group.value_or(QString())},
                {u"title"_s, m.title},
                {u"lastWebCheckMessage"_s, m.lastWebCheckMessage.value_or(QString())}};
            return texts.value(kind);
        };
        const QString first = text(decoded->front());
        // Empty strings can have the same address whatever the decoder does, so an empty text
        // would prove nothing about sharing.
        QVERIFY(!first.isEmpty());
        QCOMPARE(first.constData(), text(decoded->back()).constData());
    }

    // Every file this version writes is read forward, without the whole reader's index.
    void decodeForward_readsEveryFileThisVersionWrites()
    {
        const QList<Manuscript> records{fullRecord(), minimalRecord(), emptyAttachmentsRecord()};
        QByteArray json = encodeRecordFile(records);
        // simdjson may read up to 64 bytes past the end of the text. reserve gives the buffer that
        // room without changing its size.
        json.reserve(json.size() + 64);
        // An empty optional would mean that this reader gave the file up, so a value shows that it
        // read the file by itself.
        const std::optional<QList<Manuscript>> forward = decodeRecordFileForward(json);
        QVERIFY(forward.has_value());
        QVERIFY(*forward == records);
    }

    // The forward reader refuses every faulty file, so that the whole reader says what is wrong:
    // text with a raw control character or invalid UTF-8 among them, which only the parser's
    // first pass looks for before the forward reader takes text as its bytes stand.
    void decodeForward_refusesEveryFaultyFile_data() { decode_rejectsMalformedFile_data(); }

    void decodeForward_refusesEveryFaultyFile()
    {
        QFETCH(QByteArray, json);
        // The copy shares its bytes with json until reserve gives it a buffer of its own. The
        // contents stay the same, and only the room past the end is added.
        QByteArray roomy = json;
        roomy.reserve(json.size() + 64);
        for (const QByteArray &buffer : {json, roomy})
            QVERIFY(!decodeRecordFileForward(buffer).has_value());
    }

    // Of the files that are sound, the forward reader reads each as the whole reader does. It
    // leaves to the whole reader those with a key it does not know as written (a newer version's
    // member, an escaped key), which that one keeps or finds, and those whose faulty value is
    // overruled by the same key given again.
    void decodeForward_readsTolerableVariantsAlike_data()
    {
        decode_acceptsTolerableVariants_data();
    }

    void decodeForward_readsTolerableVariantsAlike()
    {
        QFETCH(QByteArray, json);
        QFETCH(Manuscript, expected);
        // The three names repeat row names of the shared table, so a row renamed there has to be
        // renamed here too.
        const bool left = QByteArrayList{"extra keys", "escaped key and text",
                                         "key given twice, the first not valid"}
                              .contains(QTest::currentDataTag());
        QByteArray roomy = json;
        roomy.reserve(json.size() + 64);
        for (const QByteArray &buffer : {json, roomy}) {
            const std::optional<QList<Manuscript>> forward = decodeRecordFileForward(buffer);
            // The check works in both directions: a row left to the whole reader has to be
            // declined here, not read with something lost.
            QCOMPARE(forward.has_value(), !left);
            if (forward)
                QVERIFY2(*forward == QList<Manuscript>{expected},
                         describeBoth(forward->value(0), expected).constData());
        }
    }

    // A file read from the disk has room past its end and is parsed where it lies; any other
    // buffer is copied first. Both give the same records.
    void decode_buffersWithAndWithoutRoomPastTheEnd()
    {
        const QList<Manuscript> records{fullRecord(), minimalRecord()};
        QByteArray exact = encodeRecordFile(records);
        // Gives back spare capacity, so that this buffer stands for one without room past its end.
        exact.squeeze();
        QByteArray roomy = exact;
        roomy.reserve(exact.size() + 256);
        // Makes sure that the second buffer has the 64 bytes; without them it would not test the
        // case with room.
        QVERIFY(roomy.capacity() - roomy.size() >= 64);
        // The third buffer is a view of the first 40 bytes, with the rest of the file still behind
        // them in memory. It has to fail as cut short, so the reader must go by the size it is
        // given.
        for (const QByteArray &json : {exact, roomy, QByteArray::fromRawData(exact.data(), 40)}) {
            const Expected<QList<Manuscript>> decoded = decodeRecordFile(json);
            QCOMPARE(decoded.ok(), json.size() == exact.size());
            if (decoded)
                QVERIFY(*decoded == records);
        }
    }

    // A read finds its member at the place its key was given when compiling; a key given for
    // another kind of object, where the places differ, still finds the member of its name.
    void reader_findsEachMemberByItsKeyWhereverTheKeyWasMade_data()
    {
        QTest::addColumn<bool>("otherKind");
        QTest::newRow("the reader's own keys") << false;
        QTest::newRow("keys of another kind, in another order") << true;
    }

    void reader_findsEachMemberByItsKeyWhereverTheKeyWasMade()
    {
        QFETCH(bool, otherKind);
        // The same names in opposite orders: alpha is at 0 in one table and at 2 in the other,
        // while beta is at 1 in both and would not tell them apart.
        static constexpr std::string_view ownKeys[] = {"alpha", "beta", "gamma"};
        static constexpr std::string_view otherKeys[] = {"gamma", "beta", "alpha"};
        // constexpr requires that the key's place be worked out when compiling.
        constexpr JsonKey ownAlpha = jsonKey(ownKeys, "alpha");
        constexpr JsonKey ownGamma = jsonKey(ownKeys, "gamma");
        constexpr JsonKey otherAlpha = jsonKey(otherKeys, "alpha");
        constexpr JsonKey otherGamma = jsonKey(otherKeys, "gamma");
        QCOMPARE(ownGamma.index, std::size_t(2));
        QCOMPARE(otherGamma.index, std::size_t(0));

        // The members stand in neither table's order, so a place in a table cannot pass for a
        // place in the text.
        const QByteArray json = R"({"gamma": "third", "alpha": "first", "beta": "second"})"_ba;
        // Owns the parsed tree. The element and the object taken from it refer into it, so it has
        // to live as long as the reader is used.
        simdjson::dom::document document;
        const Expected<simdjson::dom::element> root =
            parseJson(document, json, [] { return u"fault"_s; });
        QVERIFY(root.ok());
        simdjson::dom::object object;
        // get returns an error code that is zero on success, hence the negation.
        QVERIFY(!root->get_object().get(object));
        const JsonLocation where{.fault = [] {
            return u"fault"_s;
        }};
        JsonObjectReader reader(object, ownKeys, where);
        QString alpha;
        QString gamma;
        // With keys of the other kind, alpha carries index 2, where this reader's own table has
        // gamma. A reader that trusted the index alone would give third in place of first.
        QVERIFY(reader.read(otherKind ? otherAlpha : ownAlpha, alpha));
        QVERIFY(reader.read(otherKind ? otherGamma : ownGamma, gamma));
        QCOMPARE(alpha, u"first"_s);
        QCOMPARE(gamma, u"third"_s);
    }

    void decode_acceptsTolerableVariants()
    {
        QFETCH(QByteArray, json);
        QFETCH(Manuscript, expected);
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(json);
        QVERIFY2(decoded.ok(), qPrintable(decoded.errorMessage()));
        QCOMPARE(decoded->size(), 1);
        QVERIFY2(decoded->front() == expected,
                 describeBoth(decoded->front(), expected).constData());
    }

    void preferences_writtenCanonically()
    {
        // Both required keys are written even at their default values, while the two switches,
        // being off, are left out.
        QCOMPARE(encodePreferences(AppPreferences{}),
                 "{\n  \"defaultReminderDays\" : 45,\n  \"notificationsEnabled\" : true\n}\n"_ba);
        // A negative number of days is neither refused nor corrected here: -3 has to come back as
        // -3.
        const AppPreferences custom{-3, false};
        const Expected<AppPreferences> decoded = decodePreferences(encodePreferences(custom));
        QVERIFY(decoded.ok());
        QVERIFY(*decoded == custom);
        // The two switches are written only when on, and read back.
        const AppPreferences switches{45, true, true, true};
        QCOMPARE(encodePreferences(switches),
                 "{\n  \"defaultReminderDays\" : 45,\n  \"notificationsEnabled\" : true,\n"
                 "  \"keepCalendarFile\" : true,\n  \"remindWhenClosed\" : true\n}\n"_ba);
        QCOMPARE(decodePreferences(encodePreferences(switches)).value(), switches);
    }

    void preferences_decode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        // The only valid row: the order and spacing of the keys are free, and the unknown key x is
        // passed over.
        QTest::newRow("other order and layout")
            << "{\"notificationsEnabled\":false,\n\t\"defaultReminderDays\"  :  10 , \"x\":1}"_ba
            << true;
        // Both keys are required; the defaults of AppPreferences do not stand in for a missing
        // one.
        QTest::newRow("only defaultReminderDays") << "{\"defaultReminderDays\" : 10}"_ba << false;
        QTest::newRow("only notificationsEnabled")
            << "{\"notificationsEnabled\" : false}"_ba << false;
        QTest::newRow("days as text")
            << "{\"defaultReminderDays\":\"10\",\"notificationsEnabled\":false}"_ba << false;
        QTest::newRow("days with fraction")
            << "{\"defaultReminderDays\":10.5,\"notificationsEnabled\":false}"_ba << false;
        QTest::newRow("flag as number")
            << "{\"defaultReminderDays\":10,\"notificationsEnabled\":0}"_ba << false;
        QTest::newRow("null days")
            << "{\"defaultReminderDays\":null,\"notificationsEnabled\":false}"_ba << false;
        QTest::newRow("an array") << "[10, false]"_ba << false;
        // A switch may be absent, but one that is present has to be true or false.
        QTest::newRow("switch as text")
            << "{\"defaultReminderDays\":10,\"notificationsEnabled\":false,"
               "\"keepCalendarFile\":\"yes\"}"_ba
            << false;
        QTest::newRow("not JSON") << "defaultReminderDays=10"_ba << false;
    }

    void preferences_decode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        const Expected<AppPreferences> decoded = decodePreferences(json);
        QCOMPARE(decoded.ok(), valid);
        // The valid row holds 10 and false. The extra parentheses keep the macro from splitting
        // its argument at the comma inside the braces.
        if (valid)
            QVERIFY((*decoded == AppPreferences{10, false}));
        else
            QVERIFY(!decoded.errorMessage().isEmpty());
    }

    void parseTimestamp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: refused
        const QDateTime refused;
        QTest::newRow("UTC") << u"2026-12-15T14:07:00Z"_s << utcMoment(2026, 12, 15, 14, 7, 0);
        QTest::newRow("lower-case t and z")
            << u"2026-12-15t14:07:00z"_s << utcMoment(2026, 12, 15, 14, 7, 0);
        // 15:07 on a clock one hour ahead is 14:07 UTC.
        QTest::newRow("positive offset")
            << u"2026-12-15T15:07:00+01:00"_s << utcMoment(2026, 12, 15, 14, 7, 0);
        // A negative offset is added back: 23:30 and 5 hours 30 minutes give 05:00 on the next
        // day, which here is also in the next year.
        QTest::newRow("negative offset across midnight")
            << u"2026-12-31T23:30:00-05:30"_s << utcMoment(2027, 1, 1, 5, 0, 0);
        QTest::newRow("leap day") << u"2028-02-29T00:00:00Z"_s << utcMoment(2028, 2, 29, 0, 0);
        QTest::newRow("before the epoch")
            << u"1969-12-31T23:59:59Z"_s << utcMoment(1969, 12, 31, 23, 59, 59);
        QTest::newRow("fraction") << u"2026-12-15T14:07:00.5Z"_s << refused;
        QTest::newRow("fraction with offset") << u"2026-12-15T14:07:00.000+01:00"_s << refused;
        QTest::newRow("no zone") << u"2026-12-15T14:07:00"_s << refused;
        QTest::newRow("space for T") << u"2026-12-15 14:07:00Z"_s << refused;
        QTest::newRow("date only") << u"2026-12-15"_s << refused;
        QTest::newRow("no leap day") << u"2026-02-29T00:00:00Z"_s << refused;
        QTest::newRow("month 13") << u"2026-13-01T00:00:00Z"_s << refused;
        QTest::newRow("hour 24") << u"2026-12-15T24:00:00Z"_s << refused;
        // A leap second is refused too; QTime has no second 60.
        QTest::newRow("second 60") << u"2026-12-31T23:59:60Z"_s << refused;
        QTest::newRow("offset without colon") << u"2026-12-15T14:07:00+0100"_s << refused;
        QTest::newRow("trailing text") << u"2026-12-15T14:07:00Zx"_s << refused;
        // As wide as a year of four digits, but a general number parser would accept the sign.
        // Only digits may stand here.
        QTest::newRow("sign in year") << u"+026-12-15T14:07:00Z"_s << refused;
        // Unicode counts these as digits, so a test such as QChar::isDigit would let them pass;
        // the form calls for ASCII digits.
        QTest::newRow("Arabic-Indic digits") << u"٢٠٢٦-12-15T14:07:00Z"_s << refused;
    }

    void parseTimestamp()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // As text, and as the UTF-8 bytes of a file.
        const QByteArray bytes = text.toUtf8();
        // The quillory prefix is needed because this slot has the same name and hides the function
        // inside the class. The text and its UTF-8 bytes go through separate calls, and both have
        // to give the expected result.
        for (const std::optional<QDateTime> &parsed :
             {quillory::parseTimestamp(text), quillory::parseTimestamp(QByteArrayView(bytes))}) {
            QCOMPARE(parsed.has_value(), expected.isValid());
            if (parsed)
                QCOMPARE(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        }
    }

    void timestampText_isUtcWholeSeconds_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTC") << utcMoment(2026, 12, 15, 14, 7, 0) << u"2026-12-15T14:07:00Z"_s;
        QTest::newRow("milliseconds dropped")
            << utcMoment(2026, 12, 15, 14, 7, 0).addMSecs(999) << u"2026-12-15T14:07:00Z"_s;
        // Half a second before 1970 belongs to the second that began at 23:59:59. Cutting towards
        // zero would give 00:00:00 on 1 January.
        QTest::newRow("before the epoch, dropped downwards")
            << QDateTime::fromMSecsSinceEpoch(-500, Qt::UTC) << u"1969-12-31T23:59:59Z"_s;
        // Half past midnight on 1 July is 22:30 on 30 June in UTC when local time is two hours
        // ahead. With another local offset the expected text would not fit.
        QTest::newRow("local summer time")
            << QDateTime(QDate(2026, 7, 1), QTime(0, 30), Qt::LocalTime)
            << u"2026-06-30T22:30:00Z"_s;
        QTest::newRow("leap day") << utcMoment(2024, 2, 29, 23, 59, 59)
                                  << u"2024-02-29T23:59:59Z"_s;
    }

    void timestampText_isUtcWholeSeconds()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(timestampText(moment), text);
    }

private:
    // Puts strings between quotes without escaping them and sends other values through toArray,
    // which turns a number, a flag or null into an empty list. It therefore suits only objects
    // made of arrays and strings that need no escapes.
    static QByteArray reversedCompact(const QJsonObject &object)
    {
        QByteArray json = "[ {";
        const QStringList keys = object.keys();
        // keys() comes sorted, so walking it backwards reverses the order in which QJsonDocument
        // writes the members.
        for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
            const QJsonValue value = object.value(*key);
            json += '"' + key->toUtf8() + "\":";
            json += value.isString()
                        ? '"' + value.toString().toUtf8() + '"'
                        : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
            // The last key gets no comma, since JSON does not allow one before the closing brace.
            if (key + 1 != keys.crend())
                json += ',';
        }
        return json + "}\r\n]";
    }
};

QTEST_GUILESS_MAIN(TestRecordJson)
#include "tst_record_json.moc"
