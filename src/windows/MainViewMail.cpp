#include "MainView.h"

#include "mail/MailFolderReader.h"
#include "mail/MimeAdapter.h"
#include "mail/MimeLoader.h"
#include "model/FileIO.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"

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

// A line edit takes every drag that carries text, and a file manager's drag of files carries
// their names as text too: letter files dropped on one go where they go on the rest of the
// window. Any other drop is the field's own.
class LetterDropRoute final : public QObject
{
public:
    explicit LetterDropRoute(MainView &view) : QObject(&view), m_view(view) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = droppedLetterFiles(drop->mimeData());
        if (paths.isEmpty())
            return false;
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            m_view.readDecisionMailFiles(paths);
        return true;
    }

private:
    MainView &m_view;
};

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(u"“%1”"_s.arg(nativePath(path)));
    return names;
}

// Letters are read for the papers they decide about: with none in the database there is
// nothing to propose, and a list of letters without a paper to choose would only puzzle.
bool toldThereAreNoPapers(const ManuscriptStore &store)
{
    if (!store.manuscripts().isEmpty())
        return false;
    runAlert(MainView::tr("No papers to apply decisions to"),
             MainView::tr("Decision e-mails are read for the papers in Quillory. Add your papers "
                          "first, then read their decision e-mails again."),
             {okButtonTitle()});
    return true;
}

// Without the letter reader nothing can be read, which is no fault of the files chosen: the
// user is told why, once, instead of hearing that the files hold no message.
bool toldLettersCantBeRead(const QString &why)
{
    if (why.isEmpty())
        return false;
    showErrorAlert(MainView::tr("E-mails can’t be read"), why);
    return true;
}

} // namespace

void MainView::readDecisionMail()
{
    if (toldThereAreNoPapers(m_store))
        return;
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
    if (toldThereAreNoPapers(m_store))
        return;
    QList<MailMessage> letters;
    QStringList read;
    QStringList unreadable;
    for (const QString &path : paths) {
        // A reader of its own for each file, remembering nothing: the user asked for these
        // letters, read before or not, and a file with no letter in it is told apart.
        MailFolderReader::Batch batch = MailFolderReader().readNew(path);
        if (toldLettersCantBeRead(batch.failure))
            return;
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
    if (toldThereAreNoPapers(m_store))
        return;
    const QString text = QGuiApplication::clipboard()->text();
    std::optional<MailMessage> letter;
    if (looksLikeMessageSource(text)) {
        if (const Expected<const MimeReader *> reader = MimeLoader::reader();
            toldLettersCantBeRead(reader.errorMessage()))
            return;
        letter = messageFromBytes(text.toUtf8());
    } else if (!text.trimmed().isEmpty())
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

void MainView::routeLetterDrops()
{
    auto *route = new LetterDropRoute(*this);
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->acceptDrops())
            child->installEventFilter(route);
    }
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
