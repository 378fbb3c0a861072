#pragma once

#include "platform/ui/Form.h"

class LookupCombo;
class QPushButton;

// "Kasa İşlem Türü": asks once for the income type every contract down payment is
// booked under, and stores it in the parameters.
class TfrmKasaIslemTuru : public Form {
    Q_OBJECT
public:
    explicit TfrmKasaIslemTuru(QWidget *parent = nullptr);

    LookupCombo *cmbGelirTuru;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblParametre;
    Dataset *m_tblGelirler;
};
