/*
 * Checks the wording and default buttons of the resubmission alerts and of the unsaved-changes
 * notice. The functions take plain values and return the finished text or alert, so no window or
 * store is needed.
 */
#include "support/TestSupport.h"
#include "windows/NoticeLine.h"
#include "windows/ResubmissionQuestions.h"

#include <QtTest>

using namespace quillory;
using namespace Qt::StringLiterals;

// The texts the windows build from the rules' results: alerts and notice lines.
class TestWindowTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The questions of a resubmission: Return presses "Cancel" in each, and the journal or the
    // title is named as the user typed it.
    void resubmissionQuestions_defaultToCancel()
    {
        // The spaces around the title are there on purpose: the question must show “Vents” without
        // them.
        Manuscript m;
        m.title = u" Vents "_s;
        m.journal = u"Ocean Letters"_s;
        const Alert withdrawal = withdrawalQuestion(m);
        QCOMPARE(withdrawal.message,
                 u"Ocean Letters has not decided yet. Withdraw it and resubmit?"_s);
        QCOMPARE(withdrawal.buttons, (QStringList{u"Withdraw and Resubmit"_s, u"Cancel"_s}));
        // Button indexes count from zero, so 1 is "Cancel" here, and 2 in the three-button
        // question below.
        QCOMPARE(withdrawal.defaultButton, 1);
        // A journal of nothing but spaces counts as none, and the sentence falls back to "The
        // journal".
        m.journal = u"  "_s;
        QCOMPARE(withdrawalQuestion(m).message,
                 u"The journal has not decided yet. Withdraw it and resubmit?"_s);
        const Alert existing = existingPaperQuestion(m);
        QCOMPARE(existing.title, u"“Vents” is already in Quillory"_s);
        QCOMPARE(existing.buttons,
                 (QStringList{u"Resubmit"_s, u"Add as New Paper"_s, u"Cancel"_s}));
        QCOMPARE(existing.defaultButton, 2);
    }

    // A plain reason gets "Changes are not saved: " put before it. A refusal that already says
    // saving is impossible comes back unchanged, so the notice does not say it twice.
    void unsavedNotice_saysItOnce_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a failed write")
            << u"No space left on device"_s << u"Changes are not saved: No space left on device"_s;
        QTest::newRow("the store's refusal says it already")
            << u"Changes cannot be saved: the database file “a” could not be read."_s
            << u"Changes cannot be saved: the database file “a” could not be read."_s;
        QTest::newRow("the preferences' refusal says it already")
            << u"Preferences cannot be saved: the preferences file “p” could not be read and "
               u"could not be kept aside."_s
            << u"Preferences cannot be saved: the preferences file “p” could not be read and "
               u"could not be kept aside."_s;
    }

    void unsavedNotice_saysItOnce()
    {
        QFETCH(QString, reason);
        QFETCH(QString, expected);
        QCOMPARE(unsavedNoticeText(reason), expected);
    }
};

// No widget is created, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestWindowTexts)
#include "tst_window_texts.moc"
