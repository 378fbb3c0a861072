/*
 * Computes invoice line amounts in kuruş from Decimal inputs with integer arithmetic on 128-bit
 * values, rounding only at each final division. problem checks a line before its amounts are
 * worked out. amounts derives the net amount, base, VAT and total for a VAT mode, and totals adds
 * the lines up.
 */
#include "invoices/InvoiceMath.h"

namespace {

using Wide = __int128;

Wide pow10(int n)
{
    Wide r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// n / d rounded half away from zero; d > 0.
Wide divideRounded(Wide n, Wide d)
{
    // C++ division truncates toward zero, so the remainder takes the sign of n; doubling its
    // magnitude and comparing with d decides the half. Example: n = -15, d = 10 gives q = -1, r =
    // -5, twice = 10 >= 10, result -2.
    const Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

// quantity x price in kuruş, rounded once.
Wide gross(const InvoiceLineInput &line)
{
    // Example: quantity 2.5 (units 25, scale 1) times price 12.34 (units 1234, scale 2) is 30850
    // at scale 3; dividing by 10^(3-2) gives 3085 kuruş.
    const Wide units = Wide(line.quantity.units()) * Wide(line.price.units());
    return divideRounded(units, pow10(line.quantity.scale() + line.price.scale() - 2));
}

// What NUMERIC(18,2) holds, with room for the VAT on top.
constexpr qint64 kLargestAmount = 100'000'000'000'000'000LL / 2;

}  // namespace

void InvoiceTotals::add(const InvoiceLineAmounts &line)
{
    base += line.base;
    vat += line.vat;
    total += line.total;
}

namespace InvoiceMath {

QString problem(const InvoiceLineInput &line)
{
    if (line.text.trimmed().isEmpty())
        return QStringLiteral("Açıklama Alanını Boş Bıraktınız!");
    // Zero is refused along with negatives, so price and quantity must be above zero, while rate
    // and discount may be zero.
    if (line.price <= Decimal())
        return QStringLiteral("Fiyatı Alanını Boş Bıraktınız!");
    if (line.quantity <= Decimal())
        return QStringLiteral("Miktarı Alanını Boş Bıraktınız!");
    if (line.vatRate < Decimal())
        return QStringLiteral("Kdv Oranı sıfırdan küçük olamaz!");
    if (line.discount < Decimal())
        return QStringLiteral("İndirim Tutarı sıfırdan küçük olamaz!");
    // The size check runs before the discount comparison and before amounts narrows the gross to
    // qint64.
    const Wide amount = gross(line);
    if (amount > kLargestAmount)
        return QStringLiteral("Satır tutarı çok büyük; miktarı ve fiyatı kontrol ediniz.");
    // The discount is compared in kuruş; a discount equal to the gross passes and gives a zero
    // line.
    if (Wide(line.discount.cents()) > amount)
        return QStringLiteral("İndirim Tutarı satır tutarından büyük olamaz!");
    return {};
}

InvoiceLineAmounts amounts(const InvoiceLineInput &line, VatMode mode)
{
    InvoiceLineAmounts a;
    a.amount = qint64(gross(line)) - line.discount.cents();
    // The rate as a fraction of 100 * 10^scale, exactly.
    const Wide hundred = 100 * pow10(line.vatRate.scale());
    const Wide rate = line.vatRate.units();
    // Example with rate 8 at scale 0, so hundred is 100. Included: amount 10800 gives base
    // 10800*100/108 = 10000 and VAT 800. Added: amount 10000 gives VAT 800 and total 10800.
    if (mode == VatMode::Included && hundred + rate > 0) {
        a.total = a.amount;
        a.base = qint64(divideRounded(Wide(a.amount) * hundred, hundred + rate));
        // Taking the VAT as the remainder keeps base + VAT exactly equal to the total after
        // rounding.
        a.vat = a.total - a.base;
    } else {
        a.base = a.amount;
        a.vat = qint64(divideRounded(Wide(a.amount) * rate, hundred));
        a.total = a.base + a.vat;
    }
    return a;
}

InvoiceTotals totals(const QList<InvoiceLineAmounts> &lines)
{
    InvoiceTotals t;
    for (const InvoiceLineAmounts &line : lines)
        t.add(line);
    return t;
}

}  // namespace InvoiceMath
