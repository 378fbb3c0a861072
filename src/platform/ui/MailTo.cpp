/*
 * Trims the address and opens it as a mailto URL in the desktop handler; a blank address is
 * ignored.
 */
#include "platform/ui/MailTo.h"

#include <QDesktopServices>
#include <QUrl>

void openMailTo(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(trimmed);
    QDesktopServices::openUrl(url);
}
