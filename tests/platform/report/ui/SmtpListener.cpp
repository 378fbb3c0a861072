/*
 * Serves a minimal SMTP dialogue on a loopback port chosen by the system, so that mail-sending
 * code can talk to it in tests. Each accepted socket receives the 220 greeting. Its bytes are cut
 * into CRLF-terminated lines, and handleLine answers each one, recording commands and collecting
 * the message body between DATA and the lone dot. The buffer and the DATA flag are shared by all
 * connections.
 */
#include "SmtpListener.h"

#include <QTcpSocket>

SmtpListener::SmtpListener(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &SmtpListener::onConnection);
}

void SmtpListener::onConnection()
{
    // The loop drains every pending connection, since one newConnection signal can stand for
    // several.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->write("220 localhost test\r\n");
    }
}

void SmtpListener::onReadyRead(QTcpSocket *socket)
{
    m_buffer += socket->readAll();
    qsizetype end;
    // A trailing partial line stays in m_buffer until a later readyRead completes it.
    while ((end = m_buffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        handleLine(socket, line);
    }
}

void SmtpListener::handleLine(QTcpSocket *socket, const QByteArray &line)
{
    if (m_inData) {
        if (line == ".") {
            m_inData = false;
            socket->write("250 queued\r\n");
        } else {
            // Undoes dot-stuffing, so a sent "..x" is stored as ".x"; each stored line gets its
            // CRLF back.
            data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
        }
        return;
    }
    commands << line;
    // Only the first four characters are compared, uppercased, so "ehlo host" and "MAIL FROM:"
    // both match.
    const QByteArray verb = line.left(4).toUpper();
    if (verb == "EHLO" || verb == "HELO")
        socket->write("250 localhost\r\n");
    else if (verb == "MAIL")
        socket->write("250 ok\r\n");
    else if (verb == "RCPT")
        socket->write(m_refuseRecipients ? "550 no such user\r\n" : "250 ok\r\n");
    else if (verb == "DATA") {
        m_inData = true;
        socket->write("354 go ahead\r\n");
    } else if (verb == "QUIT") {
        socket->write("221 bye\r\n");
        socket->disconnectFromHost();
    } else
        socket->write("502 not implemented\r\n");
}
