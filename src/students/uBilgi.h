#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

// The record-information view: who created the opener's current row, and when
// (KAYITTARIHI, KAYITSAATI, KAYDIALAN).
class TfrmBilgi : public Form {
    Q_OBJECT
public:
    explicit TfrmBilgi(const Dataset *record, QWidget *parent = nullptr);

    QLabel *lblOlusturulmaTarihi;
    QLabel *lblOlusturanKullanici;
    QPushButton *btnTamam;
};
