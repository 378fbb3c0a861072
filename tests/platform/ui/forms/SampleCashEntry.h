/*
 * Declares the sample cash-entry form: its editors and buttons are public so tests can reach them,
 * while the cash dataset stays private for the button handlers.
 */
#pragma once

#include "platform/ui/Form.h"

class Dataset;
class DateEdit;
class LookupCombo;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RadioGroup;

// The example screen of docs/ui-kit.md: one cash row edited on a shared dataset.
class SampleCashEntry : public Form {
    Q_OBJECT
public:
    // Neither dataset is owned by the form; tblGelir only fills the look-up combo.
    SampleCashEntry(Dataset *tblKasa, Dataset *tblGelir, QWidget *parent = nullptr);

    RadioGroup *rgIslemTuru;
    QComboBox *cmbIslemSekli;
    LookupCombo *cmbIslem;
    DateEdit *edtIslemTarihi;
    MoneyEdit *edtIslemTutari;
    QLineEdit *edtBelgeNo;
    QPlainTextEdit *memNotlar;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;

private:
    // Connected through the button bar in the constructor.
    void btnKaydetClick();
    void btnSilClick();

    // Not owned; it must outlive the form.
    Dataset *tblKasa;
};
