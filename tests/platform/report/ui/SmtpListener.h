#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

// Just enough of an SMTP server on 127.0.0.1 to receive one message: greeting,
// EHLO, MAIL, RCPT, DATA and QUIT. A recipient can be refused to test errors.
class SmtpListener : public QObject {
    Q_OBJECT
public:
    explicit SmtpListener(QObject *parent = nullptr);
    quint16 port() const { return m_server.serverPort(); }
    void refuseRecipients(bool refuse) { m_refuseRecipients = refuse; }

    QList<QByteArray> commands;   // every command line received, without CRLF
    QByteArray data;              // the message text between DATA and the final dot

private:
    void onConnection();
    void onReadyRead(QTcpSocket *socket);
    void handleLine(QTcpSocket *socket, const QByteArray &line);

    QTcpServer m_server;
    QByteArray m_buffer;
    bool m_inData = false;
    bool m_refuseRecipients = false;
};
