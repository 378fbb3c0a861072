#include "platform/report/SmtpSettings.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("smtp");
}

SmtpSettings SmtpSettings::load(QSettings &store)
{
    SmtpSettings s;
    store.beginGroup(kGroup);
    s.host = store.value(QStringLiteral("host")).toString();
    s.port = store.value(QStringLiteral("port"), s.port).toInt();
    s.timeoutSeconds = store.value(QStringLiteral("timeout"), s.timeoutSeconds).toInt();
    s.sender = store.value(QStringLiteral("sender")).toString();
    s.userName = store.value(QStringLiteral("user")).toString();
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
    store.endGroup();
    store.sync();
}
