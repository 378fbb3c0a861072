#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class RadioGroup;

// "Faturası Kesildi": marks a note invoiced, with its invoicing form and line text.
class TfrmFaturasiKesildi : public Form {
    Q_OBJECT
public:
    explicit TfrmFaturasiKesildi(int noteId, QWidget *parent = nullptr);

    RadioGroup *rgFaturalamaSekli;
    QLineEdit *edtSatirAciklamasi;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    int m_noteId;
};
