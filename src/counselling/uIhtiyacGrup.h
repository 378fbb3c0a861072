#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "İhtiyaç Grupları": the needs' groups, edited in place on the main transaction.
// Deleting a group leaves its needs as they are; they then show no group.
class TfrmIhtiyacGrup : public Form {
    Q_OBJECT
public:
    explicit TfrmIhtiyacGrup(QWidget *parent = nullptr);

    Dataset *tblGruplar() const { return m_tblGruplar; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnYeni;
    QPushButton *btnSil;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnSilClick();
    void btnKaydetClick();

protected:
    void firstShow() override;
    void reject() override;

private:
    Dataset *m_tblGruplar;
    DataGrid *m_grid;
};
