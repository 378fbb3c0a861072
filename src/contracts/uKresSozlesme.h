#pragma once

#include "platform/ui/Form.h"

class ContractRecord;
class DataGrid;
class DateEdit;
class LayoutBuilder;
class MoneyEdit;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// "Sözleşme Ekranı": one contract of a student with its payment plan of notes, the
// classes it pays for and its down payment. Everything typed stays in the
// contract's own transaction until "Kaydet" stores it in one commit; "Kapat"
// drops it.
class TfrmSozlesme : public Form {
    Q_OBJECT
public:
    // The student card's "Yeni Sözleşme": a new contract of the stored student.
    // True when a contract was stored (the card reads its contracts again).
    static bool openNew(int studentId, QWidget *parent = nullptr);
    // The student card's "Sözleşme İncele": the stored contract. True when it was
    // saved or deleted (the card reads its contracts and notes again).
    static bool openReview(int contractId, QWidget *parent = nullptr);

    explicit TfrmSozlesme(QWidget *parent = nullptr);

    void startNew(int studentId);
    void startReview(int contractId);
    ContractRecord *record() const { return m_record; }
    // Something was committed: a save or the deletion.
    bool stored() const { return m_stored; }

    QLabel *lblDurum;  // "Yeni Kayıt" or "İnceleme"; not shown
    QLabel *lblAdi;
    QLabel *lblSoyadi;
    QLabel *lblEvTelefonu;

    // "[Sözleşme Bilgileri]"
    DateEdit *edtSozlesmeTarihi;
    MoneyEdit *edtToplamTutar;
    MoneyEdit *edtPesinat;
    QComboBox *cmbPesinatOdemeTuru;
    MoneyEdit *edtKalan;
    QPushButton *lnkPesinatSil;
    QLineEdit *edtBorcluAdi;
    QLineEdit *edtBorcluTelefonu;
    QPlainTextEdit *memBorcluAdresi;
    QLineEdit *edtTcKimlikNo;
    QLineEdit *edtKefilAdi;
    QLineEdit *edtKefilTelefonu;
    QPushButton *lnkOtomatikGetir;
    QMenu *pmOtomatikGetir;
    QAction *actBabadanAl;
    QAction *actAnnedenAl;
    QAction *actOgrencidenAl;
    QPlainTextEdit *memNotlar;
    QCheckBox *chkUcretsiz;

    // "[Senet Bilgileri]"
    DateEdit *edtVadeTarihi;
    QComboBox *cmbVadeGunSayisi;
    QComboBox *cmbVadeSayisi;
    MoneyEdit *edtVadeMiktari;
    QLineEdit *edtAciklama;
    QPushButton *btnSenetleriSil;
    QPushButton *btnSeciliSenediSil;
    QPushButton *btnOtomatikSenet;
    QPushButton *btnSenetEkle;
    DataGrid *grdSenetler;
    QMenu *pmSenetler;
    QAction *actDuzenle;
    QAction *actSenetSil;

    // "Kişinin Alacağı Eğitimler"
    DataGrid *grdEgitim;
    QPushButton *btnSatirEkle;
    QPushButton *btnSatirSil;
    QPushButton *btnSatirKaydet;
    QMenu *pmEgitim;
    QAction *actSatirSil;

    QPushButton *btnSozlesmeSil;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void edtPesinatExit();
    void lnkPesinatSilClick();
    void btnOtomatikSenetClick();
    void btnSenetEkleClick();
    void btnSeciliSenediSilClick();
    void btnSenetleriSilClick();
    void actDuzenleClick();
    void btnKaydetClick();
    void btnSozlesmeSilClick();

protected:
    void firstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(LayoutBuilder &page);
    void buildContractGroup(LayoutBuilder &page);
    void buildPlanGroup(LayoutBuilder &page);
    void buildLinesGroup(LayoutBuilder &page);
    void showStudent();
    void updateDownPaymentEditors();
    bool planChecks(bool automatic);
    bool readPlanNumber(QComboBox *box, const QString &caption, int *number);
    // Deletes every note after the questions; false when any note is left.
    bool deleteAllNotes();

    ContractRecord *m_record;
    Dataset *m_tblSiniflar;
    Dataset *m_tblOgrenimSekli;
    bool m_stored = false;
};
