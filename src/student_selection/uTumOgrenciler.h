#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Öğrenci Listesi": the active term's enrolled students with their family
// contacts, read-only, filterable and exportable.
class TfrmTumOgrenciler : public Form {
    Q_OBJECT
public:
    explicit TfrmTumOgrenciler(QWidget *parent = nullptr);

    Dataset *tblListe() const { return m_tblListe; }

    DataGrid *grdListe;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

protected:
    void firstShow() override;

private:
    Dataset *m_tblListe;
};
