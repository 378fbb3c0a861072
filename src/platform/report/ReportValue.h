#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// How report expressions see the values cursors hand over. Numbers of
// types the engine does not know (the data layer's exact decimals) are
// read through their text, so that money stays exact.
class ReportValue {
public:
    static bool isNumber(const QVariant &value);
    static double toNumber(const QVariant &value);
    // The value in cents when it has at most two decimals, else nothing.
    static std::optional<qint64> toCents(const QVariant &value);
    static bool toBool(const QVariant &value);
    static bool isDate(const QVariant &value);
    // Default Turkish text: 12,5 / 16.12.2026 / 16.12.2026 14:05:00.
    static QString toText(const QVariant &value);
    static int compare(const QVariant &a, const QVariant &b);
};
