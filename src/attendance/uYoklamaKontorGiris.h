#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class QComboBox;
class QPushButton;

// "Yoklama Girişi": one roll-call row per lesson of a student in a class and
// education type, and the list of every roll call, newest first.
class TfrmYoklamaKontorGiris : public Form {
    Q_OBJECT
public:
    explicit TfrmYoklamaKontorGiris(QWidget *parent = nullptr);

    Dataset *tblYoklama() const { return m_tblYoklama; }

    LookupCombo *cmbOgrenci;
    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    DateEdit *edtTarih;
    QComboBox *cmbDurumu;
    DataGrid *grdYoklama;
    QPushButton *btnEkle;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnEkleClick();
    void satirSilClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblYoklama;
};
