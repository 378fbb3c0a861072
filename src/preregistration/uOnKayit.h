#pragma once

#include "platform/ui/Form.h"
#include "students/DuplicateNameCheck.h"
#include "students/StudentPersonGroup.h"

class DataGrid;
class DateEdit;
class LookupCombo;
struct PreRegistrationFilter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class StudentDatasets;
class TimeEdit;

// "Ön Kayıt ve Görüşme Kaydı": the branch's pre-registration candidates
// (OGRENCI rows with KAYITTURU 0) with their interview and parents, on a
// transaction of the screen's own until "Kaydet"; "Kayıtlı Öğrenci Bölümüne
// Aktar" turns one into a registered student of the active term. Modeless, one
// at a time beside the main window.
class TfrmOnKayit : public Form {
    Q_OBJECT
public:
    explicit TfrmOnKayit(QWidget *parent = nullptr);

    // The ribbon's command: shows the one screen, creating it when needed.
    static TfrmOnKayit *showSingle(QWidget *parent = nullptr);
    static TfrmOnKayit *instance();

    StudentDatasets *data() const { return m_data; }
    Dataset *tblOgrenci() const;

    QTabWidget *pcOnKayit;
    QWidget *tsGorusme;
    QWidget *tsAile;
    QWidget *tsListe;

    // "Ön Kayıt - Görüşme Bilgileri"
    QLineEdit *edtAdi;
    QLineEdit *edtSoyadi;
    DateEdit *edtDogumTarihi;
    QLabel *lblYas;
    QComboBox *cmbCinsiyeti;
    QLineEdit *edtReferansi;
    QCheckBox *chkServis;
    QLineEdit *edtEvTel;
    QLineEdit *edtIsTel;
    QLineEdit *edtCepTel;
    QLineEdit *edtMahalle;
    QPlainTextEdit *memAdres;
    LookupCombo *cmbOgrenimSekli;
    LookupCombo *cmbKurs;
    DateEdit *edtGorusmeTarihi;
    TimeEdit *edtGorusmeSaati;
    QComboBox *cmbGorusmeDurumu;
    LookupCombo *cmbGorusenKisi;
    QPlainTextEdit *memGorusmeSonucu;

    // "Aile Bilgileri"
    StudentPersonGroup anne;
    StudentPersonGroup baba;
    QCheckBox *chkAnneBabaBirlikte;

    DataGrid *grdListe;  // "Ön Kayıt Liste"

    // Search area
    DateEdit *edtAraTarih1;
    DateEdit *edtAraTarih2;
    QLineEdit *edtAraAdi;
    QLineEdit *edtAraSoyadi;
    QComboBox *cmbAraDurum;
    QPushButton *btnTumunuListele;
    QPushButton *btnAra;
    DataGrid *grdOgrenciler;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnAktar;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnTumunuListeleClick();
    void btnAraClick();
    void btnYeniClick();
    void btnKaydetClick();
    void btnSilClick();
    void btnAktarClick();

protected:
    void firstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGorusmePage();
    QWidget *buildAilePage();
    QWidget *buildListePage();
    QWidget *buildSearchArea();
    void list(const PreRegistrationFilter &filter);
    void candidateChanged();
    void checkDuplicateName();
    void copyAddressTo(Dataset *parent);
    bool hasCandidate() const;
    // Asks before unsaved edits are dropped; true when there are none or the
    // user lets them go (they are discarded then).
    bool letUnsavedGo();

    StudentDatasets *m_data;
    DuplicateNameCheck m_duplicates;
    QLabel *m_anneEvAdresi = nullptr;
    QLabel *m_babaEvAdresi = nullptr;
};
