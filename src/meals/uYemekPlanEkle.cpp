/*
 * Builds the add/edit form for one meal-plan row, with every field bound to the dataset it is
 * given. The form has a date, a related-party field, four meal memos that each come with a "Seç"
 * chooser, and two free fields. A chooser opens the dish list modally on the same dataset, so a
 * chosen dish goes straight into that meal's column of the row. Saving needs a date: it derives
 * GUN from the date, saves the row and then accepts the dialog.
 */
#include "meals/uYemekPlanEkle.h"

#include "meals/MealPlan.h"
#include "meals/uYemekTanim.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmYemekPlanEkle::TfrmYemekPlanEkle(Dataset *tblYemekPlan, QWidget *parent)
    : Form(parent), m_tblYemekPlan(tblYemekPlan)
{
    setObjectName(QStringLiteral("frmYemekPlanEkle"));
    setWindowTitle(QStringLiteral("Yemek Planı Ekle"));
    setEscapeCloses(true);
    resize(560, 560);
    watchDataset(tblYemekPlan);

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblYemekPlan);
    // TARIH is marked required here, but the save handler checks the field's own value in the
    // dataset, not this widget.
    edtTarih = rows.addRequired(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    edtTarih->setObjectName(QStringLiteral("edtTarih"));
    edtIlgili = rows.add(QStringLiteral("İlgili"), new QLineEdit(this), QStringLiteral("ILGILI"));
    edtIlgili->setObjectName(QStringLiteral("edtIlgili"));
    memSabah = addMeal(rows, QStringLiteral("Sabah"), btnSecSabah);
    memOgle = addMeal(rows, QStringLiteral("Öğle"), btnSecOgle);
    memIkindi = addMeal(rows, QStringLiteral("İkindi"), btnSecIkindi);
    // "Açıklama" goes through the same path as the meals, so it gets its own column and its own
    // dish list of that type.
    memAciklama = addMeal(rows, QStringLiteral("Açıklama"), btnSecAciklama);
    rows.add(QStringLiteral("Özel Alan-1"), new QLineEdit(this), QStringLiteral("OZELALAN1"));
    rows.add(QStringLiteral("Özel Alan-2"), new QLineEdit(this), QStringLiteral("OZELALAN2"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmYemekPlanEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

// A meal's memo with its "Seç" button, which opens the dish list of that meal.
QPlainTextEdit *TfrmYemekPlanEkle::addMeal(FieldRows &rows, const QString &meal, QPushButton *&choose)
{
    auto *memo = new QPlainTextEdit(this);
    // The memo's name, the button's name and the bound field all come from columnOf(meal), which
    // keeps each meal's memo, button and column paired.
    memo->setObjectName(QStringLiteral("mem") + MealPlan::columnOf(meal));
    memo->setMinimumHeight(60);
    choose = new QPushButton(QStringLiteral("Seç"), this);
    choose->setObjectName(QStringLiteral("btnSec") + MealPlan::columnOf(meal));
    rows.addLine(meal, {memo, choose});
    rows.bindField(memo, MealPlan::columnOf(meal), meal);
    // The meal is captured by value because the reference parameter does not outlive addMeal. The
    // dish list gets the same plan dataset, so whatever it picks lands in the current row.
    connectHandler(choose, &QPushButton::clicked, this,
                   [this, meal] { Form::openModal<TfrmYemekTanim>(meal, m_tblYemekPlan, this); });
    return memo;
}

void TfrmYemekPlanEkle::btnKaydetClick()
{
    // The date is read back from the dataset field. A null or empty field gives an invalid QDate,
    // so the user is warned and nothing is saved.
    const QDate date = m_tblYemekPlan->value(QStringLiteral("TARIH")).toDate();
    if (!date.isValid()) {
        Messages::warning(QStringLiteral("Planın tarihini giriniz!"));
        edtTarih->setFocus();
        return;
    }
    // GUN is set from the date on every save, so the stored weekday always matches the stored
    // date, even after the date has been edited.
    m_tblYemekPlan->setValue(QStringLiteral("GUN"), MealPlan::weekdayName(date));
    Records::save(*m_tblYemekPlan);
    acceptSaved();
}
