/*
 * Builds the two invoice report screens on one base form that asks for the payment kind, the
 * payment and due date spans and the not-invoiced flag. Each subclass adds its own rows in its
 * constructor and then calls finish, so the check box, the template and the buttons come after
 * them. Each subclass's invoiceFilter starts from the base filter and adds its own fields. Its
 * listele passes that filter to a different InvoiceQueries query, and both results print as
 * dataset rpFaturaRapor.
 */
#include "financial_reports/uFaturaRapor.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

InvoiceReportForm::InvoiceReportForm(const QString &objectName, QWidget *parent)
    : StudentReportForm(objectName, QStringLiteral("Fatura Raporu"), 0, parent),
      cmbIslemSekli(new QComboBox(this)),
      edtOdeme1(new DateEdit(this)),
      edtOdeme2(new DateEdit(this)),
      edtVade1(new DateEdit(this)),
      edtVade2(new DateEdit(this)),
      chkFaturasiz(new QCheckBox(QStringLiteral("Sadece Faturalandırılmayanları Göster"), this))
{
    // The empty first choice: every kind.
    cmbIslemSekli->addItems({QString(), QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                             QStringLiteral("Diğer")});
    // The base rows come first, and subclass rows follow them until finish is called.
    rows().add(QStringLiteral("İşlem Şekli"), cmbIslemSekli);
    rows().addLine(QStringLiteral("Ödeme Tarih Aralığı"), {edtOdeme1, edtOdeme2});
    rows().addLine(QStringLiteral("Senet Vade Tarih Aralığı"), {edtVade1, edtVade2});
}

void InvoiceReportForm::finish(const QString &templateName)
{
    rows().addWide(chkFaturasiz);
    // A single layout entry whose template is the one the subclass passes in.
    addLayouts(QString(), {{QString(), templateName}});
    addButtons(true);
    btnListele->setText(QStringLiteral("&Listele"));
    btnKapat->setText(QStringLiteral("&Kapat"));
}

InvoiceQueries::Filter InvoiceReportForm::invoiceFilter() const
{
    InvoiceQueries::Filter f;
    // The shown text itself goes into the filter, for example "Kredi Kartı", not an index.
    f.how = cmbIslemSekli->currentText();
    f.paidFrom = edtOdeme1->date();
    f.paidTo = edtOdeme2->date();
    f.dueFrom = edtVade1->date();
    f.dueTo = edtVade2->date();
    f.onlyNotInvoiced = chkFaturasiz->isChecked();
    return f;
}

TfrmFaturaRapor::TfrmFaturaRapor(QWidget *parent)
    : InvoiceReportForm(QStringLiteral("frmFaturaRapor"), parent),
      edtFatura1(new DateEdit(this)),
      edtFatura2(new DateEdit(this))
{
    // Added before finish, so this row sits above the not-invoiced check box.
    rows().addLine(QStringLiteral("Fatura Tarih Aralığı"), {edtFatura1, edtFatura2});
    finish(QStringLiteral("faturarapor"));
}

InvoiceQueries::Filter TfrmFaturaRapor::invoiceFilter() const
{
    // The base fields are filled first, then the invoice date span is added on top.
    InvoiceQueries::Filter f = InvoiceReportForm::invoiceFilter();
    f.invoiceFrom = edtFatura1->date();
    f.invoiceTo = edtFatura2->date();
    return f;
}

void TfrmFaturaRapor::listele()
{
    printList(InvoiceQueries::invoiced(invoiceFilter()), chosenTemplate(), QStringLiteral("rpFaturaRapor"));
}

TfrmFaturaRaporBasit::TfrmFaturaRaporBasit(QWidget *parent)
    : InvoiceReportForm(QStringLiteral("frmFaturaRaporBasit"), parent),
      rgFaturaTuru(new RadioGroup(QStringLiteral("Fatura Türü"), this))
{
    // The filter receives the item's code, "K" or "A", not its label.
    rgFaturaTuru->addItem(QStringLiteral("Kapalı"), QStringLiteral("K"));
    rgFaturaTuru->addItem(QStringLiteral("Açık"), QStringLiteral("A"));
    rows().addWide(rgFaturaTuru);
    finish(QStringLiteral("faturaraporbasit"));
}

InvoiceQueries::Filter TfrmFaturaRaporBasit::invoiceFilter() const
{
    InvoiceQueries::Filter f = InvoiceReportForm::invoiceFilter();
    // value() gives the chosen item's code as set by addItem.
    f.invoiceKind = rgFaturaTuru->value().toString();
    return f;
}

void TfrmFaturaRaporBasit::listele()
{
    printList(InvoiceQueries::invoicedPlain(invoiceFilter()), chosenTemplate(), QStringLiteral("rpFaturaRapor"));
}
