/*
 * Shows the branch's cash book on the shared dModulKres->tblKasa dataset, filtered by a panel of
 * dates, kind, type, payment method and term. It lets the user add income or expense rows, review
 * and delete rows, print receipts and turn a row into a bank movement. Every list goes through
 * list(), which keeps the filter in m_listed so that openEntry can tell whether a saved row still
 * belongs to the list. In firstShow, rights from LoginService decide what is visible or enabled,
 * and the handlers check those enabled states again.
 */
#include "cash/uKresKasa.h"

#include "app/CommandTable.h"
#include "app/LoginService.h"
#include "cash/BankMovementQuery.h"
#include "cash/CashEntry.h"
#include "cash/CashLedger.h"
#include "cash/CashPeriod.h"
#include "cash/CashRowColumns.h"
#include "cash/uBankaHarEkle.h"
#include "cash/uKresKasaGir.h"
#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"
#include "reports/Yaziyla.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>

namespace {

const QString kDailyCashAction = QStringLiteral("gunlukKasa");

bool granted(const char *right)
{
    // Only a right equal to 1 grants it; any other value denies it.
    return LoginService::right(QString::fromLatin1(right)) == 1;
}

} // namespace

TfrmKasa::TfrmKasa(const QDate &from, const QDate &to, QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      cmbTuru(new QComboBox(this)),
      cmbIslem(new LookupCombo(this)),
      cmbIslemSekli(choiceList({QString(), QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                                QStringLiteral("Banka"), QStringLiteral("Diğer")},
                               this)),
      chkAktifDonem(new QCheckBox(QStringLiteral("Sadece Aktif Dönem"), this)),
      m_tblKasa(&dModulKres->tblKasa),
      m_tblFiltreIslem(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmKasa"));
    setWindowTitle(QStringLiteral("Kasa Ekranı"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("kasaekran.ini"));
    resize(1100, 620);
    // The dates are set before the panel is built, and firstShow's first query reads them.
    edtTarih1->setDate(from);
    edtTarih2->setDate(to);
    LayoutBuilder page(this);
    buildFilterPanel(page);
    buildGrid(page);
    buildButtons(page);
}

void TfrmKasa::buildFilterPanel(LayoutBuilder &page)
{
    // The whole panel is hidden in firstShow when the user lacks the report right.
    pnlFiltre = page.groupBox(QString(), QStringLiteral("pnlFiltre"));
    LayoutBuilder panel(pnlFiltre);
    auto *line = new QHBoxLayout;
    panel.layout()->addLayout(line);
    auto *left = new QFormLayout;
    line->addLayout(left);
    FieldRows dates(left);
    dates.addLine(QStringLiteral("İşlem Tarih Aralığı"), {edtTarih1, edtTarih2});
    // Index 0 is blank, 1 is Gelir and 2 is Gider, the same numbers that panelFilter passes as the
    // kind.
    cmbTuru->addItems({QString(), QStringLiteral("Gelir"), QStringLiteral("Gider")});
    dates.add(QStringLiteral("Türü"), cmbTuru);
    // Each change of kind reloads the type list from the matching table.
    connectHandler(cmbTuru, &QComboBox::currentIndexChanged, this, [this] { kindChosen(); });
    auto *right = new QFormLayout;
    line->addLayout(right);
    FieldRows kinds(right);
    kinds.add(QStringLiteral("İşlem"), cmbIslem);
    cmbIslem->setSource(m_tblFiltreIslem, QStringLiteral("ID"), QStringLiteral("ISLEM"));
    cmbIslem->setDropDownRows(15);
    // The payment method starts on the leading blank item.
    cmbIslemSekli->setCurrentIndex(0);
    kinds.add(QStringLiteral("İşlem Şekli"), cmbIslemSekli);
    kinds.addWide(chkAktifDonem);

    ButtonBar periods = panel.buttonBar();
    btnSorgula = periods.add(QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this, &TfrmKasa::btnSorgulaClick);
    btnHaftalik = periods.add(QStringLiteral("btnHaftalik"), QStringLiteral("Haftalık"), this, &TfrmKasa::btnHaftalikClick);
    btnAylik = periods.add(QStringLiteral("btnAylik"), QStringLiteral("Aylık"), this, &TfrmKasa::btnAylikClick);
    btnYillik = periods.add(QStringLiteral("btnYillik"), QStringLiteral("Yıllık"), this, &TfrmKasa::btnYillikClick);
    btnTumu = periods.add(QStringLiteral("btnTumu"), QStringLiteral("Tümü"), this, &TfrmKasa::btnTumuClick);
}

void TfrmKasa::buildGrid(LayoutBuilder &page)
{
    m_grid = page.grid(m_tblKasa, QStringLiteral("grdKasa"));
    addCashRowColumns(m_grid);
    m_grid->setSettingsStore(QStringLiteral("kasaekran.ini"));
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmKasa::btnInceleClick);

    m_popup = new QMenu(this);
    // The popup's İncele goes through the same handler, so it also honours the button's enabled
    // state.
    connectHandler(m_popup->addAction(QStringLiteral("İncele")), &QAction::triggered, this, &TfrmKasa::btnInceleClick);
    connectHandler(m_popup->addAction(QStringLiteral("Bankaya İşle")), &QAction::triggered, this,
                   &TfrmKasa::btnBankayaIsleClick);
    connectHandler(m_popup->addAction(QStringLiteral("Makbuz Tasarla")), &QAction::triggered, this,
                   &TfrmKasa::btnMakbuzTasarlaClick);
    m_grid->setContextMenu(m_popup);
}

void TfrmKasa::buildButtons(LayoutBuilder &page)
{
    ButtonBar bar = page.buttonBar(false);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnGunlukKasa = bar.add(QStringLiteral("btnGunlukKasa"), QStringLiteral("Günlük Kasa"), this,
                            &TfrmKasa::btnGunlukKasaClick);
    btnMakbuzYazdir = bar.add(QStringLiteral("btnMakbuzYazdir"), QStringLiteral("Makbuz Yazdır"), this,
                              &TfrmKasa::btnMakbuzYazdirClick);
    bar.stretch();
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmKasa::btnSilClick);
    btnTahsilatEkle = bar.add(QStringLiteral("btnTahsilatEkle"), QStringLiteral("Tahsilat Ekle"), this,
                              &TfrmKasa::btnTahsilatEkleClick);
    btnOdemeEkle = bar.add(QStringLiteral("btnOdemeEkle"), QStringLiteral("Ödeme Ekle"), this,
                           &TfrmKasa::btnOdemeEkleClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmKasa::btnInceleClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmKasa::firstShow()
{
    // The report right shows the filter panel and enables Günlük Kasa; the button itself appears
    // only when the command table has the action.
    const bool reports = granted("KASARAPORGOREBILIR");
    pnlFiltre->setVisible(reports);
    btnGunlukKasa->setVisible(CommandActions::has(kDailyCashAction));
    btnGunlukKasa->setEnabled(reports);
    // Review and delete both depend on KASASILEBILIR.
    btnIncele->setEnabled(granted("KASASILEBILIR"));
    btnSil->setEnabled(granted("KASASILEBILIR"));
    // The list is queried at once, with the constructor's dates.
    btnSorgulaClick();
}

void TfrmKasa::kindChosen()
{
    // Income types for "Gelir", expense types for "Gider"; no list without a kind.
    cmbIslem->setKey(QVariant());
    // The key is cleared before the list closes, so the filter never carries a type of the other
    // kind.
    m_tblFiltreIslem->close();
    const int kind = cmbTuru->currentIndex();
    if (kind == 0)
        return;
    // Kind 2 reads gidertan and kind 1 reads gelirtan; both alias their name column to islem to
    // match the combo's ISLEM display field.
    m_tblFiltreIslem->setSelectSql(kind == 2 ? QStringLiteral("Select id,giderler islem from gidertan")
                                             : QStringLiteral("Select id,geliradi islem from gelirtan"));
    m_tblFiltreIslem->open();
}

CashFilter TfrmKasa::panelFilter() const
{
    CashFilter filter;
    filter.branchNo = Oturum.branchNo;
    filter.from = edtTarih1->date();
    filter.to = edtTarih2->date();
    filter.kind = cmbTuru->currentIndex();
    filter.type = cmbIslem->key();
    filter.how = cmbIslemSekli->currentText().trimmed();
    // An unticked box sets termId to 0, the value the period buttons use to list every term.
    filter.termId = chkAktifDonem->isChecked() ? Oturum.termId : 0;
    return filter;
}

void TfrmKasa::list(const CashFilter &filter)
{
    CashBookQuery::define(*m_tblKasa, filter);
    // The filter is kept even when the open is cancelled, so later checks compare against what was
    // asked for.
    m_listed = filter;
    openWithProgress(m_tblKasa, this);  // a cancel leaves the list closed and empty
}

void TfrmKasa::btnSorgulaClick()
{
    list(panelFilter());
}

void TfrmKasa::listPeriod(const QDate &from, const QDate &to)
{
    // The dates go into the editors first, so the panel shows the period and panelFilter reads it
    // back with the other choices.
    edtTarih1->setDate(from);
    edtTarih2->setDate(to);
    CashFilter filter = panelFilter();
    filter.termId = 0;  // the period buttons list every term
    list(filter);
}

void TfrmKasa::btnHaftalikClick()
{
    const CashPeriod week = CashPeriod::week(QDate::currentDate());
    listPeriod(week.from, week.to);
}

void TfrmKasa::btnAylikClick()
{
    const CashPeriod month = CashPeriod::month(QDate::currentDate());
    listPeriod(month.from, month.to);
}

void TfrmKasa::btnYillikClick()
{
    const CashPeriod year = CashPeriod::yearToDate(QDate::currentDate());
    listPeriod(year.from, year.to);
}

void TfrmKasa::btnTumuClick()
{
    // Both dates are cleared, but unlike the period buttons, the term box still applies.
    edtTarih1->setDate(QDate());
    edtTarih2->setDate(QDate());
    btnSorgulaClick();
}

void TfrmKasa::addRow(int kind, const QString &reference)
{
    // Listing today also writes today's date into both editors and drops the term filter.
    if (!m_tblKasa->isOpen())  // its open was cancelled: today's rows take its place
        listPeriod(QDate::currentDate(), QDate::currentDate());
    // The new row starts with its kind, its reference and today's date before TfrmKasaGir opens on
    // it.
    m_tblKasa->append();
    m_tblKasa->setValue(QStringLiteral("ISLEMTURU"), kind);
    m_tblKasa->setValue(QStringLiteral("REFERANSTURU"), reference);
    m_tblKasa->setValue(QStringLiteral("ISLEMTARIHI"), QDate::currentDate());
    openEntry();
}

void TfrmKasa::openEntry()
{
    // Any result other than Accepted leaves the list alone; m_listed is the filter of the last
    // query, not the panel's current values that have not been queried.
    if (Form::openModal<TfrmKasaGir>(m_tblKasa, CashEntryOpener{}, this) != QDialog::Accepted)
        return;
    // A saved row stays where it is; one that no longer belongs to what is
    // listed (another date, kind or term) sends the list back to the database.
    if (!CashBookQuery::matchesCurrentRow(*m_tblKasa, m_listed))
        list(m_listed);
}

void TfrmKasa::btnTahsilatEkleClick()
{
    // Kind 1 is income and kind 2 (btnOdemeEkleClick) is expense, as the grid's Türü column shows.
    addRow(1, CashReference::freeIncome);
}

void TfrmKasa::btnOdemeEkleClick()
{
    addRow(2, CashReference::freeExpense);
}

void TfrmKasa::btnInceleClick()
{
    // The enabled check also stops double-clicks and the popup when the user lacks the right.
    if (!btnIncele->isEnabled() || m_tblKasa->isEmpty())
        return;
    m_tblKasa->edit();
    openEntry();
}

void TfrmKasa::btnSilClick()
{
    if (!btnSil->isEnabled() || m_tblKasa->isEmpty())
        return;
    // A down payment is refused on the listed value before anything is asked.
    if (m_tblKasa->value(QStringLiteral("REFERANSTURU")).toString() == CashReference::downPayment) {
        Messages::warning(QStringLiteral("Sözleşme Peşinatlarını Sözleşme Ekranından Silebilirsiniz!"));
        return;
    }
    if (!Messages::confirm(QStringLiteral("Silme İşlemini Onaylıyor musunuz?")))
        return;
    Transaction &tr = *m_tblKasa->transaction();
    const int id = m_tblKasa->value(QStringLiteral("ID")).toInt();
    // The row, its note payment and its bank movements go in one commit; the
    // list's own delete comes last, so a failure before it keeps the row listed.
    unitOfWork(tr, [&] {
        // releaseRow reports the stored reference; a down payment found there throws, which leaves
        // the unit before remove runs.
        if (CashLedger::releaseRow(tr, id).reference == CashReference::downPayment)
            throw DbError(QStringLiteral("Sözleşme Peşinatlarını Sözleşme Ekranından Silebilirsiniz!"));
        m_tblKasa->remove();
    });
}

QString TfrmKasa::receiptName() const
{
    // Type 2 prints the payment receipt template; anything else, including 1, prints the
    // collection one.
    return m_tblKasa->value(QStringLiteral("ISLEMTURU")).toInt() == 2 ? QStringLiteral("tediyekasa")
                                                                      : QStringLiteral("tahsilatkasa");
}

void TfrmKasa::btnMakbuzYazdirClick()
{
    if (!m_tblKasa->isOpen() || m_tblKasa->isEmpty())
        return;
    // The cursor exposes only the current row, under the same dataset name in both templates.
    DatasetCursor row(m_tblKasa, DatasetCursor::Rows::CurrentRow);
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpTahsilatKasa"), &row);
    // The amount is read now and captured by value, so the callback never reads the dataset later.
    const Decimal amount = m_tblKasa->value(QStringLiteral("ISLEMTUTARI")).value<Decimal>();
    data.values = [amount](const QString &name) -> std::optional<QVariant> {
        // Only senetyaziyla gets a value; every other name returns nullopt.
        if (name == QLatin1String("senetyaziyla"))
            return Yaziyla(0, 0, amount);
        return std::nullopt;
    };
    ReportService::showReport(receiptName(), data, this);
}

void TfrmKasa::btnMakbuzTasarlaClick()
{
    // Design needs an open list with a row, since the template name depends on that row's type.
    if (m_tblKasa->isOpen() && !m_tblKasa->isEmpty())
        ReportService::designTemplate(receiptName(), this);
}

void TfrmKasa::btnBankayaIsleClick()
{
    if (m_tblKasa->isEmpty())
        return;
    const int id = m_tblKasa->value(QStringLiteral("ID")).toInt();
    // A cash row that has already been turned into a bank movement is refused here, before any row
    // is appended.
    if (CashLedger::bankMovementCount(*m_tblKasa->transaction(), id) > 0) {
        Messages::warning(QStringLiteral("Bu Kasa Kaydı Daha Önce Bankaya İşlenmiş!"));
        return;
    }
    Dataset &movements = dModulKres->tblBankaHareket;
    // The movement dataset is defined with this cash row's ID and no dates, then opened before the
    // new row is appended.
    BankMovementQuery::define(movements, BankFilter{Oturum.branchNo, {}, {}, id});
    movements.open();
    movements.append();
    // Expense rows (type 2) become bank exits (2), and every other type becomes a bank entry (1).
    movements.setValue(QStringLiteral("ISLEMTURU"), m_tblKasa->value(QStringLiteral("ISLEMTURU")).toInt() == 2 ? 2 : 1);
    movements.setValue(QStringLiteral("HAREKETTURU"), QStringLiteral("Kasa İşlemi"));
    movements.setValue(QStringLiteral("TARIH"), m_tblKasa->value(QStringLiteral("ISLEMTARIHI")));
    movements.setValue(QStringLiteral("TUTARI"), m_tblKasa->value(QStringLiteral("ISLEMTUTARI")));
    // KASAID makes TfrmBankaHarEkle post the movement together with CashLedger::lockForBank on
    // this row.
    movements.setValue(QStringLiteral("KASAID"), id);
    Form::openModal<TfrmBankaHarEkle>(&movements, this);
}

void TfrmKasa::btnGunlukKasaClick()
{
    // Runs whatever the command table registered under the daily cash action name.
    CommandActions::run(kDailyCashAction);
}
