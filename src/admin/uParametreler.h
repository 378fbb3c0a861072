/*
 * Declares the parameters screen: a spin box, two lookup combos and two tick boxes bound to
 * tblParametre fields, with the shared table and both lookup datasets held as private pointers.
 */
#pragma once

#include "platform/ui/Form.h"

class LookupCombo;
class QCheckBox;
class QPushButton;
class QSpinBox;

// "Parametreler": the single PARAMETRELER row on the shared tblParametre.
class TfrmParametreler : public Form {
    Q_OBJECT
public:
    explicit TfrmParametreler(QWidget *parent = nullptr);

    QSpinBox *edtOgrenciNo;
    LookupCombo *cmbPesinatGelir;
    LookupCombo *cmbFaturaUrun;
    QCheckBox *chkHatirlatmaGosterme;
    QCheckBox *chkDogumGunuGosterme;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblParametre;
    Dataset *m_gelirler;
    Dataset *m_stoklar;
};
