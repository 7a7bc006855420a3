/*
 * Checks the value rules of the manuscript record: its defaults, the text form of its identifiers,
 * the stored and displayed names, the date arithmetic and the tidying of the journal address. A
 * slot ending in _data fills a table, and Qt Test runs the slot of the same name without that
 * ending once per row, where QFETCH reads the columns by name. The slots share no members, so each
 * builds its own records. Where a translator is installed, the order matters: the calls under test
 * run before it is removed, the comparisons after.
 */
#include "model/Manuscript.h"
#include "model/ManuscriptJson.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

class TestRecordModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newRecord_hasSpecifiedDefaults()
    {
        const Manuscript m;
        QCOMPARE(m.currentStatus, ManuscriptStatus::submitted);
        QVERIFY(m.history.isEmpty());
        QVERIFY(!m.id.isNull());
        QVERIFY(m.workID != m.id);
        // attachments must start with no list at all, not with an empty one;
        // absentAndEmpty_areDifferentValues shows that the two compare unequal.
        QVERIFY(!m.group && !m.reminderDays && !m.autoCheckEnabled && !m.attachments);
    }

    void uuidText_isTheUpperCaseFormWithoutBraces_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("text");
        QTest::newRow("lower-case digits") << u"{6e0d3c8a-1b7f-4c2e-9a55-3f1d2e4b5c6a}"_s
                                           << u"6E0D3C8A-1B7F-4C2E-9A55-3F1D2E4B5C6A"_s;
        // Guards the padding: a group such as 0002 must keep its four digits.
        QTest::newRow("leading zeros") << u"00000001-0002-0003-0004-000000000005"_s
                                       << u"00000001-0002-0003-0004-000000000005"_s;
        QTest::newRow("all bits") << u"ffffffff-ffff-ffff-ffff-ffffffffffff"_s
                                  << u"FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"_s;
        QTest::newRow("nil") << QString() << u"00000000-0000-0000-0000-000000000000"_s;
    }

    void uuidText_isTheUpperCaseFormWithoutBraces()
    {
        QFETCH(QString, given);
        QFETCH(QString, text);
        // The nil row has no text to parse, so an empty string is turned into a null QUuid here.
        const QUuid id = given.isEmpty() ? QUuid() : QUuid::fromString(given);
        QCOMPARE(uuidText(id), text);
        // QUuid writes its hex digits in lower case, hence toUpper() to reach the expected form.
        QCOMPARE(uuidText(id), id.toString(QUuid::WithoutBraces).toUpper());
    }

    void statusFromStoredName_isExactAndCaseSensitive()
    {
        QCOMPARE(statusFromStoredName(u"Under Review"), ManuscriptStatus::underReview);
        QVERIFY(!statusFromStoredName(u"under review"));
        // The round trip also proves the names distinct: if two statuses shared one, the lookup
        // could return only one of them and the other would fail.
        for (ManuscriptStatus status : allStatuses) {
            QCOMPARE(statusFromStoredName(storedName(status)), status);
            QCOMPARE(statusFromDisplayName(displayName(status)), status);
        }
    }

    // The record file is read on computers set to other languages: its names never follow the
    // translation, while everything the user reads does.
    void storedNames_stayTheSameUnderATranslation()
    {
        PseudoTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        Manuscript m;
        m.currentStatus = ManuscriptStatus::underReview;
        m.history = {StatusHistoryEntry(ManuscriptStatus::underReview, utcMoment(2026, 3, 1),
                                        initialStatusNote())};
        m.attachments = QList<ManuscriptAttachment>{
            ManuscriptAttachment(AttachmentType::manuscript, u"paper.pdf"_s,
                                 u"Attachments/paper.pdf"_s, utcMoment(2026, 3, 1))};
        // The file has to be encoded while the translator is still installed; otherwise an encoder
        // that wrongly used display names would pass unnoticed.
        const QByteArray file = encodeRecordFile({m});
        // Decoding then runs without the translator, as on a computer set to another language.
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(displayName(ManuscriptStatus::underReview), u"Under Review"_s);
        // The quotation marks belong to the pattern: a translated name would be written as "[Under
        // Review]" and not match.
        QVERIFY(file.contains("\"Under Review\""));
        QVERIFY(file.contains("\"Main Manuscript\""));
        // The note is text for the user, so unlike the names it is expected in its translated,
        // bracketed form.
        QVERIFY(file.contains("\"[Initial status]\""));
        const Expected<QList<Manuscript>> decoded = decodeRecordFile(file);
        // The list may be read only after this check, which ends the test on failure and prints
        // the decoder's message.
        QVERIFY2(decoded, qPrintable(decoded.errorMessage()));
        QCOMPARE(decoded->front().currentStatus, ManuscriptStatus::underReview);
        QCOMPARE(decoded->front().attachmentList().front().type, AttachmentType::manuscript);
    }

    void displayNames_followTheTranslation()
    {
        PseudoTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString status = displayName(ManuscriptStatus::underReview);
        const QString type = displayName(AttachmentType::manuscript);
        // The reverse lookup is given translated text, so it must run under the same translator
        // that produced it.
        const std::optional<ManuscriptStatus> back = statusFromDisplayName(status);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(status, u"[Under Review]"_s);
        QCOMPARE(type, u"[Main Manuscript]"_s);
        QCOMPARE(back, ManuscriptStatus::underReview);
    }

    void isActive_trueForTheSixOpenStatuses_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<bool>("active");
        // One value per status, in the order of allStatuses: index 0 and indexes 7 to 10 are
        // inactive, 1 to 6 active. A status added or moved there needs the same change here,
        // because the loop uses one index for both.
        const bool expected[] = {false, true,  true,  true,  true, true,
                                 true,  false, false, false, false};
        for (std::size_t i = 0; i < allStatuses.size(); ++i)
            QTest::newRow(qPrintable(displayName(allStatuses[i]))) << allStatuses[i] << expected[i];
    }

    void isActive_trueForTheSixOpenStatuses()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(bool, active);
        QCOMPARE(quillory::isActive(status), active);
    }

    void attachmentTypeFromStoredName_isExactAndCaseSensitive()
    {
        QCOMPARE(attachmentTypeFromStoredName(u"Highlighted / Tracked Manuscript"),
                 AttachmentType::highlightedManuscript);
        QVERIFY(!attachmentTypeFromStoredName(u"main manuscript"));
        // One trailing blank is enough for no match, so the lookup must not trim.
        QVERIFY(!attachmentTypeFromStoredName(u"Main Manuscript "));
        for (AttachmentType type : allAttachmentTypes) {
            QCOMPARE(attachmentTypeFromStoredName(storedName(type)), type);
            QCOMPARE(attachmentTypeFromDisplayName(displayName(type)), type);
        }
    }

    void lastStatusDate_isLatestHistoryDateOrSubmission()
    {
        Manuscript m;
        m.submissionDate = utcMoment(2026, 2, 20);
        QCOMPARE(m.lastStatusDate(), utcMoment(2026, 2, 20));
        // The entries are out of order on purpose: taking the last one appended would give 3 March
        // instead of 5 March.
        for (int day : {1, 5, 3})
            m.history.append(StatusHistoryEntry(ManuscriptStatus::underReview,
                                                utcMoment(2026, 3, day), QString()));
        QCOMPARE(m.lastStatusDate(), utcMoment(2026, 3, 5));
    }

    void daysInCurrentStatus_countsCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("statusDate");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("days");
        // Only two minutes pass, but the date changes once, so the count is 1.
        QTest::newRow("yesterday 23:59 at 00:01")
            << localMoment(2026, 12, 14, 23, 59) << localMoment(2026, 12, 15, 0, 1) << 1LL;
        QTest::newRow("earlier today")
            << localMoment(2026, 12, 15, 0, 0) << localMoment(2026, 12, 15, 23, 59) << 0LL;
        // A status date in the future counts as 0, not as -1.
        QTest::newRow("tomorrow") << localMoment(2026, 12, 16, 8, 0)
                                  << localMoment(2026, 12, 15, 0, 1) << 0LL;
        // In Berlin 29 March 2026 has 23 hours and 25 October 2026 has 25.
        QTest::newRow("across the short day")
            << localMoment(2026, 3, 28, 23, 30) << localMoment(2026, 3, 29, 23, 0) << 1LL;
        // Dividing the 23 elapsed hours by 24 would give 0; counting dates gives 1.
        QTest::newRow("the short day, 23 hours apart")
            << localMoment(2026, 3, 29, 0, 30) << localMoment(2026, 3, 30, 0, 30) << 1LL;
        // Here 24 hours and 40 minutes pass within a single date, so the count stays 0.
        QTest::newRow("across the long day")
            << localMoment(2026, 10, 25, 0, 10) << localMoment(2026, 10, 25, 23, 50) << 0LL;
        // The elapsed time is two hours short of 31 days and would round down to 30.
        QTest::newRow("a month across the change")
            << localMoment(2026, 3, 15, 12, 0) << localMoment(2026, 4, 15, 11, 0) << 31LL;
    }

    void daysInCurrentStatus_countsCalendarDays()
    {
        QFETCH(QDateTime, statusDate);
        QFETCH(QDateTime, now);
        QFETCH(qint64, days);
        Manuscript m;
        m.history = {StatusHistoryEntry(ManuscriptStatus::underReview, statusDate, QString())};
        QCOMPARE(m.daysInCurrentStatus(now), days);
        // Supplies the current time to the overload without an argument, so it must stay alive
        // until that call is done.
        FixedClock clock(now);
        QCOMPARE(m.daysInCurrentStatus(), days);
    }

    void normalizedURL_suppliesHttpsOrNothing_data()
    {
        QTest::addColumn<QString>("journalURL");
        QTest::addColumn<QString>("url"); // empty: no URL
        QTest::newRow("host and path among blanks") << u"  \tjournals.example.org/status/42\n"_s
                                                    << u"https://journals.example.org/status/42"_s;
        QTest::newRow("scheme kept")
            << u"http://example.org/a?b=1#c"_s << u"http://example.org/a?b=1#c"_s;
        QTest::newRow("other scheme kept")
            << u"mailto:editor@example.org"_s << u"mailto:editor@example.org"_s;
        // The no-break space and the Unicode line separator count as blanks too.
        QTest::newRow("blanks only") << u" \t\n\u00a0\u2028 "_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // In this row and the next two, a forbidden character inside the text means no URL; it is
        // not percent-encoded.
        QTest::newRow("space inside") << u"exa mple.org/status"_s << QString();
        QTest::newRow("line break inside") << u"example.org/a\nb"_s << QString();
        QTest::newRow("angle brackets") << u"example.org/<status>"_s << QString();
    }

    void normalizedURL_suppliesHttpsOrNothing()
    {
        QFETCH(QString, journalURL);
        QFETCH(QString, url);
        Manuscript m;
        m.journalURL = journalURL;
        const std::optional<QUrl> normalized = m.normalizedURL();
        QCOMPARE(normalized.has_value(), !url.isEmpty());
        if (normalized)
            QCOMPARE(normalized->toString(), url);
        // Normalizing works on a copy: the stored text keeps its blanks and its missing scheme.
        QCOMPARE(m.journalURL, journalURL);
    }

    void absentAndEmpty_areDifferentValues()
    {
        const Manuscript absent;
        // A copy shares the id and every other field, so the inequality below can come only from
        // attachments.
        Manuscript empty = absent;
        empty.attachments = QList<ManuscriptAttachment>{};
        QVERIFY(absent.attachmentList().isEmpty());
        QVERIFY(empty.attachmentList().isEmpty());
        QVERIFY(absent != empty);
        Manuscript emptyGroup = absent;
        // Even a null QString gives the optional a value, which sets it apart from an absent
        // group.
        emptyGroup.group = QString();
        QVERIFY(absent != emptyGroup);
        Manuscript emptyMessage = absent;
        emptyMessage.lastWebCheckMessage = QString();
        QVERIFY(absent != emptyMessage);

        const ManuscriptAttachment file(AttachmentType::titlePage, u"t.pdf"_s, u"a/t.pdf"_s);
        // The arrow is allowed because empty.attachments was given a list above.
        empty.attachments->append(file);
        QCOMPARE(empty.attachmentList(), QList<ManuscriptAttachment>{file});
    }
};

// Provides the QCoreApplication that installing a translator needs, without a GUI. The moc include
// must follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordModel)
#include "tst_record_model.moc"
