#pragma once

#include "platform/ui/Form.h"
#include "reports/ReportSources.h"

struct CashPeriod;
class DataGrid;
class DateEdit;
class LookupCombo;
class QCheckBox;
class QPushButton;

// "Personel Ödeme Raporu": the branch's staff payments (cash-book expense rows)
// over a period or for one staff member, with their sum, export and print.
class TfrmRaporPersonelOdeme : public Form {
    Q_OBJECT
public:
    explicit TfrmRaporPersonelOdeme(QWidget *parent = nullptr);

    Dataset *tblRapor() const { return m_tblRapor; }
    DataGrid *grid() const { return m_grid; }

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    LookupCombo *cmbPersonel;
    QCheckBox *chkDonem;
    QPushButton *btnSorgula;
    QPushButton *btnHaftalik;
    QPushButton *btnAylik;
    QPushButton *btnYillik;
    QPushButton *btnTumu;
    QPushButton *btnExcel;
    QPushButton *btnYazdir;
    QPushButton *btnKapat;

    // The period buttons: the payments of the period, whatever the filters say.
    void listPeriod(const CashPeriod &period);

public Q_SLOTS:
    void btnSorgulaClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblRapor;
    Dataset *m_tblPersonel;
    DataGrid *m_grid;
    ReportDatasetRegistration m_report;
};
