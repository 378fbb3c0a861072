#pragma once

#include "invoices/uFaturaListesi.h"
#include "platform/ui/Form.h"
#include "reports/ReportContext.h"
#include "students/DuplicateNameCheck.h"
#include "students/StudentCommandMenu.h"
#include "students/StudentPersonGroup.h"
#include "students/StudentSearch.h"

class ActivitiesTab;
class ContractsTab;
class DataGrid;
class QBoxLayout;
class DateEdit;
class PictureBox;
class QCheckBox;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class RadioGroup;
class StudentDatasets;
class StudentDocumentPrint;
class StudentSearchPanel;

// "Öğrenci Kartı": the one screen on which registered students are found,
// created, edited and deleted, with their identity, family and invoice details.
// It keeps the student and its child rows in a transaction of its own until
// "Kaydet". While open it is the program's current student.
class TfrmOgrenci : public Form, public ReportCardContext {
    Q_OBJECT
public:
    // kayitdurum: empty when opened, "Yeni Kayıt" while a new student is being
    // entered, "Düzenleme" after a save, a delete or a visit to the list.
    enum class Mode { None, NewRecord, Editing };

    explicit TfrmOgrenci(QWidget *parent = nullptr);
    ~TfrmOgrenci() override;

    StudentDatasets *data() const { return m_data; }
    Dataset *tblOgrenci() const;
    Mode mode() const { return m_mode; }
    QString kayitDurum() const;

    // ReportCardContext: the student, its mother and father, and the selected
    // contract with its notes and enrolments.
    Dataset *reportStudent() const override;
    Dataset *reportMother() const override;
    Dataset *reportFather() const override;
    Dataset *reportContracts() const override;
    Dataset *reportNotes() const override;
    Dataset *reportEnrolments() const override;

    QTabWidget *pcOgrenci;
    QWidget *tsTemel;
    QWidget *tsDetay;
    QWidget *tsVeli;
    QWidget *tsFatura;
    QWidget *tsSozlesmeler;
    ContractsTab *contracts;  // the "Sözleşmeler" tab and the contract list under the students
    ActivitiesTab *activities;  // the "Etkinlikler" tab
    QTabWidget *pcVeli;
    QWidget *tsAnneBaba;
    QWidget *tsUcuncuSahis;
    StudentSearchPanel *search;

    // "Öğrenci Bilgileri - Temel"
    QLineEdit *edtOkulNo;
    DateEdit *edtKayitTarihi;
    QLineEdit *edtAdi;
    QLineEdit *edtSoyadi;
    QLineEdit *edtTcKimlikNo;
    DateEdit *edtDogumTarihi;
    QLabel *lblYas;
    QLineEdit *edtDogumYeri;
    QComboBox *cmbCinsiyeti;
    QComboBox *cmbKanGrubu;
    QComboBox *cmbReferansi;
    QComboBox *cmbOkulu;
    QLineEdit *edtSinifi;
    PictureBox *imgResim;
    QPushButton *btnResimEkle;
    QPushButton *btnResimSil;
    QPushButton *btnResimGoster;
    QLineEdit *edtEvTel;
    QLineEdit *edtIsTel;
    QLineEdit *edtCepTel;
    QLineEdit *edtMahalle;
    QLineEdit *edtEmail;
    QPlainTextEdit *memAdres;
    QPlainTextEdit *memNotlar;
    QCheckBox *chkYemek;
    QCheckBox *chkServis;
    QLineEdit *edtServisGuzergahi;

    // "Öğrenci Bilgileri - Detay"
    QLineEdit *edtNcSeri;
    QComboBox *cmbVerilisNedeni;
    DateEdit *edtVerilisTarihi;

    // "Veli ve Aile Bilgileri"
    RadioGroup *rgVeli;
    StudentPersonGroup anne;
    StudentPersonGroup baba;
    StudentPersonGroup ucuncuSahis;
    QCheckBox *chkAnneBabaBirlikte;
    PictureBox *imgVeliResmi;
    QPushButton *btnVeliResimEkle;
    QPushButton *btnVeliResimSil;

    // "Fatura Bilgisi"
    QLineEdit *edtFaturaUnvani;
    QLineEdit *edtFaturaAdresi;
    QLineEdit *edtVergiDairesi;
    QLineEdit *edtVergiNo;

    StudentCommandMenu *pmOgrenciler;  // the student list's menu
    StudentCommandMenu *pmBelgeler;    // "Belge ve &Formlar"
    QAction *actOgrencininDonemleri;
    QAction *actKurumTransfer;
    QAction *actOnKayda;
    QAction *actKayitBilgisi;
    QAction *actOgrenciListesi;
    QAction *actDevamsizliklar;
    QAction *actKazalar;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnBelgeler;  // "Belge ve &Formlar"
    QPushButton *btnKapat;
    QLabel *lblKayitDurum;

public Q_SLOTS:
    void listStudents(StudentSearchFilter::Command command);
    void btnYeniClick();
    void btnKaydetClick();
    void btnSilClick();
    void btnResimEkleClick();
    void btnVeliResimEkleClick();
    void actOgrencininDonemleriClick();
    void actKurumTransferClick();
    void actOnKaydaClick();
    void actKayitBilgisiClick();

protected:
    void firstShow() override;
    bool canClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTemelPage();
    QWidget *buildDetayPage();
    QWidget *buildVeliPage();
    QWidget *buildFaturaPage();
    void openInvoices(TfrmFaturaListesi::StudentScope scope);
    void buildBottomBar(QBoxLayout *layout);
    void buildListMenu();
    void buildDocumentMenu();
    StudentCommandMenu::Card commandCard() const;
    void connectTabs();
    void buildContracts(QWidget *listSide);
    bool contractsTabAllowed();
    void buildActivities();

    void setMode(Mode mode);
    void showTemel();
    void studentChanged();
    void applyRights();
    void fillChoiceLists();
    void addToChoiceList(QComboBox *box, Dataset *list, const QString &field);
    void checkDuplicateName();
    void copyStudentContacts(Dataset *parent);
    bool hasStudent() const;
    // Stored and committed: other screens can find the student by its id.
    bool isStored() const;
    bool hasUnsavedChanges() const;
    // Asks before unsaved changes are dropped; true when there are none or the
    // user lets them go (they are discarded then).
    bool letUnsavedGo();

    StudentDatasets *m_data;
    DuplicateNameCheck m_duplicates;
    Mode m_mode = Mode::None;
    bool m_enteringList = false;
    StudentDocumentPrint *m_documents = nullptr;  // the printed documents and their report datasets
};
