#include "Workspace.h"

#include "AlertPresenter.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Workspace", text);
}

QString shownName(const QUrl &url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
}

QString advice(const QUrl &url)
{
    if (url.isLocalFile())
        return tr("Install an application for this kind of file, or open the file from your "
                  "file manager.");
    if (url.scheme() == "mailto"_L1)
        return tr("Set up a mail program as the default for e-mail, then try again.");
    return tr("Set a default web browser in your desktop's settings, then try again.");
}

} // namespace

bool openOrExplain(const QUrl &url)
{
    if (Platform::workspace().openUrl(url))
        return true;
    const QString title =
        url.isLocalFile() ? tr("Nothing could open this file") : tr("Nothing could open this link");
    runAlert(title,
             tr("No application on this computer could open “%1”.").arg(shownName(url)) +
                 u"\n\n"_s + advice(url),
             {okButtonTitle()}, AlertStyle::warning);
    return false;
}

void tellFileSaved(const QString &title, const QString &path)
{
    Alert saved{title,
                tr("Saved as “%1”.").arg(QDir::toNativeSeparators(path)),
                {tr("Show in Folder"), okButtonTitle()}};
    // Return only closes the alert; the file manager opens when asked.
    saved.defaultButton = 1;
    if (Platform::alerts().run(saved) == firstButtonAnswer)
        revealOrExplain(path);
}

bool revealOrExplain(const QString &path)
{
    if (Platform::workspace().revealFile(path))
        return true;
    runAlert(tr("No file manager could show this file"),
             tr("No file manager on this computer could show “%1”. The file is still there; "
                "you can reach it at that path.")
                 .arg(QDir::toNativeSeparators(path)),
             {okButtonTitle()}, AlertStyle::warning);
    return false;
}

} // namespace quillory
