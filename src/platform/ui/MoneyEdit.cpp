/*
 * Binds the generic formatted editor to money amounts. Display text comes from
 * TurkishFormat::money with the chosen currency, editing text is the plain amount with a comma,
 * and typed text is read back through TurkishFormat::parseMoney.
 */
#include "platform/ui/MoneyEdit.h"

#include "platform/db/DbErrorText.h"

MoneyEdit::MoneyEdit(QWidget *parent) : FormattedEdit(QStringLiteral("0123456789.,-+ TLtl"), parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MoneyEdit::setCurrency(TurkishFormat::Currency currency)
{
    m_currency = currency;
    reformat();
}

Decimal MoneyEdit::amount() const
{
    return value().isNull() ? Decimal() : value().value<Decimal>();
}

QString MoneyEdit::format(const QVariant &value, bool editing) const
{
    if (value.isNull())
        return {};
    const Decimal amount = value.value<Decimal>();
    if (!editing)
        return TurkishFormat::money(amount, m_currency);
    // Editing text always has two decimals and no grouping: 1234.5 becomes "1234.50", then
    // "1234,50".
    QString plain = amount.rescaled(2).toString();
    return plain.replace(QLatin1Char('.'), QLatin1Char(','));
}

QVariant MoneyEdit::parse(const QString &text, bool *ok) const
{
    return TurkishFormat::parseMoney(text, ok);
}

QString MoneyEdit::unreadableMessage(const QString &caption, const QString &text) const
{
    return DbErrorText::notANumber(caption, text);
}
