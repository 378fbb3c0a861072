#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class MoneyEdit;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// "Senet Düzenle": corrects the contract screen's current note inside that
// screen's transaction; the change is stored only by the contract's "Kaydet".
class TfrmSenetDuzenle : public Form {
    Q_OBJECT
public:
    explicit TfrmSenetDuzenle(Dataset *tblSenetler, QWidget *parent = nullptr);

    DateEdit *edtVadeTarihi;
    MoneyEdit *edtVadeMiktari;
    DateEdit *edtOdemeTarihi;
    QPlainTextEdit *memAciklama;
    QCheckBox *chkOdendi;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void chkOdendiClick(bool checked);
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    void showPaidState();

    Dataset *m_tblSenetler;
};
