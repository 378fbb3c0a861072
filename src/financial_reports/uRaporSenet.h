#pragma once

#include "financial_reports/ReceivableQueries.h"
#include "student_reports/StudentReportForm.h"

class DateEdit;
class QCheckBox;

// "Tahsilat Raporu": the branch's contract notes, paid, unpaid or cancelled,
// narrowed by enrolment, term, dates and the lawyer.
class TfrmRaporSenet : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporSenet(QWidget *parent = nullptr);

    ReceivableQueries::CollectionFilter collectionFilter() const;

    DateEdit *edtVade1;
    DateEdit *edtVade2;
    DateEdit *edtOdeme1;
    DateEdit *edtOdeme2;
    RadioGroup *rgOdemeDurum;
    QCheckBox *chkIptalDahil;
    QCheckBox *chkAvukat;
    QCheckBox *chkAyrilan;
    QCheckBox *chkDonduran;
    QCheckBox *chkDonem;
    RadioGroup *rgSirala;
    QPushButton *btnVeliTelefonlu;

protected:
    void listele() override;
};
