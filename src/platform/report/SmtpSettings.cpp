/*
 * Reads and writes SmtpSettings in the settings store under the "smtp" group, storing the security
 * mode by name rather than as an enum number. load and save each open and close that group
 * themselves, so the group is taken relative to whatever group the store is in when they are
 * called. save trims the text fields before storing them and syncs at once.
 */
#include "platform/report/SmtpSettings.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("smtp");

// Stored by name, so that a store edited by hand or from another version
// falls back to STARTTLS rather than to no encryption.
const QString kStartTls = QStringLiteral("starttls");
const QString kImplicitTls = QStringLiteral("tls");
const QString kPlain = QStringLiteral("none");
}

SmtpSettings SmtpSettings::load(QSettings &store)
{
    SmtpSettings s;
    store.beginGroup(kGroup);
    s.host = store.value(QStringLiteral("host")).toString();
    // A missing key keeps the struct's default, port 25 or a 60-second timeout; a stored value
    // that is not numeric gives 0.
    s.port = store.value(QStringLiteral("port"), s.port).toInt();
    s.timeoutSeconds = store.value(QStringLiteral("timeout"), s.timeoutSeconds).toInt();
    s.sender = store.value(QStringLiteral("sender")).toString();
    s.userName = store.value(QStringLiteral("user")).toString();
    const QString security = store.value(QStringLiteral("security")).toString();
    // Any other name, an empty or missing one included, gives StartTls.
    s.security = security == kImplicitTls ? Security::ImplicitTls
                 : security == kPlain     ? Security::Plain
                                          : Security::StartTls;
    store.endGroup();
    return s;
}

void SmtpSettings::save(QSettings &store) const
{
    store.beginGroup(kGroup);
    store.setValue(QStringLiteral("host"), host.trimmed());
    store.setValue(QStringLiteral("port"), port);
    store.setValue(QStringLiteral("timeout"), timeoutSeconds);
    store.setValue(QStringLiteral("sender"), sender.trimmed());
    store.setValue(QStringLiteral("user"), userName.trimmed());
    store.setValue(QStringLiteral("security"), security == Security::ImplicitTls ? kImplicitTls
                                               : security == Security::Plain     ? kPlain
                                                                                 : kStartTls);
    store.endGroup();
    // sync writes the values out now instead of when the store is destroyed.
    store.sync();
}
