#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class LookupCombo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TimeEdit;

// "Ön Kayıt Görüşme Bilgisi": the interview a registered student had as a
// candidate, read-only, on the student card's current row.
class TfrmOnKayitGorusmeBilgisi : public Form {
    Q_OBJECT
public:
    explicit TfrmOnKayitGorusmeBilgisi(Dataset *student, QWidget *parent = nullptr);

    DateEdit *edtGorusmeTarihi;
    TimeEdit *edtGorusmeSaati;
    QPlainTextEdit *memGorusmeSonucu;
    QLineEdit *edtGorusmeDurumu;
    LookupCombo *cmbGorusenKisi;
    QPushButton *btnKapat;

protected:
    void firstShow() override;
};
