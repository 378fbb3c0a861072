#pragma once

#include "student_reports/StudentReportForm.h"

// "Evrakları Eksik Olan Öğrenciler": one line per document a student still owes.
class TfrmRaporEksikEvrak : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporEksikEvrak(QWidget *parent = nullptr);

protected:
    void listele() override;
};
