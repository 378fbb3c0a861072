#pragma once

#include "student_reports/StudentReportForm.h"

// "Doğum Günü Raporu": the term's students born in a month.
class TfrmRaporDogumGunu : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporDogumGunu(QWidget *parent = nullptr);

    QComboBox *cmbAy;

protected:
    void listele() override;
};
