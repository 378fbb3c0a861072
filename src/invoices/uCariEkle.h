/*
 * Declares the "Cari Ekle" card, with its editors and buttons exposed as public members.
 */
#pragma once

#include "platform/ui/Form.h"

class LookupCombo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Cari Ekle": one current account of the list, new or edited.
class TfrmCariEkle : public Form {
    Q_OBJECT
public:
    TfrmCariEkle(Dataset *tblCari, QWidget *parent = nullptr);

    QLineEdit *edtCariKodu;
    QLineEdit *edtAdi;
    LookupCombo *cmbOgrenci;
    QLineEdit *edtTel1;
    QLineEdit *edtTel2;
    QLineEdit *edtYetkili;
    QPlainTextEdit *memAdres;
    QLineEdit *edtFaturaUnvani;
    QPlainTextEdit *memFaturaAdresi;
    QLineEdit *edtVergiDairesi;
    QLineEdit *edtVergiNo;
    QLineEdit *edtOzelKod;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

private:
    // This is the caller's dataset. It is stored and never deleted here, and its current record is
    // what the fields edit and Kaydet saves.
    Dataset *m_tblCari;
};
