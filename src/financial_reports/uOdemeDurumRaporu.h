#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class LookupCombo;
class QCheckBox;
class QPushButton;

// "Öğrenci Ödeme Durum Raporu": one student's notes, payments and enrolments.
class TfrmOdemeDurumRaporu : public Form {
    Q_OBJECT
public:
    explicit TfrmOdemeDurumRaporu(QWidget *parent = nullptr);

    LookupCombo *cmbOgrenci;
    QCheckBox *chkDonem;
    QPushButton *btnListele;
    QPushButton *btnListele2;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnListeleClick();
    void btnListele2Click();

protected:
    void firstShow() override;

private:
    // The run of one button: its datasets in one snapshot and the template.
    void run(bool history);
};
