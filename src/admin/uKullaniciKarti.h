#pragma once

#include "platform/ui/Form.h"

class Dataset;
class QLineEdit;

// "Kullanıcı Kartı": one user's name, password, branch, staff member and rights,
// edited in the row the user list stands on. Deleting the user closes the card.
class TfrmKullaniciKarti : public Form {
    Q_OBJECT
public:
    explicit TfrmKullaniciKarti(Dataset *users, QWidget *parent = nullptr);

    // The rights, as columns with the captions of their tick boxes.
    static const QList<QPair<QString, QString>> &rights();

    QLineEdit *edtSifre() const { return m_edtSifre; }

public Q_SLOTS:
    void btnKaydetClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    Dataset *m_users;
    QLineEdit *m_edtSifre;
};
