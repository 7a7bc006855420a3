#include "model/Manuscript.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;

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
        QVERIFY(!m.group && !m.reminderDays && !m.autoCheckEnabled && !m.attachments);
    }

    void statusFromDisplayName_isExactAndCaseSensitive()
    {
        QCOMPARE(statusFromDisplayName(u"Under Review"), ManuscriptStatus::underReview);
        QVERIFY(!statusFromDisplayName(u"under review"));
        for (ManuscriptStatus status : allStatuses)
            QCOMPARE(statusFromDisplayName(displayName(status)), status);
    }

    void daysInCurrentStatus_countsCalendarDays()
    {
        Manuscript m;
        m.history = {StatusHistoryEntry(ManuscriptStatus::underReview,
                                        localMoment(2026, 12, 14, 23, 59), QString())};
        QCOMPARE(m.daysInCurrentStatus(localMoment(2026, 12, 15, 0, 1)), 1);
        m.history.front().date = localMoment(2026, 12, 16, 8, 0);
        QCOMPARE(m.daysInCurrentStatus(localMoment(2026, 12, 15, 0, 1)), 0);
    }
};

QTEST_GUILESS_MAIN(TestRecordModel)
#include "tst_record_model.moc"
