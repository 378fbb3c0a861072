#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class LookupCombo;
class OwnerField;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The entry of one psychologist's note: edits the list's current row. The child
// is chosen for a new note and stays with it once saved.
class TfrmPsikologEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmPsikologEkle(Dataset *tblPsikolog, QWidget *parent = nullptr);

    LookupCombo *cmbOgrenci;
    DateEdit *edtTarih;
    QPlainTextEdit *memNotlar;
    QLineEdit *edtOzelAlan1;
    QLineEdit *edtOzelAlan2;
    QLineEdit *edtOzelAlan3;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;
    QPushButton *btnSil;

public Q_SLOTS:
    void btnKaydetClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblPsikolog;
    OwnerField *m_student;
};
