#pragma once

#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Workspace.h"

#include <QList>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>

namespace quillory::test {

// An alert as it was shown.
struct ShownAlert
{
    QString title;
    QString message;
    QStringList buttons;
    AlertStyle style = AlertStyle::plain;
    bool hadAccessory = false;
    int defaultButton = 0;
    int answer = 0;
};

// Answers alerts from a queue and records every alert shown. An alert nobody expected fails
// the running test and is answered with its last button (the cancelling one), so a missing
// answer never blocks and never confirms a loss of data.
class ScriptedAlertPresenter final : public AlertPresenter
{
public:
    // Acts on the accessory control (for instance picks a pop-up item) before answering.
    using AccessoryAction = std::function<void(QWidget *accessory)>;

    ScriptedAlertPresenter() = default;
    ScriptedAlertPresenter(const ScriptedAlertPresenter &) = delete;
    ScriptedAlertPresenter &operator=(const ScriptedAlertPresenter &) = delete;

    // Queues the answer for the next alert: firstButtonAnswer + index.
    void answerNext(int answer, AccessoryAction beforeAnswer = {});
    // Queues the answer by button title; an alert without that button fails the test.
    void pressNext(const QString &buttonTitle, AccessoryAction beforeAnswer = {});

    int run(const Alert &alert) override;

    const QList<ShownAlert> &shown() const { return m_shown; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    struct Answer
    {
        std::optional<int> answer;
        QString buttonTitle;
        AccessoryAction beforeAnswer;
    };
    std::deque<Answer> m_answers;
    QList<ShownAlert> m_shown;
};

// Answers save and open panels from queues and records every request. An unexpected panel
// fails the running test and is answered as cancelled.
class ScriptedFilePanels final : public FilePanels
{
public:
    ScriptedFilePanels() = default;
    ScriptedFilePanels(const ScriptedFilePanels &) = delete;
    ScriptedFilePanels &operator=(const ScriptedFilePanels &) = delete;

    // nullopt answers as cancelled.
    void answerNextSave(std::optional<QString> path);
    // An empty list answers as cancelled.
    void answerNextOpen(QStringList paths);

    std::optional<QString> runSavePanel(const SavePanelOptions &options) override;
    QStringList runOpenPanel(const OpenPanelOptions &options) override;

    int pendingAnswers() const { return int(m_saveAnswers.size() + m_openAnswers.size()); }
    const QList<SavePanelOptions> &saveRequests() const { return m_saveRequests; }
    const QList<OpenPanelOptions> &openRequests() const { return m_openRequests; }

private:
    // A null path answers as cancelled (std::optional here trips a false GCC warning).
    std::deque<QString> m_saveAnswers;
    std::deque<QStringList> m_openAnswers;
    QList<SavePanelOptions> m_saveRequests;
    QList<OpenPanelOptions> m_openRequests;
};

// Records what would have been opened or revealed.
class RecordingWorkspace final : public Workspace
{
public:
    RecordingWorkspace() = default;
    RecordingWorkspace(const RecordingWorkspace &) = delete;
    RecordingWorkspace &operator=(const RecordingWorkspace &) = delete;

    bool openUrl(const QUrl &url) override;
    bool revealFile(const QString &path) override;
    // A desktop where nothing can open links or show files: every request is recorded and
    // answered as failed.
    void setNothingToOpenWith(bool nothing) { m_nothingToOpenWith = nothing; }

    const QList<QUrl> &openedUrls() const { return m_opened; }
    const QStringList &revealedFiles() const { return m_revealed; }

private:
    QList<QUrl> m_opened;
    QStringList m_revealed;
    bool m_nothingToOpenWith = false;
};

// Installs the three fakes for its lifetime and puts the real implementations back after.
// At the end it fails the running test if queued answers were never used.
class FakePlatform final
{
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    ScriptedAlertPresenter alerts;
    ScriptedFilePanels panels;
    RecordingWorkspace workspace;
};

} // namespace quillory::test
