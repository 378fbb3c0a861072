#pragma once

#include "platform/report/MailMessage.h"
#include "platform/report/SmtpSettings.h"

#include <QFuture>
#include <QString>

struct MailResult {
    bool ok = false;
    QString error;   // the SMTP client's reason when not ok
};

// Sends a message through the SMTP server of the settings, encrypted as the
// settings say: STARTTLS or implicit TLS are required, and with "Plain" TLS is
// still used when offered and required when a user name is given, so a password
// is never sent in clear. The password is handed in for each send and never stored.
class MailSender {
public:
    // Blocks until the server answered or the time-out passed.
    static MailResult send(const SmtpSettings &settings, const QString &password,
                           const MailMessage &message);
    // The same on a worker thread, so that the window stays responsive.
    static QFuture<MailResult> sendAsync(const SmtpSettings &settings, const QString &password,
                                         const MailMessage &message);
    // The bare address of "Name <addr>" or "addr", in angle brackets for the envelope.
    static QByteArray envelopeAddress(const QString &address);
};
