#pragma once

#include "student_reports/StudentReportForm.h"

// "Yoklama Raporu": an attendance sheet of the term's students.
class TfrmRaporYoklama : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporYoklama(QWidget *parent = nullptr);

protected:
    void listele() override;
};
