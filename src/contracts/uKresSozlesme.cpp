/*
 * Builds and runs the contract screen over a ContractRecord, which holds the contract, notes and
 * education datasets and the contract's transaction. The screen lays out editors bound to those
 * datasets, checks what the user typed and calls the record's operations. openNew and openReview
 * build a screen on the stack, start it in the chosen mode inside guarded, run it modally and
 * report whether anything was committed. The down payment editors are locked or unlocked again
 * whenever the notes dataset gains, loses or reloads rows. Saving a new contract whose down
 * payment is by card goes on to the instalment screen before the dialog closes accepted.
 */
#include "contracts/uKresSozlesme.h"

#include "cash/uKkartTaksit.h"
#include "contracts/ContractRecord.h"
#include "contracts/uKasaIslemTuru.h"
#include "contracts/uSenetDuzenle.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

const QString kNewRecord = QStringLiteral("Yeni Kayıt");
const QString kReview = QStringLiteral("İnceleme");
// Shared by automatic and manual note creation, which both refuse notes that would ask for more
// than the contract's remaining amount.
const QString kOverTotal = QStringLiteral("Senet Toplamı Sözleşme Toplamından Büyük Olamaz!");

// A flat, underlined button that looks like a hyperlink, used for "Peşinat Sil" and "Otomatik
// Getir".
QPushButton *link(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-decoration: underline; }"));
    return button;
}

// choiceList builds the combo and this adds the object name, so the combos can be found by name
// like the other widgets.
QComboBox *choices(const QString &name, const QStringList &items, QWidget *parent)
{
    QComboBox *box = choiceList(items, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

bool TfrmSozlesme::openNew(int studentId, QWidget *parent)
{
    TfrmSozlesme screen(parent);
    // When guarded reports that startNew failed, the screen is never shown and false is returned
    // as if nothing was stored.
    if (!guarded([&] { screen.startNew(studentId); }))
        return false;
    execModal(&screen);
    // The screen lives on the stack, so stored() is read after execModal returns and before the
    // screen is destroyed.
    return screen.stored();
}

bool TfrmSozlesme::openReview(int contractId, QWidget *parent)
{
    TfrmSozlesme screen(parent);
    if (!guarded([&] { screen.startReview(contractId); }))
        return false;
    execModal(&screen);
    return screen.stored();
}

TfrmSozlesme::TfrmSozlesme(QWidget *parent)
    : Form(parent),
      lblDurum(new QLabel(this)),
      m_record(new ContractRecord(&dModulKres->db, this)),
      m_tblSiniflar(new Dataset(&dModulKres->trOku, this)),
      m_tblOgrenimSekli(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmSozlesme"));
    setWindowTitle(QStringLiteral("Sözleşme Ekranı"));
    setEnterMovesFocus(true);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    lblDurum->hide();
    // All three record datasets are watched, so edits in the contract fields, the notes grid and
    // the education grid are all tracked by Form.
    for (Dataset *dataset : {m_record->tblSozlesme, m_record->tblSenetler, m_record->tblEgitim})
        watchDataset(dataset);
    // The :sube parameter is set only in firstShow, from the session's branch, so the class lookup
    // lists only that branch's classes.
    m_tblSiniflar->setSelectSql(QStringLiteral("select id, sinifadi from siniflar where subeno = :sube order by sinifadi"));
    m_tblOgrenimSekli->setSelectSql(QStringLiteral("select id, ogrenimsekli from ogrenimsekli order by ogrenimsekli"));

    LayoutBuilder page(this);
    buildHeader(page);
    auto *columns = new QHBoxLayout;
    page.layout()->addLayout(columns, 1);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    LayoutBuilder leftPage(left);
    LayoutBuilder rightPage(right);
    buildContractGroup(leftPage);
    buildPlanGroup(rightPage);
    buildLinesGroup(rightPage);
    right->setStretch(0, 3);  // the notes take the height, the few lines the rest
    right->setStretch(1, 1);

    ButtonBar bar = page.buttonBar();
    btnSozlesmeSil = bar.add(QStringLiteral("btnSozlesmeSil"), QStringLiteral("Sözleşme Sil"), this,
                             &TfrmSozlesme::btnSozlesmeSilClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmSozlesme::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    // The delete button stays hidden unless the user's SOZLESMESILEBILIR right is exactly 1.
    btnSozlesmeSil->setVisible(dModulKres->right(QStringLiteral("SOZLESMESILEBILIR")) == 1);

    // What was typed, posted notes and lines included, goes with "Kapat".
    connectHandler(this, &QDialog::rejected, this, [this] { m_record->trSozlesme->rollback(); });
    // Whether the down payment may be edited depends on whether there are notes, so every reset,
    // removal or insertion of a note row recomputes it.
    connect(m_record->tblSenetler, &Dataset::rowsReset, this, &TfrmSozlesme::updateDownPaymentEditors);
    connect(m_record->tblSenetler, &Dataset::rowRemoved, this, &TfrmSozlesme::updateDownPaymentEditors);
    connect(m_record->tblSenetler, &Dataset::rowInserted, this, &TfrmSozlesme::updateDownPaymentEditors);
    resize(1180, 720);
}

// Puts a row of caption labels, each followed by a bold value label and a 24-pixel gap, with the
// hidden status label pushed to the right end.
void TfrmSozlesme::buildHeader(LayoutBuilder &page)
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlBaslik"));
    auto *line = new QHBoxLayout(header);
    const auto value = [this](const QString &name) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    lblAdi = value(QStringLiteral("lblAdi"));
    lblSoyadi = value(QStringLiteral("lblSoyadi"));
    lblEvTelefonu = value(QStringLiteral("lblEvTelefonu"));
    for (const auto &[caption, label] : {std::pair{QStringLiteral("Adı"), lblAdi}, std::pair{QStringLiteral("Soyadı"), lblSoyadi},
                                         std::pair{QStringLiteral("Ev Telefonu"), lblEvTelefonu}}) {
        line->addWidget(new QLabel(caption + QStringLiteral(" :"), header));
        line->addWidget(label);
        line->addSpacing(24);
    }
    line->addStretch(1);
    line->addWidget(lblDurum);
    page.add(header);
}

void TfrmSozlesme::buildContractGroup(LayoutBuilder &page)
{
    Dataset *contract = m_record->tblSozlesme;
    FieldRows rows = page.group(QStringLiteral("[Sözleşme Bilgileri]"), contract);
    // Date and total are added as required rows; the down payment and its kind are optional.
    edtSozlesmeTarihi = rows.addRequired(QStringLiteral("Sözleşme Tarihi"), new DateEdit(this), QStringLiteral("SOZLESMETARIHI"));
    edtToplamTutar = rows.addRequired(QStringLiteral("Toplam Tutar"), new MoneyEdit(this), QStringLiteral("TOPLAMTUTAR"));
    edtPesinat = rows.add(QStringLiteral("Peşinat Tutarı"), new MoneyEdit(this), QStringLiteral("PESINAT"));
    // Installing the filter lets eventFilter notice when the down payment editor loses focus and
    // ask for the cash income type.
    edtPesinat->installEventFilter(this);
    cmbPesinatOdemeTuru = rows.add(QStringLiteral("Peşinat Ödeme Türü"),
                                   choices(QStringLiteral("cmbPesinatOdemeTuru"),
                                           {QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Banka")}, this),
                                   QStringLiteral("PESINATODEMESEKLI"));
    edtKalan = new MoneyEdit(this);
    edtKalan->setReadOnly(true);
    lnkPesinatSil = link(QStringLiteral("lnkPesinatSil"), QStringLiteral("Peşinat Sil"), this);
    // Kalan shares one line with the delete link, so addLine gets both widgets and the field is
    // bound separately on the next line. The editor is read-only, so it only shows KALANTUTAR.
    rows.addLine(QStringLiteral("Kalan"), {edtKalan, lnkPesinatSil});
    rows.bindField(edtKalan, QStringLiteral("KALANTUTAR"), QStringLiteral("Kalan"));
    connectHandler(lnkPesinatSil, &QPushButton::clicked, this, &TfrmSozlesme::lnkPesinatSilClick);

    FieldRows debtor = page.group(QStringLiteral("Borçlu (Senetlerin Yazılacağı Kişi)"), contract);
    edtBorcluAdi = debtor.add(QStringLiteral("Borçlu Adı Soyadı"), new QLineEdit(this), QStringLiteral("BORCLUADISOYADI"));
    edtBorcluTelefonu = debtor.add(QStringLiteral("Telefonu"), new QLineEdit(this), QStringLiteral("BORCLUTELEFONU"));
    memBorcluAdresi = debtor.add(QStringLiteral("Adresi"), new QPlainTextEdit(this), QStringLiteral("BORCLUADRESI"));
    memBorcluAdresi->setFixedHeight(54);
    edtTcKimlikNo = debtor.add(QStringLiteral("TC Kimlik No"), new QLineEdit(this), QStringLiteral("BORCLUKEFILTCKIMLIKNO"));
    edtKefilAdi = debtor.add(QStringLiteral("Kefil Adı"), new QLineEdit(this), QStringLiteral("BORCLUKEFILADI"));
    edtKefilTelefonu = debtor.add(QStringLiteral("Kefil Telefonu"), new QLineEdit(this), QStringLiteral("BORCLUKEFILTELEFONU"));
    lnkOtomatikGetir = debtor.addWide(link(QStringLiteral("lnkOtomatikGetir"), QStringLiteral("Otomatik Getir"), this));
    pmOtomatikGetir = new QMenu(this);
    actBabadanAl = pmOtomatikGetir->addAction(QStringLiteral("Baba Bilgilerinden Al"));
    actAnnedenAl = pmOtomatikGetir->addAction(QStringLiteral("Anne Bilgilerinden Al"));
    pmOtomatikGetir->addSeparator();
    actOgrencidenAl = pmOtomatikGetir->addAction(QStringLiteral("Öğrenci Bilgilerinden Al"));
    connect(lnkOtomatikGetir, &QPushButton::clicked, this, [this] { pmOtomatikGetir->popup(QCursor::pos()); });
    // Each menu action carries its own source. Debtor::of reads that person's data for the
    // record's student inside the contract transaction, and fillDebtor writes it into the borrower
    // fields.
    for (const auto &[action, source] : {std::pair{actBabadanAl, Debtor::Source::Father},
                                         std::pair{actAnnedenAl, Debtor::Source::Mother},
                                         std::pair{actOgrencidenAl, Debtor::Source::Student}})
        connectHandler(action, &QAction::triggered, this, [this, source] {
            m_record->fillDebtor(Debtor::of(*m_record->trSozlesme, m_record->student(), source));
        });

    FieldRows other = page.rows(contract);
    memNotlar = other.add(QStringLiteral("Sözleşme Notları"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));
    memNotlar->setFixedHeight(64);
    chkUcretsiz = other.addWide(new QCheckBox(QStringLiteral("Ücretsiz Öğrenci"), this), QStringLiteral("UCRETSIZ"));
    // The final stretch keeps the groups packed at the top of the left column.
    page.layout()->addStretch(1);
}

void TfrmSozlesme::buildPlanGroup(LayoutBuilder &page)
{
    QGroupBox *group = page.groupBox(QStringLiteral("[Senet Bilgileri]"), QStringLiteral("grpSenetBilgileri"));
    LayoutBuilder inside(new QVBoxLayout(group));
    auto *inputs = new QWidget(group);
    auto *line = new QHBoxLayout(inputs);
    line->setContentsMargins(0, 0, 0, 0);
    edtVadeTarihi = new DateEdit(this);
    // "Aylık" stands beside plain day counts; PlanInterval::parse turns whichever text is chosen
    // into an interval when an automatic plan is made.
    cmbVadeGunSayisi = choices(QStringLiteral("cmbVadeGunSayisi"),
                               {QStringLiteral("Aylık"), QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("60"),
                                QStringLiteral("90"), QStringLiteral("120")}, this);
    QStringList counts;
    // The counts run from 0 to 12, which is 13 entries, so a 13-item drop-down shows every choice
    // without scrolling.
    for (int i = 0; i <= 12; ++i)
        counts << QString::number(i);
    cmbVadeSayisi = choices(QStringLiteral("cmbVadeSayisi"), counts, this);
    cmbVadeSayisi->setMaxVisibleItems(13);
    edtVadeMiktari = new MoneyEdit(this);
    edtAciklama = new QLineEdit(this);
    edtAciklama->setMaxLength(500);
    // Stacks each caption above its editor in its own column. Açıklama gets stretch 2 and the rest
    // 1. Only the due date and day count are marked required, matching what planChecks always
    // demands.
    const auto labelled = [&](const QString &caption, QWidget *editor, bool required) {
        auto *label = new QLabel(caption, inputs);
        if (required)
            LayoutBuilder::markRequired(label);
        auto *cell = new QVBoxLayout;
        cell->addWidget(label);
        cell->addWidget(editor);
        line->addLayout(cell, editor == edtAciklama ? 2 : 1);
    };
    labelled(QStringLiteral("Vade Tarihi"), edtVadeTarihi, true);
    labelled(QStringLiteral("Vade Gün Sayısı"), cmbVadeGunSayisi, true);
    labelled(QStringLiteral("Vade sayısı"), cmbVadeSayisi, false);
    labelled(QStringLiteral("Vade Miktarı"), edtVadeMiktari, false);
    labelled(QStringLiteral("Açıklama"), edtAciklama, false);
    inside.add(inputs);

    ButtonBar buttons = inside.buttonBar();
    btnSenetleriSil = buttons.add(QStringLiteral("btnSenetleriSil"), QStringLiteral("Senetleri Sil"), this,
                                  &TfrmSozlesme::btnSenetleriSilClick);
    btnSeciliSenediSil = buttons.add(QStringLiteral("btnSeciliSenediSil"), QStringLiteral("Seçili Senedi Sil"), this,
                                     &TfrmSozlesme::btnSeciliSenediSilClick);
    btnOtomatikSenet = buttons.add(QStringLiteral("btnOtomatikSenet"), QStringLiteral("Otomatik Senet Oluştur"), this,
                                   &TfrmSozlesme::btnOtomatikSenetClick);
    btnSenetEkle = buttons.add(QStringLiteral("btnSenetEkle"), QStringLiteral("Senet Ekle"), this,
                               &TfrmSozlesme::btnSenetEkleClick);

    grdSenetler = inside.grid(m_record->tblSenetler, QStringLiteral("grdSenetler"));
    grdSenetler->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 90, ColumnKind::Date);
    grdSenetler->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 100).money();
    grdSenetler->addColumn(QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), 90, ColumnKind::Date);
    grdSenetler->addColumn(QStringLiteral("ODEMEMIKTARI"), QStringLiteral("Ödeme Miktarı"), 100).money();
    grdSenetler->addColumn(QStringLiteral("ODEMEDURUMU"), QStringLiteral("Ödendi"), 60, ColumnKind::Check);
    grdSenetler->addColumn(QStringLiteral("FATURADURUM"), QStringLiteral("Faturalı"), 60, ColumnKind::Check);
    grdSenetler->addColumn(QStringLiteral("IPTAL"), QStringLiteral("İptal"), 50, ColumnKind::Check);
    grdSenetler->addColumn(QStringLiteral("AVUKATDURUM"), QStringLiteral("Avukatta "), 70, ColumnKind::Check);
    // The footer counts the notes by due date and totals the due and paid amounts.
    grdSenetler->addSummary(QStringLiteral("VADETARIHI"), SummaryKind::Count, QStringLiteral("0"));
    grdSenetler->addSummary(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    grdSenetler->addSummary(QStringLiteral("ODEMEMIKTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    pmSenetler = new QMenu(this);
    actDuzenle = pmSenetler->addAction(QStringLiteral("Düzenle"));
    actSenetSil = pmSenetler->addAction(QStringLiteral("Senet Sil"));
    connectHandler(actDuzenle, &QAction::triggered, this, &TfrmSozlesme::actDuzenleClick);
    // The context menu's "Senet Sil" runs the same handler as the button, so the same confirmation
    // and refusal checks apply.
    connectHandler(actSenetSil, &QAction::triggered, this, &TfrmSozlesme::btnSeciliSenediSilClick);
    grdSenetler->setContextMenu(pmSenetler);
}

void TfrmSozlesme::buildLinesGroup(LayoutBuilder &page)
{
    Dataset *lines = m_record->tblEgitim;
    QGroupBox *group = page.groupBox(QStringLiteral("Kişinin Alacağı Eğitimler"), QStringLiteral("grpEgitimler"));
    LayoutBuilder inside(new QVBoxLayout(group));
    grdEgitim = inside.grid(lines, QStringLiteral("grdEgitim"));
    grdEgitim->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90, ColumnKind::Date);
    // The class column stores the class ID and shows SINIFADI from the branch-filtered class list,
    // with 15 rows in its drop-down.
    grdEgitim->addColumn(QStringLiteral("SINIFI"), QStringLiteral("Sınıfı"), 160)
        .lookup(new DatasetModel(m_tblSiniflar, grdEgitim), QStringLiteral("ID"), QStringLiteral("SINIFADI"))
        .dropDownRows(15);
    grdEgitim->addColumn(QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"), 140)
        .lookup(new DatasetModel(m_tblOgrenimSekli, grdEgitim), QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    // The first choice is an empty string, so a line's status can be cleared back to nothing.
    grdEgitim->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 110)
        .choices({QString(), QStringLiteral("Bekliyor"), QStringLiteral("Devam Ediyor"), QStringLiteral("Tamamladı"),
                  QStringLiteral("Dondurdu"), QStringLiteral("İptal")});
    grdEgitim->addColumn(QStringLiteral("BASLAMATARIHI"), QStringLiteral("Başlama Tarihi"), 90, ColumnKind::Date).hidden();
    grdEgitim->addColumn(QStringLiteral("BITISTARIHI"), QStringLiteral("Bitiş Tarihi"), 90, ColumnKind::Date).hidden();
    grdEgitim->addColumn(QStringLiteral("TOPLAMSEANS"), QStringLiteral("Toplam Seans"), 80, ColumnKind::Number).hidden();
    grdEgitim->addColumn(QStringLiteral("TOPLAMHAFTA"), QStringLiteral("Toplam Hafta"), 80, ColumnKind::Number).hidden();
    // The education grid is edited in place: it appends rows and posts a row when the cursor
    // leaves it, so typed lines are not lost when moving to another line.
    grdEgitim->setReadOnly(false);
    grdEgitim->setAppendRows(true);
    grdEgitim->setPostOnRowChange(true);
    grdEgitim->setSettingsStore(QStringLiteral("ayarlar_sozlesmeekr.ini"));

    ButtonBar navigator = inside.buttonBar(false);
    btnSatirEkle = navigator.add(QStringLiteral("btnSatirEkle"), QStringLiteral("+"), this, [this] {
        m_record->tblEgitim->append();
        grdEgitim->focusFirstCell();
    });
    // Removing is skipped on an empty dataset, so "-" with no rows does nothing.
    btnSatirSil = navigator.add(QStringLiteral("btnSatirSil"), QStringLiteral("-"), this, [this] {
        if (!m_record->tblEgitim->isEmpty())
            m_record->tblEgitim->remove();
    });
    // Posts only while a row is being edited, so pressing it on a browsed row does nothing.
    btnSatirKaydet = navigator.add(QStringLiteral("btnSatirKaydet"), QStringLiteral("✓"), this, [this] {
        if (m_record->tblEgitim->isEditing())
            m_record->tblEgitim->post();
    });
    describe(btnSatirEkle, QStringLiteral("Satır Ekle"));
    describe(btnSatirSil, QStringLiteral("Satır Sil"));
    describe(btnSatirKaydet, QStringLiteral("Satırı Kaydet"));
    navigator.stretch();
    pmEgitim = new QMenu(this);
    actSatirSil = pmEgitim->addAction(QStringLiteral("Satır Sil"));
    // The menu action clicks the "-" button, so it shares that button's empty-dataset check.
    connectHandler(actSatirSil, &QAction::triggered, btnSatirSil, [this] { btnSatirSil->click(); });
    grdEgitim->setContextMenu(pmEgitim);
}

// The record loads or starts the data first; the status text and header follow from what it
// loaded.
void TfrmSozlesme::startNew(int studentId)
{
    m_record->startNew(studentId);
    lblDurum->setText(kNewRecord);
    showStudent();
}

void TfrmSozlesme::startReview(int contractId)
{
    m_record->openReview(contractId);
    lblDurum->setText(kReview);
    showStudent();
}

// Fills the header from the record's student and recomputes the down payment editors, since the
// mode and notes are known only after startNew or startReview.
void TfrmSozlesme::showStudent()
{
    lblAdi->setText(m_record->student().name);
    lblSoyadi->setText(m_record->student().surname);
    lblEvTelefonu->setText(m_record->student().homePhone);
    updateDownPaymentEditors();
}

// The branch parameter must be set before the class list opens; otherwise the :sube filter has no
// value.
void TfrmSozlesme::firstShow()
{
    m_tblSiniflar->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblSiniflar->open();
    m_tblOgrenimSekli->open();
    edtSozlesmeTarihi->setFocus();
}

// The amount and kind of the down payment change only while no cash row holds
// them: on a new contract, or once "Peşinat Sil" took the row off; a review
// changes them only for a contract without notes.
void TfrmSozlesme::updateDownPaymentEditors()
{
    const bool booked = m_record->downPaymentBooked();
    // Example: a reviewed contract with notes and a booked down payment gives booked true and open
    // false, so the editors are locked and "Peşinat Sil" is visible. A new contract with no booked
    // row gives open true.
    const bool open = m_record->downPaymentRemoved()
                      || (!booked && (m_record->mode() == ContractRecord::Mode::New || m_record->tblSenetler->isEmpty()));
    edtPesinat->setEnabled(open);
    cmbPesinatOdemeTuru->setEnabled(open);
    lnkPesinatSil->setVisible(booked);
}

bool TfrmSozlesme::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-out of the down payment editor is acted on. The event is still passed to Form, so
    // the focus change itself goes ahead.
    if (watched == edtPesinat && event->type() == QEvent::FocusOut)
        guarded([this] { edtPesinatExit(); });
    return Form::eventFilter(watched, event);
}

void TfrmSozlesme::edtPesinatExit()
{
    // When no income type is set, the picker opens so one can be chosen before the down payment is
    // saved. Its result is not checked here.
    if (m_record->downPaymentIncomeType().isNull())
        Form::openModal<TfrmKasaIslemTuru>(this);
}

void TfrmSozlesme::lnkPesinatSilClick()
{
    // The editors are refreshed right after, so the amount and kind can be typed again without
    // waiting for a notes change.
    m_record->removeDownPayment();
    updateDownPaymentEditors();
}

// Parses the trimmed combo text. For example, " 6 " gives 6 and true, while "abc" or "-1" shows a
// warning, puts focus back on the combo and returns false. *number is written even when the text
// is rejected.
bool TfrmSozlesme::readPlanNumber(QComboBox *box, const QString &caption, int *number)
{
    bool ok = false;
    *number = box->currentText().trimmed().toInt(&ok);
    if (!ok || *number < 0) {
        Messages::warning(QStringLiteral("“%1” alanına yazılan “%2” geçerli bir sayı değil.").arg(caption, box->currentText()));
        box->setFocus();
    }
    return ok && *number >= 0;
}

// Checks run in order and the first failure stops them. A missing due date or day count, or a
// missing count in automatic mode, returns false without any message of its own, and the caller
// warns. A zero manual amount and a remaining amount of zero or less each need confirmation. Last,
// a positive down payment needs a payment kind: 500.00 with an empty kind gives false.
bool TfrmSozlesme::planChecks(bool automatic)
{
    if (edtVadeTarihi->isEmpty() || cmbVadeGunSayisi->currentText().trimmed().isEmpty())
        return false;
    if (automatic && cmbVadeSayisi->currentText().trimmed().isEmpty())
        return false;
    if (!automatic && edtVadeMiktari->amount().cents() == 0
        && !Messages::confirm(QStringLiteral("Sıfır Vadeye Senet Yapıyorsunuz!\nDevam Etmek İstiyor musunuz?")))
        return false;
    if (m_record->remainingCents() <= 0
        && !Messages::confirm(QStringLiteral("Kalan Sözleşme Tutarı Sıfır !\nDevam Etmek İstiyor musunuz?")))
        return false;
    return m_record->downPaymentCents() <= 0 || !m_record->downPaymentKind().isEmpty();
}

void TfrmSozlesme::btnOtomatikSenetClick()
{
    // Existing notes must go before a new plan is built. deleteAllNotes asks its own question as
    // well, so the user confirms twice.
    if (!m_record->tblSenetler->isEmpty()) {
        if (!Messages::confirm(QStringLiteral("Mevcut Senetler Silinecek Onaylıyor musunuz?")))
            return;
        // A second plan is never laid beside notes that stayed.
        if (!deleteAllNotes())
            return;
    }
    // amountRefusal is checked before any plan field, so a contract whose amounts the record
    // rejects never reaches the plan checks.
    if (const QString refusal = m_record->amountRefusal(); !refusal.isEmpty()) {
        Messages::warning(refusal);
        return;
    }
    if (!planChecks(true)) {
        Messages::warning(QStringLiteral("Eksik Bilgi Girdiniz!"));
        return;
    }
    // Refuses when the notes already there ask for more than the remaining amount: remaining
    // 1,000.00 against notes of 1,200.00 is refused.
    if (m_record->remainingCents() < m_record->notesDueCents()) {
        Messages::warning(kOverTotal);
        return;
    }
    PlanInterval interval;
    if (!PlanInterval::parse(cmbVadeGunSayisi->currentText(), &interval)) {
        Messages::warning(QStringLiteral("“Vade Gün Sayısı” alanına yazılan “%1” geçerli bir sayı değil.")
                              .arg(cmbVadeGunSayisi->currentText()));
        cmbVadeGunSayisi->setFocus();
        return;
    }
    int count = 0;
    // The count is read only after the interval parses, so a bad day count is reported before a
    // bad count.
    if (!readPlanNumber(cmbVadeSayisi, QStringLiteral("Vade sayısı"), &count))
        return;
    grdSenetler->beginUpdate();
    // qScopeGuard runs endUpdate when the function leaves by any path, including an exception from
    // addNotes, so the grid is never left frozen.
    const auto endUpdate = qScopeGuard([this] { grdSenetler->endUpdate(); });
    // The whole remaining amount is split by PaymentPlan into the chosen number of notes starting
    // at the due date; all of them share one description built from the text and date.
    m_record->addNotes(PaymentPlan::make(m_record->remainingCents(), count, interval, edtVadeTarihi->date()),
                       PaymentPlan::noteText(edtAciklama->text(), edtVadeTarihi->date()));
}

void TfrmSozlesme::btnSenetEkleClick()
{
    const qint64 amount = edtVadeMiktari->amount().cents();
    // A zero amount passes here and is confirmed later in planChecks; only negative amounts are
    // stopped at once.
    if (amount < 0) {
        Messages::warning(QStringLiteral("Vade Miktarı Sıfırdan Küçük Olamaz!"));
        return;
    }
    // Example in cents: remaining 100000, existing notes 80000, new amount 30000 gives 110000,
    // which is more than 100000, so the note is refused.
    if (m_record->remainingCents() < amount + m_record->notesDueCents()) {
        Messages::warning(kOverTotal);
        return;
    }
    if (!planChecks(false)) {
        Messages::warning(QStringLiteral("Senet Bilgilerini Eksik Girdiniz!"));
        return;
    }
    // A manual note is added as a one-entry plan, so it goes through the same addNotes path as an
    // automatic plan.
    m_record->addNotes({{edtVadeTarihi->date(), amount}}, PaymentPlan::noteText(edtAciklama->text(), edtVadeTarihi->date()));
}

void TfrmSozlesme::btnSeciliSenediSilClick()
{
    // With no notes the question is never asked; declining it leaves everything as it is.
    if (m_record->tblSenetler->isEmpty()
        || !Messages::confirm(QStringLiteral("Seçili Senedi Silmek İstiyor musunuz?")))
        return;
    // The record may refuse deletion of the current note; its reason is shown and the note stays.
    if (const QString refusal = m_record->currentNoteRefusal(); !refusal.isEmpty()) {
        Messages::show({QStringLiteral("Onay"), refusal});
        return;
    }
    m_record->deleteCurrentNote();
}

void TfrmSozlesme::btnSenetleriSilClick()
{
    deleteAllNotes();
}

// Declining the question returns whether the notes dataset is already empty, so
// btnOtomatikSenetClick continues only when no note would be left beside the new plan. A refusal
// from the record returns false.
bool TfrmSozlesme::deleteAllNotes()
{
    if (!Messages::confirm(QStringLiteral("Senetleri Silmek İstiyor musunuz?")))
        return m_record->tblSenetler->isEmpty();
    if (const QString refusal = m_record->allNotesRefusal(); !refusal.isEmpty()) {
        Messages::info(refusal);
        return false;
    }
    grdSenetler->beginUpdate();
    const auto endUpdate = qScopeGuard([this] { grdSenetler->endUpdate(); });
    m_record->deleteAllNotes();
    return true;
}

void TfrmSozlesme::actDuzenleClick()
{
    // The editor works on the current row of the same notes dataset, so its changes stay inside
    // this contract's transaction.
    if (!m_record->tblSenetler->isEmpty())
        Form::openModal<TfrmSenetDuzenle>(m_record->tblSenetler, this);
}

void TfrmSozlesme::btnKaydetClick()
{
    if (const QString refusal = m_record->saveRefusal(); !refusal.isEmpty()) {
        Messages::warning(refusal);
        return;
    }
    // The mode is read before save() is called, so the card branch does not depend on what save
    // leaves in it.
    const bool isNew = m_record->mode() == ContractRecord::Mode::New;
    const QVariant cashId = m_record->save();
    // Set before the instalment screen opens, so the caller learns that a commit happened however
    // that screen is closed.
    m_stored = true;
    // A card down payment goes on to its instalments; without a cash row there is
    // nothing for them to belong to.
    if (isNew && !cashId.isNull() && m_record->downPaymentKind() == QStringLiteral("Kredi Kartı")) {
        CardInstalmentRequest request;
        request.cashId = cashId;
        request.contractId = m_record->contractId();
        request.studentId = m_record->student().id;
        request.text = QStringLiteral("Sözleşme Peşinatı - ") + m_record->student().fullName();
        request.total = Decimal::fromCents(m_record->downPaymentCents());
        // The instalment request is one instalment dated today, covering the whole down payment.
        request.firstDate = QDate::currentDate();
        request.count = 1;
        Form::openModal<TfrmKkartTaksit>(request, this);
    }
    acceptSaved();
}

void TfrmSozlesme::btnSozlesmeSilClick()
{
    // Paid notes take precedence: when any note has a paid amount, the fixed paid refusal is shown
    // instead of asking the record for its own deletion refusal.
    if (const QString refusal = m_record->notesPaidCents() > 0 ? ContractRecord::paidRefusal() : m_record->deletionRefusal();
        !refusal.isEmpty()) {
        Messages::show({QStringLiteral("Onay"), refusal});
        return;
    }
    if (!Messages::confirm(QStringLiteral("Sözleşmeyi Silmek İstiyor musunuz?")))
        return;
    m_record->deleteContract();
    // After deletion the dialog is still accepted and reported as stored, so the student card
    // reads its contracts again.
    m_stored = true;
    acceptSaved();
}
