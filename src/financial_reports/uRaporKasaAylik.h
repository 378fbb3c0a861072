#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class PivotTable;
class QPushButton;
class Transaction;

// "Sözleşme Senet Aylık Durum Raporu": what the contracts expect, received and
// still wait for per month of the notes' due dates, and the free students.
class TfrmRaporKasaAylik : public Form {
    Q_OBJECT
public:
    explicit TfrmRaporKasaAylik(QWidget *parent = nullptr);

    Dataset *tblAylik() const { return m_tblAylik; }
    Dataset *tblUcretsiz() const { return m_tblUcretsiz; }
    PivotTable *pivot() const { return m_pivot; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnListele;
    QPushButton *btnBuDonem;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

    // termId 0: every term.
    void list(int termId);

private:
    Transaction *m_tr;
    Dataset *m_tblAylik;
    Dataset *m_tblUcretsiz;
    PivotTable *m_pivot;
    DataGrid *m_grid;
};
