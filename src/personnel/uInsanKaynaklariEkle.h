#pragma once

#include "platform/ui/Form.h"

class QPushButton;

// "İnsan Kaynakları Formu": one job application, the list's current row;
// closing it without "Kaydet" discards what was typed.
class TfrmInsanKaynaklariEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmInsanKaynaklariEkle(Dataset *tblBasvuru, QWidget *parent = nullptr);

    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

private:
    Dataset *m_tblBasvuru;
};
