#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RadioGroup;

// "Personel İzin Formu": the staff card's current leave row (new or in edit);
// "&Kaydet" stores it with the card's transaction.
class TfrmPersonelIzinEkle : public Form {
    Q_OBJECT
public:
    TfrmPersonelIzinEkle(Dataset *tblIzin, const QString &staffName, QWidget *parent = nullptr);

    QLabel *lblPersonel;
    QComboBox *cmbIzinTuru;
    DateEdit *edtTarih;
    RadioGroup *rgGunTuru;
    QPlainTextEdit *memGerekce;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

private:
    Dataset *m_tblIzin;
};
