#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class LayoutBuilder;
class PictureBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Transaction;

// "Personel Kartı": the branch's staff with their general, contact and identity
// data, picture and notes, the payments made to them (cash-book rows) and their
// leave days. The card keeps its edits on its own transaction: "Kaydet" stores
// them and closing the card any other way discards them.
class TfrmPersonel : public Form {
    Q_OBJECT
public:
    explicit TfrmPersonel(QWidget *parent = nullptr);

    Dataset *tblPersonel() const { return m_tblPersonel; }
    Dataset *tblPersonelOdeme() const { return m_tblOdeme; }
    Dataset *tblIzin() const { return m_tblIzin; }
    DataGrid *grdPersonel() const { return m_grdPersonel; }
    DataGrid *grdOdeme() const { return m_grdOdeme; }
    DataGrid *grdIzin() const { return m_grdIzin; }

    QLineEdit *edtAra;
    QCheckBox *chkAyrilanlar;
    QPushButton *btnTumu;
    QPushButton *btnAra;
    QTabWidget *pcPersonel;
    QWidget *tsBilgiler;
    QWidget *tsOdemeler;
    QWidget *tsIzinler;
    QLineEdit *edtAdiSoyadi;
    PictureBox *imgResim;
    QPushButton *btnYeniOdeme;
    QPushButton *btnOdemeDuzenle;
    QPushButton *btnYeniIzin;
    QPushButton *btnIzinSil;
    QPushButton *btnIzinDuzenle;
    QPushButton *btnYeniPersonel;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;
    QPushButton *btnOdemeRaporu;
    QPushButton *btnInsanKaynaklari;

public Q_SLOTS:
    void btnTumuClick();
    void btnAraClick();
    void btnYeniPersonelClick();
    void btnKaydetClick();
    void btnSilClick();
    void btnYeniOdemeClick();
    void btnOdemeDuzenleClick();
    void btnYeniIzinClick();
    void btnIzinSilClick();
    void btnIzinDuzenleClick();
    void btnOdemeRaporuClick();
    void btnInsanKaynaklariClick();

protected:
    void firstShow() override;

private:
    void defineDatasets();
    void buildSearch(LayoutBuilder &page);
    QWidget *buildInfoPage();
    QWidget *buildIdentityPage();
    QWidget *buildNotesPage();
    QWidget *buildPaymentsPage();
    QWidget *buildLeavePage();
    void buildButtons(LayoutBuilder &page);
    void tabChosen(int index);
    void search(bool byName);
    void openPayment(const QVariant &cashId);
    void openLeave();
    void discard();
    // The staff member payments and leave are written for: none while a new
    // row is not saved yet, which is refused with the card's message.
    bool savedStaffChosen();

    Transaction *m_trPersonel;
    Dataset *m_tblPersonel;
    Dataset *m_tblOdeme;
    Dataset *m_tblIzin;
    Dataset *m_tblIslemler;
    DataGrid *m_grdPersonel = nullptr;
    DataGrid *m_grdOdeme = nullptr;
    DataGrid *m_grdIzin = nullptr;
};
