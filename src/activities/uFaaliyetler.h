#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QMenu;
class QPushButton;
class Transaction;

// "Etkinlikler": the activities of the active branch and term. Not modal: each
// use of the ribbon command opens a list of its own, freed when it closes.
class TfrmFaaliyetler : public Form {
    Q_OBJECT
public:
    explicit TfrmFaaliyetler(QWidget *parent = nullptr);

    // The ribbon command: a new list over the main window.
    static TfrmFaaliyetler *showNew(QWidget *parent);

    Dataset *tblEtkinlik() const { return m_tblEtkinlik; }

    DataGrid *grdEtkinlik;
    QMenu *pmEtkinlik;
    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();
    void btnExcelClick();

protected:
    void firstShow() override;

private:
    Transaction *m_trEtkinlik;
    Dataset *m_tblEtkinlik;
};
