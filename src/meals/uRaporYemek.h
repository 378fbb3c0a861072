#pragma once

#include "student_reports/StudentReportForm.h"

// "Yemek Raporu": the children of the term who take the meal service.
class TfrmRaporYemek : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporYemek(QWidget *parent = nullptr);

protected:
    void listele() override;
};
