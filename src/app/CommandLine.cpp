/*
 * Sorts the typed arguments into one kind of request and supplies the texts for the answers. It
 * only classifies: acting on the request, and reading the folder after "--database", is left to
 * the callers.
 */
#include "CommandLine.h"

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Needed before requestFor() or switches() is called, so neither may serve to initialise another
// file's globals.
const QString helpSwitch = u"--help"_s;
const QString versionSwitch = u"--version"_s;

} // namespace

CommandLine::Request CommandLine::requestFor(const QStringList &arguments)
{
    const QStringList known = switches();
    // Only remembered, not returned at once, so that a "--help" further on still wins: "--bogus
    // --help" gives help, "--bogus" alone a usage error.
    bool unknown = false;
    // The first argument is the program itself. "--help" or "--version" is answered whatever
    // else was typed, as a reader who asks for either wants that answer and not an error.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == helpSwitch)
            return Request::help;
        if (argument == versionSwitch)
            return Request::version;
        if (argument == databaseSwitch()) {
            // value() is empty past the end, so a trailing "--database" counts as an error. In
            // "--database --help" the second word is taken as the folder and skipped, and the
            // request is to run.
            unknown = unknown || arguments.value(i + 1).isEmpty();
            ++i; // the folder, whatever it is called
            continue;
        }
        unknown = unknown || !known.contains(argument);
    }
    return unknown ? Request::usageError : Request::run;
}

QStringList CommandLine::switches()
{
    return {databaseSwitch(), dailyCheckSwitch(), notifyDueSwitch(), helpSwitch, versionSwitch};
}

QString CommandLine::databaseSwitch()
{
    return u"--database"_s;
}

QString CommandLine::dailyCheckSwitch()
{
    return u"--daily-check"_s;
}

QString CommandLine::notifyDueSwitch()
{
    return u"--notify-due"_s;
}

QString CommandLine::helpText()
{
    return tr("Usage: quillory [--database FOLDER] [--daily-check | --notify-due]\n"
              "Keeps track of the submissions of your papers to journals.\n"
              "\n"
              "  --database FOLDER  open the database in FOLDER for this run only\n"
              "  --daily-check      tidy up after earlier versions and quit, without a window\n"
              "  --notify-due       post the reminders that are due and quit, without a window\n"
              "  --help             show this help and quit\n"
              "  --version          show the version and quit\n");
}

QString CommandLine::versionText()
{
    return tr("Quillory %1\n").arg(QString::fromUtf8(QUILLORY_VERSION));
}

QString CommandLine::usageText()
{
    return tr("Usage: quillory [--database FOLDER] [--daily-check]\n"
              "Run \"quillory --help\" for every switch.\n");
}

} // namespace quillory
