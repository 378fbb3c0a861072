#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DatasetModel;
class QPushButton;
class Transaction;

// "Dönemler": the active branch's terms on a transaction of their own; the term
// card creates and edits one.
class TfrmDonemler : public Form {
    Q_OBJECT
public:
    explicit TfrmDonemler(QWidget *parent = nullptr);
    ~TfrmDonemler() override;

    static void showScreen();  // the ribbon command

    Dataset *tblDonem() const { return m_tblDonem; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnYeni = nullptr;
    QPushButton *btnIncele = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void openList();
    void showCard();

    Transaction *m_trDonem;
    Dataset *m_tblDonem;
    DatasetModel *m_model;
    DataGrid *m_grid;
};
