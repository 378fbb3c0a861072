#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class QPushButton;

// "İnsan Kaynakları": the job applications, of no branch and no term, with their
// entry and review on the application form.
class TfrmInsanKaynaklari : public Form {
    Q_OBJECT
public:
    explicit TfrmInsanKaynaklari(QWidget *parent = nullptr);

    Dataset *tblBasvuru() const { return m_tblBasvuru; }
    DataGrid *grid() const { return m_grid; }

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QPushButton *btnSorgula;
    QPushButton *btnYeniKayit;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnSorgulaClick();
    void btnYeniKayitClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblBasvuru;
    DataGrid *m_grid;
};
