/*
 * Answers alerts and file panels from queues filled beforehand, oldest answer first, so tests need
 * no user. A test creates FakePlatform, which hands its three members to Platform, queues answers,
 * and then runs the code that asks. Each request is recorded for later checks. A request that
 * finds its queue empty goes through failTest and still gets a fallback answer, so the calling
 * code can go on.
 */
#include "PlatformFakes.h"

#include "platform/Platform.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace quillory::test {

namespace {

void failTest(const QString &what)
{
    // Outside a running test function QTest cannot record a failure; warn loudly instead.
    qWarning("%s", qPrintable(what));
    // The failure is recorded at this position, not the test's own, so the text must identify the
    // alert or panel by itself.
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

QString describe(const Alert &alert)
{
    return u"\"%1\" / \"%2\" [%3]"_s.arg(alert.title, alert.message, alert.buttons.join(", "_L1));
}

} // namespace

void ScriptedAlertPresenter::answerNext(int answer, AccessoryAction beforeAnswer)
{
    m_answers.push_back(Answer{answer, QString(), std::move(beforeAnswer)});
}

void ScriptedAlertPresenter::pressNext(const QString &buttonTitle, AccessoryAction beforeAnswer)
{
    m_answers.push_back(Answer{std::nullopt, buttonTitle, std::move(beforeAnswer)});
}

int ScriptedAlertPresenter::run(const Alert &alert)
{
    ShownAlert shown{alert.title,
                     alert.message,
                     alert.buttons,
                     alert.style,
                     alert.accessory != nullptr,
                     alert.defaultButton,
                     0};
    // Three buttons give firstButtonAnswer + 2. The clamp makes an alert with no buttons give
    // firstButtonAnswer instead of one less.
    const int lastButton =
        firstButtonAnswer + int(std::max<qsizetype>(0, alert.buttons.size() - 1));
    if (m_answers.empty()) {
        failTest(u"Unexpected alert: "_s + describe(alert));
        shown.answer = lastButton;
        m_shown.append(shown);
        return shown.answer;
    }
    // The answer leaves the queue before its action runs, so an action that raises another alert
    // uses up the following answer, and that inner alert is recorded first. The action receives
    // null when the alert has no accessory.
    Answer next = std::move(m_answers.front());
    m_answers.pop_front();
    if (next.beforeAnswer) {
        next.beforeAnswer(alert.accessory);
    }
    if (next.answer) {
        shown.answer = *next.answer;
    } else {
        // Titles must match exactly, including case and any mnemonic mark. With buttons "Save" and
        // "Cancel", "Cancel" has index 1 and gives firstButtonAnswer + 1.
        const qsizetype index = alert.buttons.indexOf(next.buttonTitle);
        if (index < 0) {
            failTest(u"Alert has no button \"%1\": "_s.arg(next.buttonTitle) + describe(alert));
            shown.answer = lastButton;
        } else {
            shown.answer = firstButtonAnswer + int(index);
        }
    }
    m_shown.append(shown);
    return shown.answer;
}

void ScriptedAlertPresenter::clear()
{
    m_answers.clear();
    m_shown.clear();
}

void ScriptedFilePanels::answerNextSave(std::optional<QString> path)
{
    m_saveAnswers.push_back(path ? *path : QString());
}

void ScriptedFilePanels::answerNextOpen(QStringList paths)
{
    m_openAnswers.push_back(std::move(paths));
}

std::optional<QString> ScriptedFilePanels::runSavePanel(const SavePanelOptions &options)
{
    m_saveRequests.append(options);
    if (m_saveAnswers.empty()) {
        failTest(u"Unexpected save panel: \"%1\" proposing \"%2\""_s.arg(options.title,
                                                                         options.proposedName));
        return std::nullopt;
    }
    QString answer = m_saveAnswers.front();
    m_saveAnswers.pop_front();
    // Tests for null, not empty: a path that is empty but not null is returned as a chosen path.
    if (answer.isNull()) {
        return std::nullopt;
    }
    return answer;
}

QStringList ScriptedFilePanels::runOpenPanel(const OpenPanelOptions &options)
{
    m_openRequests.append(options);
    if (m_openAnswers.empty()) {
        failTest(u"Unexpected open panel: \"%1\""_s.arg(options.message));
        return {};
    }
    QStringList answer = std::move(m_openAnswers.front());
    m_openAnswers.pop_front();
    return answer;
}

bool RecordingWorkspace::openUrl(const QUrl &url)
{
    m_opened.append(url);
    return !m_nothingToOpenWith;
}

bool RecordingWorkspace::revealFile(const QString &path)
{
    m_revealed.append(path);
    return !m_nothingToOpenWith;
}

FakePlatform::FakePlatform()
{
    Platform::setAlerts(&alerts);
    Platform::setPanels(&panels);
    Platform::setWorkspace(&workspace);
}

FakePlatform::~FakePlatform()
{
    // Runs before the members are destroyed, so Platform never keeps pointers to dead fakes. Fakes
    // installed by an earlier FakePlatform are not put back.
    Platform::setAlerts(nullptr);
    Platform::setPanels(nullptr);
    Platform::setWorkspace(nullptr);
    if (alerts.pendingAnswers() > 0 || panels.pendingAnswers() > 0) {
        failTest(
            u"Queued answers never used: %1 alert(s), %2 panel(s)"_s.arg(alerts.pendingAnswers())
                .arg(panels.pendingAnswers()));
    }
}

} // namespace quillory::test
