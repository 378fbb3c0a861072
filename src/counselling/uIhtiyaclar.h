#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class QPushButton;

// "İhtiyaç Listesi": the school's needs of every branch and term, with their
// groups, on the main transaction; narrowed to a span of days.
class TfrmIhtiyaclar : public Form {
    Q_OBJECT
public:
    explicit TfrmIhtiyaclar(QWidget *parent = nullptr);

    Dataset *tblIhtiyaclar() const { return m_tblIhtiyaclar; }
    DataGrid *grid() const { return m_grid; }

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QPushButton *btnSorgula;
    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnYazdir;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnSorgulaClick();
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    void showEntry();

    Dataset *m_tblIhtiyaclar;
    DataGrid *m_grid;
};
