#pragma once

#include "platform/ui/Form.h"
#include "reports/ReportSources.h"

class DataGrid;
class QMenu;
class QPushButton;
class Transaction;

// "Senet Ödemeleri": the collection rows of the cash book that paid one contract
// note, read only, with their print. The template's `senetyaziyla2` reads the
// amount of the row being printed from here.
class TfrmSenetOdemeleri : public Form, public ReportFieldSource {
    Q_OBJECT
public:
    explicit TfrmSenetOdemeleri(const QVariant &noteId, QWidget *parent = nullptr);

    Dataset *tblOdemeler() const { return m_tblOdemeler; }
    QVariant reportField(const QString &name) const override;

    DataGrid *grdOdemeler;
    QMenu *pmOdemeler;
    QPushButton *btnYazdir;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    Transaction *m_tr;
    Dataset *m_tblOdemeler;
    ReportFieldRegistration m_fields{&ReportSources::notePayments, this};
};
