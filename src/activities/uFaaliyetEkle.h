#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class ActivityRecord;
class DataGrid;
class DateEdit;
class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Transaction;

// "Etkinlik Ekleme Kartı": one activity with its participants and its payment
// plan (ActivityRecord). Nothing it does is stored before "Kaydet"; "Kapat"
// leaves the activity as it was when the card was opened.
class TfrmFaaliyetEkle : public Form {
    Q_OBJECT
public:
    // A new activity when `activityId` is null, else the stored one.
    explicit TfrmFaaliyetEkle(const QVariant &activityId, QWidget *parent = nullptr);
    ~TfrmFaaliyetEkle() override;

    ActivityRecord *record() const { return m_record; }
    Dataset *tblAdaylar() const { return m_tblAdaylar; }

    QTabWidget *pcFaaliyet;
    // "Etkinlik Bilgisi"
    QLineEdit *edtFaaliyetAdi;
    DateEdit *edtBaslangicTarihi;
    DateEdit *edtBitisTarihi;
    QLineEdit *edtOgretmen;
    QLineEdit *edtDisaridanYapan;
    QPlainTextEdit *memKisaAciklama;
    QPlainTextEdit *memNotlar;
    QLineEdit *edtOzelAlan1;
    QLineEdit *edtOzelAlan2;
    MoneyEdit *edtFaaliyetTutari;
    QCheckBox *chkTamamlandi;
    // "Etkinlikte Yeralacak Öğrenciler"
    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    QPushButton *btnListele;
    QPushButton *btnTumOgrenciler;
    DataGrid *grdOgrenciler;
    DataGrid *grdKatilanlar;
    QPushButton *btnEkle;          // ">"
    QPushButton *btnCikar;         // "<"
    QPushButton *btnTumunuEkle;    // ">>"
    QPushButton *btnTumunuCikar;   // "<<"
    // "Faaliyet Ödeme Planı"
    MoneyEdit *edtToplamTutar;
    DateEdit *edtVadeTarihi;
    QComboBox *cmbVadeGunSayisi;
    QLineEdit *edtAciklama;
    QComboBox *cmbVadeSayisi;
    QPushButton *btnOlustur;
    QPushButton *btnPlanSil;
    QCheckBox *chkPlaniUygula;
    DataGrid *grdPlan;

    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnListeleClick();
    void btnTumOgrencilerClick();
    void btnEkleClick();
    void grdOgrencilerDoubleClick(int row);
    void grdKatilanlarDoubleClick(int row);
    void btnCikarClick();
    void btnTumunuEkleClick();
    void btnTumunuCikarClick();
    void btnOlusturClick();
    void btnPlanSilClick();
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    QWidget *buildInfoPage();
    QWidget *buildParticipantsPage();
    QWidget *buildPlanPage();
    void listCandidates(const QString &sql, const QVariantMap &params);
    void addCandidates(const QList<int> &rows);
    // "Ödeme Planı Sil" with its question; false when declined or refused.
    bool deletePlanAsked();

    QVariant m_activityId;
    ActivityRecord *m_record;
    Transaction *m_trAdaylar;
    Dataset *m_tblAdaylar;
};
