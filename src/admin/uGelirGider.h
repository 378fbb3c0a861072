#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;
class QTabWidget;

// "Gelir-Gider Tanımları": income types (without the program's own) and
// expense types, edited in place on the main transaction.
class TfrmGelirGider : public Form {
    Q_OBJECT
public:
    explicit TfrmGelirGider(QWidget *parent = nullptr);

    Dataset *tblGelir() const { return m_tblGelir; }
    Dataset *tblGider() const { return m_tblGider; }
    DataGrid *grdGelir() const { return m_grdGelir; }
    DataGrid *grdGider() const { return m_grdGider; }

    QTabWidget *pages;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

public Q_SLOTS:
    void btnKaydetClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblGelir;
    Dataset *m_tblGider;
    DataGrid *m_grdGelir = nullptr;
    DataGrid *m_grdGider = nullptr;
};
