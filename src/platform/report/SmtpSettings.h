#pragma once

#include <QString>

class QSettings;

// Where the report e-mails go out. Entered once and kept in the settings store;
// the password is never part of it (see MailSender).
struct SmtpSettings {
    QString host;
    int port = 25;
    int timeoutSeconds = 60;
    QString sender;     // From address
    QString userName;   // empty: the server takes mail without logging in

    bool isComplete() const { return !host.trimmed().isEmpty() && !sender.trimmed().isEmpty(); }

    static SmtpSettings load(QSettings &store);
    void save(QSettings &store) const;
    // The program's store of these settings, "raporemail".
    static QString storeName() { return QStringLiteral("raporemail"); }
};
