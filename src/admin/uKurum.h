#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class PictureBox;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Kurum Tanımları": one KURUM row per branch, edited on the shared tblKurum.
// A row cannot be saved, nor the screen closed, without its "Şube No"; a new
// row nobody typed into is simply dropped.
class TfrmKurum : public Form {
    Q_OBJECT
public:
    explicit TfrmKurum(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

    QLineEdit *edtSirketAdi;
    QLineEdit *edtResmiKurumAdi;
    QLineEdit *edtReklamAdi;
    QLineEdit *edtTelefon1;
    QLineEdit *edtTelefon2;
    QLineEdit *edtTelefon3;
    QPlainTextEdit *memAdres;
    QLineEdit *edtEmail;
    QPushButton *btnMail;
    QLineEdit *edtVergiDairesi;
    QLineEdit *edtVergiNo;
    QLineEdit *edtSube;
    QLineEdit *edtSubeNo;
    QLineEdit *edtYetkili1;
    QLineEdit *edtGorevi1;
    QLineEdit *edtYetkili2;
    QLineEdit *edtGorevi2;
    QLineEdit *edtRaporYolu;
    QLineEdit *edtResimYolu;
    PictureBox *imgLogo;
    QCheckBox *chkCallerId;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnKaydetClick();
    void btnSilClick();
    void btnMailClick();

protected:
    bool canClose() override;
    void firstShow() override;

private:
    bool branchNoMissing();
    bool untouchedNewRow() const;

    Dataset *m_tblKurum;
    DataGrid *m_grid;
    bool m_newRowTyped = false;
};
