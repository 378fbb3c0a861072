#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Personel Listesi": the branch's working staff, read only, with the columns
// the user chose to show.
class TfrmPersonelListesi : public Form {
    Q_OBJECT
public:
    explicit TfrmPersonelListesi(QWidget *parent = nullptr);

    Dataset *tblListe() const { return m_tblListe; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnExcel;
    QPushButton *btnKapat;

protected:
    void firstShow() override;

private:
    Dataset *m_tblListe;
    DataGrid *m_grid;
};
