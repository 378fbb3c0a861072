#pragma once

#include "student_reports/StudentReportForm.h"

// "Öğrenci Raporu": the students of a term in one of six layouts.
class TfrmRaporOgrenciListe : public StudentReportForm {
    Q_OBJECT
public:
    explicit TfrmRaporOgrenciListe(QWidget *parent = nullptr);

    QPushButton *btnSinifBagimsiz;

protected:
    void listele() override;

private:
    void print(bool classBound);
};
