#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class QPushButton;
class QStandardItemModel;

// "Toplu Öğrenci Devamsızlık Girişi": the students of a class for one date, with
// the absences entered against them stored in one go.
class TfrmDevamsizlikSinif : public Form {
    Q_OBJECT
public:
    explicit TfrmDevamsizlikSinif(QWidget *parent = nullptr);

    QStandardItemModel *table() const { return m_table; }

    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    DateEdit *edtTarih;
    DataGrid *grdOgrenciler;
    QPushButton *btnListele;
    QPushButton *btnKaydet;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnListeleClick();
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    QStandardItemModel *m_table;
};
