#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class QPushButton;

// "Yemek Planı": the meals of each day, in a window that stays beside the
// others (one at a time) and keeps its edits in a transaction of its own.
class TfrmYemekPlan : public Form {
    Q_OBJECT
public:
    explicit TfrmYemekPlan(QWidget *parent = nullptr);

    // The one window: created on first use, brought up on the next.
    static TfrmYemekPlan *showSingle(QWidget *parent = nullptr);

    Dataset *tblYemekPlan() const { return m_tblYemekPlan; }
    DataGrid *grid() const { return m_grid; }

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QPushButton *btnSorgula;
    QPushButton *btnYeniKayit;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnYazdir;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnSorgulaClick();
    void btnYeniKayitClick();
    void btnInceleClick();
    void btnSilClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    Transaction *m_trYemekPlan;
    Dataset *m_tblYemekPlan;
    DataGrid *m_grid;
};
