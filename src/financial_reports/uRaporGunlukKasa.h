#pragma once

#include "financial_reports/CashReport.h"
#include "platform/ui/Form.h"

class DateEdit;
class QCheckBox;
class QPushButton;

// "Günlük Kasa Raporu": the balances carried into a span of days by payment
// kind, the span's income and expense, and its movements or their summary.
class TfrmRaporGunlukKasa : public Form {
    Q_OBJECT
public:
    explicit TfrmRaporGunlukKasa(QWidget *parent = nullptr);

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QCheckBox *chkAyrintiGizle;
    QCheckBox *chkOdemeDetayli;
    QCheckBox *chkDonem;
    QPushButton *btnListele;
    QPushButton *btnKapat;

    const CashFigures &figures() const { return m_figures; }

public Q_SLOTS:
    void btnListeleClick();

protected:
    void firstShow() override;

private:
    CashFigures m_figures;
};
