/*
 * Builds the common cash-row editors into a caller's FieldRows, binding each to its field of the
 * rows' dataset. It also maps a field name back to its editor, so a refused entry can move the
 * focus there.
 */
#include "cash/CashRowEditors.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MoneyEdit.h"

#include <QComboBox>
#include <QLineEdit>

CashRowEditors CashRowEditors::place(FieldRows &rows, Dataset *types, QWidget *parent)
{
    CashRowEditors editors;
    editors.how = rows.add(QStringLiteral("Ödeme Şekli"),
                           choiceList({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                                       QStringLiteral("Banka"), QStringLiteral("Diğer")},
                                      parent),
                           QStringLiteral("ISLEMSEKLI"));
    // The type combo and its button share one line, so the combo is bound separately by bindField
    // rather than through add.
    editors.type = new LookupCombo(parent);
    editors.typeDefinitions = new QPushButton(QStringLiteral("---"), parent);
    // The object name lets the screen find the button and connect it.
    editors.typeDefinitions->setObjectName(QStringLiteral("btnIslemTanim"));
    editors.typeDefinitions->setMaximumWidth(40);
    rows.addLine(QStringLiteral("İşlem"), {editors.type, editors.typeDefinitions});
    rows.bindField(editors.type, QStringLiteral("ISLEM"), QStringLiteral("İşlem"));
    // The bound ISLEM field stores the ID of a row of types; the combo shows that row's ISLEM
    // text.
    editors.type->setSource(types, QStringLiteral("ID"), QStringLiteral("ISLEM"));
    editors.type->setDropDownRows(15);
    editors.date = rows.add(QStringLiteral("İşlem Tarihi"), new DateEdit(parent), QStringLiteral("ISLEMTARIHI"));
    editors.amount = rows.add(QStringLiteral("İşlem Tutarı"), new MoneyEdit(parent), QStringLiteral("ISLEMTUTARI"));
    editors.documentNo = rows.add(QStringLiteral("Belge No"), new QLineEdit(parent), QStringLiteral("BELGENO"));
    return editors;
}

QWidget *CashRowEditors::editorOf(const QString &field) const
{
    if (field == QLatin1String("ISLEMSEKLI"))
        return how;
    if (field == QLatin1String("ISLEMTUTARI"))
        return amount;
    if (field == QLatin1String("ISLEM"))
        return type;
    // Any field not named above falls through to the date editor.
    return date;
}
