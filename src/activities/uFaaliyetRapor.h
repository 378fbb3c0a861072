#pragma once

#include "activities/ActivityQueries.h"
#include "platform/ui/Form.h"

class DataGrid;
class LookupCombo;
class QComboBox;
class QPushButton;
class QTabWidget;
class Transaction;

// The filter boxes each page of the activity report carries.
struct ActivityFilterBoxes {
    LookupCombo *cmbSinif = nullptr;
    LookupCombo *cmbOgrenimSekli = nullptr;
    QComboBox *cmbEtkinlik = nullptr;
    QComboBox *cmbDurumu = nullptr;
    QPushButton *btnListele = nullptr;

    ActivityReportFilter filter() const;
};

// "Etkinlik Raporu": the participants of the activities, and the students who
// owe on an activity's notes fallen due. Reads only; "Excel'e Aktar" writes the
// grid of the page shown.
class TfrmFaaliyetRapor : public Form {
    Q_OBJECT
public:
    explicit TfrmFaaliyetRapor(QWidget *parent = nullptr);

    Dataset *tblRapor() const { return m_tblRapor; }
    Dataset *tblBorc() const { return m_tblBorc; }
    DataGrid *shownGrid() const;

    QTabWidget *pcRapor;
    ActivityFilterBoxes katilan;
    ActivityFilterBoxes borclu;
    DataGrid *grdKatilan;
    DataGrid *grdBorclu;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void listParticipants();
    void listDebts();
    void btnExcelClick();

protected:
    void firstShow() override;

private:
    QWidget *buildPage(ActivityFilterBoxes &boxes, const QString &note);
    void run(Dataset *dataset, const ReportQuery &query);

    Transaction *m_trRapor;
    Dataset *m_tblRapor;
    Dataset *m_tblBorc;
    QStringList m_names;
};
