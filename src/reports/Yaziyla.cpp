/*
 * Writes an amount as Turkish words. writeAmount rounds it to fifteen significant digits and
 * splits off the integer and the first two fraction digits; integerWords pads the integer to
 * eighteen digits and words its six three-digit groups; fractionWords words the kuruş. Yaziyla
 * picks and joins the parts for the requested type, and the double overload first turns its amount
 * into a Decimal.
 */
#include "reports/Yaziyla.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace {

const std::array<QString, 10> kOnes = {
    QString(), QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ"),
    QStringLiteral("DÖRT"), QStringLiteral("BEŞ"), QStringLiteral("ALTI"),
    QStringLiteral("YEDİ"), QStringLiteral("SEKİZ"), QStringLiteral("DOKUZ")};
const std::array<QString, 10> kTens = {
    QString(), QStringLiteral("ON"), QStringLiteral("YİRMİ"), QStringLiteral("OTUZ"),
    QStringLiteral("KIRK"), QStringLiteral("ELLİ"), QStringLiteral("ALTMIŞ"),
    QStringLiteral("YETMİŞ"), QStringLiteral("SEKSEN"), QStringLiteral("DOKSAN")};
// Group names run from the highest three digits down: group 0 holds digits 0 to 2 of the padded
// string, and the last group, ones to hundreds, has no name.
const std::array<QString, 6> kGroupNames = {
    QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
    QStringLiteral("MİLYON"), QStringLiteral("BİN"), QString()};

constexpr int kIntegerDigits = 18;
constexpr int kSignificantDigits = 15;

int digitAt(const QString &digits, int index) { return digits.at(index).digitValue(); }

quint64 pow10(int exponent)
{
    quint64 p = 1;
    while (exponent-- > 0)
        p *= 10;
    return p;
}

int digitCount(quint64 value)
{
    int n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

// The amount as it is written before it is put into words: rounded to fifteen
// significant digits, integer digits and the first two fraction digits.
struct WrittenAmount {
    QString integerDigits;
    QString fractionDigits;
};

WrittenAmount writeAmount(const Decimal &amount)
{
    const int scale = qMax(0, amount.scale());
    const qint64 signedUnits = amount.units();
    // Negated in unsigned arithmetic, which also holds the most negative value.
    quint64 units = signedUnits < 0 ? 0 - quint64(signedUnits) : quint64(signedUnits);
    // Past fifteen digits the amount is rounded half up at the fifteenth: 12345678901234567 has
    // excess 2 and rest 67, and since 134 >= 100 it becomes 12345678901234600.
    const int excess = digitCount(units) - kSignificantDigits;
    if (excess > 0) {
        const quint64 unit = pow10(excess);
        const quint64 rest = units % unit;
        units = (units / unit + (rest * 2 >= unit ? 1 : 0)) * unit;
    }
    // Scale 2 and 12345 units give integer 123 and fraction 45; scale 3 and 1005 give 1 and 005,
    // cut to 00; scale 0 gives fraction 00.
    const quint64 divisor = pow10(scale);
    WrittenAmount written;
    written.integerDigits = QString::number(units / divisor);
    const QString fraction =
        scale == 0 ? QString() : QString::number(units % divisor).rightJustified(scale, u'0');
    written.fractionDigits = fraction.left(2).leftJustified(2, u'0');
    return written;
}

QString groupWords(const QString &digits, int group)
{
    const int h = digitAt(digits, group * 3);
    const int t = digitAt(digits, group * 3 + 1);
    const int u = digitAt(digits, group * 3 + 2);
    QString words;
    // A hundreds digit of 1 is YÜZ alone, so 125 in the last group gives YÜZYİRMİBEŞ; an all-zero
    // group gives empty words and no group name.
    if (h == 1)
        words += QStringLiteral("YÜZ");
    else if (h > 1)
        words += kOnes[h] + QStringLiteral("YÜZ");
    words += kTens[t] + kOnes[u];
    if (!words.isEmpty())
        words += kGroupNames[group];
    return words;
}

QString integerWords(const QString &integerDigits)
{
    const QString digits = integerDigits.rightJustified(kIntegerDigits, u'0');
    QString words;
    for (int group = 0; group < int(kGroupNames.size()); ++group) {
        QString g = groupWords(digits, group);
        // One thousand is said BİN, not BİRBİN; only that exact group text is changed, so
        // YÜZBİRBİN and BİRMİLYON stay.
        if (g == QStringLiteral("BİRBİN"))
            g = QStringLiteral("BİN");
        words += g;
    }
    return words;
}

QString fractionWords(const QString &fractionDigits)
{
    // Digits 05 give BEŞ, 50 give ELLİ, and 00 give an empty text.
    return kTens[digitAt(fractionDigits, 0)] + kOnes[digitAt(fractionDigits, 1)];
}

} // namespace

QString Yaziyla(int type, int unitsSwitch, const Decimal &amount)
{
    const WrittenAmount written = writeAmount(amount);
    // Only integers of 10^18 or more have this many digits.
    if (written.integerDigits.size() > kIntegerDigits)
        return QString();
    const QString lira = integerWords(written.integerDigits);
    const QString kurus = fractionWords(written.fractionDigits);
    const bool withUnits = unitsSwitch == 0;

    // Type 0 with no kuruş, and every type other than 0 and 2, fall through to the lira-only form;
    // 125,50 with type 0 and units gives YÜZYİRMİBEŞ TL , ELLİ KR .
    if (type == 2)
        return withUnits ? kurus + QStringLiteral(" KR ") : kurus;
    if (type == 0 && !kurus.isEmpty())
        return withUnits ? lira + QStringLiteral(" TL , ") + kurus + QStringLiteral(" KR ")
                         : lira + kurus;
    return withUnits ? lira + QStringLiteral(" TL ") : lira;
}

QString Yaziyla(int type, int unitsSwitch, double amount)
{
    // NaN and infinities also fail this comparison, so they too give an empty text.
    if (!(std::abs(amount) < 1e18))
        return QString();
    // Kuruş of amounts past fifteen digits are rounded away anyway, and would
    // no longer fit 64 bits when counted.
    const int scale = std::abs(amount) < 1e15 ? 2 : 0;
    return Yaziyla(type, unitsSwitch, Decimal::fromDouble(amount, scale));
}
