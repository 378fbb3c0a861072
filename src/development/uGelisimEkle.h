/*
 * Declares the growth entry card, which edits the current row of a dataset it is given but does
 * not own, exposing its editors and buttons as public pointers.
 */
#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class MoneyEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Gelişim Giriş Kartı": edits the growth list's current row.
class TfrmGelisimEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmGelisimEkle(Dataset *tblGelisim, QWidget *parent = nullptr);

    DateEdit *edtTarih;
    MoneyEdit *edtBoy;
    MoneyEdit *edtKilo;
    QLineEdit *edtOzelAlan1;
    QLineEdit *edtOzelAlan2;
    QPlainTextEdit *memAciklama;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblGelisim;
};
