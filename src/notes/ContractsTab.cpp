/*
 * Builds the student card's contracts tab. It shows the student's contracts and, in a vertical
 * splitter below them, the trainings and notes of the selected contract, followed by a balance
 * line, a button bar and a right-click note menu. Contracts are read on the module's transaction,
 * while trainings and notes use the card's transaction. Moving in the contract list reopens both
 * child lists through contractChanged, but only while the tab is active (between shown and hidden)
 * and not in the middle of reopenContracts, which reads them once at the end. Commands whose
 * screens belong to other modules stay hidden until CardMoneyLinks supplies them.
 */
#include "notes/ContractsTab.h"

#include "data/uDmodulKres.h"
#include "invoices/StudentInvoices.h"
#include "invoices/uFaturasiKesildi.h"
#include "notes/CardMoneyLinks.h"
#include "notes/NoteStatus.h"
#include "notes/uAvukataSenet.h"
#include "notes/uSenetOdemeleri.h"
#include "notes/uSenetYazdir.h"
#include "notes/uSozlesmeYazdir.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Form.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "reports/ReportService.h"
#include "student_documents/uEgitimDuzenle.h"

#include <QGroupBox>
#include <QScopeGuard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

namespace {

// Format for both money sums in the notes grid footer.
const QString kMoney = QStringLiteral(",0.00;-,0.00");
const QString kNoContract = QStringLiteral("Sözleşme Seçmediniz!");

bool granted(const char *right)
{
    // Only a right value of exactly 1 grants the right; 0 or any other value denies it.
    return dModulKres->right(QLatin1String(right)) == 1;
}

} // namespace

ContractsTab::ContractsTab(Transaction *cardTransaction, Card card, QWidget *parent)
    : QWidget(parent),
      tblSozlesme(new Dataset(&dModulKres->tr, this)),
      tblEgitim(new Dataset(cardTransaction, this)),
      tblSenetler(new Dataset(cardTransaction, this)),
      m_card(std::move(card)),
      m_rpSozlesme(QStringLiteral("rpSozlesme"), tblSozlesme),
      m_rpSenetler(QStringLiteral("rpSenetler"), tblSenetler)
{
    setObjectName(QStringLiteral("ContractsTab"));
    // Newest contract first: after a new contract is created, reopening the list lands on it.
    tblSozlesme->setSelectSql(QStringLiteral("SELECT * FROM SOZLESME WHERE OGRENCIID = :oid ORDER BY ID DESC"));
    tblEgitim->setSelectSql(QStringLiteral("SELECT * FROM EGITIMLER WHERE SOZLESMENO = :sozid ORDER BY ID"));
    tblEgitim->setUpdateTable(QStringLiteral("EGITIMLER"));  // edited in place by "Düzenle"
    // Only notes of the "Sözleşme Senedi" type are listed, by due date and then ID.
    tblSenetler->setSelectSql(QStringLiteral("SELECT * FROM SENETLER WHERE SOZLESMENO = :sozid"
                                             " AND SENETTURU = 'Sözleşme Senedi' ORDER BY VADETARIHI, ID"));
    buildGrids();
    buildButtons();
    buildNoteMenu();
    // Both signals are needed so the child lists follow the contract list on a move and on a fresh
    // open.
    for (auto signal : {&Dataset::afterScroll, &Dataset::afterOpen})
        connect(tblSozlesme, signal, this, &ContractsTab::contractChanged);
    // This runs last because the hook works on btnSenetOde, actSenetOde and actTahsilatMakbuzu,
    // which must already exist.
    if (CardMoneyLinks::wireCollections)
        CardMoneyLinks::wireCollections(*this);
}

void ContractsTab::buildGrids()
{
    grdSozlesme = new DataGrid(this);
    grdSozlesme->setObjectName(QStringLiteral("grdSozlesme"));
    grdSozlesme->setModel(new DatasetModel(tblSozlesme, grdSozlesme));
    grdSozlesme->addColumn(QStringLiteral("ID"), QStringLiteral("Sözleşme No"), 80, ColumnKind::Number);
    grdSozlesme->addColumn(QStringLiteral("SOZLESMETARIHI"), QStringLiteral("Sözleşme Tarihi"), 90, ColumnKind::Date);
    grdSozlesme->addColumn(QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Tutarı"), 90).money();
    // Small lists: the card keeps its size on a 768-pixel screen.
    grdSozlesme->setMinimumHeight(90);

    LayoutBuilder page(this);
    auto *group = page.add(new QGroupBox(QStringLiteral("Sözleşmeleri"), this), 1);
    group->setObjectName(QStringLiteral("grpSozlesmeleri"));
    LayoutBuilder inside(group);
    auto *split = inside.add(new QSplitter(Qt::Vertical, group), 1);

    grdEgitim = new DataGrid(split);
    grdEgitim->setObjectName(QStringLiteral("grdEgitim"));
    grdEgitim->setModel(new DatasetModel(tblEgitim, grdEgitim));
    grdEgitim->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grdEgitim->addColumn(QStringLiteral("SINIFI"), QStringLiteral("Sınıfı"), 120)
        .lookup(new DatasetModel(&dModulKres->tblSiniflar, grdEgitim), QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    grdEgitim->addColumn(QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"), 110)
        .lookup(new DatasetModel(&dModulKres->tblOgrenimSekli, grdEgitim), QStringLiteral("ID"),
                QStringLiteral("OGRENIMSEKLI"));
    grdEgitim->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 90);
    grdEgitim->addColumn(QStringLiteral("AYRILISTARIHI"), QStringLiteral("Ayrılış-Dondurma Tarihi "), 150, ColumnKind::Date);
    grdEgitim->addColumn(QStringLiteral("AYRILISNEDENI"), QStringLiteral("Nedeni"), 120);
    grdEgitim->addColumn(QStringLiteral("ACIKLAMALAR"), QStringLiteral("Açıklamalar"), 160);
    grdEgitim->addColumn(QStringLiteral("BASLAMATARIHI"), QStringLiteral("Başlama Tarihi"), 80, ColumnKind::Date).hidden();
    grdEgitim->addColumn(QStringLiteral("BITISTARIHI"), QStringLiteral("Bitiş Tarihi"), 80, ColumnKind::Date).hidden();
    grdEgitim->addColumn(QStringLiteral("TOPLAMHAFTA"), QStringLiteral("Toplam Hafta"), 70, ColumnKind::Number).hidden();
    grdEgitim->addColumn(QStringLiteral("TOPLAMSEANS"), QStringLiteral("Toplam Seans"), 70, ColumnKind::Number).hidden();
    grdEgitim->setBand(QStringLiteral("Aldığı Eğitimler"));
    pmEgitim = new QMenu(this);
    pmEgitim->setObjectName(QStringLiteral("pmEgitim"));
    QAction *edit = pmEgitim->addAction(QStringLiteral("Düzenle"));
    edit->setObjectName(QStringLiteral("actEgitimDuzenle"));
    connectHandler(edit, &QAction::triggered, this, [this] { TfrmEgitimDuzenle::editCurrent(tblEgitim, this); });
    grdEgitim->setContextMenu(pmEgitim);
    grdEgitim->setSettingsStore(QStringLiteral("Ogrenci.ini"));

    grdSenetler = new DataGrid(split);
    grdSenetler->setObjectName(QStringLiteral("grdSenetler"));
    grdSenetler->setToolTip(QStringLiteral("Menü İçin Menüsün Sağ Tuşuna Tıklayınız."));
    grdSenetler->setModel(new DatasetModel(tblSenetler, grdSenetler));
    grdSenetler->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 85, ColumnKind::Date);
    grdSenetler->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 95).money();
    grdSenetler->addColumn(QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), 95, ColumnKind::Date);
    grdSenetler->addColumn(QStringLiteral("ODEMEMIKTARI"), QStringLiteral("Ödeme Miktarı"), 100).money();
    grdSenetler->addColumn(QStringLiteral("ODEMEDURUMU"), QStringLiteral("Ödeme Durumu"), 100, ColumnKind::Check);
    grdSenetler->addColumn(QStringLiteral("AVUKATDURUM"), QStringLiteral("Avukat"), 50, ColumnKind::Check);
    grdSenetler->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160);
    grdSenetler->addColumn(QStringLiteral("IPTAL"), QStringLiteral("İptal"), 40, ColumnKind::Check);
    grdSenetler->addColumn(QStringLiteral("FATURALANANMIKTAR"), QStringLiteral("Faturalı Tutar"), 100).money();
    grdSenetler->addColumn(QStringLiteral("FATURADURUM"), QStringLiteral("Fatura Durumu"), 95, ColumnKind::Check);
    // K and A are shown as "Kapalı" and "Açık"; any other stored value has no mapping here.
    grdSenetler->addColumn(QStringLiteral("FATURALAMATURU"), QStringLiteral("Fat.Türü"), 60)
        .valueMap({{QStringLiteral("K"), QStringLiteral("Kapalı")}, {QStringLiteral("A"), QStringLiteral("Açık")}});
    grdSenetler->setBand(QStringLiteral("Sözleşmenin Senetleri"));
    // Cancelled notes still count in both sums: the plan's figures stay whole.
    grdSenetler->addSummary(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum, kMoney);
    grdSenetler->addSummary(QStringLiteral("ODEMEMIKTARI"), SummaryKind::Sum, kMoney);
    grdSenetler->addSummary(QStringLiteral("VADETARIHI"), SummaryKind::Count, QStringLiteral("0"));
    grdSenetler->setSettingsStore(QStringLiteral("Ogrenci.ini"));
    // Rows whose IPTAL is 1 get the "iptal" style. The field index is looked up on each call, so a
    // list without that column styles no row.
    grdSenetler->gridModel()->setRowStyle(QStringLiteral("iptal"), [this](int row) {
        const int field = tblSenetler->fieldIndex(QStringLiteral("IPTAL"));
        return field >= 0 && tblSenetler->value(row, field).toInt() == 1;
    });
    grdEgitim->setMinimumHeight(90);
    grdSenetler->setMinimumHeight(140);
    // Out of the splitter's spare height, the notes get two parts for every one part the trainings
    // get.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);

    lblBakiye = inside.add(new QLabel(group));
    lblBakiye->setObjectName(QStringLiteral("lblBakiye"));
    lblBakiye->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The balance is taken from the footer sums, so it is refreshed whenever they change.
    connect(grdSenetler, &DataGrid::footerChanged, this, [this] { lblBakiye->setText(balanceText()); });
}

void ContractsTab::buildButtons()
{
    ButtonBar bar(new QHBoxLayout);
    // This takes layout() to be the box layout that buildGrids set up, so buildButtons must run
    // after buildGrids.
    static_cast<QBoxLayout *>(layout())->addLayout(bar.layout());
    btnSozlesmeIncele = bar.add(QStringLiteral("btnSozlesmeIncele"), QStringLiteral("Sözleşme İncele"), this,
                                &ContractsTab::btnSozlesmeInceleClick);
    btnYeniSozlesme = bar.add(QStringLiteral("btnYeniSozlesme"), QStringLiteral("Yeni Sözleşme"), this,
                              &ContractsTab::btnYeniSozlesmeClick);
    // No handler is connected here; only wireCollections connects this button.
    btnSenetOde = bar.add(QStringLiteral("btnSenetOde"), QStringLiteral("Senet Öde"));
    btnSozlesmeYazdir = bar.add(QStringLiteral("btnSozlesmeYazdir"), QStringLiteral("Sözleşme Yazdır"), this,
                                &ContractsTab::btnSozlesmeYazdirClick);
    bar.stretch();
    // Shown once their screens exist (CardMoneyLinks).
    btnSenetOde->setVisible(false);
}

QAction *ContractsTab::noteCommand(const QString &objectName, const QString &caption, std::function<void()> run)
{
    QAction *action = pmSenetler->addAction(caption);
    action->setObjectName(objectName);
    // A command without an action is created hidden, so CardMoneyLinks can connect it and show it
    // later.
    if (run)
        connectHandler(action, &QAction::triggered, this, std::move(run));
    else
        action->setVisible(false);  // its screen lives elsewhere: CardMoneyLinks shows it
    return action;
}

void ContractsTab::buildNoteMenu()
{
    pmSenetler = new QMenu(this);
    pmSenetler->setObjectName(QStringLiteral("pmSenetler"));
    actSenetOde = noteCommand(QStringLiteral("actSenetOde"), QStringLiteral("Senet Öde"), nullptr);
    actSenetOdemeleri = noteCommand(QStringLiteral("actSenetOdemeleri"), QStringLiteral("Senet Ödemelerini Göster"), [this] {
        if (!hasNotes())
            return;
        // its receipts name the guardian
        m_card.withRecords([this] { Form::openModal<TfrmSenetOdemeleri>(noteId(), this); });
    });
    pmSenetler->addSeparator();
    actSenetBas = noteCommand(QStringLiteral("actSenetBas"), QStringLiteral("Senet Bas"),
                              [this] { printNotes(QStringLiteral("senetbasim")); });
    actSenetBasimTekli = noteCommand(QStringLiteral("actSenetBasimTekli"), QStringLiteral("Senet Basım Tekli"),
                                     [this] { printNotes(QStringLiteral("senetbasim_tekli")); });
    actSenetBasimGenel = noteCommand(QStringLiteral("actSenetBasimGenel"), QStringLiteral("Senet Basım Genel Toplamlı"),
                                     [this] { printWholePlan(); });
    actSenetDokumu = noteCommand(QStringLiteral("actSenetDokumu"), QStringLiteral("Senet Dökümü"),
                                 [this] { printNotes(QStringLiteral("senetdokum")); });
    actTahsilatMakbuzu = noteCommand(QStringLiteral("actTahsilatMakbuzu"), QStringLiteral("Tahsilat Makbuzu Bas"), nullptr);
    pmSenetler->addSeparator();
    actSenetIptal = noteCommand(QStringLiteral("actSenetIptal"), QStringLiteral("Senet İptal Oldu"), [this] {
        // The lists are read again only when the outcome is Done; a refused or aborted change
        // leaves them as they are.
        if (hasNotes() && NoteStatus(&dModulKres->db).cancel(noteId()) == NoteStatus::Outcome::Done)
            rereadNotes();
    });
    actSenetIptalGeriAl = noteCommand(QStringLiteral("actSenetIptalGeriAl"), QStringLiteral("Senet İptali İşlemini Geri Al"), [this] {
        if (hasNotes() && NoteStatus(&dModulKres->db).restore(noteId()) == NoteStatus::Outcome::Done)
            rereadNotes();
    });
    pmSenetler->addSeparator();
    actAvukataVerildi = noteCommand(QStringLiteral("actAvukataVerildi"), QStringLiteral("Avukata Verildi"), [this] {
        if (!hasNotes())
            return;
        // The notes are read again once the dialog closes, whatever the user did in it.
        Form::openModal<TfrmAvukataSenet>(noteId(), this);
        rereadNotes();
    });
    pmSenetler->addSeparator();
    actFaturasiKesildi = noteCommand(QStringLiteral("actFaturasiKesildi"), QStringLiteral("Faturası Kesildi"), [this] {
        if (!hasNotes())
            return;
        Form::openModal<TfrmFaturasiKesildi>(noteId().toInt(), this);
        rereadNotes();
    });
    actFaturalamaIptal = noteCommand(QStringLiteral("actFaturalamaIptal"), QStringLiteral("Faturalamayı İptal Et"), [this] {
        if (!hasNotes())
            return;
        Transaction tr(&dModulKres->db);
        StudentInvoices::cancelInvoicing(tr, noteId().toInt());
        rereadNotes();
    });
    actFaturaSeciliTaksit = noteCommand(QStringLiteral("actFaturaSeciliTaksit"),
                                        QStringLiteral("Fatura Yazdır (Seçili Takside)"), [this] {
        if (hasNotes())
            openInvoice([this](Transaction &tr, int student) {
                return StudentInvoices::forNote(tr, student, noteId().toInt());
            });
    });
    actFaturaSozlesmeTutari = noteCommand(QStringLiteral("actFaturaSozlesmeTutari"),
                                          QStringLiteral("Fatura Yazdır (Sözleşme Tutarı)"), [this] {
        // The contract-total invoice needs only a selected contract, not a note row.
        if (!contractId().isNull())
            openInvoice([this](Transaction &tr, int student) {
                return StudentInvoices::forContractTotal(tr, student, contractId().toInt());
            });
    });
    // Rights are read again each time the menu opens, reusing the last term flag, so a change in
    // rights reaches the menu without rebuilding the tab.
    connect(pmSenetler, &QMenu::aboutToShow, this, [this] { applyRights(m_termIndependent); });
    grdSenetler->setContextMenu(pmSenetler);
}

void ContractsTab::applyRights(bool termIndependent)
{
    // The flag is stored so the menu can re-apply the rights later with the same value.
    m_termIndependent = termIndependent;
    const bool see = granted("SOZLESMEGOREBILIR");
    const bool make = granted("SOZLESMEYAPABILIR");
    const bool review = granted("SOZLESMESILEBILIR");
    const bool cancelNotes = granted("SENETSILEBILIR");
    const bool payNotes = granted("SENETODEYEBILIR");
    // The contract buttons are shown only when the contract screen is registered.
    const bool contractScreen = bool(CardMoneyLinks::openContract);
    btnSozlesmeYazdir->setVisible(see);
    btnSozlesmeYazdir->setEnabled(make);
    // Rights decide whether a button is visible and the term flag decides whether it is enabled.
    // For example, with SOZLESMEYAPABILIR granted and termIndependent true, "Yeni Sözleşme" is
    // visible but greyed out.
    btnYeniSozlesme->setVisible(make && contractScreen);
    btnYeniSozlesme->setEnabled(!termIndependent);
    btnSozlesmeIncele->setVisible(review && contractScreen);
    btnSozlesmeIncele->setEnabled(!termIndependent);
    // Both the right and the box: a user without the right never pays a note here.
    btnSenetOde->setEnabled(payNotes && !termIndependent);
    actSenetOde->setEnabled(payNotes && !termIndependent);
    // Printing and the receipt need only the pay right; the term flag does not affect them.
    for (QAction *action : {actSenetBas, actSenetDokumu, actTahsilatMakbuzu})
        action->setEnabled(payNotes);
    actSenetIptal->setEnabled(cancelNotes);
    actSenetIptalGeriAl->setEnabled(cancelNotes);
}

void ContractsTab::studentChanged()
{
    const QVariant student = m_card.studentId();
    // If the same student is shown and the list is open, nothing is read. Otherwise the list is
    // reopened on the newest contract.
    if (tblSozlesme->isOpen() && student == m_studentShown)
        return;
    m_studentShown = student;
    reopenContracts({});
}

void ContractsTab::reopenContracts(const QVariant &current)
{
    // One reading of the notes for the contract the list ends on, not one per move.
    m_reopening = true;
    // The guard clears the flag even if open or locate throws.
    const auto done = qScopeGuard([this] { m_reopening = false; });
    tblSozlesme->close();
    tblSozlesme->setParam(QStringLiteral("oid"), m_card.studentId());
    tblSozlesme->open();
    // With no contract to return to, the list stays on its first row, the newest contract.
    if (current.isValid())
        tblSozlesme->locate(QStringLiteral("ID"), current);
    // The flag is cleared by hand before contractChanged, which would otherwise return at once and
    // leave the child lists unread.
    m_reopening = false;
    contractChanged();
}

void ContractsTab::shown()
{
    m_active = true;
    // The student is recorded so that a later studentChanged for the same student does not read
    // the list again. The current contract stays selected across the reopen.
    m_studentShown = m_card.studentId();
    reopenContracts(contractId());
}

void ContractsTab::hidden()
{
    m_active = false;
    // While hidden, the child lists are closed and contractChanged ignores moves, so the lists are
    // read only when the tab is visible.
    tblEgitim->close();
    tblSenetler->close();
}

void ContractsTab::contractChanged()
{
    if (!m_active || m_reopening)
        return;
    for (Dataset *list : {tblEgitim, tblSenetler}) {
        list->close();
        // With no contract, the parameter is null. In SQL, SOZLESMENO = NULL matches no row, so
        // both lists open empty.
        list->setParam(QStringLiteral("sozid"), contractId());
        list->open();
    }
    lblBakiye->setText(balanceText());
}

void ContractsTab::rereadNotes()
{
    if (!m_active)
        return;
    // reopen reads the lists again with their current parameters, so the selected contract does
    // not change.
    tblEgitim->reopen();
    tblSenetler->reopen();
}

QVariant ContractsTab::contractId() const
{
    // A closed or empty list gives a null value, which callers check with isNull.
    if (!tblSozlesme->isOpen() || tblSozlesme->isEmpty())
        return {};
    return tblSozlesme->value(QStringLiteral("ID"));
}

QVariant ContractsTab::noteId() const
{
    return hasNotes() ? tblSenetler->value(QStringLiteral("ID")) : QVariant();
}

void ContractsTab::openInvoice(const std::function<InvoiceOpening(Transaction &, int studentId)> &prepare)
{
    InvoiceOpening opening;
    {
        // The read-only transaction covers only the preparation. It ends before the invoice screen
        // opens.
        Transaction tr(&dModulKres->db, Transaction::Access::ReadOnly);
        opening = prepare(tr, m_card.studentId().toInt());
    }
    StudentInvoices::open(opening, this);
}

bool ContractsTab::hasNotes() const
{
    return tblSenetler->isOpen() && !tblSenetler->isEmpty();
}

QString ContractsTab::balanceText() const
{
    const Decimal due = grdSenetler->summaryValue(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum);
    const Decimal paid = grdSenetler->summaryValue(QStringLiteral("ODEMEMIKTARI"), SummaryKind::Sum);
    // The subtraction is done in cents. For example, due 1500.00 and paid 400.50 give 150000 −
    // 40050 = 109950 cents; a text of "1099.50" is shown as "1099,50".
    const Decimal balance = Decimal::fromCents(due.cents() - paid.cents());
    return QStringLiteral("Sözleşme Bakiye: ") + balance.toString().replace(u'.', u',');
}

void ContractsTab::printNotes(const QString &templateName)
{
    if (!hasNotes())
        return;
    m_card.withRecords([&] { ReportService::showReport(templateName, this); });
}

void ContractsTab::printWholePlan()
{
    if (!hasNotes())
        return;
    // The plan total is the footer sum of due amounts, which includes cancelled notes.
    const Decimal plan = grdSenetler->summaryValue(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum);
    m_card.withRecords([&] { Form::openModal<TfrmSenetYazdir>(plan, this); });
}

void ContractsTab::btnYeniSozlesmeClick()
{
    // A card that is not yet stored has no student to attach a contract to, so nothing opens.
    if (!CardMoneyLinks::openContract || !m_card.isStored())
        return;
    CardMoneyLinks::openContract(this, m_card.studentId().toInt(), QVariant());
    reopenContracts({});  // the newest first: the one just made
}

void ContractsTab::btnSozlesmeInceleClick()
{
    if (!CardMoneyLinks::openContract)
        return;
    const QVariant contract = contractId();
    if (contract.isNull()) {
        Messages::warning(kNoContract);
        return;
    }
    CardMoneyLinks::openContract(this, m_card.studentId().toInt(), contract);
    // The reviewed contract stays selected after the list is read again.
    reopenContracts(contract);
    rereadNotes();
}

void ContractsTab::btnSozlesmeYazdirClick()
{
    const QVariant contract = contractId();
    if (contract.isNull()) {
        Messages::warning(kNoContract);
        return;
    }
    // The print dialog gets the contract id and the card's guardian.
    m_card.withRecords([&] { Form::openModal<TfrmSozlesmeYazdir>(contract, m_card.guardian(), this); });
}
