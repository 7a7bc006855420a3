/*
 * Unloads and deletes a single launch agent file; the path comes from agentPath() alone, so the
 * check and the removal always mean the same file.
 */
#include "DailyCheckScheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString launchTool = u"/bin/launchctl"_s;

} // namespace

DailyCheckScheduler &DailyCheckScheduler::shared()
{
    static DailyCheckScheduler scheduler;
    return scheduler;
}

QString DailyCheckScheduler::agentPath()
{
    return QDir::homePath() + u"/Library/LaunchAgents/"_s + QString::fromUtf8(QUILLORY_APP_ID) +
           u".dailycheck.plist"_s;
}

bool DailyCheckScheduler::isInstalled() const
{
    return QFileInfo::exists(agentPath());
}

void DailyCheckScheduler::uninstall()
{
    const QString path = agentPath();
    // Only macOS has the launch tool; elsewhere there is nothing to unload.
    if (QFileInfo(launchTool).isExecutable()) {
        QProcess unload;
        unload.setProcessChannelMode(QProcess::MergedChannels);
        // The agent is unloaded by its file's path, so the file may be deleted only afterwards.
        unload.start(launchTool, {u"unload"_s, path});
        if (unload.waitForStarted()) {
            // Waits without a limit; a QProcess destroyed while still running would kill the tool
            // midway.
            unload.waitForFinished(-1);
        }
    }
    QFile::remove(path);
}

} // namespace quillory
