#pragma once

#include "platform/db/Decimal.h"
#include "platform/ui/Form.h"
#include "reports/ReportSources.h"

class DateEdit;
class MoneyEdit;
class QPushButton;

// "Senet Yazdır": one promissory note over the whole plan of a contract, with
// the due date and amount typed here (`vtarihi`, `sgeneltutar` and
// `senetyaziylagenel` of the template).
class TfrmSenetYazdir : public Form, public ReportFieldSource {
    Q_OBJECT
public:
    explicit TfrmSenetYazdir(const Decimal &planTotal, QWidget *parent = nullptr);

    QVariant reportField(const QString &name) const override;

    DateEdit *edtVadeTarihi;
    MoneyEdit *edtSenetTutari;
    QPushButton *btnTamam;
    QPushButton *btnTasarla;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnTamamClick();
    void btnTasarlaClick();

private:
    ReportFieldRegistration m_fields{&ReportSources::notePrint, this};
};
