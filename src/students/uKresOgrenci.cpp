/*
 * The student card is one form over a StudentDatasets bundle whose datasets it all watches. It has
 * tabs for the basic, identity, parent and invoice fields, the contract and activity tabs, and the
 * search panel, whose list is the card's student dataset. Searching goes through listStudents: it
 * lets unsaved edits go, after asking, then rebuilds the select and reopens it; entering the list
 * does the same through eventFilter. Child datasets open when their tab shows (addTab, tabShown).
 * The bottom label shows the mode, and the card registers itself with ReportSources and the
 * current-student callback of dModulKres until its destructor.
 */
#include "students/uKresOgrenci.h"

#include "activities/ActivitiesTab.h"
#include "admin/BranchTransfer.h"
#include "admin/uKurumTransfer.h"
#include "admin/uOgrencininDonemleri.h"
#include "app/StandardFolders.h"
#include "attendance/uDevamsizlik.h"
#include "invoices/uFaturaListesi.h"
#include "data/uDmodulKres.h"
#include "development/EducationRecordCommands.h"
#include "notes/ContractsTab.h"
#include "observations/ObservationCommands.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Records.h"
#include "preregistration/uOnKayitGorusmeBilgisi.h"
#include "reports/DateSpan.h"
#include "reports/ReportSources.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"
#include "students/StudentDeletion.h"
#include "students/StudentSave.h"
#include "students/StudentSearchPanel.h"
#include "student_documents/StudentDocumentPrint.h"
#include "student_documents/uOgrenciEksikEvrak.h"
#include "student_documents/uOgrenciGecmisi.h"
#include "student_import/uExcelAktar.h"
#include "student_reports/uRaporOgrenciListe.h"
#include "students/uBilgi.h"
#include "students/uKazalar.h"

#include <QAbstractItemView>
#include <QTreeView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

namespace {

// The shared first line of both unsaved-changes questions; each caller appends its own question.
const QString kUnsaved = QStringLiteral("Kaydedilmemiş Bilgileriniz Mevcut!");

// Gives an empty text when the dataset is closed or has no current row, so callers can read names,
// OKULNO or VELIANNEMI without checking first.
QString text(const Dataset *dataset, const char *field)
{
    const QString name = QString::fromLatin1(field);
    return dataset->isOpen() && dataset->currentRow() >= 0 ? dataset->value(name).toString() : QString();
}

QWidget *page(QWidget *parent)
{
    return new QWidget(parent);
}

} // namespace

// Builds the screen before wiring dataset signals. The search panel must exist before
// buildListMenu hangs its menu on the panel's grid, and buildBottomBar makes btnBelgeler before
// buildDocumentMenu gives it a menu.
TfrmOgrenci::TfrmOgrenci(QWidget *parent)
    : Form(parent),
      m_data(new StudentDatasets(&dModulKres->db, this)),
      m_duplicates(m_data->tr_Ogrenci)
{
    setObjectName(QStringLiteral("frmOgrenci"));
    m_documents = new StudentDocumentPrint(m_data, this);
    setWindowTitle(QStringLiteral("Öğrenci Kartı"));
    setEnterMovesFocus(true);
    setSettingsStore(QStringLiteral("Ogrenci.ini"));
    resize(1180, 720);
    for (Dataset *dataset : m_data->all())
        watchDataset(dataset);

    LayoutBuilder screen(this);
    auto *splitter = screen.add(new QSplitter(this), 1);
    pcOgrenci = new QTabWidget(splitter);
    pcOgrenci->setObjectName(QStringLiteral("pcOgrenci"));
    tsTemel = buildTemelPage();
    tsDetay = buildDetayPage();
    tsVeli = buildVeliPage();
    tsFatura = buildFaturaPage();
    auto *listSide = new QSplitter(Qt::Vertical, splitter);
    // buildContracts creates `contracts`, so it must run before tsSozlesmeler is read from it. The
    // contract tab goes into pcOgrenci, and its grid moves to the list side.
    buildContracts(listSide);
    tsSozlesmeler = contracts;
    pcOgrenci->addTab(tsTemel, QStringLiteral("Öğrenci Bilgileri - Temel"));
    pcOgrenci->addTab(tsDetay, QStringLiteral("Öğrenci Bilgileri - Detay"));
    pcOgrenci->addTab(tsVeli, QStringLiteral("Veli ve Aile Bilgileri"));
    pcOgrenci->addTab(tsFatura, QStringLiteral("Fatura Bilgisi"));
    pcOgrenci->addTab(tsSozlesmeler, QStringLiteral("Sözleşmeler"));
    // The activities tab is added after the five fixed tabs.
    buildActivities();

    auto *searchArea = new QTabWidget(listSide);
    search = new StudentSearchPanel(m_data->tblOgrenci, searchArea);
    searchArea->addTab(search, QStringLiteral("Öğrenci Sorgulama Alanı"));
    // The search area was added first and the contract grid second, so the stretch factors below
    // give index 0, the search area, three parts of height to the grid's one.
    listSide->addWidget(contracts->grdSozlesme);  // under the student list, on every tab
    listSide->setStretchFactor(0, 3);
    listSide->setStretchFactor(1, 1);
    // pcOgrenci was created first on the outer splitter and listSide second, so the tabs get three
    // parts of the width to the list's one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    searchArea->setMinimumWidth(330);
    // Toggling "Dönem Bağımsız Göster" reapplies the contract rights at once, with the new check
    // state.
    connect(search->chkDonemBagimsiz, &QCheckBox::toggled, contracts, &ContractsTab::applyRights);
    buildListMenu();
    buildBottomBar(screen.layout());
    connectTabs();

    connectHandler(search, &StudentSearchPanel::searchRequested, this, &TfrmOgrenci::listStudents);
    // The card watches focus on the list's view; see eventFilter.
    search->grdOgrenciler->view()->installEventFilter(this);
    Dataset *students = m_data->tblOgrenci;
    // Each of these dataset events recomputes the age label, the window title and which picture
    // commands are enabled.
    for (auto signal : {&Dataset::afterScroll, &Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterPost,
                        &Dataset::afterCancel})
        connect(students, signal, this, &TfrmOgrenci::studentChanged);
    // A change on any other row is ignored. Only a change on the current row, such as a new
    // DOGUMTARIHI, refreshes the age label and the title.
    connect(students, &Dataset::valueChanged, this, [this](int row, int) {
        if (row == m_data->tblOgrenci->currentRow())
            studentChanged();
    });

    // While the card lives, other modules asking dModulKres for the current student get its id and
    // OKULNO, read at the moment of the call.
    dModulKres->currentStudent = [this] {
        return CurrentStudent{m_data->studentId().toInt(), text(m_data->tblOgrenci, "OKULNO")};
    };
    // The destructor removes both registrations again.
    ReportSources::instance().card = this;
}

TfrmOgrenci::~TfrmOgrenci()
{
    // The report card is cleared only while it still points at this form, so a registration made
    // by another card is left alone. The callback is cleared only when dModulKres still exists.
    if (ReportSources::instance().card == this)
        ReportSources::instance().card = nullptr;
    if (dModulKres)
        dModulKres->currentStudent = nullptr;
}

Dataset *TfrmOgrenci::tblOgrenci() const
{
    return m_data->tblOgrenci;
}

// Reports read the card's own open datasets, so they print the rows that are current on the card.
Dataset *TfrmOgrenci::reportStudent() const
{
    return m_data->tblOgrenci;
}

Dataset *TfrmOgrenci::reportMother() const
{
    return m_data->tblAnaBilgi;
}

Dataset *TfrmOgrenci::reportFather() const
{
    return m_data->tblBabaBilgi;
}

// Contract, note and enrolment data come from the ContractsTab's datasets, not from the student
// bundle.
Dataset *TfrmOgrenci::reportContracts() const
{
    return contracts->tblSozlesme;
}

Dataset *TfrmOgrenci::reportNotes() const
{
    return contracts->tblSenetler;
}

Dataset *TfrmOgrenci::reportEnrolments() const
{
    return contracts->tblEgitim;
}

// In Mode::None this gives an empty text, so the bottom label is blank until a new record or a
// listing sets a mode.
QString TfrmOgrenci::kayitDurum() const
{
    switch (m_mode) {
    case Mode::NewRecord:
        return QStringLiteral("Yeni Kayıt");
    case Mode::Editing:
        return QStringLiteral("Düzenleme");
    case Mode::None:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- layout

QWidget *TfrmOgrenci::buildTemelPage()
{
    Dataset *student = m_data->tblOgrenci;
    QWidget *tab = page(this);
    auto *columns = new QHBoxLayout(tab);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The basic page has two columns, with the fields taking three parts of the width and the
    // picture and contact side two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    LayoutBuilder general(left);
    FieldRows rows = general.group(QStringLiteral("Genel Bilgiler"), student);
    // Adds a QLineEdit row bound to the given field. The lambda captures rows by reference, so it
    // is only valid while this function runs.
    const auto line = [&rows, tab](const QString &label, const QString &field) {
        return rows.add(label, new QLineEdit(tab), field);
    };
    edtOkulNo = line(QStringLiteral("Öğrenci No"), QStringLiteral("OKULNO"));
    edtKayitTarihi = rows.add(QStringLiteral("Kayıt Tarihi"), new DateEdit(tab), QStringLiteral("KRESBASLANGICTARIHI"));
    // ADI and SOYADI are required rows; btnKaydetClick also refuses to save blank ones.
    edtAdi = rows.addRequired(QStringLiteral("Adı"), new QLineEdit(tab), QStringLiteral("ADI"));
    edtSoyadi = rows.addRequired(QStringLiteral("Soyadı"), new QLineEdit(tab), QStringLiteral("SOYADI"));
    edtTcKimlikNo = line(QStringLiteral("TC Kimlik No"), QStringLiteral("TCKIMLIKNO"));
    edtDogumTarihi = new DateEdit(tab);
    lblYas = new QLabel(tab);
    lblYas->setObjectName(QStringLiteral("lblYas"));
    lblYas->setStyleSheet(QStringLiteral("color: #1b7a1b; font-weight: bold;"));
    // The birth date shares a line with the age label, so the date box is bound on its own through
    // bindField after addLine.
    rows.addLine(QStringLiteral("Doğum Tarihi"), {edtDogumTarihi, lblYas});
    rows.bindField(edtDogumTarihi, QStringLiteral("DOGUMTARIHI"), QStringLiteral("Doğum Tarihi"));
    edtDogumYeri = line(QStringLiteral("Doğum Yeri"), QStringLiteral("DOGUMYERI"));
    auto *gender = new QComboBox(tab);
    gender->addItems({QStringLiteral("Erkek"), QStringLiteral("Kız")});
    cmbCinsiyeti = rows.add(QStringLiteral("Cinsiyeti"), gender, QStringLiteral("CINSIYETI"));
    auto *blood = new QComboBox(tab);
    blood->addItems(StudentChoices::bloodGroups());
    cmbKanGrubu = rows.add(QStringLiteral("Kan Grubu"), blood, QStringLiteral("KANGRUBU"));
    cmbReferansi = rows.add(QStringLiteral("Referansı"), choiceList({}, tab), QStringLiteral("REFERANSI"));
    cmbOkulu = rows.add(QStringLiteral("Okulu"), choiceList({}, tab), QStringLiteral("OKULU"));
    edtSinifi = line(QStringLiteral("Sınıfı"), QStringLiteral("OZELALAN3"));

    FieldRows notes = general.group(QStringLiteral("Notlar"), student);
    memNotlar = notes.addWide(new QPlainTextEdit(tab));
    notes.bindField(memNotlar, QStringLiteral("ACIKLAMALAR"), QStringLiteral("Notlar"));
    memNotlar->setMaximumHeight(70);

    FieldRows services = general.rows(student);
    chkYemek = services.addWide(new QCheckBox(QStringLiteral("Yemek Hizmeti Alacak"), tab), QStringLiteral("TANIDIKMI"));
    chkServis = services.addWide(new QCheckBox(QStringLiteral("Servis Hizmeti Alacak"), tab), QStringLiteral("SERVISLI"));
    edtServisGuzergahi =
        services.add(QStringLiteral("Servis Güzergahı"), new QLineEdit(tab), QStringLiteral("SERVISGUZERGAHI"));
    // The route box starts disabled and afterwards follows each toggled signal of chkServis, so it
    // is enabled only while the box is checked.
    edtServisGuzergahi->setEnabled(false);
    connect(chkServis, &QCheckBox::toggled, edtServisGuzergahi, &QWidget::setEnabled);
    left->addStretch(1);

    LayoutBuilder side(right);
    QGroupBox *pictureBox = side.groupBox(QStringLiteral("Öğrenci Resmi"));
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    imgResim = new PictureBox(pictureBox);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setMinimumSize(120, 150);
    imgResim->setMaximumHeight(200);
    // The folder is worked out at each use from the session's pictureFolder, not fixed when the
    // page is built.
    imgResim->setFolderFunction([] { return StandardFolders::inData(Oturum.pictureFolder); });
    bind(imgResim, student, QStringLiteral("RESMI"));
    pictureLayout->addWidget(imgResim, 1);
    ButtonBar pictureButtons(new QHBoxLayout);
    pictureLayout->addLayout(pictureButtons.layout());
    btnResimEkle = pictureButtons.add(QStringLiteral("btnResimEkle"), QStringLiteral("Resim Ekle"), this,
                                      &TfrmOgrenci::btnResimEkleClick);
    // "Resim Sil" triggers the picture box's own remove action; studentChanged turns both the
    // button and that action off when there is no current row.
    btnResimSil = pictureButtons.add(QStringLiteral("btnResimSil"), QStringLiteral("Resim Sil"), imgResim->removeAction(),
                                     &QAction::trigger);
    btnResimGoster = pictureButtons.add(QStringLiteral("btnResimGoster"), QStringLiteral("Göster"), imgResim,
                                        &PictureBox::showViewer);

    FieldRows contact = side.group(QStringLiteral("İletişim Bilgileri"), student);
    edtEvTel = contact.add(QStringLiteral("Ev Telefonu"), new QLineEdit(tab), QStringLiteral("OGRENCIEVTEL"));
    edtIsTel = contact.add(QStringLiteral("İş Telefonu"), new QLineEdit(tab), QStringLiteral("OGRENCIISTEL"));
    edtCepTel = contact.add(QStringLiteral("Cep Telefonu"), new QLineEdit(tab), QStringLiteral("OGRENCICEPTEL"));
    edtMahalle = contact.add(QStringLiteral("Mahallesi"), new QLineEdit(tab), QStringLiteral("OGRENCIMAHALLE"));
    edtEmail = contact.add(QStringLiteral("E-Mail Adresi"), new QLineEdit(tab), QStringLiteral("OZELALAN2"));
    memAdres = contact.add(QStringLiteral("Adresi"), new QPlainTextEdit(tab), QStringLiteral("OGRENCIADRES"));
    memAdres->setMaximumHeight(60);
    right->addStretch(1);


    // Leaving the surname box runs the duplicate-name check, which only acts while a new record is
    // being entered.
    connectHandler(edtSoyadi, &QLineEdit::editingFinished, this, &TfrmOgrenci::checkDuplicateName);
    // Finishing the typed text of the school or reference box adds a new name to its table and its
    // list at once.
    connectHandler(cmbOkulu->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        addToChoiceList(cmbOkulu, &dModulKres->tblOkullar, QStringLiteral("OKULADI"));
    });
    connectHandler(cmbReferansi->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        addToChoiceList(cmbReferansi, &dModulKres->tblReferans, QStringLiteral("REFERANS"));
    });
    return tab;
}

QWidget *TfrmOgrenci::buildDetayPage()
{
    QWidget *tab = page(this);
    LayoutBuilder builder(tab);
    // The identity rows are bound to tblOgrenciKimlik, not to the student row, and that dataset
    // opens when the Detay tab shows (connectTabs).
    FieldRows rows = builder.group(QStringLiteral("Öğrencinin Nüfus Cüzdanı Bilgileri"), m_data->tblOgrenciKimlik);
    const auto line = [&rows, tab](const QString &label, const QString &field) {
        return rows.add(label, new QLineEdit(tab), field);
    };
    edtNcSeri = line(QStringLiteral("N.C Seri"), QStringLiteral("NCSERI"));
    line(QStringLiteral("N.C Seri No"), QStringLiteral("NCSERINO"));
    line(QStringLiteral("İl"), QStringLiteral("NUFKAYIL"));
    line(QStringLiteral("İlçe"), QStringLiteral("NUFKAYILCE"));
    line(QStringLiteral("Mahalle/Köy"), QStringLiteral("NUFMAHKOY"));
    line(QStringLiteral("Cilt No"), QStringLiteral("NUFCILTNO"));
    line(QStringLiteral("Aile S.No"), QStringLiteral("NUFSERI"));
    line(QStringLiteral("Sıra No"), QStringLiteral("NUFSIRANO"));
    line(QStringLiteral("Verildiği Yer"), QStringLiteral("NUFVERYER"));
    auto *reason = new QComboBox(tab);
    // The empty first reason lets the field stay unset.
    reason->addItems({QString(), QStringLiteral("Doğum"), QStringLiteral("Yenileme"), QStringLiteral("Kayıp")});
    cmbVerilisNedeni = rows.add(QStringLiteral("Veriliş Nedeni"), reason, QStringLiteral("NUFVERNEDENI"));
    edtVerilisTarihi = rows.add(QStringLiteral("Veriliş Tarihi"), new DateEdit(tab), QStringLiteral("NUFVERTARIHI"));
    line(QStringLiteral("Kayıt No"), QStringLiteral("NUFKAYITNO"));
    builder.layout()->addStretch(1);
    return tab;
}

QWidget *TfrmOgrenci::buildVeliPage()
{
    QWidget *tab = page(this);
    LayoutBuilder builder(tab);
    // The radio writes 1 for mother and 0 for father into VELIANNEMI. The guardian callback in
    // buildContracts picks the mother's name only for the text "1".
    rgVeli = builder.add(new RadioGroup(QString(), tab));
    rgVeli->addItem(QStringLiteral("Öğrenci Velisi Anne"), 1);
    rgVeli->addItem(QStringLiteral("Öğrenci Velisi Baba"), 0);
    bind(rgVeli, m_data->tblOgrenci, QStringLiteral("VELIANNEMI"));

    pcVeli = builder.add(new QTabWidget(tab), 1);
    // Both parents' groups are taller than a 768-pixel screen leaves the card: they scroll.
    auto *parentsArea = new QScrollArea(pcVeli);
    parentsArea->setWidgetResizable(true);
    parentsArea->setFrameShape(QFrame::NoFrame);
    tsAnneBaba = parentsArea;
    auto *parentsContent = page(parentsArea);
    parentsArea->setWidget(parentsContent);
    auto *parentsColumns = new QHBoxLayout(parentsContent);
    auto *parents = new QVBoxLayout;
    parentsColumns->addLayout(parents, 1);
    LayoutBuilder parentsPage(parents);
    anne.build(parentsPage, m_data->tblAnaBilgi,
               {QStringLiteral("Anne Bilgileri"), QStringLiteral("Anne Sağ"), QStringLiteral("Öz Annesi")});
    baba.build(parentsPage, m_data->tblBabaBilgi,
               {QStringLiteral("Baba Bilgileri"), QStringLiteral("Baba Sağ"), QStringLiteral("Öz Babası")});
    // This check box sits among the parents' groups but is bound to the student row.
    chkAnneBabaBirlikte = parentsPage.rows(m_data->tblOgrenci)
                              .addWide(new QCheckBox(QStringLiteral("Anne - Baba Birlikte mi Yaşıyor?"), parentsContent),
                                       QStringLiteral("ANNEBABADURUMU"));

    auto *guardian = new QVBoxLayout;
    parentsColumns->addLayout(guardian);
    QGroupBox *guardianBox = LayoutBuilder(guardian).groupBox(QStringLiteral("Veli Resmi"));
    auto *guardianLayout = new QVBoxLayout(guardianBox);
    imgVeliResmi = new PictureBox(guardianBox);
    imgVeliResmi->setObjectName(QStringLiteral("imgVeliResmi"));
    imgVeliResmi->setMinimumSize(110, 130);
    imgVeliResmi->setFolderFunction([] { return StandardFolders::inData(Oturum.pictureFolder); });
    // The guardian's picture is stored on the student row (VELIRESMI), so it needs no parent row.
    bind(imgVeliResmi, m_data->tblOgrenci, QStringLiteral("VELIRESMI"));
    guardianLayout->addWidget(imgVeliResmi, 1);
    ButtonBar guardianButtons(guardianLayout);
    btnVeliResimEkle = guardianButtons.add(QStringLiteral("btnVeliResimEkle"), QStringLiteral("Resim Ekle"), this,
                                           &TfrmOgrenci::btnVeliResimEkleClick);
    btnVeliResimSil = guardianButtons.add(QStringLiteral("btnVeliResimSil"), QStringLiteral("Sil"),
                                          imgVeliResmi->removeAction(), &QAction::trigger);
    guardian->addStretch(1);

    tsUcuncuSahis = page(pcVeli);
    LayoutBuilder third(tsUcuncuSahis);
    ucuncuSahis.build(third, m_data->tblUcuncuSahis,
                      {QStringLiteral("Öğrenciye ulaşılamayınca aranacak kişi"), {}, {}, true});
    third.layout()->addStretch(1);
    // Tabs are added after both pages are built, and tsAnneBaba is the scroll area, not its
    // content. connectTabs compares pcVeli's current widget with exactly these two pointers.
    pcVeli->addTab(tsAnneBaba, QStringLiteral("Anne - Baba Bilgisi"));
    pcVeli->addTab(tsUcuncuSahis, QStringLiteral("Üçüncü Şahıs Bilgileri"));

    // Each parent's button copies the student's phones and address into that parent's own dataset.
    connectHandler(anne.btnOgrenciBilgilerindenAl, &QPushButton::clicked, this,
                   [this] { copyStudentContacts(m_data->tblAnaBilgi); });
    connectHandler(baba.btnOgrenciBilgilerindenAl, &QPushButton::clicked, this,
                   [this] { copyStudentContacts(m_data->tblBabaBilgi); });
    return tab;
}

QWidget *TfrmOgrenci::buildFaturaPage()
{
    QWidget *tab = page(this);
    LayoutBuilder builder(tab);
    FieldRows rows = builder.group(QStringLiteral("Fatura Bilgileri"), m_data->tblOgrenci);
    edtFaturaUnvani = rows.add(QStringLiteral("Fatura Ünvanı"), new QLineEdit(tab), QStringLiteral("FATURAUNVANI"));
    edtFaturaAdresi = rows.add(QStringLiteral("Fatura Adresi"), new QLineEdit(tab), QStringLiteral("FATURAADRESI"));
    edtVergiDairesi = rows.add(QStringLiteral("Vergi Dairesi"), new QLineEdit(tab), QStringLiteral("VERGIDAIRESI"));
    edtVergiNo = rows.add(QStringLiteral("Vergi No"), new QLineEdit(tab), QStringLiteral("VERGINO"));
    builder.layout()->addStretch(1);
    return tab;
}

StudentCommandMenu::Card TfrmOgrenci::commandCard() const
{
    // The menus get callbacks instead of values, so each check reads the card's row state at the
    // moment it is made.
    return {[this] { return hasStudent(); }, [this] { return isStored(); }};
}

void TfrmOgrenci::buildListMenu()
{
    using Needs = StudentCommandMenu::Needs;
    pmOgrenciler = new StudentCommandMenu(QStringLiteral("pmOgrenciler"), commandCard(), this);
    pmOgrenciler->add(QStringLiteral("actOgrencininFaturalari"), QStringLiteral("Öğrencinin Faturaları"),
                      Needs::StoredStudent, [this] { openInvoices(TfrmFaturaListesi::StudentScope::Branch); });
    actOgrencininDonemleri = pmOgrenciler->add(QStringLiteral("actOgrencininDonemleri"), QStringLiteral("Öğrencinin Dönemleri"),
                                               Needs::StoredStudent, [this] { actOgrencininDonemleriClick(); });
    actKurumTransfer = pmOgrenciler->add(QStringLiteral("actKurumTransfer"), QStringLiteral("Kurumlar Arası Transfer"),
                                         Needs::StoredStudent, [this] { actKurumTransferClick(); });
    pmOgrenciler->add(QStringLiteral("actEgitimGecmisi"), QStringLiteral("Eğitim Geçmişi"), Needs::StoredStudent,
                      [this] { Form::openModal<TfrmOgrenciGecmisi>(m_data->studentId().toInt(), this); });
    actOnKayda = pmOgrenciler->add(QStringLiteral("actOnKayda"), QStringLiteral("Ön Kayda Gönder"), Needs::StoredStudent,
                                   [this] { actOnKaydaClick(); });
    // After the import dialog closes, the list is rebuilt with ListAll so imported students can
    // show. listStudents may first ask about unsaved edits and stop there.
    pmOgrenciler->add(QStringLiteral("actExceldenVeriAl"), QStringLiteral("Excel'den Veri Al"), Needs::Nothing, [this] {
        Form::openModal<TfrmExcelAktar>(this);
        listStudents(StudentSearchFilter::Command::ListAll);
    });
    actKayitBilgisi = pmOgrenciler->add(QStringLiteral("actKayitBilgisi"), QStringLiteral("Kayıt Bilgisi"), Needs::Student,
                                        [this] { actKayitBilgisiClick(); });
    search->grdOgrenciler->setContextMenu(pmOgrenciler);
}

void TfrmOgrenci::buildDocumentMenu()
{
    using Needs = StudentCommandMenu::Needs;
    pmBelgeler = new StudentCommandMenu(QStringLiteral("pmBelgeler"), commandCard(), this);
    // Adds a document entry that needs a current row and prints the named report with the caption
    // as its title.
    const auto document = [this](const char *entry, const QString &caption, const char *report) {
        pmBelgeler->add(QLatin1String(entry), caption, Needs::Student,
                        [this, caption, report] { m_documents->print(QLatin1String(report), caption, this); });
    };
    document("actOgrenciBelgesi", QStringLiteral("Öğrenci Belgesi"), "ogrencibelge");
    document("actCikisDilekcesi", QStringLiteral("Öğrenci Çıkış Dilekçesi"), "ogrencicikisbelge");
    actOgrenciListesi = pmBelgeler->add(QStringLiteral("actOgrenciListesi"), QStringLiteral("Öğrenci Listesi"), Needs::Nothing,
                                        [this] { Form::openModal<TfrmRaporOgrenciListe>(this); });
    document("actAileBilgileri", QStringLiteral("Öğrenci Aile Bilgileri"), "ogrenciAile");
    document("actVeliDilekce", QStringLiteral("Veli Öğrenci Kayıt Dilekçesi"), "velidilekce");
    document("actKimlikTekli", QStringLiteral("Öğrenci Kimlik Kartı (Tekli)"), "KimlikTekli");
    document("actKimlikCoklu", QStringLiteral("Öğrenci Kimlik Kartı (Çoklu)"), "Kimlikcoklu");
    pmBelgeler->add(QStringLiteral("actEksikEvrak"), QStringLiteral("Öğrencinin Eksik Evrakları"), Needs::StoredStudent,
                    [this] { Form::openModal<TfrmOgrenciEksikEvrak>(m_data->studentId().toInt(), this); });
    pmBelgeler->add(QStringLiteral("actGorusmeBilgisi"), QStringLiteral("Öğrencinin Görüşme Bilgisi"), Needs::StoredStudent,
                    [this] { Form::openModal<TfrmOnKayitGorusmeBilgisi>(m_data->tblOgrenci, this); });
    actDevamsizliklar = pmBelgeler->add(QStringLiteral("actDevamsizliklar"), QStringLiteral("Öğrencinin Devamsızlıkları"),
                                        Needs::StoredStudent, [this] { TfrmDevamsizlik::openForCurrentStudent(this); });
    // The all-branch invoices entry is enabled only when FATURALARIGOSTER is exactly 1. This is
    // decided once, when the menu is built.
    pmBelgeler->add(QStringLiteral("actFaturalar"), QStringLiteral("Öğrencinin Faturaları"), Needs::StoredStudent,
                    [this] { openInvoices(TfrmFaturaListesi::StudentScope::AllBranches); })
        ->setEnabled(dModulKres->right(QStringLiteral("FATURALARIGOSTER")) == 1);
    actKazalar = pmBelgeler->add(QStringLiteral("actKazalar"), QStringLiteral("Öğrencinin Geçirdiği Kazalar"),
                                 Needs::StoredStudent,
                                 [this] { Form::openModal<TfrmKazalar>(m_data->studentId().toInt(), this); });
    // The id callbacks are called when an entry runs, so they read the row that is current then.
    EducationRecordCommands::addStudentEntries(pmBelgeler, [this] { return m_data->studentId().toInt(); }, this);
    addObservationEntries(pmBelgeler, [this] { return m_data->studentId().toInt(); }, this);
    btnBelgeler->setMenu(pmBelgeler);
}

void TfrmOgrenci::openInvoices(TfrmFaturaListesi::StudentScope scope)
{
    // The list menu opens invoices with Branch scope; the document menu opens them with
    // AllBranches.
    Form::openModal<TfrmFaturaListesi>(m_data->studentId().toInt(), scope, this);
}

void TfrmOgrenci::buildBottomBar(QBoxLayout *layout)
{
    ButtonBar bar(new QHBoxLayout);
    layout->addLayout(bar.layout());
    lblKayitDurum = new QLabel(this);
    lblKayitDurum->setObjectName(QStringLiteral("lblKayitDurum"));
    // The mode label sits at the left of the bar; the stretch pushes the buttons to the right.
    bar.layout()->addWidget(lblKayitDurum);
    bar.stretch();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("&Yeni Öğrenci"), this, &TfrmOgrenci::btnYeniClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this, &TfrmOgrenci::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Öğrenci &Sil"), this, &TfrmOgrenci::btnSilClick);
    btnBelgeler = bar.add(QStringLiteral("btnBelgeler"), QStringLiteral("Belge ve &Formlar"));
    // buildDocumentMenu sets the menu of btnBelgeler, so it has to run after that button exists.
    buildDocumentMenu();
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"), this, &QDialog::reject);
}

void TfrmOgrenci::connectTabs()
{
    // The child datasets form three groups, one per tab page, and the same lists are passed to
    // both addTab and tabShown.
    const QList<Dataset *> detay{m_data->tblOgrenciKimlik, m_data->tblDetay};
    const QList<Dataset *> parents{m_data->tblAnaBilgi, m_data->tblBabaBilgi};
    const QList<Dataset *> third{m_data->tblUcuncuSahis};
    // Each group is registered with a test for whether its page shows now; tabShown below is
    // called when a page comes forward.
    m_data->addTab(detay, [this] { return pcOgrenci->currentWidget() == tsDetay; });
    m_data->addTab(parents, [this] {
        return pcOgrenci->currentWidget() == tsVeli && pcVeli->currentWidget() == tsAnneBaba;
    });
    m_data->addTab(third, [this] {
        return pcOgrenci->currentWidget() == tsVeli && pcVeli->currentWidget() == tsUcuncuSahis;
    });
    // Runs when either tab widget changes page. Leaving the contract tab hides it. Arriving there
    // needs a stored student: otherwise contractsTabAllowed warns and switches to the basic tab.
    // That switch fires currentChanged again, and this lambda then calls contracts->hidden().
    const auto shown = [this, detay, parents, third] {
        if (pcOgrenci->currentWidget() != tsSozlesmeler)
            contracts->hidden();
        else if (contractsTabAllowed())
            contracts->shown();
        if (pcOgrenci->currentWidget() == tsDetay)
            m_data->tabShown(detay);
        else if (pcOgrenci->currentWidget() == tsVeli)
            m_data->tabShown(pcVeli->currentWidget() == tsAnneBaba ? parents : third);
    };
    connectHandler(pcOgrenci, &QTabWidget::currentChanged, this, shown);
    connectHandler(pcVeli, &QTabWidget::currentChanged, this, shown);
}

// The money half of the card: the tab and the contract list under the students,
// which follows the current student whatever tab shows.
void TfrmOgrenci::buildContracts(QWidget *listSide)
{
    ContractsTab::Card card;
    // With no current row the contract tab gets a null id.
    card.studentId = [this] { return hasStudent() ? m_data->studentId() : QVariant(); };
    card.isStored = [this] { return isStored(); };
    card.withRecords = [this](const std::function<void()> &print) { m_documents->withRecords(print); };
    card.guardian = [this] {
        // Only a VELIANNEMI text of "1" picks the mother. "0", an empty text or no row gives the
        // father's ADISOYADI.
        const bool mother = text(m_data->tblOgrenci, "VELIANNEMI") == QLatin1String("1");
        return text(mother ? m_data->tblAnaBilgi : m_data->tblBabaBilgi, "ADISOYADI");
    };
    contracts = new ContractsTab(m_data->tr_Ogrenci, card, pcOgrenci);
    // The contract grid is moved under the student list, so it follows the current student
    // whichever tab shows.
    contracts->grdSozlesme->setParent(listSide);
    Dataset *students = m_data->tblOgrenci;
    // On each move, open or close of the student list, the contracts reload at once when their tab
    // shows and the student is stored. Otherwise the tab is only told that the student changed.
    for (auto signal : {&Dataset::afterScroll, &Dataset::afterOpen, &Dataset::afterClose})
        connect(students, signal, contracts, [this] {
            if (pcOgrenci->currentWidget() == tsSozlesmeler && isStored())
                contracts->shown();
            else
                contracts->studentChanged();
        });
}

// The student's activities of the term, read while the tab shows; a row being
// entered has none.
void TfrmOgrenci::buildActivities()
{
    ActivitiesTab::Card card;
    // Only a stored current row gets an id. A row being entered, or no row, gives null.
    card.studentId = [this] { return hasStudent() && isStored() ? m_data->studentId() : QVariant(); };
    card.studentName = [this] {
        return text(m_data->tblOgrenci, "ADI") + QLatin1Char(' ') + text(m_data->tblOgrenci, "SOYADI");
    };
    activities = ActivitiesTab::addTo(pcOgrenci, m_data->tblOgrenci, card);
}

// Contracts belong to a stored student: a row being entered has none.
bool TfrmOgrenci::contractsTabAllowed()
{
    if (isStored())
        return true;
    // The warning is followed by a switch to the basic tab, which also leaves the contract tab.
    Messages::warning(QStringLiteral("Öncelikle Öğrenciyi Kaydetmelisiniz!"));
    showTemel();
    return false;
}

// ---------------------------------------------------------------- state

void TfrmOgrenci::firstShow()
{
    // Runs once, when the card first shows. The class lookups and rights come first, then the
    // choice lists, then the first listing of all students.
    dModulKres->openClassLookups();
    applyRights();
    // The lists are filled before the student's values are shown in their boxes.
    fillChoiceLists();
    listStudents(StudentSearchFilter::Command::ListAll);
    // When the listing comes back empty, a new row is appended so the boxes have a row to type
    // into. The mode stays None, so the bottom label stays blank.
    if (m_data->tblOgrenci->isEmpty())
        m_data->tblOgrenci->append();
    edtOkulNo->setFocus();
}

void TfrmOgrenci::applyRights()
{
    // The contract tab is visible only when SOZLESMEGOREBILIR is exactly 1.
    pcOgrenci->setTabVisible(pcOgrenci->indexOf(tsSozlesmeler), dModulKres->right(QStringLiteral("SOZLESMEGOREBILIR")) == 1);
    contracts->applyRights(search->chkDonemBagimsiz->isChecked());
}

void TfrmOgrenci::fillChoiceLists()
{
    // Each list is closed and reopened to read the table again. Signals are blocked so that
    // clearing and refilling the box does not reach the field it is bound to, and the edit text is
    // emptied so no leftover name shows.
    const auto fill = [](QComboBox *box, Dataset &list, const QString &field) {
        list.close();
        list.open();
        const QSignalBlocker blocker(box);
        box->clear();
        for (int row = 0; row < list.rowCount(); ++row)
            box->addItem(list.value(row, list.fieldIndex(field)).toString());
        box->setEditText(QString());
    };
    fill(cmbOkulu, dModulKres->tblOkullar, QStringLiteral("OKULADI"));
    fill(cmbReferansi, dModulKres->tblReferans, QStringLiteral("REFERANS"));
}

void TfrmOgrenci::setMode(Mode mode)
{
    m_mode = mode;
    lblKayitDurum->setText(kayitDurum());
}

void TfrmOgrenci::showTemel()
{
    pcOgrenci->setCurrentWidget(tsTemel);
}

bool TfrmOgrenci::hasStudent() const
{
    const Dataset *students = m_data->tblOgrenci;
    // An open dataset with a current row, including a new row that was never saved.
    return students->isOpen() && students->currentRow() >= 0;
}

void TfrmOgrenci::studentChanged()
{
    const Dataset *students = m_data->tblOgrenci;
    // The age runs from DOGUMTARIHI to today through dateSpan. A null or invalid birth date, or no
    // row, clears the label.
    const QDate born = hasStudent() ? students->value(QStringLiteral("DOGUMTARIHI")).toDate() : QDate();
    if (born.isValid()) {
        const DateSpan age = dateSpan(born, QDate::currentDate());
        lblYas->setText(QStringLiteral(" %1 Yaş  %2 Ay %3 Gün").arg(age.years).arg(age.months).arg(age.days));
    } else {
        lblYas->clear();
    }
    const QString name = QStringLiteral("%1 %2").arg(text(students, "ADI"), text(students, "SOYADI"));
    // A row with no name gives the plain title. The name is only trimmed for this test, so a first
    // name without a surname keeps a trailing space in the title.
    setWindowTitle(name.trimmed().isEmpty() ? QStringLiteral("Öğrenci Kartı") : QStringLiteral("Öğrenci Kartı - ") + name);
    // Picture commands need a student: a picture must not start a new row by itself.
    for (QPushButton *button : {btnResimEkle, btnResimSil, btnVeliResimEkle, btnVeliResimSil})
        button->setEnabled(hasStudent());
    for (PictureBox *picture : {imgResim, imgVeliResmi}) {
        picture->addAction()->setEnabled(hasStudent());
        picture->removeAction()->setEnabled(hasStudent());
    }
}

bool TfrmOgrenci::isStored() const
{
    // Three conditions: a current row, a student dataset that is not inserting, and no posted rows
    // reported by the bundle. A row already posted but not yet saved by the bundle therefore still
    // counts as not stored.
    return hasStudent() && m_data->tblOgrenci->state() != Dataset::State::Insert && !m_data->hasPostedRows();
}

bool TfrmOgrenci::hasUnsavedChanges() const
{
    const Dataset *students = m_data->tblOgrenci;
    // An edited student row, or posted rows in the bundle, always count as unsaved. So does any
    // child dataset in editing.
    if (students->state() == Dataset::State::Edit || m_data->hasPostedRows())
        return true;
    for (const Dataset *child : m_data->children())
        if (child->isEditing())
            return true;
    if (students->state() != Dataset::State::Insert)
        return false;
    // A new row counts once the user gave it a value of its own.
    static const QStringList setAtCreation{QStringLiteral("ID"), QStringLiteral("SUBENO"), QStringLiteral("KAYDIALAN"),
                                           QStringLiteral("VELIANNEMI")};
    // For example, a fresh row with only ID, SUBENO, KAYDIALAN and VELIANNEMI set gives false, so
    // a listing leaves it without asking. Typing a first name makes ADI non-null, and the question
    // comes.
    for (const QString &field : students->fieldNames())
        if (!setAtCreation.contains(field) && !students->value(field).isNull())
            return true;
    return false;
}

bool TfrmOgrenci::letUnsavedGo()
{
    // A No returns false and keeps every edit. A Yes, or having nothing unsaved, discards all
    // pending changes of the bundle.
    if (hasUnsavedChanges() && !Messages::confirm(kUnsaved + QStringLiteral("\nDevam Etmek İstiyor musunuz?")))
        return false;
    m_data->discard();
    return true;
}

bool TfrmOgrenci::canClose()
{
    // Only asks; unlike letUnsavedGo it discards nothing itself.
    return !hasUnsavedChanges() || Messages::confirm(kUnsaved + QStringLiteral("\nKapatmak İstiyor musunuz?"));
}

// Entering the student list leaves the student being edited: its changes are
// let go (after asking, when there are any) and the card is in "Düzenleme".
bool TfrmOgrenci::eventFilter(QObject *watched, QEvent *event)
{
    // m_enteringList keeps a second focus-in from queuing another check while one is waiting.
    // singleShot(0) runs the question after the focus event has been handled. A No sends the focus
    // back to the first-name box, and the flag is reset after guarded returns.
    if (event->type() == QEvent::FocusIn && watched == search->grdOgrenciler->view() && !m_enteringList) {
        m_enteringList = true;
        QTimer::singleShot(0, this, [this] {
            guarded([this] {
                if (letUnsavedGo())
                    setMode(Mode::Editing);
                else
                    edtAdi->setFocus();
            });
            m_enteringList = false;
        });
    }
    // The event always goes on to the base filter; the card consumes nothing.
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void TfrmOgrenci::listStudents(StudentSearchFilter::Command command)
{
    // A No keeps the current edit and the list as it was.
    if (!letUnsavedGo())
        return;
    // The branch and term are read from the session at each call.
    const StudentQuery query = StudentSearch::build(search->filter(command), Oturum.branchNo, Oturum.termId);
    Dataset *students = m_data->tblOgrenci;
    students->setSelectSql(query.sql);
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        students->setParam(it.key(), it.value());
    // Every parameter of the new query is set before open().
    students->open();
    // A listing turns NewRecord into Editing, while None stays None.
    if (m_mode == Mode::NewRecord)
        setMode(Mode::Editing);
    showTemel();
}

void TfrmOgrenci::btnYeniClick()
{
    // The basic tab is brought forward before the question, so it shows even when the user
    // declines to lose edits.
    showTemel();
    if (!letUnsavedGo())
        return;
    // The duplicate memory is cleared before each new row, as it is after each save.
    m_duplicates.forget();
    m_data->tblOgrenci->append();
    edtOkulNo->setFocus();
    setMode(Mode::NewRecord);
}

void TfrmOgrenci::checkDuplicateName()
{
    const Dataset *students = m_data->tblOgrenci;
    // Only runs while a new record is entered and a row exists; edits of a stored student are not
    // checked.
    if (m_mode != Mode::NewRecord || !hasStudent())
        return;
    // A declined duplicate puts the focus back on the surname box.
    if (!m_duplicates.confirm(text(students, "ADI"), text(students, "SOYADI"), m_data->studentId()))
        edtSoyadi->setFocus();
}

void TfrmOgrenci::btnKaydetClick()
{
    Dataset *students = m_data->tblOgrenci;
    const QString adi = text(students, "ADI");
    const QString soyadi = text(students, "SOYADI");
    // A name made only of spaces counts as missing, so both names need visible text before
    // anything is saved.
    if (adi.trimmed().isEmpty() || soyadi.trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Eksik Bilgi Girdiniz!"));
        return;
    }
    // Only an inserted row is checked for a duplicate name; saving changes to a stored student
    // skips the check.
    if (students->state() == Dataset::State::Insert && !m_duplicates.confirm(adi, soyadi, m_data->studentId())) {
        edtSoyadi->setFocus();
        return;
    }
    StudentSave::run(*m_data);  // the post reads the row back
    m_duplicates.forget();
    showTemel();
    edtOkulNo->setFocus();
    // After each save the card is in Editing, whatever mode it was in.
    setMode(Mode::Editing);
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
}

void TfrmOgrenci::btnSilClick()
{
    Dataset *students = m_data->tblOgrenci;
    if (!hasStudent() || !Messages::confirm(QStringLiteral("Öğrenciyi Silmek İstiyor musunuz?")))
        return;
    const QVariant id = m_data->studentId();
    // Whether the row is stored is decided before discard(), which can change the dataset's state.
    const bool stored = students->state() != Dataset::State::Insert;
    if (stored) {
        // A non-empty refusal text stops the deletion and is shown as it is.
        const QString why = StudentDeletion::refusal(*m_data->tr_Ogrenci, id);
        if (!why.isEmpty()) {
            Messages::warning(why);
            return;
        }
        // Invoices of the student in this branch need a second Yes.
        if (StudentDeletion::invoiceCount(*m_data->tr_Ogrenci, id, Oturum.branchNo) > 0
            && !Messages::confirm(QStringLiteral("Öğrencinin Faturaları Bulunmakta!\nYinede Silmek İstiyor musunuz?")))
            return;
    }
    // Unsaved changes go with the student; a student never stored is only dropped.
    m_data->discard();
    // After discard() the row is looked up again by its id, and the deletion only runs on a row
    // that is found. A row never stored is dropped by discard() alone.
    if (stored && students->locateKey(id))
        StudentDeletion::run(*students);
    showTemel();
    setMode(Mode::Editing);
}

void TfrmOgrenci::btnResimEkleClick()
{
    // Needs a current row, so choosing a picture never starts a new row. Nothing is posted here.
    if (hasStudent())
        imgResim->chooseFile();
}

void TfrmOgrenci::btnVeliResimEkleClick()
{
    // A chosen guardian picture is posted to the student row at once; a choice that returns false
    // posts nothing.
    if (hasStudent() && imgVeliResmi->chooseFile())
        m_data->tblOgrenci->post();
}

void TfrmOgrenci::actOgrencininDonemleriClick()
{
    Form::openModal<TfrmOgrencininDonemleri>(m_data->studentId().toInt(), this);
}

// The move is written apart from the card, so pending edits are let go first;
// afterwards the student leaves this branch's list.
void TfrmOgrenci::actKurumTransferClick()
{
    if (!letUnsavedGo())
        return;
    const int id = m_data->studentId().toInt();
    // The student's enrolment in the session term is looked up before the dialog opens and is
    // handed to it.
    const QVariant enrolment = BranchTransfer::currentEnrolment(*m_data->tr_Ogrenci, id, Oturum.termId);
    // Only an accepted transfer reopens the list, so the moved student leaves it.
    if (Form::openModal<TfrmKurumTransfer>(id, enrolment, this) == QDialog::Accepted)
        m_data->tblOgrenci->reopen();
}

void TfrmOgrenci::actOnKaydaClick()
{
    if (!Messages::confirm(QStringLiteral("Kişi Önkayıt Bölümüne Aktarılacak Onaylıyor musunuz?")))
        return;
    Dataset *students = m_data->tblOgrenci;
    // KAYITTURU is set to 0, then the row is posted and the student transaction is committed at
    // once, not at the next "Kaydet"; the list is reopened afterwards.
    students->setValue(QStringLiteral("KAYITTURU"), 0);
    students->post();
    Records::commit(*m_data->tr_Ogrenci);
    students->reopen();
    Messages::show({QStringLiteral("Onay"), QStringLiteral("Kişi Aktarıldı.")});
}

void TfrmOgrenci::actKayitBilgisiClick()
{
    // The dialog reads the creation fields of the current student row.
    Form::openModal<TfrmBilgi>(m_data->tblOgrenci, this);
}

// "Öğrenci Bilgilerinden Al": the student's phones and address into a parent's
// record; stored by the next "Kaydet".
void TfrmOgrenci::copyStudentContacts(Dataset *parent)
{
    if (!hasStudent())
        return;
    // A parent dataset that is not open yet is opened through tabShown, as it would be when its
    // tab shows.
    if (!parent->isOpen())
        m_data->tabShown({parent});
    // A parent with no row gets a new one to receive the copy.
    if (parent->isEmpty())
        parent->append();
    const Dataset *students = m_data->tblOgrenci;
    const std::pair<const char *, const char *> copies[] = {{"OGRENCIEVTEL", "EVTELEFONU"},
                                                            {"OGRENCIISTEL", "ISTELEFONU"},
                                                            {"OGRENCICEPTEL", "CEPTELEFONU"},
                                                            {"OGRENCIADRES", "EVADRESI"}};
    // Four fields are copied as they are, empty values included, over whatever the parent held.
    for (const auto &[from, to] : copies)
        parent->setValue(QString::fromLatin1(to), students->value(QString::fromLatin1(from)));
}

// A school or reference typed on the card joins its list (and the table) at once.
void TfrmOgrenci::addToChoiceList(QComboBox *box, Dataset *list, const QString &field)
{
    // Blank or space-only text adds nothing.
    const QString name = box->currentText().trimmed();
    if (name.isEmpty())
        return;
    Query q(list->transaction());
    // The table and field names are written into the SQL text, and the typed name is bound as a
    // parameter; an exact match of an existing name stops here.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :ad").arg(list->updateTable(), field));
    q.param(QStringLiteral("ad")) = name;
    q.exec();
    if (q.value(0).toInt() > 0)
        return;
    // The count query is closed before the list is opened and saved.
    q.close();
    if (!list->isOpen())
        list->open();
    list->append();
    list->setValue(field, name);
    Records::save(*list);
    const QSignalBlocker blocker(box);
    // The typed text, untrimmed, is put back after addItem, so adding the item does not change
    // what the box shows, and the blocked signals keep the bound field from seeing it.
    const QString typed = box->currentText();
    box->addItem(name);
    box->setEditText(typed);
}
