#pragma once

#include <QString>

class QSettings;

// Where the report e-mails go out. Entered once and kept in the settings store;
// the password is never part of it (see MailSender).
struct SmtpSettings {
    // How the connection is protected. Mail goes out encrypted unless the user
    // chose Plain, which the mail dialog shows with a warning.
    enum class Security {
        StartTls,     // plain connection upgraded by STARTTLS; refused when the server offers none
        ImplicitTls,  // TLS from the first byte, usually port 465
        Plain,        // TLS when offered; a password is still never sent without it
    };

    QString host;
    int port = 25;
    int timeoutSeconds = 60;
    QString sender;     // From address
    QString userName;   // empty: the server takes mail without logging in
    Security security = Security::StartTls;

    bool isComplete() const { return !host.trimmed().isEmpty() && !sender.trimmed().isEmpty(); }

    static SmtpSettings load(QSettings &store);
    void save(QSettings &store) const;
    // The program's store of these settings, "raporemail".
    static QString storeName() { return QStringLiteral("raporemail"); }
};
