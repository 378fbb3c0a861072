#pragma once

#include "platform/ui/Form.h"

#include <functional>

struct CashPeriod;
class DataGrid;
class DateEdit;
class PivotTable;
class QCheckBox;
class QPushButton;
class QTabWidget;
class Transaction;

// "Kredi Kartı Listesi": the card instalments the bank will pay, marked as
// received into the account together with the bank movement that records it.
class TfrmRaporKkarti : public Form {
    Q_OBJECT
public:
    explicit TfrmRaporKkarti(QWidget *parent = nullptr);

    Dataset *tblTaksit() const { return m_tblTaksit; }
    Dataset *tblAylik() const { return m_tblAylik; }
    DataGrid *grid() const { return m_grid; }
    PivotTable *pivot() const { return m_pivot; }

    DateEdit *edtVade1;
    DateEdit *edtVade2;
    QCheckBox *chkDonem;
    QTabWidget *pages;
    QPushButton *btnSorgula;
    QPushButton *btnHaftalik;
    QPushButton *btnAylik;
    QPushButton *btnYillik;
    QPushButton *btnTumu;
    QPushButton *btnExcel;
    QPushButton *btnHesabaGecti;
    QPushButton *btnHesabaGecmedi;
    QPushButton *btnKapat;

    // The period buttons: the period's bounds where the editors are filled.
    void listPeriod(const CashPeriod &period);

public Q_SLOTS:
    void btnSorgulaClick();
    void btnHesabaGectiClick();
    void btnHesabaGecmediClick();

private:
    void list(const QDate &from, const QDate &to, int termId);
    void reload();
    void showMonths();

    Transaction *m_trBanka;
    Dataset *m_tblTaksit;
    Dataset *m_tblAylik;
    Dataset *m_tblHareket;
    DataGrid *m_grid;
    PivotTable *m_pivot;
    std::function<void()> m_lastList;
};
