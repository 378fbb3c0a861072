#pragma once

#include "financial_reports/ReceivableQueries.h"
#include "student_reports/StudentReportForm.h"

class DateEdit;

// "Avukattaki Senetler": the notes handed to the lawyer, collected or not.
class TfrmRaporAvukattakiSenetler : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporAvukattakiSenetler(QWidget *parent = nullptr);

    ReceivableQueries::LawyerFilter lawyerFilter() const;

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    RadioGroup *rgDurum;

protected:
    void listele() override;
};
