#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class QLabel;
class QPushButton;

// "Banka Hareketleri": the branch's bank movements within a date span, with
// the money in, out and their difference; "Banka Hareket Ekle" edits one.
class TfrmBankaHareketleri : public Form {
    Q_OBJECT
public:
    explicit TfrmBankaHareketleri(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QPushButton *btnSorgula;
    QLabel *lblBankaToplam;
    QLabel *lblBankaGiren;
    QLabel *lblBankaCikan;
    QPushButton *btnExcel;
    QPushButton *btnBankaGiris;
    QPushButton *btnBankaCikis;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnSorgulaClick();
    void btnBankaGirisClick();
    void btnBankaCikisClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void addMovement(int kind);

    Dataset *m_tblBankaHareket;
    DataGrid *m_grid = nullptr;
};
