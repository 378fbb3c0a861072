#pragma once

#include "platform/ui/Form.h"
#include "reports/ReportSources.h"

class DateEdit;
class LookupCombo;
class QLabel;
class QPushButton;
class RadioGroup;

// "Personel İzin Raporu": the leave of the branch's staff (of every branch for a
// user with full rights) as a list or as days per month, printed from templates.
class TfrmRaporPersonelIzin : public Form {
    Q_OBJECT
public:
    explicit TfrmRaporPersonelIzin(QWidget *parent = nullptr);

    Dataset *tblRapor() const { return m_tblRapor; }

    LookupCombo *cmbPersonel;
    DateEdit *edtBaslangic;
    DateEdit *edtBitis;
    QLabel *lblSube;
    LookupCombo *cmbSube;
    RadioGroup *rgRaporTuru;
    QPushButton *btnHaftalik;
    QPushButton *btnListele;
    QPushButton *btnTasarla;
    QPushButton *btnKapat;

    // Reads the leave rows the report of the chosen kind prints.
    void list();

public Q_SLOTS:
    void btnHaftalikClick();
    void btnListeleClick();
    void btnTasarlaClick();

protected:
    void firstShow() override;

private:
    QString templateName() const;

    Dataset *m_tblRapor;
    Dataset *m_tblPersonel;
    bool m_fullRights = false;
    ReportDatasetRegistration m_report;
};
