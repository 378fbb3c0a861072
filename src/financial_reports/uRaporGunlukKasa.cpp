/*
 * Builds a daily cash report over a span of days for the session's branch, optionally limited to
 * the current term. Listele builds one CashReportFilter, checks the span, computes the carried-in
 * figures, and opens the income and expense datasets in a single ReportRun. It then shows a layout
 * whose variables are resolved from those figures. With "Ayrıntıları Gizle" ticked, the summary
 * datasets and layout replace the movement ones, and only then can the payment detail by due month
 * be added.
 */
#include "financial_reports/uRaporGunlukKasa.h"

#include "financial_reports/DateRange.h"
#include "financial_reports/ReportRun.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/TurkishFormat.h"
#include "session/Oturum.h"

#include <QCheckBox>

TfrmRaporGunlukKasa::TfrmRaporGunlukKasa(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      chkAyrintiGizle(new QCheckBox(QStringLiteral("Ayrıntıları Gizle"), this)),
      chkOdemeDetayli(new QCheckBox(QStringLiteral("Ödeme Detaylı"), this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this))
{
    setObjectName(QStringLiteral("frmRaporGunlukKasa"));
    setWindowTitle(QStringLiteral("Günlük Kasa Raporu"));
    setEscapeCloses(true);
    LayoutBuilder page(this);
    FieldRows rows = page.group(QString());
    rows.addLine(QStringLiteral("Listelenecek Gün Aralığı"), {edtTarih1, edtTarih2});
    rows.addWide(chkAyrintiGizle);
    rows.addWide(chkOdemeDetayli);
    rows.addWide(chkDonem);
    // Starts disabled because the hide-details box starts unchecked, and only that box's toggle
    // handler enables it.
    chkOdemeDetayli->setEnabled(false);
    // The payment detail belongs to the summary only.
    connect(chkAyrintiGizle, &QCheckBox::toggled, this, [this](bool hidden) {
        // Leaving summary mode also clears the payment-detail tick, so a leftover tick cannot add
        // rpOdemeDetay to a detailed run.
        if (!hidden)
            chkOdemeDetayli->setChecked(false);
        chkOdemeDetayli->setEnabled(hidden);
    });
    ButtonBar bar = page.buttonBar();
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                         &TfrmRaporGunlukKasa::btnListeleClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmRaporGunlukKasa::firstShow()
{
    // Both editors start on today, so the first run covers a single day.
    edtTarih1->setDate(QDate::currentDate());
    edtTarih2->setDate(QDate::currentDate());
}

void TfrmRaporGunlukKasa::btnListeleClick()
{
    // Term 0 when the box is unchecked. The filter reads the dates before acceptDaySpan checks
    // them, and is dropped if the span is refused.
    const CashReportFilter filter{Oturum.branchNo, edtTarih1->date(), edtTarih2->date(),
                                  chkDonem->isChecked() ? Oturum.termId : 0};
    if (!acceptDaySpan(edtTarih1, edtTarih2))
        return;
    ReportRun run;
    m_figures = CashReport::figures(run.transaction(), filter);
    const bool summary = chkAyrintiGizle->isChecked();
    if (summary && chkOdemeDetayli->isChecked()
        && !run.open(QStringLiteral("rpOdemeDetay"), CashReport::paymentsByDueMonth(filter), this))
        return;
    const QString income = summary ? QStringLiteral("rpGelir2") : QStringLiteral("rpGelir");
    const QString expense = summary ? QStringLiteral("rpGider2") : QStringLiteral("rpGider");
    const auto rows = summary ? &CashReport::typeSummary : &CashReport::movements;
    // The same function is used for both calls: 1 feeds the income dataset and 2 the expense
    // dataset. A failed open stops before anything is shown.
    if (!run.open(income, rows(filter, 1), this) || !run.open(expense, rows(filter, 2), this))
        return;
    const QString span = TurkishFormat::date(filter.from) + QLatin1Char('/') + TurkishFormat::date(filter.to);
    // Copied so the lambda holds its figures and span by value, unaffected by later runs that
    // overwrite m_figures.
    const CashFigures figures = m_figures;
    run.show(summary ? QStringLiteral("kasaayrintisiz") : QStringLiteral("kasa"), windowTitle(),
             [figures, span](const QString &name) -> std::optional<QVariant> {
                 if (name == QLatin1String("subeadi"))
                     return Oturum.branchNo;
                 if (name == QLatin1String("tararalik"))
                     return span;
                 return figures.variable(name);
             },
             this);
}
