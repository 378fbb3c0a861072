#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Yemek Tanım": the dishes of one meal; "<< SEÇ" adds the chosen one to that
// meal of the plan row being edited (stored with the plan's "Kaydet").
class TfrmYemekTanim : public Form {
    Q_OBJECT
public:
    TfrmYemekTanim(const QString &meal, Dataset *tblYemekPlan, QWidget *parent = nullptr);

    Dataset *tblYemekTanim() const { return m_tblYemekTanim; }

    QLineEdit *edtAciklama;
    DataGrid *grdYemekler;
    QPushButton *btnEkle;
    QPushButton *btnSec;
    QPushButton *btnSil;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnEkleClick();
    void btnSecClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    QString m_meal;
    Dataset *m_tblYemekPlan;
    Dataset *m_tblYemekTanim;
};
