/*
 * Runs the pre-registration screen over one StudentDatasets object: tblOgrenci holds the
 * candidates and drives every editor of the interview tab, both grids and the age label, while
 * tblAnaBilgi and tblBabaBilgi back the family tab. Listing, searching and starting a new
 * candidate all pass through letUnsavedGo first, so pending rows are confirmed away before
 * tblOgrenci reopens or appends. Saving, transfer and deletion are handed to PreRegistrationSave
 * and StudentDeletion. Clicks on the two parent address labels reach copyAddressTo through
 * eventFilter. firstShow loads the lookup tables before the first listing.
 */
#include "preregistration/uOnKayit.h"

#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/KeyNavigation.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TimeEdit.h"
#include "preregistration/PreRegistrationSave.h"
#include "preregistration/PreRegistrationSearch.h"
#include "reports/DateSpan.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"
#include "students/StudentDeletion.h"
#include "students/StudentSearchPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>

namespace {

// Holds the one open screen for showSingle and instance(); being a QPointer, it turns null when
// the form is destroyed, so instance() returns null rather than a dangling pointer once the form
// is gone.
QPointer<TfrmOnKayit> g_instance;

// Builds a combo offering exactly the given texts; callers bind or read it afterwards, as the
// gender and interview-state boxes do.
QComboBox *fixedChoice(const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

// The label of a parent's home address, which copies the child's address.
QLabel *labelOf(QWidget *editor)
{
    // findChildren searches the whole subtree under the editor's parent widget, so the form layout
    // may sit at any depth; the first layout that has a QLabel for this editor wins, and nullptr
    // comes back when none does.
    for (auto *form : editor->parentWidget()->findChildren<QFormLayout *>())
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(editor)))
            return label;
    return nullptr;
}

} // namespace

// m_duplicates is built from m_data->tr_Ogrenci in the initializer list, which works because
// m_data is declared before m_duplicates and so is constructed first; swapping those declarations
// would hand it an uninitialised pointer.
TfrmOnKayit::TfrmOnKayit(QWidget *parent)
    : Form(parent), m_data(new StudentDatasets(&dModulKres->db, this)), m_duplicates(m_data->tr_Ogrenci)
{
    setObjectName(QStringLiteral("frmOnKayit"));
    setWindowTitle(QStringLiteral("Ön Kayıt ve Görüşme Kaydı"));
    setEnterMovesFocus(true);
    setSettingsStore(QStringLiteral("onkayit.ini"));
    resize(1150, 700);
    Dataset *candidates = m_data->tblOgrenci;
    // Every row appended to the candidate dataset, by Yeni or anything else, gets KAYITTURU 0 at
    // once, so a stored row comes back in the candidate listing.
    connect(candidates, &Dataset::newRecord, this, [candidates] {
        candidates->setValue(QStringLiteral("KAYITTURU"), 0);
    });
    // The parents follow the current candidate whichever tab shows: "Kaydet"
    // stores a row for each.
    m_data->addTab({m_data->tblAnaBilgi, m_data->tblBabaBilgi}, [] { return true; });
    for (Dataset *dataset : m_data->all())
        watchDataset(dataset);

    LayoutBuilder screen(this);
    auto *splitter = screen.add(new QSplitter(this), 1);
    pcOnKayit = new QTabWidget(splitter);
    pcOnKayit->setObjectName(QStringLiteral("pcOnKayit"));
    tsGorusme = buildGorusmePage();
    tsAile = buildAilePage();
    tsListe = buildListePage();
    pcOnKayit->addTab(tsGorusme, QStringLiteral("Ön Kayıt - Görüşme Bilgileri"));
    pcOnKayit->addTab(tsAile, QStringLiteral("Aile Bilgileri"));
    pcOnKayit->addTab(tsListe, QStringLiteral("Ön Kayıt Liste"));
    // The search area is built under the form and then moved into the splitter, which adds it as
    // the splitter's second widget after pcOnKayit; the stretch factors below refer to that order:
    // index 0 (the tabs) takes three parts of spare width and index 1 (the search area) takes one.
    buildSearchArea()->setParent(splitter);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    ButtonBar bar = screen.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Öğrenci"), this, &TfrmOnKayit::btnYeniClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmOnKayit::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Öğrenci Sil"), this, &TfrmOnKayit::btnSilClick);
    btnAktar = bar.add(QStringLiteral("btnAktar"), QStringLiteral("Kayıtlı Öğrenci Bölümüne Aktar"), this,
                       &TfrmOnKayit::btnAktarClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);

    // Any move, reopen, post or cancel on the candidates refreshes the age label, since each can
    // change which birth date the current row holds.
    for (auto signal : {&Dataset::afterScroll, &Dataset::afterOpen, &Dataset::afterPost, &Dataset::afterCancel})
        connect(candidates, signal, this, &TfrmOnKayit::candidateChanged);
    // Edits reach the label only for the current row; a value changed on another row leaves it
    // alone, as the label shows only the current candidate's age.
    connect(candidates, &Dataset::valueChanged, this, [this](int row, int) {
        if (row == m_data->tblOgrenci->currentRow())
            candidateChanged();
    });
}

TfrmOnKayit *TfrmOnKayit::showSingle(QWidget *parent)
{
    return Form::showSingle(g_instance, parent);
}

TfrmOnKayit *TfrmOnKayit::instance()
{
    return g_instance;
}

Dataset *TfrmOnKayit::tblOgrenci() const
{
    return m_data->tblOgrenci;
}

// ---------------------------------------------------------------- layout

QWidget *TfrmOnKayit::buildGorusmePage()
{
    // Two equal-stretch columns; every group below is bound to the candidate dataset, so each
    // editor shows and writes the current tblOgrenci row.
    Dataset *candidate = m_data->tblOgrenci;
    auto *tab = new QWidget(this);
    auto *columns = new QHBoxLayout(tab);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    LayoutBuilder leftPage(left);
    FieldRows general = leftPage.group(QStringLiteral("Genel Bilgiler"), candidate);
    // Only the names are added as required; PreRegistrationSave::hasNames is the check Kaydet and
    // Aktar apply before storing.
    edtAdi = general.addRequired(QStringLiteral("Adı"), new QLineEdit(tab), QStringLiteral("ADI"));
    edtSoyadi = general.addRequired(QStringLiteral("Soyadı"), new QLineEdit(tab), QStringLiteral("SOYADI"));
    edtDogumTarihi = new DateEdit(tab);
    lblYas = new QLabel(tab);
    lblYas->setObjectName(QStringLiteral("lblYas"));
    lblYas->setStyleSheet(QStringLiteral("color: #1b7a1b; font-weight: bold;"));
    // The birth date and the age label share one line, so the date editor is placed with addLine
    // and bound to DOGUMTARIHI separately by bindField; candidateChanged fills the label.
    general.addLine(QStringLiteral("Doğum Tarihi"), {edtDogumTarihi, lblYas});
    general.bindField(edtDogumTarihi, QStringLiteral("DOGUMTARIHI"), QStringLiteral("Doğum Tarihi"));
    cmbCinsiyeti = general.add(QStringLiteral("Cinsiyeti"),
                               fixedChoice({QStringLiteral("Erkek"), QStringLiteral("Kız")}, tab),
                               QStringLiteral("CINSIYETI"));
    edtReferansi = general.add(QStringLiteral("Referansı"), new QLineEdit(tab), QStringLiteral("REFERANSI"));
    chkServis = general.addWide(new QCheckBox(QStringLiteral("Servis Hizmeti Alacak"), tab),
                                QStringLiteral("ONKAYIT_SERVISALACAKMI"));

    FieldRows contact = leftPage.group(QStringLiteral("İletişim Bilgileri"), candidate);
    edtEvTel = contact.add(QStringLiteral("Ev Telefonu"), new QLineEdit(tab), QStringLiteral("OGRENCIEVTEL"));
    edtIsTel = contact.add(QStringLiteral("İş Telefonu"), new QLineEdit(tab), QStringLiteral("OGRENCIISTEL"));
    edtCepTel = contact.add(QStringLiteral("Cep Telefonu"), new QLineEdit(tab), QStringLiteral("OGRENCICEPTEL"));
    edtMahalle = contact.add(QStringLiteral("Mahallesi"), new QLineEdit(tab), QStringLiteral("OGRENCIMAHALLE"));
    memAdres = contact.add(QStringLiteral("Adresi"), new QPlainTextEdit(tab), QStringLiteral("OGRENCIADRES"));
    memAdres->setMaximumHeight(60);
    left->addStretch(1);

    LayoutBuilder rightPage(right);
    FieldRows interest = rightPage.group(QStringLiteral("İlginlendiği"), candidate);
    cmbOgrenimSekli = interest.add(QStringLiteral("Öğrenim Şekli"), new LookupCombo(tab), QStringLiteral("OGRENIMSEKLI"));
    // The lookup stores tblOgrenimSekli's ID in OGRENIMSEKLI and shows its OGRENIMSEKLI text;
    // firstShow reopens that table before the first listing.
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    // The course choice is kept in the candidate's SINIFI field, looked up by ID in tblKur.
    cmbKurs = interest.add(QStringLiteral("Kurs"), new LookupCombo(tab), QStringLiteral("SINIFI"));
    cmbKurs->setSource(&dModulKres->tblKur, QStringLiteral("ID"), QStringLiteral("KUR"));

    FieldRows interview = rightPage.group(QStringLiteral("Görüşme Bilgisi"), candidate);
    edtGorusmeTarihi =
        interview.add(QStringLiteral("Görüşme Tarihi"), new DateEdit(tab), QStringLiteral("ONKAYITGORUSMETARIHI"));
    edtGorusmeSaati =
        interview.add(QStringLiteral("Görüşme Saati"), new TimeEdit(tab), QStringLiteral("ONKAYITGORUSMESAATI"));
    // The interview states come from PreRegistrationSearch::states(), the same list the search
    // area's state box offers.
    cmbGorusmeDurumu = interview.add(QStringLiteral("Görüşme Durumu"), fixedChoice(PreRegistrationSearch::states(), tab),
                                     QStringLiteral("ONKAYITGORUSMEDURUMU"));
    cmbGorusenKisi =
        interview.add(QStringLiteral("Görüşen Kişi"), new LookupCombo(tab), QStringLiteral("ONKAYITGORUSENKISI"));
    // The interviewer is a staff ID shown by name; openPersonel in firstShow loads the staff rows.
    cmbGorusenKisi->setSource(&dModulKres->tblPersonel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"));
    memGorusmeSonucu = interview.add(QStringLiteral("Görüşme Sonucu"), new QPlainTextEdit(tab),
                                     QStringLiteral("ONKAYITGORUSMESONUCU"));
    right->addStretch(1);

    // The duplicate-name check runs when the surname box loses focus or gets Enter, that is after
    // both names are normally typed.
    connectHandler(edtSoyadi, &QLineEdit::editingFinished, this, &TfrmOnKayit::checkDuplicateName);
    return tab;
}

QWidget *TfrmOnKayit::buildAilePage()
{
    auto *tab = new QWidget(this);
    LayoutBuilder page(tab);
    anne.build(page, m_data->tblAnaBilgi,
               {QStringLiteral("Anne Bilgileri"), QStringLiteral("Anne Sağ"), QStringLiteral("Öz Annesi")});
    baba.build(page, m_data->tblBabaBilgi,
               {QStringLiteral("Baba Bilgileri"), QStringLiteral("Baba Sağ"), QStringLiteral("Öz Babası")});
    // The living-together box is bound to the candidate row (ANNEBABADURUMU), not to either parent
    // dataset.
    chkAnneBabaBirlikte = page.rows(m_data->tblOgrenci)
                              .addWide(new QCheckBox(QStringLiteral("Anne - Baba Birlikte mi Yaşıyor?"), tab),
                                       QStringLiteral("ANNEBABADURUMU"));
    page.layout()->addStretch(1);
    // Here the parent's label "Ev Adresi" takes the child's address; the card's
    // copy of phones and address has no place on this screen.
    for (StudentPersonGroup *person : {&anne, &baba})
        person->btnOgrenciBilgilerindenAl->hide();
    // The labels exist only once build has laid out each group, so they are looked up after it;
    // these two pointers are what eventFilter compares against.
    m_anneEvAdresi = labelOf(anne.memEvAdresi);
    m_babaEvAdresi = labelOf(baba.memEvAdresi);
    for (QLabel *label : {m_anneEvAdresi, m_babaEvAdresi}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(QStringLiteral("Öğrencinin adresini al"));
        // With the form as filter, a mouse release on either label reaches eventFilter, which
        // copies the address.
        label->installEventFilter(this);
    }
    return tab;
}

QWidget *TfrmOnKayit::buildListePage()
{
    auto *tab = new QWidget(this);
    LayoutBuilder page(tab);
    // Both this grid and the search area's grid show tblOgrenci, so picking a row in one moves the
    // current candidate for the other and for the editors.
    grdListe = page.grid(m_data->tblOgrenci, QStringLiteral("grdListe"));
    // Returns a pointer to the added column so a call can chain further setup, as the interviewer
    // column does with lookup.
    const auto column = [this](const char *field, const char *caption, int width, ColumnKind kind = ColumnKind::Text) {
        return &grdListe->addColumn(QString::fromLatin1(field), QString::fromUtf8(caption), width, kind);
    };
    column("ADI", "Adı", 110);
    column("SOYADI", "Soyadı", 110);
    column("DOGUMTARIHI", "Doğum Tarihi", 80, ColumnKind::Date);
    column("CINSIYETI", "Cinsiyeti", 60);
    column("OGRENCIEVTEL", "Ev Telefonu", 90);
    column("OGRENCICEPTEL", "Cep Telefonu", 90);
    column("OGRENCIISTEL", "İş Telefonu", 90);
    column("OGRENCIMAHALLE", "Mahalle", 100);
    column("OGRENCIADRES", "Adresi", 160);
    column("REFERANSI", "Referansı", 90);
    column("ONKAYITGORUSMETARIHI", "Görüşme Tarihi", 80, ColumnKind::Date);
    column("ONKAYITGORUSMESAATI", "Görüşme Saati", 60, ColumnKind::Time);
    column("ONKAYITGORUSMESONUCU", "Görüşme Sonucu", 160);
    column("ONKAYITGORUSMEDURUMU", "Görüşme Durumu", 90);
    // The grid shows the interviewer's name from tblPersonel for the stored ID; the model is
    // parented to the grid.
    column("ONKAYITGORUSENKISI", "Görüşen Kişi", 110)
        ->lookup(new DatasetModel(&dModulKres->tblPersonel, grdListe), QStringLiteral("ID"), QStringLiteral("ADISOYADI"));
    column("KAYITTARIHI", "Kayıt Tarihi", 80, ColumnKind::Date);
    column("KAYITSAATI", "Kayıt Saati", 60, ColumnKind::Time);
    column("KAYDIALAN", "Kaydı Alan", 80);
    grdListe->setBand(QStringLiteral("Öğrenciler"));
    grdListe->setFilterRowVisible(true);
    grdListe->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));
    auto *menu = new QMenu(grdListe);
    // The only context-menu entry exports this grid through GridExport in xls format.
    connectHandler(menu->addAction(QStringLiteral("Excel'e Aktar")), &QAction::triggered, this,
                   [this] { GridExport::exportGrid(QStringLiteral("xls"), grdListe); });
    grdListe->setContextMenu(menu);
    return tab;
}

QWidget *TfrmOnKayit::buildSearchArea()
{
    // An outer one-tab widget frames the search page; inside, another tab widget holds the "Ara"
    // boxes, followed by the result grid.
    auto *area = new QTabWidget(this);
    auto *page = new QWidget(area);
    area->addTab(page, QStringLiteral("Öğrenci Sorgulama Alanı"));
    LayoutBuilder panel(page);
    auto *tabs = panel.add(new QTabWidget(page));
    auto *search = new QWidget(tabs);
    tabs->addTab(search, QStringLiteral("Ara"));
    LayoutBuilder boxes(search);
    FieldRows rows = boxes.rows();
    edtAraTarih1 = new DateEdit(search);
    edtAraTarih2 = new DateEdit(search);
    rows.addLine(QStringLiteral("Görüşme Tarih Aralığı"), {edtAraTarih1, edtAraTarih2});
    edtAraAdi = rows.add(QStringLiteral("Adı"), new QLineEdit(search));
    edtAraSoyadi = rows.add(QStringLiteral("Soyadı"), new QLineEdit(search));
    cmbAraDurum = rows.add(QStringLiteral("Görüşme Durumu"), fixedChoice(PreRegistrationSearch::states(), search));
    ButtonBar bar = boxes.buttonBar();
    btnTumunuListele = bar.add(QStringLiteral("btnTumunuListele"), QStringLiteral("Tüm Öğrencileri Listele"), this,
                               &TfrmOnKayit::btnTumunuListeleClick);
    btnAra = bar.add(QStringLiteral("btnAra"), QStringLiteral("Ara"), this, &TfrmOnKayit::btnAraClick);
    // Enter in a name box searches and leaves the focus in the box.
    for (QLineEdit *box : {edtAraAdi, edtAraSoyadi}) {
        KeyNavigation::keepEnter(box);
        connectHandler(box, &QLineEdit::returnPressed, this, &TfrmOnKayit::btnAraClick);
    }

    grdOgrenciler = panel.grid(m_data->tblOgrenci, QStringLiteral("grdOgrenciler"));
    // The first column draws the gender as an icon, chosen by the CINSIYETI value from
    // StudentChoices::genderIcons.
    grdOgrenciler->addColumn(QStringLiteral("CINSIYETI"), QStringLiteral(" "), 24, ColumnKind::Icon)
        .icons(StudentChoices::genderIcons());
    grdOgrenciler->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 130);
    grdOgrenciler->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 110);
    grdOgrenciler->setBand(QStringLiteral("Öğrenciler"));
    grdOgrenciler->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));
    area->setMinimumWidth(320);
    return area;
}

// ---------------------------------------------------------------- state

void TfrmOnKayit::firstShow()
{
    // Lookup data is opened before anything is listed (classes, the course and study-type tables,
    // and staff), so the bound combos and the grid's interviewer column can resolve stored IDs
    // when the first rows arrive.
    dModulKres->openSiniflar();
    for (Dataset *lookup : {&dModulKres->tblOgrenimSekli, &dModulKres->tblKur}) {
        // Closing first makes open() reload the two tables even when they were already open.
        lookup->close();
        lookup->open();
    }
    dModulKres->openPersonel();
    // The first listing runs through the same path as the button, including letUnsavedGo.
    btnTumunuListeleClick();
    edtAdi->setFocus();
}

bool TfrmOnKayit::hasCandidate() const
{
    const Dataset *candidates = m_data->tblOgrenci;
    // True only when the candidate dataset is open and stands on a row; Sil, Aktar, copyAddressTo
    // and checkDuplicateName do nothing without one.
    return candidates->isOpen() && candidates->currentRow() >= 0;
}

void TfrmOnKayit::candidateChanged()
{
    // Without a current candidate or a valid birth date the label is cleared.
    const QDate born = hasCandidate() ? m_data->tblOgrenci->value(QStringLiteral("DOGUMTARIHI")).toDate() : QDate();
    if (born.isValid()) {
        // dateSpan counts 30-day months: a birth on day 20 of month 3 against a today on day 10 of
        // month 3 five years later gives days −10 → 20 with a month borrowed, months −1 → 11 with
        // a year borrowed, years 5 − 1 = 4, shown as " 4 Yaş  11 Ay 20 Gün".
        const DateSpan age = dateSpan(born, QDate::currentDate());
        lblYas->setText(QStringLiteral(" %1 Yaş  %2 Ay %3 Gün").arg(age.years).arg(age.months).arg(age.days));
    } else {
        lblYas->clear();
    }
}

bool TfrmOnKayit::eventFilter(QObject *watched, QEvent *event)
{
    // Only a mouse release on one of the two parent address labels is taken: the copy runs inside
    // guarded and the event is marked handled, while every other event goes on to Form's filter.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_anneEvAdresi || watched == m_babaEvAdresi)) {
        guarded([this, watched] { copyAddressTo(watched == m_anneEvAdresi ? m_data->tblAnaBilgi : m_data->tblBabaBilgi); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

bool TfrmOnKayit::letUnsavedGo()
{
    const Dataset *candidates = m_data->tblOgrenci;
    // Posted rows still held for Kaydet, or a candidate open for editing, count as pending at
    // once.
    bool pending = m_data->hasPostedRows() || candidates->state() == Dataset::State::Edit;
    // A new row counts once it has a name; the interview's date and time come by themselves.
    if (candidates->state() == Dataset::State::Insert)
        pending = pending || !candidates->value(QStringLiteral("ADI")).toString().isEmpty()
                  || !candidates->value(QStringLiteral("SOYADI")).toString().isEmpty();
    // A parent dataset being edited also counts, since its changes would be lost by discard.
    for (const Dataset *parent : {m_data->tblAnaBilgi, m_data->tblBabaBilgi})
        pending = pending || parent->isEditing();
    if (pending && !Messages::confirm(QStringLiteral("Kaydedilmemiş Bilgileriniz Mevcut!\nDevam Etmek İstiyor musunuz?")))
        return false;
    // Discard runs even when nothing was pending, so a blank new row with only its automatic
    // interview date and time is dropped without a question.
    m_data->discard();
    return true;
}

void TfrmOnKayit::list(const PreRegistrationFilter &filter)
{
    if (!letUnsavedGo())
        return;
    // Opens the query, limited to the session's branch, in tblOgrenci, then hands both parent
    // datasets to tabShown so the family tab matches the new result.
    const StudentQuery query = PreRegistrationSearch::build(filter, Oturum.branchNo);
    query.openIn(*m_data->tblOgrenci);
    m_data->tabShown({m_data->tblAnaBilgi, m_data->tblBabaBilgi});
}

void TfrmOnKayit::btnTumunuListeleClick()
{
    // A default-constructed filter; only btnAraClick sets all to false and fills the other
    // members.
    list({});
}

void TfrmOnKayit::btnAraClick()
{
    PreRegistrationFilter filter;
    // Every box goes in even when empty; PreRegistrationSearch::build decides which of them narrow
    // the query.
    filter.all = false;
    filter.from = edtAraTarih1->date();
    filter.to = edtAraTarih2->date();
    filter.firstName = edtAraAdi->text();
    filter.surname = edtAraSoyadi->text();
    filter.state = cmbAraDurum->currentText();
    list(filter);
}

void TfrmOnKayit::btnYeniClick()
{
    Dataset *candidates = m_data->tblOgrenci;
    // When nothing has been listed yet, listing all candidates first gives append an open dataset.
    if (!candidates->isOpen())
        btnTumunuListeleClick();
    // A row left half-typed would otherwise be posted and stored by the next "Kaydet".
    if (!letUnsavedGo())
        return;
    // m_duplicates is reset here and after each Kaydet, marking the start of a new candidate for
    // the duplicate-name check.
    m_duplicates.forget();
    candidates->append();
    candidates->setValue(QStringLiteral("ONKAYITGORUSMETARIHI"), QDate::currentDate());
    const QTime now = QTime::currentTime();
    // Only hours and minutes are kept, e.g. 14:07:53 is stored as 14:07.
    candidates->setValue(QStringLiteral("ONKAYITGORUSMESAATI"), QTime(now.hour(), now.minute()));
    pcOnKayit->setCurrentWidget(tsGorusme);
    edtAdi->setFocus();
}

void TfrmOnKayit::checkDuplicateName()
{
    Dataset *candidates = m_data->tblOgrenci;
    // Only a new, unsaved row is checked; editing a stored candidate's name triggers no
    // comparison.
    if (!hasCandidate() || candidates->state() != Dataset::State::Insert)
        return;
    // The typed name and surname go to m_duplicates with the row's own ID; when confirm returns
    // false, the focus goes back to the surname box.
    if (!m_duplicates.confirm(candidates->value(QStringLiteral("ADI")).toString(),
                              candidates->value(QStringLiteral("SOYADI")).toString(), m_data->studentId()))
        edtSoyadi->setFocus();
}

void TfrmOnKayit::btnKaydetClick()
{
    // Without the names hasNames requires, nothing is stored and only a notice appears.
    if (!PreRegistrationSave::hasNames(m_data->tblOgrenci)) {
        Messages::info(QStringLiteral("Eksik Bilgi Girdiniz!"));
        return;
    }
    // The whole StudentDatasets object is saved, candidate and parents alike, and the duplicate
    // state is reset for the next row.
    PreRegistrationSave::save(*m_data);
    m_duplicates.forget();
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
}

void TfrmOnKayit::btnSilClick()
{
    // Needs a current candidate and the user's consent before anything else.
    if (!hasCandidate() || !Messages::confirm(QStringLiteral("Öğrenciyi Silmek İstiyor musunuz?")))
        return;
    Dataset *candidates = m_data->tblOgrenci;
    // The ID is read before any discard, because discarding pending edits can cancel or move the
    // current row.
    const QVariant id = m_data->studentId();
    // A row never stored is simply dropped with the other pending edits; there is nothing in the
    // database to delete.
    if (candidates->state() == Dataset::State::Insert) {
        m_data->discard();
        return;
    }
    // A candidate sent back from the student card may have contracts.
    const QString why = StudentDeletion::refusal(*m_data->tr_Ogrenci, id);
    if (!why.isEmpty()) {
        Messages::warning(why);
        return;
    }
    // Pending edits are dropped before deleting; since that can change the current row, the
    // candidate is found again by its ID, and nothing is deleted when it cannot be found.
    m_data->discard();
    if (candidates->locateKey(id))
        StudentDeletion::run(*candidates);
}

void TfrmOnKayit::btnAktarClick()
{
    if (!hasCandidate())
        return;
    // Transfer demands the same names as Kaydet and an explicit confirmation.
    if (!PreRegistrationSave::hasNames(m_data->tblOgrenci)) {
        Messages::info(QStringLiteral("Eksik Bilgi Girdiniz!"));
        return;
    }
    if (!Messages::confirm(QStringLiteral("Bilgiler Aktarılacak Onaylıyor musunuz?")))
        return;
    // PreRegistrationSave::transfer works on the whole StudentDatasets object; the reopen then
    // refreshes the list from the database.
    PreRegistrationSave::transfer(*m_data);
    m_data->tblOgrenci->reopen();  // the student leaves the list
    Messages::info(QStringLiteral("Bilgiler Aktarıldı."));
}

// "Ev Adresi": the child's address into the parent's record, stored by the next "Kaydet".
void TfrmOnKayit::copyAddressTo(Dataset *parent)
{
    if (!hasCandidate())
        return;
    // A closed parent dataset is handed to tabShown first, as list() does for both parents.
    if (!parent->isOpen())
        m_data->tabShown({parent});
    // With no row yet for this parent, one is appended so the address has somewhere to go; an
    // existing row has its EVADRESI overwritten.
    if (parent->isEmpty())
        parent->append();
    parent->setValue(QStringLiteral("EVADRESI"), m_data->tblOgrenci->value(QStringLiteral("OGRENCIADRES")));
}
