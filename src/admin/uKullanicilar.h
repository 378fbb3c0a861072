#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class Transaction;

// "Kullanıcılar": the users of the program with their branch; the card edits
// one user with the password and rights.
class TfrmKullanicilar : public Form {
    Q_OBJECT
public:
    explicit TfrmKullanicilar(QWidget *parent = nullptr);

    Dataset *tblKullanicilar() const { return m_tbl; }
    DataGrid *grid() const { return m_grid; }

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();

protected:
    void firstShow() override;

private:
    void showCard();

    Transaction *m_trKullanici;
    Dataset *m_tbl;
    DataGrid *m_grid;
};
