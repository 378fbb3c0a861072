/*
 * Lists the session branch's free cash rows for students over a span of days, in a grid whose
 * dataset has its own read-only snapshot owned by the form. firstShow presets the span to run from
 * the first of the month through today. Listele checks the span with acceptDaySpan, builds the
 * StudentCashFilter from the fields and the session, and reads it through listSnapshot, which then
 * ends the snapshot. Excel exports the grid as shown.
 */
#include "financial_reports/uOgrenciOdemeKasa.h"

#include "cash/CashRowColumns.h"
#include "data/uDmodulKres.h"
#include "financial_reports/DateRange.h"
#include "financial_reports/ReportRun.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// OGRENCIADI holds 150 characters; the bound pattern adds a wildcard each side.
constexpr int kNameLength = 148;

} // namespace

TfrmOgrenciOdemeKasa::TfrmOgrenciOdemeKasa(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      edtAdiSoyadi(new QLineEdit(this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this)),
      m_tblKasa(new Dataset(new Transaction(&dModulKres->db, Transaction::Access::ReadOnlySnapshot, this), this))
{
    setObjectName(QStringLiteral("frmOgrenciOdemeKasa"));
    setWindowTitle(QStringLiteral("Öğrencinin Kasadan Ödemeleri"));
    setEscapeCloses(true);
    resize(1100, 600);
    // This only caps typing; trimming in the query can only shorten the text further.
    edtAdiSoyadi->setMaxLength(kNameLength);
    LayoutBuilder page(this);
    FieldRows rows = page.group(QString());
    rows.addLine(QStringLiteral("Listelenecek Gün Aralığı"), {edtTarih1, edtTarih2});
    rows.add(QStringLiteral("Adı Soyadı"), edtAdiSoyadi);
    rows.addWide(chkDonem);
    ButtonBar query = page.buttonBar();
    btnListele = query.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                           &TfrmOgrenciOdemeKasa::btnListeleClick);
    // Pressing Enter in the fields runs Listele.
    setDefaultButton(btnListele);

    m_grid = page.grid(m_tblKasa, QStringLiteral("grdOdemeler"));
    // The grid uses the column set shared for cash rows.
    addCashRowColumns(m_grid);

    ButtonBar bar = page.buttonBar(false);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    bar.stretch();
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmOgrenciOdemeKasa::firstShow()
{
    const QDate today = QDate::currentDate();
    // For example, on 15 March the span is 1–15 March, and on the first of a month both ends are
    // today.
    edtTarih1->setDate(QDate(today.year(), today.month(), 1));
    edtTarih2->setDate(today);
    edtAdiSoyadi->setFocus();
}

StudentCashFilter TfrmOgrenciOdemeKasa::filter() const
{
    // The brace order must follow StudentCashFilter's fields: branchNo, from, to, termId, name.
    return {Oturum.branchNo, edtTarih1->date(), edtTarih2->date(), chkDonem->isChecked() ? Oturum.termId : 0,
            edtAdiSoyadi->text()};
}

void TfrmOgrenciOdemeKasa::btnListeleClick()
{
    // If the span is rejected, nothing is listed and the grid keeps its rows.
    if (!acceptDaySpan(edtTarih1, edtTarih2))
        return;
    // The cancel result is ignored.
    listSnapshot(*m_tblKasa, StudentCashPayments::query(filter()), this);
}
