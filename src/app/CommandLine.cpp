/*
 * Sorts the program's arguments into run, help, version or usage error, and holds the spelling of
 * the switches and the texts printed for them. requestFor() walks the arguments once and steps
 * over the values that belong to a switch, using readMailPaths() to find how many follow
 * "--read-mail". It classifies only; acting on a switch is left to the callers.
 */
#include "CommandLine.h"

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString helpSwitch = u"--help"_s;
const QString versionSwitch = u"--version"_s;

} // namespace

CommandLine::Request CommandLine::requestFor(const QStringList &arguments)
{
    const QStringList known = switches();
    // Remembered instead of returned at once, because a "--help" further on still has to win over
    // the error.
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
            // value() gives an empty string past the end, so a missing folder and an empty one are
            // both caught without a bounds check.
            unknown = unknown || arguments.value(i + 1).isEmpty();
            ++i; // the folder, whatever it is called
            continue;
        }
        if (argument == readMailSwitch()) {
            // The slice starts at this switch, so the paths counted are its own. For "--read-mail
            // a b --help" at index 1 the count is 2, i moves to 3, and the loop goes on with
            // "--help" at 4.
            const qsizetype paths = readMailPaths(arguments.mid(i)).size();
            unknown = unknown || paths == 0;
            i += paths;
            continue;
        }
        // A stray word that belongs to no switch also ends up here.
        unknown = unknown || !known.contains(argument);
    }
    return unknown ? Request::usageError : Request::run;
}

QStringList CommandLine::switches()
{
    return {databaseSwitch(), dailyCheckSwitch(), notifyDueSwitch(),
            readMailSwitch(), helpSwitch,         versionSwitch};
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

QString CommandLine::readMailSwitch()
{
    return u"--read-mail"_s;
}

QStringList CommandLine::readMailPaths(const QStringList &arguments)
{
    QStringList paths;
    // Only the first "--read-mail" counts. Without one this is -1, and the loop condition keeps
    // the list empty.
    const qsizetype at = arguments.indexOf(readMailSwitch());
    for (qsizetype i = at + 1; at >= 0 && i < arguments.size(); ++i) {
        // An empty argument ends the list like a switch does, and requestFor() then meets it as an
        // unknown argument. A file whose name begins with two dashes can be given as "./--name".
        if (arguments.at(i).startsWith(u"--"_s) || arguments.at(i).isEmpty())
            break;
        paths << arguments.at(i);
    }
    return paths;
}

QString CommandLine::helpText()
{
    return tr("Usage: quillory [--database FOLDER] [--daily-check | --notify-due]\n"
              "       quillory --read-mail FILE|FOLDER... [--database FOLDER]\n"
              "Keeps track of the submissions of your papers to journals.\n"
              "\n"
              "  --database FOLDER  open the database in FOLDER for this run only\n"
              "  --daily-check      tidy up after earlier versions and quit, without a window\n"
              "  --notify-due       post the reminders that are due and quit, without a window\n"
              "  --read-mail FILE|FOLDER...\n"
              "                     print the status changes the journals' letters in these\n"
              "                     messages, mailboxes or mail folders propose, one JSON line\n"
              "                     each, and quit; nothing is changed\n"
              "  --help             show this help and quit\n"
              "  --version          show the version and quit\n");
}

QString CommandLine::versionText()
{
    // The number is filled in after translation, so one translated text serves every version.
    return tr("Quillory %1\n").arg(QString::fromUtf8(QUILLORY_VERSION));
}

QString CommandLine::usageText()
{
    return tr("Usage: quillory [--database FOLDER] [--daily-check]\n"
              "Run \"quillory --help\" for every switch.\n");
}

} // namespace quillory
