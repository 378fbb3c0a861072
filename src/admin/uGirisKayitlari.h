#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class Transaction;

// "Giriş Kayıtları": every login attempt, newest first, with the time, the user
// name typed, the computer and whether it succeeded. Read only; opened from the
// user list, which only a user with full rights reaches.
class TfrmGirisKayitlari : public Form {
    Q_OBJECT
public:
    explicit TfrmGirisKayitlari(QWidget *parent = nullptr);

    Dataset *tblGirisKayitlari() const { return m_tbl; }
    DataGrid *grid() const { return m_grid; }

protected:
    void firstShow() override;

private:
    Transaction *m_tr;
    Dataset *m_tbl;
    DataGrid *m_grid;
};
