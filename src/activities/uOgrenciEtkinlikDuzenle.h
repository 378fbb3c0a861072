#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Etkinlik Bilgilerini Düzenle": the student's notes of one activity, their due
// dates, amounts and texts edited in place. "Kaydet" stores them; "Kapat" drops
// what was not saved.
class TfrmogrenciEtkinlikDuzenle : public Form {
    Q_OBJECT
public:
    TfrmogrenciEtkinlikDuzenle(Dataset *tblEtkinlikSenet, QWidget *parent = nullptr);

    DataGrid *grdSenet;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

private:
    Dataset *m_tblSenet;
};
