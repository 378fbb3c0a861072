#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Devamsızlık Oluşturma Ekranı": one absence per day over a span of days for the
// student card's current student, written through the shared tblDevamsizlik.
class TfrmDevamsizlikCoklu : public Form {
    Q_OBJECT
public:
    explicit TfrmDevamsizlikCoklu(QWidget *parent = nullptr);

    DateEdit *edtBaslangic;
    DateEdit *edtBitis;
    QComboBox *cmbTuru;
    QLineEdit *edtSebep;
    QPushButton *btnOlustur;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnOlusturClick();
};
