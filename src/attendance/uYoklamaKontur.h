#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Eğitim Seans Durumu": lessons taken, bought and left per student, class and
// education type. Reads only.
class TfrmYoklamaKontur : public Form {
    Q_OBJECT
public:
    explicit TfrmYoklamaKontur(QWidget *parent = nullptr);

    Dataset *tblSeans() const { return m_tblSeans; }

    DataGrid *grdSeans;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

protected:
    void firstShow() override;

private:
    Dataset *m_tblSeans;
};
