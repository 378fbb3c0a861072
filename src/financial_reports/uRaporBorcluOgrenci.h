#pragma once

#include "financial_reports/ReceivableQueries.h"
#include "student_reports/StudentReportForm.h"

class QCheckBox;

// "Borçlu Öğrenciler": what each student owes today, per note kind.
class TfrmRaporBorcluOgrenci : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporBorcluOgrenci(QWidget *parent = nullptr);

    ReceivableQueries::DebtorFilter debtorFilter() const;

    QCheckBox *chkDonem;
    QCheckBox *chkIptal;
    QCheckBox *chkDondurdu;

protected:
    void listele() override;
};
