/*
 * A dialog card for one activity, built as three tabs (details, participants, payment plan) over
 * the datasets of an ActivityRecord, which does all the storing. The details fields are bound
 * straight to the activity row. Candidate students are listed through a read-only transaction of
 * their own, so listing them never joins the record's save. The arrow buttons and double-clicks
 * move students from that list into the record. The plan tab turns its typed inputs into a
 * PlanRequest for the record to check and build. Nothing is committed until "Kaydet" calls save().
 */
#include "activities/uFaaliyetEkle.h"

#include "activities/ActivityQueries.h"
#include "activities/ActivityRecord.h"
#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

// Format for the money sums under the plan grid: the part before the semicolon is for positive
// values, the part after it for negative ones.
const QString kMoney = QStringLiteral(",0.00;-,0.00");
// Format for the student count under both student grids; the grid's count fills in the number.
const QString kStudentCount = QStringLiteral("Öğrenci Sayısı: 0.");

} // namespace

// Builds the candidate list on a read-only transaction apart from the record's own, so listing
// students never enters the activity's commit.
TfrmFaaliyetEkle::TfrmFaaliyetEkle(const QVariant &activityId, QWidget *parent)
    : Form(parent),
      m_activityId(activityId),
      m_record(new ActivityRecord(&dModulKres->db, this)),
      m_trAdaylar(new Transaction(&dModulKres->db, Transaction::Access::ReadOnly, this)),
      m_tblAdaylar(new Dataset(m_trAdaylar, this))
{
    setObjectName(QStringLiteral("frmFaaliyetEkle"));
    setWindowTitle(QStringLiteral("Etkinlik Ekleme Kartı"));
    setEnterMovesFocus(true);
    setSettingsStore(QStringLiteral("FaaliyetEkle.ini"));
    resize(900, 600);
    m_tblAdaylar->setObjectName(QStringLiteral("tblAdaylar"));
    for (Dataset *dataset : {m_record->tblFaaliyet, m_record->tblFaaliyetOgrenci, m_record->tblFaaliyetSenet})
        watchDataset(dataset);

    LayoutBuilder page(this);
    auto *header = page.add(new QLabel(QStringLiteral("Okulumuzda gerçekleşen Öğrenci taşıma, ingilizce kursu,jimnastik "
                                                      "kursu gibi tüm etkinliklerin takip edildiği ekrandır."),
                                       this));
    header->setWordWrap(true);
    // The stretch factor of 1 gives the tab widget all the height the header label leaves free.
    pcFaaliyet = page.add(new QTabWidget(this), 1);
    pcFaaliyet->setObjectName(QStringLiteral("pcFaaliyet"));
    pcFaaliyet->addTab(buildInfoPage(), QStringLiteral("Etkinlik Bilgisi"));
    pcFaaliyet->addTab(buildParticipantsPage(), QStringLiteral("Etkinlikte Yeralacak Öğrenciler"));
    pcFaaliyet->addTab(buildPlanPage(), QStringLiteral("Faaliyet Ödeme Planı"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmFaaliyetEkle::btnKaydetClick);
    // Closing rejects the dialog without saving, and per ActivityRecord the unsaved work then
    // leaves the stored activity as it was.
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

TfrmFaaliyetEkle::~TfrmFaaliyetEkle() = default;

QWidget *TfrmFaaliyetEkle::buildInfoPage()
{
    auto *host = new QWidget(this);
    LayoutBuilder page(host);
    // These rows are bound to fields of the activity row, so what is typed goes straight into
    // tblFaaliyet and is committed by save().
    FieldRows rows = page.rows(m_record->tblFaaliyet);
    edtFaaliyetAdi = rows.addRequired(QStringLiteral("Etkinlik Adı"), new QLineEdit(host), QStringLiteral("FAALIYETADI"));
    edtBaslangicTarihi = rows.add(QStringLiteral("Faaliyet Başlangıç Tarihi"), new DateEdit(host),
                                  QStringLiteral("BASLANGICTARIHI"));
    edtBitisTarihi = rows.add(QStringLiteral("Faaliyet Bitiş Tarihi"), new DateEdit(host), QStringLiteral("BITISTARIHI"));
    edtOgretmen = rows.add(QStringLiteral("Faaliyeti Yapacak Öğretmen"), new QLineEdit(host), QStringLiteral("OGRETMEN"));
    edtDisaridanYapan = rows.add(QStringLiteral("Faaliyet Dışardan Alınıyorsa Faaliyet Aldığımız Kişi veya Kurum"),
                                 new QLineEdit(host), QStringLiteral("FAALIYETIDISARIDANYAPAN"));
    memKisaAciklama = rows.add(QStringLiteral("Kısa Faaliyet Açıklaması"), new QPlainTextEdit(host),
                               QStringLiteral("KISAACIKLAMA"));
    memNotlar = rows.add(QStringLiteral("Notlar"), new QPlainTextEdit(host), QStringLiteral("ACIKLAMA"));
    edtOzelAlan1 = rows.add(QStringLiteral("Özel Alan-1"), new QLineEdit(host), QStringLiteral("OZELALAN1"));
    edtOzelAlan2 = rows.add(QStringLiteral("Özel Alan-2"), new QLineEdit(host), QStringLiteral("OZELALAN2"));
    auto *note = rows.addWide(new QLabel(QStringLiteral("Özel alanlar sizin kullanımınız için ayrılmıştır; "
                                                        "istediğiniz bilgiyi yazabilirsiniz."),
                                         host));
    note->setWordWrap(true);
    edtFaaliyetTutari = rows.add(QStringLiteral("Faaliyet Tutarı"), new MoneyEdit(host),
                                 QStringLiteral("FAALIYETTOPLAMTUTAR"));
    // The checkbox is bound to DURUMU, which the report's "Tamamlandı" / "Devam Ediyor" filter
    // reads.
    chkTamamlandi = rows.addWide(new QCheckBox(QStringLiteral("Etkinlik Tamamlandı"), host), QStringLiteral("DURUMU"));
    return host;
}

QWidget *TfrmFaaliyetEkle::buildParticipantsPage()
{
    auto *host = new QWidget(this);
    LayoutBuilder page(host);
    FieldRows filters = page.rows();
    cmbSinif = new LookupCombo(host);
    cmbSinif->setObjectName(QStringLiteral("cmbSinif"));
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    // A clearable combo can be left empty, so a filter that is not wanted can be dropped.
    cmbSinif->setClearable(true);
    cmbOgrenimSekli = new LookupCombo(host);
    cmbOgrenimSekli->setObjectName(QStringLiteral("cmbOgrenimSekli"));
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    cmbOgrenimSekli->setClearable(true);
    filters.add(QStringLiteral("Sınıfı"), cmbSinif);
    filters.add(QStringLiteral("Öğrenim Şekli"), cmbOgrenimSekli);
    ButtonBar search = page.buttonBar(false);
    btnListele = search.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                            &TfrmFaaliyetEkle::btnListeleClick);
    btnTumOgrenciler = search.add(QStringLiteral("btnTumOgrenciler"), QStringLiteral("Tüm Öğrenciler"), this,
                                  &TfrmFaaliyetEkle::btnTumOgrencilerClick);
    search.stretch();

    auto *lists = new QHBoxLayout;
    page.layout()->addLayout(lists, 1);
    LayoutBuilder left(lists);
    // The left grid shows m_tblAdaylar, which holds only the students listed by "Listele" or "Tüm
    // Öğrenciler"; it is empty until one of those runs.
    grdOgrenciler = left.grid(m_tblAdaylar, QStringLiteral("grdOgrenciler"));
    grdOgrenciler->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
    grdOgrenciler->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 120);
    grdOgrenciler->setBand(QStringLiteral("Öğrenciler"));
    grdOgrenciler->addSummary(QStringLiteral("ADI"), SummaryKind::Count, kStudentCount);
    // Multi-selection lets ">" take many students at once; see btnEkleClick.
    grdOgrenciler->setMultiSelection(true);
    connectHandler(grdOgrenciler, &DataGrid::doubleClicked, this, &TfrmFaaliyetEkle::grdOgrencilerDoubleClick);

    auto *arrows = new QVBoxLayout;
    lists->addLayout(arrows);
    ButtonBar arrowBar(arrows);
    arrowBar.stretch();
    btnEkle = arrowBar.add(QStringLiteral("btnEkle"), QStringLiteral(">"), this, &TfrmFaaliyetEkle::btnEkleClick);
    btnCikar = arrowBar.add(QStringLiteral("btnCikar"), QStringLiteral("<"), this, &TfrmFaaliyetEkle::btnCikarClick);
    btnTumunuEkle = arrowBar.add(QStringLiteral("btnTumunuEkle"), QStringLiteral(">>"), this,
                                 &TfrmFaaliyetEkle::btnTumunuEkleClick);
    btnTumunuCikar = arrowBar.add(QStringLiteral("btnTumunuCikar"), QStringLiteral("<<"), this,
                                  &TfrmFaaliyetEkle::btnTumunuCikarClick);
    arrowBar.stretch();
    describe(btnEkle, QStringLiteral("Seçili Öğrencileri Etkinliğe Ekle"));
    describe(btnCikar, QStringLiteral("Seçili Öğrencileri Etkinlikten Çıkar"));
    describe(btnTumunuEkle, QStringLiteral("Tüm Öğrencileri Etkinliğe Ekle"));
    describe(btnTumunuCikar, QStringLiteral("Tüm Öğrencileri Etkinlikten Çıkar"));

    LayoutBuilder right(lists);
    // The right grid shows the record's participant dataset directly, so each add or remove shows
    // up here without a reload.
    grdKatilanlar = right.grid(m_record->tblFaaliyetOgrenci, QStringLiteral("grdKatilanlar"));
    grdKatilanlar->addColumn(QStringLiteral("ADISOYADI"), QStringLiteral("İsmi"), 220);
    grdKatilanlar->setBand(QStringLiteral("Faaliyete Katılan Öğrenciler"));
    grdKatilanlar->addSummary(QStringLiteral("ADISOYADI"), SummaryKind::Count, kStudentCount);
    connectHandler(grdKatilanlar, &DataGrid::doubleClicked, this, &TfrmFaaliyetEkle::grdKatilanlarDoubleClick);
    return host;
}

QWidget *TfrmFaaliyetEkle::buildPlanPage()
{
    auto *host = new QWidget(this);
    LayoutBuilder page(host);
    // These rows are bound to no dataset: the plan inputs are only read when "Oluştur" builds a
    // PlanRequest.
    FieldRows rows = page.rows();
    edtToplamTutar = rows.add(QStringLiteral("Toplam Tutar"), new MoneyEdit(host));
    edtVadeTarihi = rows.add(QStringLiteral("Vade Tarihi"), new DateEdit(host));
    cmbVadeGunSayisi = new QComboBox(host);
    cmbVadeGunSayisi->addItems({QStringLiteral("Aylık"), QStringLiteral("25"), QStringLiteral("30"),
                                QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("120")});
    // With no item chosen at first, currentText() stays empty until the user picks one, and
    // planInputRefusal judges that empty text.
    cmbVadeGunSayisi->setCurrentIndex(-1);
    rows.add(QStringLiteral("Vade Gün Sayısı"), cmbVadeGunSayisi);
    edtAciklama = rows.add(QStringLiteral("Açıklama"), new QLineEdit(host));
    cmbVadeSayisi = new QComboBox(host);
    for (int count = 0; count <= 12; ++count)
        cmbVadeSayisi->addItem(QString::number(count));
    // The count list runs from 0 to 12 and also starts with nothing chosen, so an untouched box
    // sends an empty count.
    cmbVadeSayisi->setCurrentIndex(-1);
    rows.add(QStringLiteral("Vade sayısı"), cmbVadeSayisi);
    chkPlaniUygula = rows.addWide(new QCheckBox(QStringLiteral("Ödeme Planını Öğrencilere Uygula"), host));
    // Checked by default, so save() copies the plan to each participant that has no note unless
    // the user turns this off.
    chkPlaniUygula->setChecked(true);
    ButtonBar planBar = page.buttonBar(false);
    btnOlustur = planBar.add(QStringLiteral("btnOlustur"), QStringLiteral("Oluştur"), this,
                             &TfrmFaaliyetEkle::btnOlusturClick);
    btnPlanSil = planBar.add(QStringLiteral("btnPlanSil"), QStringLiteral("Ödeme Planı Sil"), this,
                             &TfrmFaaliyetEkle::btnPlanSilClick);
    planBar.stretch();

    grdPlan = page.grid(m_record->tblFaaliyetSenet, QStringLiteral("grdPlan"));
    grdPlan->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 90, ColumnKind::Date);
    grdPlan->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 100).money();
    grdPlan->addColumn(QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), 90, ColumnKind::Date);
    grdPlan->addColumn(QStringLiteral("ODEMEMIKTARI"), QStringLiteral("Ödeme Miktarı"), 100).money();
    grdPlan->addSummary(QStringLiteral("VADETARIHI"), SummaryKind::Count, QStringLiteral("0"));
    grdPlan->addSummary(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum, kMoney);
    grdPlan->addSummary(QStringLiteral("ODEMEMIKTARI"), SummaryKind::Sum, kMoney);
    return host;
}

void TfrmFaaliyetEkle::firstShow()
{
    dModulKres->openClassLookups();
    // A null id opens a new activity, which draws its id at once. Otherwise the stored one is
    // opened, and open() throws when it is gone, which ends this method before focus is set.
    if (m_activityId.isNull())
        m_record->startNew();
    else
        m_record->open(m_activityId.toInt());
    edtFaaliyetAdi->setFocus();
}

// ---------------------------------------------------------------- participants

void TfrmFaaliyetEkle::listCandidates(const QString &sql, const QVariantMap &params)
{
    // Redefining the dataset and opening it again replaces the whole list, so a new filter drops
    // what was listed before.
    defineList(*m_tblAdaylar, sql, params);
    m_tblAdaylar->open();
}

void TfrmFaaliyetEkle::btnListeleClick()
{
    // The class and mode keys come from clearable combos, so either may be empty. What an empty
    // key means is up to ActivityCandidates.
    const ReportQuery q = ActivityCandidates::listed(Oturum.branchNo, cmbSinif->key(), cmbOgrenimSekli->key());
    listCandidates(q.sql, q.params);
}

void TfrmFaaliyetEkle::btnTumOgrencilerClick()
{
    // Lists every student of the active branch and term; the class and mode filters are ignored.
    const ReportQuery q = ActivityCandidates::ofTerm(Oturum.branchNo, Oturum.termId);
    listCandidates(q.sql, q.params);
}

void TfrmFaaliyetEkle::addCandidates(const QList<int> &rows)
{
    // Field indexes are looked up once, before the loop, rather than once per student.
    const int id = m_tblAdaylar->fieldIndex(QStringLiteral("ID"));
    const int name = m_tblAdaylar->fieldIndex(QStringLiteral("ADI"));
    const int surname = m_tblAdaylar->fieldIndex(QStringLiteral("SOYADI"));
    // ">>" over a whole school takes a moment: the list is redrawn once, and
    // the user may stop between students.
    Progress progress(this, QStringLiteral("Öğrenciler etkinliğe ekleniyor..."));
    // The bar goes up by one per row handed in, including duplicates that are skipped.
    progress.setMaximum(int(rows.size()));
    grdKatilanlar->beginUpdate();
    // The scope guard calls endUpdate on every exit, including the early return when the user
    // stops, so the participant grid is never left frozen.
    const auto redraw = qScopeGuard([this] { grdKatilanlar->endUpdate(); });
    for (int i = 0; i < rows.size(); ++i) {
        // A false step means the user stopped: students added up to here stay in the record,
        // unsaved, and the rest are not added.
        if (!progress.step(i))
            return;
        const int row = rows.at(i);
        const int student = m_tblAdaylar->value(row, id).toInt();
        // A student already in the activity gets one warning each and is skipped; the loop goes on
        // with the others.
        if (m_record->hasParticipant(student)) {
            Messages::warning(QStringLiteral("Bu Öğrenciyi Daha Önce Eklediniz!"));
            continue;
        }
        // The participant's name is stored as "ADI SOYADI" with one space, e.g. "Ali" and "Yılmaz"
        // become "Ali Yılmaz".
        m_record->addParticipant(student, m_tblAdaylar->value(row, name).toString() + QLatin1Char(' ')
                                              + m_tblAdaylar->value(row, surname).toString());
    }
}

void TfrmFaaliyetEkle::btnEkleClick()
{
    if (!m_tblAdaylar->isOpen() || m_tblAdaylar->isEmpty())
        return;
    // When nothing is selected, the current row is taken instead, so a single click followed by
    // ">" still adds that student.
    QList<int> rows = grdOgrenciler->selectedSourceRows();
    if (rows.isEmpty())
        rows << m_tblAdaylar->currentRow();
    // Rows are sorted so students are added in list order whatever order they were selected in; a
    // selection of rows 5 then 2 adds row 2 first.
    std::sort(rows.begin(), rows.end());
    addCandidates(rows);
}

void TfrmFaaliyetEkle::btnTumunuEkleClick()
{
    if (!m_tblAdaylar->isOpen())
        return;
    QList<int> rows;
    // Every listed row is taken in order. An open but empty list gives no rows, and nothing is
    // added.
    for (int row = 0; row < m_tblAdaylar->rowCount(); ++row)
        rows << row;
    addCandidates(rows);
}

void TfrmFaaliyetEkle::grdOgrencilerDoubleClick(int row)
{
    addCandidates({row});
}

void TfrmFaaliyetEkle::grdKatilanlarDoubleClick(int row)
{
    // The participant is removed only when the double-clicked row could be made current, so a
    // failed move never removes whichever participant was current before.
    if (m_record->tblFaaliyetOgrenci->setCurrentRow(row))
        m_record->removeCurrentParticipant();
}

void TfrmFaaliyetEkle::btnCikarClick()
{
    m_record->removeCurrentParticipant();
}

void TfrmFaaliyetEkle::btnTumunuCikarClick()
{
    m_record->removeAllParticipants();
}

// ---------------------------------------------------------------- plan

bool TfrmFaaliyetEkle::deletePlanAsked()
{
    // Declining the question deletes nothing and returns false.
    if (!Messages::confirm(QStringLiteral("Ödeme Planını Silmek İstiyor musunuz?")))
        return false;
    // A false result means a participant has paid something; nothing was deleted and the user is
    // told why.
    if (!m_record->deletePlan()) {
        Messages::warning(ActivityRecord::paidRefusal());
        return false;
    }
    return true;
}

void TfrmFaaliyetEkle::btnPlanSilClick()
{
    // The result is not needed here; it matters only when "Oluştur" replaces a plan.
    deletePlanAsked();
}

void TfrmFaaliyetEkle::btnOlusturClick()
{
    // The request carries the inputs as typed, including empty combo text, and planInputRefusal
    // rules on them.
    const PlanRequest request{edtToplamTutar->amount(), edtVadeTarihi->date(), cmbVadeGunSayisi->currentText(),
                              edtAciklama->text(), cmbVadeSayisi->currentText()};
    // The inputs first: a plan that cannot be built must not cost the old one.
    const QString refusal = ActivityRecord::planInputRefusal(request);
    if (!refusal.isEmpty()) {
        Messages::warning(refusal);
        return;
    }
    // Replacing a plan asks twice, once here and once in deletePlanAsked, and is still refused
    // when a participant has paid. Any "no" keeps the old plan and builds nothing.
    if (m_record->hasPlan()) {
        if (!Messages::confirm(QStringLiteral("Mevcut Ödeme Planı Silinecek Onaylıyor musunuz?")))
            return;
        if (!deletePlanAsked())
            return;
    }
    // buildPlan expects that no plan is left; that holds because either there was none or
    // deletePlanAsked returned true.
    m_record->buildPlan(request);
}

// ---------------------------------------------------------------- save

void TfrmFaaliyetEkle::btnKaydetClick()
{
    // The name is read from the record rather than the line edit, because the edit is bound to
    // FAALIYETADI.
    if (m_record->activityName().isEmpty()) {
        Messages::plain(QStringLiteral("Etkinlik Adını Boş Bırakamazsınız!"));
        edtFaaliyetAdi->setFocus();
        // Switches to the details tab, since the name field may be on a hidden tab when "Kaydet"
        // is pressed.
        pcFaaliyet->setCurrentIndex(0);
        return;
    }
    // The checkbox decides whether participants that hold no note of the activity get one per plan
    // row, all in the same commit.
    m_record->save(chkPlaniUygula->isChecked());
    acceptSaved();
}
