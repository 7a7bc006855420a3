/*
 * Answers HTTP requests on the loopback address with pages registered by path, and records each
 * complete request head. start() must come before url(), which needs the port. Signals drive the
 * work, so nothing is answered unless the event loop runs.
 */
#include "LocalWebServer.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace quillory::test {

LocalWebServer::LocalWebServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

LocalWebServer::~LocalWebServer()
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_held)) {
        if (socket)
            socket->abort();
    }
}

bool LocalWebServer::start()
{
    // Without a given port the system picks a free one.
    return m_server.listen(QHostAddress::LocalHost);
}

QUrl LocalWebServer::url(const QString &path) const
{
    return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path));
}

void LocalWebServer::setPage(const QString &path, const QByteArray &html, int statusCode,
                             const QByteArray &extraHeaders)
{
    // Replaces an earlier entry for the path. Each line in extraHeaders must end with \r\n, since
    // Content-Length follows directly.
    m_pages.insert(path, {html, statusCode, extraHeaders, false});
}

void LocalWebServer::setSilent(const QString &path)
{
    m_pages.insert(path, {{}, 0, {}, true});
}

QUrl LocalWebServer::refusedUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Must be read before close(), after which the port is 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(u"http://127.0.0.1:%1/status"_s.arg(port));
}

void LocalWebServer::serve(QTcpSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    // A request may arrive in pieces, so they are collected until the blank line.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // A query stays part of the path: "/a?b=1" must be registered as such.
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests.append(path);
    m_heads.append(request.left(request.indexOf("\r\n\r\n")));

    const auto page = m_pages.constFind(path);
    if (page != m_pages.cend() && page->silent) {
        // Left open without a byte sent, so the client keeps waiting.
        m_held.append(socket);
        return;
    }
    const Page answer =
        page != m_pages.cend() ? *page : Page{htmlPage(u"Not found"_s, u"None"_s), 404, {}, false};
    const QByteArray response = "HTTP/1.0 " + QByteArray::number(answer.statusCode) +
                                " Answer\r\nContent-Type: text/html; charset=utf-8\r\n" +
                                answer.extraHeaders +
                                "Content-Length: " + QByteArray::number(answer.html.size()) +
                                "\r\nConnection: close\r\n\r\n" + answer.html;
    socket->write(response);
    // Closes only after the pending response is written.
    socket->disconnectFromHost();
}

QByteArray htmlPage(const QString &title, const QString &body)
{
    // The two-argument arg() fills both places in one pass, so "%2" in a title stays as it is.
    return u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
           "</head><body>%2</body></html>"_s.arg(title, body)
               .toUtf8();
}

} // namespace quillory::test
