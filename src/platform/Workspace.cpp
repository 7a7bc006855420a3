/*
 * Hands links and files to the installed workspace and turns a refusal into a warning alert worded
 * for the kind of URL. A false result therefore reaches the caller after the user has been told.
 * Saving feeds into the same path: the saved-file alert can lead to a reveal, and a failed reveal
 * to a second alert.
 */
#include "Workspace.h"

#include "AlertPresenter.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under the context they are looked up in.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Workspace)
};

QString shownName(const QUrl &url)
{
    // toDisplayString() leaves out a password held in the link, so none shows up in the alert.
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
}

QString advice(const QUrl &url)
{
    if (url.isLocalFile())
        return Texts::tr("Install an application for this kind of file, or open the file from your "
                         "file manager.");
    // QUrl keeps schemes in lower case, so a plain comparison finds MAILTO: too; other non-local
    // schemes get the browser advice.
    if (url.scheme() == "mailto"_L1)
        return Texts::tr("Set up a mail program as the default for e-mail, then try again.");
    return Texts::tr("Set a default web browser in your desktop's settings, then try again.");
}

} // namespace

bool openOrExplain(const QUrl &url)
{
    if (Platform::workspace().openUrl(url))
        return true;
    const QString title = url.isLocalFile() ? Texts::tr("Nothing could open this file")
                                            : Texts::tr("Nothing could open this link");
    runAlert(title,
             Texts::tr("No application on this computer could open “%1”.").arg(shownName(url)) +
                 u"\n\n"_s + advice(url),
             {okButtonTitle()}, AlertStyle::warning);
    return false;
}

void tellFileSaved(const QString &title, const QString &path)
{
    Alert saved{title,
                Texts::tr("Saved as “%1”.").arg(QDir::toNativeSeparators(path)),
                {Texts::tr("Show in Folder"), okButtonTitle()}};
    // Return only closes the alert; the file manager opens when asked.
    saved.defaultButton = 1;
    // Buttons count from zero, so the default of 1 is OK, while the first button's answer alone
    // goes on to the file manager.
    if (Platform::alerts().run(saved) == firstButtonAnswer)
        revealOrExplain(path);
}

bool revealOrExplain(const QString &path)
{
    if (Platform::workspace().revealFile(path))
        return true;
    runAlert(Texts::tr("No file manager could show this file"),
             Texts::tr("No file manager on this computer could show “%1”. The file is still there; "
                       "you can reach it at that path.")
                 .arg(QDir::toNativeSeparators(path)),
             {okButtonTitle()}, AlertStyle::warning);
    return false;
}

} // namespace quillory
