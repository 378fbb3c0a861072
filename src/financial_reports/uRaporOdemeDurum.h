#pragma once

#include "financial_reports/ReceivableQueries.h"
#include "student_reports/StudentReportForm.h"

class DateEdit;
class QCheckBox;

// "Ödeme Durum Raporu": every contract with what its notes expect and received.
class TfrmRaporOdemeDurum : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporOdemeDurum(QWidget *parent = nullptr);

    ReceivableQueries::BalanceFilter balanceFilter() const;

    DateEdit *edtVade1;
    DateEdit *edtVade2;
    QCheckBox *chkDonem;
    QCheckBox *chkIptal;
    QCheckBox *chkDonduran;

protected:
    void listele() override;
};
