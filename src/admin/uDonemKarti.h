#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Dönem Oluşturma Kartı": edits the current row of the term list's dataset.
class TfrmDonemKarti : public Form {
    Q_OBJECT
public:
    explicit TfrmDonemKarti(Dataset *tblDonem, QWidget *parent = nullptr);

    DateEdit *edtTarih;
    QLineEdit *edtDonemAdi;
    QPlainTextEdit *memAciklama;
    QCheckBox *chkVarsayilan;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblDonem;
};
