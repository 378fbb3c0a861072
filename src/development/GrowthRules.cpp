/*
 * Validates a growth measurement in a fixed order: missing date, then height and weight both
 * missing, then a negative value. It returns only the first message that applies, or an empty
 * string.
 */
#include "development/GrowthRules.h"

#include "platform/db/Decimal.h"

namespace {

bool negative(const QVariant &value)
{
    // A null value counts as not negative; everything else is converted to Decimal and compared
    // with a default-constructed Decimal.
    return !value.isNull() && value.value<Decimal>() < Decimal();
}

} // namespace

namespace GrowthRules {

QString check(const QVariant &date, const QVariant &height, const QVariant &weight)
{
    if (date.isNull())
        return QStringLiteral("Ölçüm tarihini girmediniz!");
    if (height.isNull() && weight.isNull())
        return QStringLiteral("Boy veya kilo bilgisini girmediniz!");
    if (negative(height) || negative(weight))
        return QStringLiteral("Boy ve kilo sıfırdan küçük olamaz!");
    return QString();
}

} // namespace GrowthRules
