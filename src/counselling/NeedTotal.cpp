/*
 * Turns a need's quantity and unit price into its total on whole cents, so the product stays an
 * exact integer, and picks the icon for a need's status.
 */
#include "counselling/NeedTotal.h"

#include <QApplication>
#include <QStyle>

namespace NeedTotal {

std::optional<Decimal> of(const QVariant &quantity, const QVariant &price)
{
    if (quantity.isNull() || price.isNull())
        return std::nullopt;
    const qint64 a = quantity.value<Decimal>().cents();
    const qint64 b = price.value<Decimal>().cents();
    qint64 product = 0;
    if (qMulOverflow(a, b, &product))
        return std::nullopt;
    // Cents times cents carries four decimals: 1.25 × 2.33 gives 125 × 233 = 29125, read as 2.9125
    // and rescaled to 2.91.
    return Decimal(product, 4).rescaled(2);
}

} // namespace NeedTotal

namespace NeedStatus {

QIcon icon(int status)
{
    return QApplication::style()->standardIcon(status == 1 ? QStyle::SP_DialogApplyButton
                                                           : QStyle::SP_MessageBoxInformation);
}

} // namespace NeedStatus
