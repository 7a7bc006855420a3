#include "MainView.h"

#include "mail/MailFolderReader.h"
#include "mail/MimeAdapter.h"
#include "model/FileIO.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

// Letters reach the decisions window three ways: chosen in a file panel, dropped on the main
// window, or pasted. Each ends in decisionLettersRead, which the application shows.

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// A message saved from a mail program, or a mailbox of them: what a drop may bring.
bool isLetterFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return (suffix == "eml"_L1 || suffix == "mbox"_L1) && QFileInfo(path).isFile();
}

// The local letter files of a drag; empty when it carries anything else as well.
QStringList droppedLetterFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile() || !isLetterFile(url.toLocalFile()))
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(u"“%1”"_s.arg(nativePath(path)));
    return names;
}

} // namespace

void MainView::readDecisionMail()
{
    OpenPanelOptions options;
    // Any file may be chosen: mail programs save mailboxes without an extension.
    options.allowsMultipleSelection = true;
    options.title = tr("Read Decision E-mails");
    options.message = tr("Choose saved messages (.eml) or mailboxes (.mbox) to read.");
    const QStringList chosen = Platform::panels().runOpenPanel(options);
    if (!chosen.isEmpty())
        readDecisionMailFiles(chosen);
}

void MainView::readDecisionMailFiles(const QStringList &paths)
{
    QList<MailMessage> letters;
    QStringList read;
    QStringList unreadable;
    for (const QString &path : paths) {
        // A reader of its own for each file, remembering nothing: the user asked for these
        // letters, read before or not, and a file with no letter in it is told apart.
        MailFolderReader::Batch batch = MailFolderReader().readNew(path);
        if (batch.unreadable.isEmpty() && !batch.messages.isEmpty())
            read.append(path);
        else
            unreadable.append(path);
        letters += batch.messages;
    }
    if (!unreadable.isEmpty()) {
        showErrorAlert(tr("%n file(s) couldn't be read", nullptr, int(unreadable.size())),
                       tr("No message could be read from %1. Choose messages saved from a mail "
                          "program (.eml) or mailboxes (.mbox).")
                           .arg(fileNames(unreadable).join(u", "_s)));
    }
    if (!read.isEmpty())
        Q_EMIT decisionLettersRead(letters, fileNames(read));
}

void MainView::pasteDecisionMail()
{
    const QString text = QGuiApplication::clipboard()->text();
    std::optional<MailMessage> letter;
    if (looksLikeMessageSource(text))
        letter = messageFromBytes(text.toUtf8());
    else if (!text.trimmed().isEmpty())
        letter = messageFromPastedText(text);
    if (!letter || (letter->subject.isEmpty() && letter->text.trimmed().isEmpty())) {
        runAlert(tr("No letter on the clipboard"),
                 tr("Copy a whole message (its source), or a letter's subject, date, sender and "
                    "text from your web mail, then choose Paste E-mail again."),
                 {okButtonTitle()});
        return;
    }
    Q_EMIT decisionLettersRead({*letter}, {tr("the clipboard")});
}

void MainView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedLetterFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedLetterFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainView::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedLetterFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    readDecisionMailFiles(paths);
}

} // namespace quillory
