/*
 * Runs a table of page texts, addresses and password flags through StatusRules::pageVerdict and
 * compares the result, flattened to one word or status name, with what the row expects. The rows
 * cover what makes a page a sign-in page, which words give which status, which rule wins when
 * several match, and how long a line may be before it is ignored. The helper that builds lines
 * counts characters as a reader sees them, so the length rows also hold for letters made of
 * several UTF-16 units. No row depends on another.
 */
#include "model/ManuscriptStatus.h"
#include "monitor/StatusRules.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace quillory;

namespace {

// `clusters` user-perceived characters: `start` followed by copies of `filler`, which must be
// one character however many UTF-16 units it takes.
QString line(const QString &start, int clusters, const QString &filler = u"x"_s)
{
    // The size of the start is taken in UTF-16 units, so it must be plain text with one unit per
    // character. For "Accepted " and 89 clusters, 9 are taken and 80 fillers follow; with flags
    // that makes 329 units but still 89 characters.
    return start + filler.repeated(clusters - int(start.size()));
}

// Two UTF-16 units that show as one letter.
const QString combinedE = u"e\u0301"_s;         // e + combining acute accent
// Each indicator lies outside the basic plane and takes a surrogate pair, so one flag is four
// UTF-16 units.
const QString flag = u"\U0001F1E9\U0001F1EA"_s; // two regional indicators

// What the page reader makes of a page: a sign-in page, a status, or nothing recognised.
QString outcome(const QString &text, const QString &address, bool password)
{
    // The page text is passed both as the first and as the last argument, so rows here don't tell
    // the two apart.
    const StatusRules::PageVerdict verdict =
        StatusRules::pageVerdict(text, address, password, text);
    // Sign-in is looked at first, so a row expecting "sign-in" says nothing about whether a status
    // was found as well.
    if (verdict.signInRequired)
        return u"sign-in"_s;
    return verdict.status ? displayName(*verdict.status) : u"none"_s;
}

} // namespace

class TestStatusRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first row, so the whole table is read under this locale; "REVIEWERS
    // INVITED" is the row aimed at it.
    void initTestCase()
    {
        // Under a Turkish locale a locale-aware lowercase turns "I" into a dotless ı.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void page_isReadByTheRules_data()
    {
        // Values in a row are matched to these columns by position, and the names must equal those
        // given to QFETCH below.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("expected");
        // An address that does not itself count as a sign-in page, so the text and the password
        // flag decide.
        const QString plain = u"https://journal.example/track"_s;

        // Sign-in pages.
        QTest::newRow("password field alone") << ""
                                              << "" << true << "sign-in";
        QTest::newRow("password field beats a status")
            << "Status: Accepted" << plain << true << "sign-in";
        // Two different phrases are not enough; the next row adds "Forgot password?" as the third
        // and tips the verdict.
        QTest::newRow("two sign-in phrases") << "Sign in\nUsername" << plain << false << "none";
        QTest::newRow("three sign-in phrases")
            << "Sign in\nUsername\nForgot password?" << plain << false << "sign-in";
        // Three hits of one phrase count as one, which stays below the three needed.
        QTest::newRow("repeated phrase counts once")
            << "login login login" << plain << false << "none";
        // The address outweighs a readable status, and the capital L shows that its case does not
        // matter.
        QTest::newRow("address with login")
            << "Status: Accepted"
            << "https://journal.example/Login?next=/status" << false << "sign-in";
        QTest::newRow("address with signin")
            << ""
            << "https://journal.example/signin" << false << "sign-in";
        QTest::newRow("address with author")
            << "Status: Under Review"
            << "https://journal.example/author/status" << false << "sign-in";
        QTest::newRow("address with oauth")
            << ""
            << "https://id.example/oauth2/start" << false << "sign-in";

        // Nothing to recognise.
        QTest::newRow("empty text") << "" << plain << false << "none";
        QTest::newRow("no status words") << "Welcome to the journal" << plain << false << "none";
        // Keywords are looked for within one line, so a phrase split by a line break is not put
        // together again.
        QTest::newRow("keyword broken across lines") << "Under\nreview" << plain << false << "none";
        QTest::newRow("draft is never detected")
            << "Draft\nPublished\nWithdrawn" << plain << false << "none";

        // Keyword matching.
        QTest::newRow("revision submitted before submitted")
            << "Status: Revision Submitted" << plain << false << "Revision Submitted";
        QTest::newRow("reject") << "Decision: Reject" << plain << false << "Rejected";
        QTest::newRow("no notion of negation") << "Not accepted" << plain << false << "Accepted";
        QTest::newRow("case folded")
            << "Manuscript Status: UNDER REVIEW" << plain << false << "Under Review";
        QTest::newRow("lowercase ignores the locale")
            << "REVIEWERS INVITED" << plain << false << "Under Review";
        QTest::newRow("revise and resubmit")
            << "Decision: Revise and Resubmit" << plain << false << "Major Revision";
        QTest::newRow("editor assigned") << "Editor Assigned" << plain << false << "With Editor";
        QTest::newRow("submission received")
            << "Submission received" << plain << false << "Submitted";

        // Rules are the outer loop: the earliest rule wins wherever its line stands.
        QTest::newRow("later line, earlier rule")
            << "Submitted\nUnder review" << plain << false << "Under Review";
        // The mirror of the row above: the winning line stands last here too, but the competing
        // text also holds the word "revision".
        QTest::newRow("minor revision before revision submitted")
            << "Revision submitted\nMinor revision" << plain << false << "Minor Revision";

        // Line length bounds, in user-perceived characters.
        QTest::newRow("220 characters ignored")
            << line(u"Status accepted "_s, 220) << plain << false << "none";
        // A line that mentions "status" may be up to 219 characters long; 220 is already too many.
        QTest::newRow("219 characters with status used")
            << line(u"Status accepted "_s, 219) << plain << false << "Accepted";
        QTest::newRow("90 characters without status ignored")
            << line(u"Accepted "_s, 90) << plain << false << "none";
        // Without the word "status" the limit is tighter: 89 characters pass and 90 do not.
        QTest::newRow("89 characters without status used")
            << line(u"Accepted "_s, 89) << plain << false << "Accepted";
        // The word comes at the very end, in capitals and joined to the filler, and still lifts
        // the line from the tighter limit to the wider one.
        QTest::newRow("150 characters with status used")
            << line(u"Accepted "_s, 149) + u"STATUS"_s << plain << false << "Accepted";
        QTest::newRow("long line skipped, short one used")
            << line(u"Accepted "_s, 220) + u"\nSubmitted"_s << plain << false << "Submitted";
        // 16 characters of text and 203 accented letters make 422 UTF-16 units, so counting units
        // would wrongly drop this line.
        QTest::newRow("219 accented letters")
            << line(u"Status accepted "_s, 219, combinedE) << plain << false << "Accepted";
        QTest::newRow("220 accented letters")
            << line(u"Status accepted "_s, 220, combinedE) << plain << false << "none";
        QTest::newRow("89 flags") << line(u"Accepted "_s, 89, flag) << plain << false << "Accepted";
        QTest::newRow("90 flags") << line(u"Accepted "_s, 90, flag) << plain << false << "none";
        // With its seven blanks the line would be 96 characters and be ignored; trimmed, it is 89
        // and is used.
        QTest::newRow("blanks around a line not counted")
            << u"\t  "_s + line(u"Accepted "_s, 89) + u"  \t\r"_s << plain << false << "Accepted";
        QTest::newRow("Unicode blanks around a line not counted")
            << u"\u3000\u00A0"_s + line(u"Accepted "_s, 89) + u"\u2003\u2028"_s << plain << false
            << "Accepted";
    }
    void page_isReadByTheRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(bool, password);
        QFETCH(QString, expected);
        QCOMPARE(outcome(text, address, password), expected);
    }
};

// The rules work on strings, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestStatusRules)
#include "tst_status_rules.moc"
