#pragma once

#include "student_reports/StudentReportForm.h"

// "Sınıf Raporu": students per class, or each class with its students. Reads only.
class TfrmRaporSiniflar : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporSiniflar(QWidget *parent = nullptr);

protected:
    void listele() override;
};
