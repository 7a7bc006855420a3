#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

namespace quillory::test {

// A small HTTP/1.0 server on 127.0.0.1 for the monitor's tests: each path answers with a fixed
// page, or never answers at all.
class LocalWebServer final : public QObject
{
    Q_OBJECT

public:
    LocalWebServer();
    ~LocalWebServer() override;

    bool start();
    QUrl url(const QString &path) const;

    void setPage(const QString &path, const QByteArray &html, int statusCode = 200,
                 const QByteArray &extraHeaders = {});
    // Requests for this path are read and then left unanswered.
    void setSilent(const QString &path);

    // A port on 127.0.0.1 that nothing listens on.
    static QUrl refusedUrl();

    // Paths requested so far, in order, and the head of each request.
    const QStringList &requests() const { return m_requests; }
    const QList<QByteArray> &requestHeads() const { return m_heads; }

private:
    struct Page
    {
        QByteArray html;
        int statusCode = 200;
        QByteArray extraHeaders;
        bool silent = false;
    };

    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Page> m_pages;
    QStringList m_requests;
    QList<QByteArray> m_heads;
    QList<QPointer<QTcpSocket>> m_held;
};

// A page whose body is `body`, with a title.
QByteArray htmlPage(const QString &title, const QString &body);

} // namespace quillory::test
