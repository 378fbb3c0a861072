#pragma once

#include "financial_reports/StudentCashPayments.h"
#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Öğrencinin Kasadan Ödemeleri": what students paid into (or were paid from)
// the cash book outside their contracts' notes, over a span of days.
class TfrmOgrenciOdemeKasa : public Form {
    Q_OBJECT
public:
    explicit TfrmOgrenciOdemeKasa(QWidget *parent = nullptr);

    Dataset *tblKasa() const { return m_tblKasa; }
    DataGrid *grid() const { return m_grid; }
    StudentCashFilter filter() const;

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QLineEdit *edtAdiSoyadi;
    QCheckBox *chkDonem;
    QPushButton *btnListele;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnListeleClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblKasa;
    DataGrid *m_grid;
};
