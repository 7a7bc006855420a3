#pragma once

#include "model/Manuscript.h"
#include "monitor/CheckOutcome.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

namespace quillory {

class ManuscriptStore;
class StatusMonitor;

// The main window's way into the journal status monitor: one record in the visible check
// browser, or a check of every enabled record hidden, told as it goes and once it ended.
class StatusCheckRun final : public QObject
{
    Q_OBJECT

public:
    explicit StatusCheckRun(ManuscriptStore &store, QObject *parent = nullptr);

    // The monitor checks run in; StatusMonitor::shared() unless one is set (tests).
    void setMonitor(StatusMonitor *monitor);
    // Checks one record's page in the visible check browser.
    void checkOne(const Manuscript &record);
    // Checks every enabled record's page hidden; nothing while such a check runs.
    void checkAll();
    bool isCheckingAll() const { return m_checkingAll; }

Q_SIGNALS:
    void checkingAllChanged(bool checking);
    // What the check of all pages has come to: the paper it is at, or its result.
    void progressChanged(const QString &text);

private:
    StatusMonitor &monitor();
    void started(const Manuscript &item, int remaining);
    void recorded(const Manuscript &item, CheckOutcome outcome);
    void ended();

    ManuscriptStore &m_store;
    StatusMonitor *m_monitor = nullptr;
    bool m_checkingAll = false;
    struct CheckedPaper
    {
        QUuid id;
        QString title;
        CheckOutcome outcome = CheckOutcome::unchanged;
    };
    // The papers of the running check of all pages, in the order they were checked.
    QList<CheckedPaper> m_checkedPapers;
};

} // namespace quillory
