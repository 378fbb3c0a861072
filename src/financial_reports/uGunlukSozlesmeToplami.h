#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Sözleşme Toplamları": what the branch's contracts came to in each month they
// were signed, over every term or the active one.
class TfrmGunlukSozlesmeToplami : public Form {
    Q_OBJECT
public:
    explicit TfrmGunlukSozlesmeToplami(QWidget *parent = nullptr);

    Dataset *tblToplam() const { return m_tblToplam; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnListele;
    QPushButton *btnBuDonem;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

    // termId 0: every term.
    void list(int termId);

private:
    Dataset *m_tblToplam;
    DataGrid *m_grid;
};
