#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Kaza Raporu": the accidents of the active term and branch on screen.
class TfrmRaporKaza : public Form {
    Q_OBJECT
public:
    explicit TfrmRaporKaza(QWidget *parent = nullptr);

    DataGrid *grdKazalar;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

protected:
    void firstShow() override;

private:
    Dataset *m_tblKazalar;
};
