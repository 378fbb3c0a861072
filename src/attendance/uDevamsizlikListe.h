#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Öğrenci Devamsızlık Listesi": every student of the branch with the absences of
// the active term counted by kind, read in one grouped query.
class TfrmDevamsizlikListe : public Form {
    Q_OBJECT
public:
    explicit TfrmDevamsizlikListe(QWidget *parent = nullptr);

    Dataset *tblListe() const { return m_tblListe; }

    DataGrid *grdListe;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

protected:
    void firstShow() override;

private:
    Dataset *m_tblListe;
};
