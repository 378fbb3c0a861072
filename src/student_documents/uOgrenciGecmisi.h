#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Öğrencinin Eğitimleri": every enrolment of one student that has a class and
// an education form, with their names; read only.
class TfrmOgrenciGecmisi : public Form {
    Q_OBJECT
public:
    explicit TfrmOgrenciGecmisi(int studentId, QWidget *parent = nullptr);

    Dataset *tblGecmis() const { return m_tblGecmis; }

    DataGrid *grdGecmis;
    QPushButton *btnKapat;

protected:
    void firstShow() override;

private:
    Dataset *m_tblGecmis;
};
