/*
 * Reads the five contact values from the "program" settings store under "Yapimci/", each with a
 * built-in default passed as its fallback, in the struct's field order.
 */
#include "app/MakerContact.h"

#include "platform/ui/Settings.h"

MakerContact MakerContact::read()
{
    Settings store(QStringLiteral("program"));
    auto value = [&store](const char *key, const char *fallback) {
        return store.value(QStringLiteral("Yapimci/") + QLatin1String(key), QString::fromUtf8(fallback)).toString();
    };
    return {value("web", "http://www.zerkonyazilim.com.tr"), value("eposta", "destek@zerkonyazilim.com.tr"),
            value("telefon", "0 (212) 555 00 00"), value("facebook", "https://www.facebook.com/zerkonyazilim"),
            value("twitter", "https://twitter.com/zerkonyazilim")};
}
