/*
 * Shows widgets as non-blocking modal windows and tracks each until it goes. present() takes one
 * in and wires three ways out: a finished dialog, a close event on other content, and outright
 * destruction. The first two run through dismiss(), which announces the end; destruction only
 * drops the entry.
 */
#include "SheetPresenter.h"

#include "Platform.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace quillory {

void SheetPresenter::present(QWidget *content, QWidget *window)
{
    if (!content) {
        return;
    }
    if (!window) {
        window = Platform::mainWindow();
    }
#ifdef Q_OS_MACOS
    const Qt::WindowFlags kind = Qt::Sheet;
#else
    const Qt::WindowFlags kind = Qt::Dialog;
#endif
    content->setParent(window, kind);
    // Has to be set while the content is hidden, since Qt ignores a change of modality on a
    // visible window. With no window to attach to, the content blocks the whole application.
    content->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    m_presented.append(content);
    content->installEventFilter(this);
    connect(content, &QObject::destroyed, this, &SheetPresenter::forget);
    if (auto *dialog = qobject_cast<QDialog *>(content)) {
        connect(dialog, &QDialog::finished, this, [this, dialog] { dismiss(dialog); });
    }
    content->show();
    content->raise();
    content->activateWindow();
}

void SheetPresenter::dismiss(QWidget *content)
{
    if (!content || !m_presented.contains(content)) {
        return;
    }
    // Dropped from the list first, so a close or finish arriving during the hide stops at the
    // check above and the signal goes out once.
    forget(content);
    content->removeEventFilter(this);
    QWidget *window = content->parentWidget();
    content->hide();
    content->deleteLater();
    Q_EMIT dismissed(window);
}

QList<QWidget *> SheetPresenter::presented() const
{
    QList<QWidget *> sheets;
    for (const QPointer<QWidget> &sheet : m_presented) {
        if (sheet) {
            sheets.append(sheet.data());
        }
    }
    return sheets;
}

bool SheetPresenter::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog decides itself whether it closes (it may ask first) and then finishes, which
    // dismisses it; other content goes as soon as it is asked to close.
    if (event->type() == QEvent::Close && !qobject_cast<QDialog *>(watched)) {
        auto *content = qobject_cast<QWidget *>(watched);
        if (content && m_presented.contains(content)) {
            dismiss(content);
        }
    }
    return QObject::eventFilter(watched, event);
}

void SheetPresenter::forget(QObject *content)
{
    // A QPointer is already null when destroyed() arrives, so null entries go along with the named
    // one.
    m_presented.removeIf(
        [content](const QPointer<QWidget> &sheet) { return !sheet || sheet.data() == content; });
}

} // namespace quillory
