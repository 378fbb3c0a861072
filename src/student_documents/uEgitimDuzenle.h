#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class LookupCombo;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// "Eğitim Bilgileri": edits the enrolment row the card's enrolment list stands
// on, in place. "Kaydet" posts it and commits the list's transaction (the
// card's, which stores the card's other pending changes with it); any other
// way of closing drops what was typed.
class TfrmEgitimDuzenle : public Form {
    Q_OBJECT
public:
    TfrmEgitimDuzenle(Dataset *tblEgitim, QWidget *parent = nullptr);

    // "Düzenle" of the card's enrolment grid: an empty list has no row to edit,
    // and a row is not started from here.
    static void editCurrent(Dataset *tblEgitim, QWidget *parent);

    // What the leaving panel shows for a state: "Tarih", and "Sebebi" too.
    struct Leaving {
        bool date;
        bool reason;
    };
    static Leaving leavingFor(const QString &state);

    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    QPushButton *btnSinifEkle;
    QPushButton *btnOgrenimSekliEkle;
    QComboBox *cmbDurumu;
    DateEdit *edtBaslamaTarihi;
    QPlainTextEdit *memAciklamalar;
    QWidget *pnlAyrilis;
    DateEdit *edtAyrilisTarihi;
    QLineEdit *edtAyrilisNedeni;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();
    void btnSinifEkleClick();
    void btnOgrenimSekliEkleClick();

protected:
    void firstShow() override;

private:
    void showLeaving();

    Dataset *m_tblEgitim;
};
