#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace quillory {

// The program's switches. "--help" and "--version" are answered before anything else is made:
// no window, no lock, no database folder.
class CommandLine final
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Request { run, help, version, usageError };

    // What a start with `arguments` (the program first) asks for. "--help" and "--version" win
    // wherever they stand; otherwise an argument this program does not know, or "--database"
    // without its folder, is a usage error.
    [[nodiscard]] static Request requestFor(const QStringList &arguments);
    // Every switch, as typed; "--database" takes a folder after it.
    [[nodiscard]] static QStringList switches();
    // The switches the program acts on, spelt here only.
    [[nodiscard]] static QString databaseSwitch();
    [[nodiscard]] static QString dailyCheckSwitch();
    [[nodiscard]] static QString notifyDueSwitch();
    // "--read-mail" takes one or more files or folders after it, up to the next switch.
    [[nodiscard]] static QString readMailSwitch();
    [[nodiscard]] static QStringList readMailPaths(const QStringList &arguments);

    [[nodiscard]] static QString helpText();
    [[nodiscard]] static QString versionText();
    [[nodiscard]] static QString usageText();
};

} // namespace quillory
