/*
 * Runs the staff card: a searchable list of the session branch's staff on the left, and tabbed
 * pages on the right that edit the row selected in that list. The staff, payment and leave
 * datasets share one transaction created here. Payments and leave are detail lists that follow the
 * selected staff row through their master link. Payments are written by a separate modal form,
 * after which their list is reread. Leave rows are appended or put into edit here and then handed
 * to the leave form. Rejecting the dialog cancels both edited datasets and rolls the shared
 * transaction back.
 */
#include "personnel/uPersonel.h"

#include "app/StandardFolders.h"
#include "cash/CashEntry.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"
#include "personnel/LeaveDay.h"
#include "personnel/StaffQueries.h"
#include "personnel/uInsanKaynaklari.h"
#include "personnel/uPersonelIzinEkle.h"
#include "personnel/uPersonelOdemeEkle.h"
#include "personnel/uRaporPersonelOdeme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

// Used both by tabChosen and by savedStaffChosen, so every refusal to work on an unsaved staff row
// shows the same text.
const QString kSaveStaffFirst = QStringLiteral("Öncelikle Personeli Kaydetmelisiniz!");

// Each tab page starts as an empty widget owned by the tab control. The build method that asked
// for it lays it out and returns it for addTab.
QWidget *page(QWidget *parent)
{
    return new QWidget(parent);
}

} // namespace

// Members are built in declaration order, and that order matters. m_trPersonel is declared before
// the three datasets that take it, so it already exists when they are built. m_tblIslemler instead
// uses the data module's own transaction.
TfrmPersonel::TfrmPersonel(QWidget *parent)
    : Form(parent),
      edtAra(new QLineEdit(this)),
      chkAyrilanlar(new QCheckBox(QStringLiteral("Ayrılan Personelleride Göster"), this)),
      pcPersonel(new QTabWidget(this)),
      m_trPersonel(new Transaction(&dModulKres->db, this)),
      m_tblPersonel(new Dataset(m_trPersonel, this)),
      m_tblOdeme(new Dataset(m_trPersonel, this)),
      m_tblIzin(new Dataset(m_trPersonel, this)),
      m_tblIslemler(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmPersonel"));
    setWindowTitle(QStringLiteral("Personel Kartı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    setSettingsStore(QStringLiteral("personel.ini"));
    resize(1050, 640);
    // Queries, master links and new-row handlers are set here, before the build methods bind grids
    // and editors to the datasets and before firstShow opens them.
    defineDatasets();
    watchDataset(m_tblPersonel);
    watchDataset(m_tblIzin);
    // Nothing of the card is stored but what "Kaydet" and the leave form committed.
    connectHandler(this, &QDialog::rejected, this, [this] { discard(); });

    LayoutBuilder page(this);
    auto *body = new QHBoxLayout;
    page.layout()->addLayout(body, 1);
    auto *left = new QVBoxLayout;
    body->addLayout(left, 1);
    LayoutBuilder searchSide(left);
    buildSearch(searchSide);
    LayoutBuilder cardSide(body);
    // The search side gets stretch 1 and the tab control stretch 3, so the card takes about three
    // quarters of the width beside the list.
    cardSide.add(pcPersonel, 3);
    // The info and payments pages are kept in members because tabChosen compares against the
    // payments page and sends the user back to the info page.
    tsBilgiler = buildInfoPage();
    pcPersonel->addTab(tsBilgiler, QStringLiteral("Personel Bilgileri"));
    pcPersonel->addTab(buildIdentityPage(), QStringLiteral("Kimlik Bilgileri"));
    pcPersonel->addTab(buildNotesPage(), QStringLiteral("Notlar"));
    tsOdemeler = buildPaymentsPage();
    pcPersonel->addTab(tsOdemeler, QStringLiteral("Ödemeler"));
    tsIzinler = buildLeavePage();
    pcPersonel->addTab(tsIzinler, QStringLiteral("İzinler"));
    // This is connected only after every tab exists. QTabWidget emits currentChanged when the
    // first tab is added, and tabChosen reads tsOdemeler, which is unset until the payments page
    // has been built.
    connectHandler(pcPersonel, &QTabWidget::currentChanged, this, &TfrmPersonel::tabChosen);
    buildButtons(page);
}

void TfrmPersonel::defineDatasets()
{
    m_tblPersonel->setObjectName(QStringLiteral("tblPersonel"));
    m_tblPersonel->setUpdateTable(QStringLiteral("PERSONEL"));
    m_tblPersonel->setGenerator(QStringLiteral("GEN_PERSONEL_ID"));
    // Each new staff row is stamped with the session's branch number, the same number that
    // firstShow and search filter the list by.
    connectHandler(m_tblPersonel, &Dataset::newRecord, this,
                   [this] { m_tblPersonel->setValue(QStringLiteral("SUBENO"), Oturum.branchNo); });

    m_tblOdeme->setObjectName(QStringLiteral("tblpersonelOdeme"));
    // The payments list has no table of its own: it reads cash-book rows tagged with the
    // staff-payment reference type and the staff id. Unlike the other two datasets, it gets no
    // update table or generator. Its rows are written by the payment form, and the list is
    // reopened afterwards.
    m_tblOdeme->setSelectSql(QStringLiteral("select * from kasa where referansturu=:ref and referansid=:id"
                                            " order by islemtarihi, id"));
    m_tblOdeme->setParam(QStringLiteral("ref"), CashReference::staffPayment);
    // The master link fills :id from the current staff row's ID, so the payment list changes
    // whenever the selected staff member changes.
    m_tblOdeme->setMaster(m_tblPersonel, {QStringLiteral("ID")}, {QStringLiteral("id")});

    m_tblIzin->setObjectName(QStringLiteral("tblIzin"));
    m_tblIzin->setSelectSql(QStringLiteral("select * from personelizin where personelid=:id order by tarih, id"));
    m_tblIzin->setUpdateTable(QStringLiteral("PERSONELIZIN"));
    m_tblIzin->setMaster(m_tblPersonel, {QStringLiteral("ID")}, {QStringLiteral("id")});
    // A new leave row starts with the selected staff member's ID, today's date and a full day.
    // btnYeniIzinClick appends only after savedStaffChosen passes, so the ID copied here always
    // belongs to a staff row that was not being inserted.
    connectHandler(m_tblIzin, &Dataset::newRecord, this, [this] {
        m_tblIzin->setValue(QStringLiteral("PERSONELID"), m_tblPersonel->value(QStringLiteral("ID")));
        m_tblIzin->setValue(QStringLiteral("TARIH"), QDate::currentDate());
        m_tblIzin->setValue(QStringLiteral("GUNTURU"), QVariant::fromValue(LeaveDay::full()));
    });

    m_tblIslemler->setObjectName(QStringLiteral("tblIslemler"));
    // This is a read-only list of cash operation ids and names. Its only use is as the lookup for
    // the payments grid's ISLEM column.
    m_tblIslemler->setSelectSql(QStringLiteral("Select id,giderler islem from gidertan"));
}

void TfrmPersonel::buildSearch(LayoutBuilder &page)
{
    QGroupBox *box = page.groupBox(QStringLiteral("Personel Sorgulama Alanı"), QStringLiteral("pnlAra"));
    LayoutBuilder inside(box);
    FieldRows rows = inside.rows();
    edtAra->setObjectName(QStringLiteral("edtAra"));
    rows.add(QStringLiteral("Adı Soyadı"), edtAra);
    rows.addWide(chkAyrilanlar);
    chkAyrilanlar->setObjectName(QStringLiteral("chkAyrilanlar"));
    ButtonBar bar = inside.buttonBar();
    btnTumu = bar.add(QStringLiteral("btnTumu"), QStringLiteral("Tüm Personelleri Listele"), this,
                      &TfrmPersonel::btnTumuClick);
    btnAra = bar.add(QStringLiteral("btnAra"), QStringLiteral("Ara"), this, &TfrmPersonel::btnAraClick);
    // The grid shows m_tblPersonel itself, so choosing a row here moves the current row that every
    // tab, the payment list and the leave list follow.
    m_grdPersonel = inside.grid(m_tblPersonel, QStringLiteral("grdPersonel"));
    m_grdPersonel->addColumn(QStringLiteral("ADISOYADI"), QStringLiteral("Adı"), 200);
    m_grdPersonel->setBand(QStringLiteral("Personeller"));
    m_grdPersonel->addSummary(QStringLiteral("ADISOYADI"), SummaryKind::Count, QStringLiteral("Personel Sayısı: 0."));
}

QWidget *TfrmPersonel::buildInfoPage()
{
    QWidget *tab = page(pcPersonel);
    LayoutBuilder layout(tab);
    auto *line = new QHBoxLayout;
    layout.layout()->addLayout(line);
    auto *leftColumn = new QVBoxLayout;
    // Stretch 2 against 1: the field groups take about two thirds of the page width and the
    // picture column about one third.
    line->addLayout(leftColumn, 2);
    LayoutBuilder left(leftColumn);
    FieldRows general = left.group(QStringLiteral("Genel Bilgiler"), m_tblPersonel);
    edtAdiSoyadi = general.add(QStringLiteral("Adı Soyadı"), new QLineEdit(tab), QStringLiteral("ADISOYADI"));
    edtAdiSoyadi->setObjectName(QStringLiteral("edtAdiSoyadi"));
    general.add(QStringLiteral("İşe Başlama Tarihi"), new DateEdit(tab), QStringLiteral("ISE_BAS_TARIHI"));
    general.add(QStringLiteral("Ünvanı"), new QLineEdit(tab), QStringLiteral("UNVAN"));
    general.add(QStringLiteral("Ayrılış Tarihi"), new DateEdit(tab), QStringLiteral("AYRILISTARIHI"));
    auto *durum = new LookupCombo(tab);
    general.add(QStringLiteral("Durumu"), durum, QStringLiteral("DURUMU"));
    durum->setObjectName(QStringLiteral("cmbDurumu"));
    // The model has two columns, stored value then label, paired by setSource(states, 0, 1). A
    // DURUMU of 1 shows as "Ayrıldı", and choosing "Çalışıyor" stores 0.
    auto *states = new QStandardItemModel(0, 2, durum);
    for (const auto &[value, text] : {std::pair{0, QStringLiteral("Çalışıyor")}, std::pair{1, QStringLiteral("Ayrıldı")}})
        states->appendRow({new QStandardItem(QString::number(value)), new QStandardItem(text)});
    durum->setSource(states, 0, 1);
    general.add(QStringLiteral("Maaşı"), new MoneyEdit(tab), QStringLiteral("ALACAGIMAAS"));
    general.addWide(new QCheckBox(QStringLiteral("Öğretmen mi?"), tab), QStringLiteral("OGRETMENMI"));
    FieldRows contact = left.group(QStringLiteral("İletişim Bilgileri"), m_tblPersonel);
    contact.add(QStringLiteral("Ev Tel"), new QLineEdit(tab), QStringLiteral("TEL"));
    contact.add(QStringLiteral("GSM"), new QLineEdit(tab), QStringLiteral("GSM"));
    contact.add(QStringLiteral("E-Mail"), new QLineEdit(tab), QStringLiteral("EMAIL"));
    contact.add(QStringLiteral("Adresi"), new QPlainTextEdit(tab), QStringLiteral("ADRES"));

    auto *rightColumn = new QVBoxLayout;
    line->addLayout(rightColumn, 1);
    LayoutBuilder right(rightColumn);
    QGroupBox *pictureBox = right.groupBox(QStringLiteral("Personel Resmi"));
    LayoutBuilder picture(pictureBox);
    imgResim = picture.add(new PictureBox(pictureBox), 1);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setMinimumSize(160, 190);
    // The folder is passed as a function, so it is read from the session each time the picture box
    // calls it rather than fixed when the page is built.
    imgResim->setFolderFunction([] { return StandardFolders::inData(Oturum.pictureFolder); });
    // The picture is bound to the RESMI column of the staff row, so it changes with the selected
    // staff member like the text fields do.
    bind(imgResim, m_tblPersonel, QStringLiteral("RESMI"));
    ButtonBar pictureButtons = picture.buttonBar();
    // Both buttons trigger the picture box's own add and remove actions, so they do exactly what
    // those actions do.
    pictureButtons.add(QStringLiteral("btnResimEkle"), QStringLiteral("Resim Ekle"), this,
                       [this] { imgResim->addAction()->trigger(); });
    pictureButtons.add(QStringLiteral("btnResimSil"), QStringLiteral("Resim Sil"), this,
                       [this] { imgResim->removeAction()->trigger(); });
    right.layout()->addStretch(1);
    layout.layout()->addStretch(1);
    return tab;
}

QWidget *TfrmPersonel::buildIdentityPage()
{
    QWidget *tab = page(pcPersonel);
    LayoutBuilder layout(tab);
    auto *line = new QHBoxLayout;
    layout.layout()->addLayout(line);
    // Both columns of this page are bound to m_tblPersonel, the same row the other tabs edit.
    // Switching tabs therefore never changes which staff member is being edited.
    FieldRows left(new QFormLayout, m_tblPersonel);
    line->addLayout(left.layout());
    left.add(QStringLiteral("N.C Seri"), new QLineEdit(tab), QStringLiteral("NCSERI"));
    left.add(QStringLiteral("N.C Seri No"), new QLineEdit(tab), QStringLiteral("NCSERINO"));
    left.add(QStringLiteral("TC Kimlik No"), new QLineEdit(tab), QStringLiteral("TCKIMLIKNO"));
    left.add(QStringLiteral("Baba Adı"), new QLineEdit(tab), QStringLiteral("BABAADI"));
    left.add(QStringLiteral("Ana Adı"), new QLineEdit(tab), QStringLiteral("ANAADI"));
    left.add(QStringLiteral("Doğum Yeri"), new QLineEdit(tab), QStringLiteral("DOGUMYERI"));
    left.add(QStringLiteral("Doğum Tarihi"), new DateEdit(tab), QStringLiteral("DOGUMTARIHI"));
    left.add(QStringLiteral("Medeni Hali"),
             choiceList({QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul")}, tab),
             QStringLiteral("MEDENIHALI"));
    left.add(QStringLiteral("Kan Grubu"),
             choiceList({QStringLiteral("ARH+"), QStringLiteral("ARH-"), QStringLiteral("BRH+"), QStringLiteral("BRH-"),
                         QStringLiteral("ABRH+"), QStringLiteral("ABRH-"), QStringLiteral("0RH+"), QStringLiteral("0RH-")},
                        tab),
             QStringLiteral("KANGRUBU"));
    FieldRows right(new QFormLayout, m_tblPersonel);
    line->addLayout(right.layout());
    right.add(QStringLiteral("İl"), new QLineEdit(tab), QStringLiteral("NUFKAYIL"));
    right.add(QStringLiteral("İlçe"), new QLineEdit(tab), QStringLiteral("NUFKAYILCE"));
    right.add(QStringLiteral("Mahalle/Köy"), new QLineEdit(tab), QStringLiteral("NUFMAHKOY"));
    right.add(QStringLiteral("Cilt No"), new QLineEdit(tab), QStringLiteral("NUFCILTNO"));
    right.add(QStringLiteral("Aile S.No"), new QLineEdit(tab), QStringLiteral("NUFSERI"));
    right.add(QStringLiteral("Sıra No"), new QLineEdit(tab), QStringLiteral("NUFSIRANO"));
    right.add(QStringLiteral("Verildiği Yer"), new QLineEdit(tab), QStringLiteral("NUFVERYER"));
    right.add(QStringLiteral("Veriliş Nedeni"),
              choiceList({QStringLiteral("Doğum"), QStringLiteral("Yenileme"), QStringLiteral("Kayıp")}, tab),
              QStringLiteral("NUFVERNEDENI"));
    right.add(QStringLiteral("Veriliş Tarihi"), new DateEdit(tab), QStringLiteral("NUFVERTARIHI"));
    right.add(QStringLiteral("Kayıt No"), new QLineEdit(tab), QStringLiteral("NUFKAYITNO"));
    layout.layout()->addStretch(1);
    return tab;
}

QWidget *TfrmPersonel::buildNotesPage()
{
    QWidget *tab = page(pcPersonel);
    LayoutBuilder layout(tab);
    // With stretch 1, the notes editor takes all the height the tab has. It is bound to the staff
    // row's ACIKLAMA column.
    auto *notes = layout.add(new QPlainTextEdit(tab), 1);
    notes->setObjectName(QStringLiteral("memAciklama"));
    bind(notes, m_tblPersonel, QStringLiteral("ACIKLAMA"));
    return tab;
}

QWidget *TfrmPersonel::buildPaymentsPage()
{
    QWidget *tab = page(pcPersonel);
    LayoutBuilder layout(tab);
    layout.add(new QLabel(QStringLiteral("Personele yapılan avans ve ödemeler."), tab));
    ButtonBar bar = layout.buttonBar(false);
    btnYeniOdeme = bar.add(QStringLiteral("btnYeniOdeme"), QStringLiteral("Yeni Ödeme"), this,
                           &TfrmPersonel::btnYeniOdemeClick);
    btnOdemeDuzenle = bar.add(QStringLiteral("btnOdemeDuzenle"), QStringLiteral("Düzenle"), this,
                              &TfrmPersonel::btnOdemeDuzenleClick);
    bar.stretch();
    m_grdOdeme = layout.grid(m_tblOdeme, QStringLiteral("grdOdeme"));
    m_grdOdeme->addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("Ödeme Şekli"), 90);
    // ISLEM holds an operation id, and the grid shows the ISLEM text of the tblIslemler row whose
    // ID matches. firstShow opens that dataset first for this reason.
    m_grdOdeme->addColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 140)
        .lookup(new DatasetModel(m_tblIslemler, m_grdOdeme), QStringLiteral("ID"), QStringLiteral("ISLEM"));
    m_grdOdeme->addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), 85, ColumnKind::Date);
    m_grdOdeme->addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 100).money();
    m_grdOdeme->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 80);
    m_grdOdeme->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220);
    m_grdOdeme->addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    // A double click goes through the same slot as the Düzenle button, so it gets the same guards:
    // a saved staff row and a non-empty payment list.
    connectHandler(m_grdOdeme, &DataGrid::doubleClicked, this, &TfrmPersonel::btnOdemeDuzenleClick);
    return tab;
}

QWidget *TfrmPersonel::buildLeavePage()
{
    QWidget *tab = page(pcPersonel);
    LayoutBuilder layout(tab);
    layout.add(new QLabel(QStringLiteral("Personele verilen izinleri buradan girebilirsiniz."), tab));
    ButtonBar bar = layout.buttonBar(false);
    btnYeniIzin = bar.add(QStringLiteral("btnYeniIzin"), QStringLiteral("Yeni İzin"), this,
                          &TfrmPersonel::btnYeniIzinClick);
    btnIzinSil = bar.add(QStringLiteral("btnIzinSil"), QStringLiteral("Sil"), this, &TfrmPersonel::btnIzinSilClick);
    btnIzinDuzenle = bar.add(QStringLiteral("btnIzinDuzenle"), QStringLiteral("Düzenle"), this,
                             &TfrmPersonel::btnIzinDuzenleClick);
    bar.stretch();
    m_grdIzin = layout.grid(m_tblIzin, QStringLiteral("grdIzin"));
    m_grdIzin->addColumn(QStringLiteral("IZINTURU"), QStringLiteral("İzin Türü"), 120);
    m_grdIzin->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, ColumnKind::Date);
    // The grid shows GUNTURU as text through the LeaveDay values, the same two values the leave
    // form's radio group offers.
    m_grdIzin->addColumn(QStringLiteral("GUNTURU"), QStringLiteral("Gün Türü"), 90)
        .valueMap({{QVariant::fromValue(LeaveDay::full()), QStringLiteral("Tam Gün")},
                   {QVariant::fromValue(LeaveDay::half()), QStringLiteral("Yarım Gün")}});
    m_grdIzin->addColumn(QStringLiteral("GEREKCESI"), QStringLiteral("Gerekçesi"), 260);
    // Rows grow to fit their text, so a long reason (GEREKCESI) is shown in full rather than cut
    // off.
    m_grdIzin->setRowsFitText(true);
    m_grdIzin->addSummary(QStringLiteral("IZINTURU"), SummaryKind::Count, QStringLiteral("İzin Sayısı ,0"));
    // This summary adds up the GUNTURU values of the listed rows instead of counting them, so its
    // total depends on the values LeaveDay gives a full day and a half day.
    m_grdIzin->addSummary(QStringLiteral("GUNTURU"), SummaryKind::Sum, QStringLiteral(".0 Gün"));
    connectHandler(m_grdIzin, &DataGrid::doubleClicked, this, &TfrmPersonel::btnIzinDuzenleClick);
    return tab;
}

void TfrmPersonel::buildButtons(LayoutBuilder &page)
{
    ButtonBar bar = page.buttonBar(false);
    btnOdemeRaporu = bar.add(QStringLiteral("btnOdemeRaporu"), QStringLiteral("Personel Ödeme Raporu"), this,
                             &TfrmPersonel::btnOdemeRaporuClick);
    btnInsanKaynaklari = bar.add(QStringLiteral("btnInsanKaynaklari"), QStringLiteral("İnsan Kaynakları"), this,
                                 &TfrmPersonel::btnInsanKaynaklariClick);
    // The stretch pushes the record buttons to the right, away from the report and human-resources
    // buttons on the left.
    bar.stretch();
    btnYeniPersonel = bar.add(QStringLiteral("btnYeniPersonel"), QStringLiteral("Yeni Personel"), this,
                              &TfrmPersonel::btnYeniPersonelClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmPersonel::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmPersonel::btnSilClick);
    // Kapat rejects the dialog, and the constructor ties rejection to discard, so closing this way
    // drops unsaved card edits.
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmPersonel::firstShow()
{
    // The operations lookup is opened before the staff list, so payment names can be resolved once
    // a payment list is shown. The first list comes from defineWorking for the session branch,
    // while the search buttons use defineSearch.
    m_tblIslemler->open();
    StaffQueries::defineWorking(*m_tblPersonel, Oturum.branchNo);
    m_tblPersonel->open();
    pcPersonel->setCurrentWidget(tsBilgiler);
    edtAdiSoyadi->setFocus();
}

// Any pending insert or edit on the staff row is cancelled before its query is replaced, so
// whatever was typed and not saved is lost. When byName is false, an empty string is passed in
// place of the typed text. That argument is the only difference between the two search buttons,
// and the checkbox applies to both.
void TfrmPersonel::search(bool byName)
{
    m_tblPersonel->cancel();
    StaffQueries::defineSearch(*m_tblPersonel, Oturum.branchNo, chkAyrilanlar->isChecked(),
                               byName ? edtAra->text() : QString());
    m_tblPersonel->open();
}

void TfrmPersonel::btnTumuClick()
{
    search(false);
}

void TfrmPersonel::btnAraClick()
{
    search(true);
}

// Only the payments tab is guarded. Calling setCurrentWidget here emits currentChanged again with
// the info page, and that call returns at the first check. Outside an insert, the payment list is
// reread on every visit to the tab.
void TfrmPersonel::tabChosen(int index)
{
    if (pcPersonel->widget(index) != tsOdemeler)
        return;
    if (m_tblPersonel->state() == Dataset::State::Insert) {
        Messages::warning(kSaveStaffFirst);
        pcPersonel->setCurrentWidget(tsBilgiler);
        return;
    }
    m_tblOdeme->reopen();
}

void TfrmPersonel::btnYeniPersonelClick()
{
    // The tab is switched before append, so the blank fields are in view. append fires newRecord,
    // which sets SUBENO.
    pcPersonel->setCurrentWidget(tsBilgiler);
    m_tblPersonel->append();
    edtAdiSoyadi->setFocus();
}

void TfrmPersonel::btnKaydetClick()
{
    // Nothing to store: no row shown and none typed into.
    if (m_tblPersonel->state() == Dataset::State::Browse && m_tblPersonel->isEmpty())
        return;
    // The confirmation is shown only after Records::save has returned.
    Records::save(*m_tblPersonel);
    Messages::show({QStringLiteral("Onay"), QStringLiteral("Bilgiler Kaydedildi.")});
}

void TfrmPersonel::btnSilClick()
{
    if (m_tblPersonel->isEmpty())
        return;
    if (!Messages::confirm(QStringLiteral("Personeli Silmek İstiyor musunuz?")))
        return;
    // A row still being inserted has nothing stored, so cancelling the insert is all the delete
    // needs.
    if (m_tblPersonel->state() == Dataset::State::Insert) {
        m_tblPersonel->cancel();
        return;
    }
    // ID is read here, before the cancel below ends any edit on the row.
    const QVariant id = m_tblPersonel->value(QStringLiteral("ID"));
    // Cash rows that reference this staff member block the delete. For example, a single staff
    // payment makes the count 1, and the user is told to delete those rows first.
    Query payments(m_trPersonel);
    payments.setSql(QStringLiteral("select count(*) from kasa where referansturu=:ref and referansid=:idno"));
    payments.setParams({{QStringLiteral("ref"), CashReference::staffPayment}, {QStringLiteral("idno"), id}});
    payments.exec();
    if (payments.value(0).toInt() > 0) {
        Messages::info(QStringLiteral("Personelin Kasa Hareketleri Bulunmakta!\nÖncelikle Onları Silmelisiniz."));
        return;
    }
    // Pending edits are dropped first, so remove acts on the stored row and not on a half-edited
    // one.
    m_tblPersonel->cancel();
    // The staff member's leave goes too: no list could show it without its staff row.
    unitOfWork(*m_trPersonel, [&] {
        Query leave(m_trPersonel);
        leave.setSql(QStringLiteral("delete from personelizin where personelid=:idno"));
        leave.setParam(QStringLiteral("idno"), id);
        leave.exec();
        m_tblPersonel->remove();
    });
}

bool TfrmPersonel::savedStaffChosen()
{
    // An empty staff list is refused with the same warning as an unsaved new row.
    if (m_tblPersonel->state() == Dataset::State::Insert || m_tblPersonel->isEmpty()) {
        Messages::warning(kSaveStaffFirst);
        return false;
    }
    return true;
}

// btnYeniOdemeClick passes a null QVariant, and btnOdemeDuzenleClick passes the ID of the current
// payment row. The form receives the staff id and name as plain values, not the dataset, which is
// why the list is reopened afterwards, whatever the form's result.
void TfrmPersonel::openPayment(const QVariant &cashId)
{
    StaffPaymentOpener opener;
    opener.staffId = m_tblPersonel->value(QStringLiteral("ID")).toInt();
    opener.staffName = m_tblPersonel->value(QStringLiteral("ADISOYADI")).toString();
    opener.cashId = cashId;
    Form::openModal<TfrmPersonelOdemeEkle>(opener, this);
    m_tblOdeme->reopen();
}

void TfrmPersonel::btnYeniOdemeClick()
{
    if (savedStaffChosen())
        openPayment(QVariant());
}

void TfrmPersonel::btnOdemeDuzenleClick()
{
    // An empty payment list does nothing, with no warning, once the staff check has passed.
    if (savedStaffChosen() && !m_tblOdeme->isEmpty())
        openPayment(m_tblOdeme->value(QStringLiteral("ID")));
}

// Unlike payments, the leave form is given the leave dataset itself, already in insert or edit
// state from its caller. The list is not reopened afterwards.
void TfrmPersonel::openLeave()
{
    Form::openModal<TfrmPersonelIzinEkle>(m_tblIzin, m_tblPersonel->value(QStringLiteral("ADISOYADI")).toString(),
                                          this);
}

void TfrmPersonel::btnYeniIzinClick()
{
    if (!savedStaffChosen())
        return;
    // append fires newRecord, which fills PERSONELID, TARIH and GUNTURU before the form shows
    // them.
    m_tblIzin->append();
    openLeave();
}

void TfrmPersonel::btnIzinDuzenleClick()
{
    // The empty-list check comes first, so an empty leave list returns silently without the
    // unsaved-staff warning.
    if (m_tblIzin->isEmpty() || !savedStaffChosen())
        return;
    // Putting the row into edit means the form's bound editors change the current leave row in
    // place.
    m_tblIzin->edit();
    openLeave();
}

void TfrmPersonel::btnIzinSilClick()
{
    if (m_tblIzin->isEmpty())
        return;
    // Removal and its confirmation question are left to Records::remove, acting on the current
    // leave row.
    Records::remove(*m_tblIzin, {QStringLiteral("Seçili İzni Silmek İstiyor musunuz?"), {}, false});
}

void TfrmPersonel::btnOdemeRaporuClick()
{
    // The report form is opened with no dataset from the card. It only has the card as its parent.
    Form::openModal<TfrmRaporPersonelOdeme>(this);
}

void TfrmPersonel::btnInsanKaynaklariClick()
{
    Form::openModal<TfrmInsanKaynaklari>(this);
}

// Pending edits in both edited datasets are cancelled first, then the shared transaction is rolled
// back, dropping what the card wrote to it without a commit. m_tblIslemler is on another
// transaction and is left alone.
void TfrmPersonel::discard()
{
    m_tblIzin->cancel();
    m_tblPersonel->cancel();
    m_trPersonel->rollback();
}
