#pragma once

#include "platform/db/Decimal.h"
#include "platform/ui/FormattedEdit.h"
#include "platform/ui/TurkishFormat.h"

// An amount editor: shows "1.234,50" (optionally "1.234,50 TL"), edits as
// "1234,50", reads what users type ("1.234,5", "1234,50", "12.5") exactly as a
// Decimal; empty holds null.
class MoneyEdit : public FormattedEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    void setCurrency(TurkishFormat::Currency currency);
    Decimal amount() const;  // 0,00 when empty
    void setAmount(const Decimal &amount) { setValue(QVariant::fromValue(amount)); }
    QString unreadableMessage(const QString &caption, const QString &text) const override;

protected:
    QString format(const QVariant &value, bool editing) const override;
    QVariant parse(const QString &text, bool *ok) const override;

private:
    TurkishFormat::Currency m_currency = TurkishFormat::Currency::None;
};
