#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class LookupCombo;
class MoneyEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Banka Hareket Ekle": one bank movement of the bank list's dataset, new
// (prepared by its opener) or in review. A movement made from a cash row is
// stored only while that row exists and has no movement yet; one made for a
// card instalment marks the instalment received in the same commit.
class TfrmBankaHarEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmBankaHarEkle(Dataset *tblBankaHareket, QWidget *parent = nullptr);

    DateEdit *edtTarih;
    LookupCombo *cmbBanka;
    QLineEdit *edtBelgeNo;
    MoneyEdit *edtTutari;
    QPlainTextEdit *memIzahat;
    QLineEdit *edtOzelAlan;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblBankaHareket;
    Dataset *m_tblBankalar;
};
