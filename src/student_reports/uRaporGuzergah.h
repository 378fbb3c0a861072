#pragma once

#include "student_reports/StudentReportForm.h"

// "Güzergah Raporu": the students on the transport service, by route or by name.
class TfrmRaporGuzergah : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporGuzergah(QWidget *parent = nullptr);

    RadioGroup *rgSira;

protected:
    void listele() override;
};
