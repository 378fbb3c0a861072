#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QCheckBox;
class QPushButton;

// "Öğrencinin Geçirdiği Kazalar": the accidents of one stored student, kept on
// the list's own transaction. The card opens it:
// Form::openModal<TfrmKazalar>(studentId, this).
class TfrmKazalar : public Form {
    Q_OBJECT
public:
    explicit TfrmKazalar(int studentId, QWidget *parent = nullptr);

    Dataset *tblKazalar() const { return m_tblKazalar; }

    DataGrid *grdKazalar;
    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    Transaction *m_trKaza;
    Dataset *m_tblKazalar;
};

// "Kaza Giriş Kartı": one accident, on the list's current row. "Kapat" drops
// what was typed, so no later commit of the list stores a half-edited row.
class TfrmKazaEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmKazaEkle(Dataset *tblKazalar, QWidget *parent = nullptr);

    QCheckBox *chkHastane;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

private:
    Dataset *m_tblKazalar;
};
