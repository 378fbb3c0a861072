#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// A message with one attachment, as the report preview sends it.
struct MailMessage {
    QString from;
    QStringList to;
    QString subject;
    QString body;
    QString attachmentName;
    QByteArray attachment;
    QByteArray attachmentType = QByteArrayLiteral("application/pdf");
};

// RFC 5322 / MIME text of a message: CRLF line ends, non-ASCII header text as
// UTF-8 encoded words, body and attachment in base64. Line breaks typed into a
// header field are dropped so that they cannot start a header of their own.
QByteArray composeMail(const MailMessage &message, const QDateTime &date, const QByteArray &boundary);
// Plain ASCII stays as it is; other text becomes encoded words folded onto
// continuation lines so that no line passes 76 characters. firstLineUsed is
// what the header already takes on its first line.
QByteArray encodeHeaderText(const QString &text, int firstLineUsed = 0);
