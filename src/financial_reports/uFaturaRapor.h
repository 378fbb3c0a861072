#pragma once

#include "financial_reports/CardAndInvoiceQueries.h"
#include "student_reports/StudentReportForm.h"

class DateEdit;
class QCheckBox;

// What both invoice reports ask: the payment kind, the payment and due dates,
// and whether to show only what is not invoiced yet.
class InvoiceReportForm : public StudentReportForm {
    Q_OBJECT
public:
    QComboBox *cmbIslemSekli;
    DateEdit *edtOdeme1;
    DateEdit *edtOdeme2;
    DateEdit *edtVade1;
    DateEdit *edtVade2;
    QCheckBox *chkFaturasiz;

    virtual InvoiceQueries::Filter invoiceFilter() const;

protected:
    InvoiceReportForm(const QString &objectName, QWidget *parent);
    // Places the check box, the template and the buttons, after the form's own rows.
    void finish(const QString &templateName);
};

// "Fatura Raporu": collections of notes beside the invoice lines written for them.
class TfrmFaturaRapor : public InvoiceReportForm {
    Q_OBJECT
public:
    explicit TfrmFaturaRapor(QWidget *parent = nullptr);

    DateEdit *edtFatura1;
    DateEdit *edtFatura2;

    InvoiceQueries::Filter invoiceFilter() const override;

protected:
    void listele() override;
};

// "Fatura Raporu" of "Fatura Raporu Detaysız": the notes' own invoiced flag.
class TfrmFaturaRaporBasit : public InvoiceReportForm {
    Q_OBJECT
public:
    explicit TfrmFaturaRaporBasit(QWidget *parent = nullptr);

    RadioGroup *rgFaturaTuru;

    InvoiceQueries::Filter invoiceFilter() const override;

protected:
    void listele() override;
};
