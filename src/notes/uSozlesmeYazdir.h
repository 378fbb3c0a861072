#pragma once

#include "platform/ui/Form.h"
#include "reports/ReportSources.h"

#include <QHash>

class DateEdit;
class MoneyEdit;
class QLineEdit;
class QPushButton;
class RadioGroup;
class Transaction;

// "Sözleşme Yazdır": prints the student card's selected contract on one of the
// eight contract templates, with the dates, fees and texts typed here (the
// variables `duzenlenenkisi` … `odemesekli`) and the contract's enrolments as
// `rpEgitim`.
class TfrmSozlesmeYazdir : public Form, public ReportFieldSource {
    Q_OBJECT
public:
    TfrmSozlesmeYazdir(const QVariant &contractId, const QString &guardian, QWidget *parent = nullptr);

    QVariant reportField(const QString &name) const override;
    // "sozlesme1" … "sozlesme8" by the template chosen.
    QString templateName() const;
    Dataset *tblEgitimler() const { return m_tblEgitimler; }

    DateEdit *edtBaslama;
    DateEdit *edtBitis;
    MoneyEdit *edtTamGun;
    MoneyEdit *edtYarimGun;
    DateEdit *edtDuzenleme;
    QLineEdit *edtKisi;
    QLineEdit *edtHizmet;
    QLineEdit *edtSure;
    QLineEdit *edtDiger;
    QLineEdit *edtOdemeSekli;
    RadioGroup *rgSablon;
    QPushButton *btnYazdir;
    QPushButton *btnTasarla;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYazdirClick();
    void btnTasarlaClick();

private:
    Transaction *m_tr;
    Dataset *m_tblEgitimler;
    QHash<QString, QWidget *> m_variables;  // variable name -> the editor whose text it prints
    ReportFieldRegistration m_fields{&ReportSources::contractPrint, this};
};
