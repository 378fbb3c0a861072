#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;
class Transaction;

// "Dönemler": the active branch's terms on a transaction of their own; the term
// card creates and edits one.
class TfrmDonemler : public Form {
    Q_OBJECT
public:
    explicit TfrmDonemler(QWidget *parent = nullptr);

    Dataset *tblDonem() const { return m_tblDonem; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void showCard();

    Transaction *m_trDonem;
    Dataset *m_tblDonem;
    DataGrid *m_grid;
};
