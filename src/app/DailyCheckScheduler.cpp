#include "DailyCheckScheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace quillory {

namespace {

const QString launchTool = QStringLiteral("/bin/launchctl");

} // namespace

DailyCheckScheduler &DailyCheckScheduler::shared()
{
    static DailyCheckScheduler scheduler;
    return scheduler;
}

QString DailyCheckScheduler::agentPath()
{
    return QDir::homePath() + QStringLiteral("/Library/LaunchAgents/") +
           QStringLiteral(QUILLORY_APP_ID) + QStringLiteral(".dailycheck.plist");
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
        unload.start(launchTool, {QStringLiteral("unload"), path});
        if (unload.waitForStarted()) {
            unload.waitForFinished(-1);
        }
    }
    QFile::remove(path);
}

} // namespace quillory
