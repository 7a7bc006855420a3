#pragma once

#include <QString>

namespace quillory {

// Removes the per-user launch agent that older versions installed to start the program with
// "--daily-check". Nothing installs it any more; every start removes it.
class DailyCheckScheduler final
{
public:
    static DailyCheckScheduler &shared();

    DailyCheckScheduler(const DailyCheckScheduler &) = delete;
    DailyCheckScheduler &operator=(const DailyCheckScheduler &) = delete;

    // "<home>/Library/LaunchAgents/<application id>.dailycheck.plist".
    static QString agentPath();
    bool isInstalled() const;
    // Unloads the agent where the launch tool exists, then deletes its file; every failure is
    // ignored.
    void uninstall();

private:
    DailyCheckScheduler() = default;
};

} // namespace quillory
