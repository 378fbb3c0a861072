#pragma once

#include "cash/CashBookQuery.h"
#include "platform/ui/Form.h"

class DataGrid;
class LayoutBuilder;
class DateEdit;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;

// "Kasa Ekranı": the branch's cash book over a period, with the entry of
// collections and payments, review, delete, receipts and posting to the bank.
// The list is the shared tblKasa, read for the branch and period only.
class TfrmKasa : public Form {
    Q_OBJECT
public:
    // The period the list opens on ("Kasa" passes today for both).
    TfrmKasa(const QDate &from, const QDate &to, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    QMenu *popupMenu() const { return m_popup; }
    const CashFilter &listed() const { return m_listed; }

    QGroupBox *pnlFiltre;
    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QComboBox *cmbTuru;
    LookupCombo *cmbIslem;
    QComboBox *cmbIslemSekli;
    QCheckBox *chkAktifDonem;
    QPushButton *btnSorgula;
    QPushButton *btnHaftalik;
    QPushButton *btnAylik;
    QPushButton *btnYillik;
    QPushButton *btnTumu;
    QPushButton *btnExcel;
    QPushButton *btnGunlukKasa;
    QPushButton *btnMakbuzYazdir;
    QPushButton *btnSil;
    QPushButton *btnTahsilatEkle;
    QPushButton *btnOdemeEkle;
    QPushButton *btnIncele;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnSorgulaClick();
    void btnHaftalikClick();
    void btnAylikClick();
    void btnYillikClick();
    void btnTumuClick();
    void btnTahsilatEkleClick();
    void btnOdemeEkleClick();
    void btnInceleClick();
    void btnSilClick();
    void btnMakbuzYazdirClick();
    void btnMakbuzTasarlaClick();
    void btnBankayaIsleClick();
    void btnGunlukKasaClick();

protected:
    void firstShow() override;

private:
    void buildFilterPanel(LayoutBuilder &page);
    void buildGrid(LayoutBuilder &page);
    void buildButtons(LayoutBuilder &page);
    void kindChosen();
    CashFilter panelFilter() const;
    void list(const CashFilter &filter);
    void listPeriod(const QDate &from, const QDate &to);
    void addRow(int kind, const QString &reference);
    void openEntry();
    QString receiptName() const;

    Dataset *m_tblKasa;
    Dataset *m_tblFiltreIslem;  // the types of the kind chosen in the filter panel
    DataGrid *m_grid = nullptr;
    QMenu *m_popup = nullptr;
    CashFilter m_listed;        // what the list shows now
};
