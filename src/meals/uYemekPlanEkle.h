#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class FieldRows;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Yemek Planı Ekle": one day of the plan, the list's current row. Dishes
// chosen from the dish lists are stored by "Kaydet" only.
class TfrmYemekPlanEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmYemekPlanEkle(Dataset *tblYemekPlan, QWidget *parent = nullptr);

    DateEdit *edtTarih;
    QLineEdit *edtIlgili;
    QPlainTextEdit *memSabah;
    QPlainTextEdit *memOgle;
    QPlainTextEdit *memIkindi;
    QPlainTextEdit *memAciklama;
    QPushButton *btnSecSabah;
    QPushButton *btnSecOgle;
    QPushButton *btnSecIkindi;
    QPushButton *btnSecAciklama;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

private:
    QPlainTextEdit *addMeal(FieldRows &rows, const QString &meal, QPushButton *&choose);

    Dataset *m_tblYemekPlan;
};
