#pragma once

#include "cash/CashRowEditors.h"
#include "platform/ui/Form.h"

#include <QVariant>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Transaction;

// Who is paid and which payment is edited.
struct StaffPaymentOpener {
    int staffId = 0;
    QString staffName;
    QVariant cashId;  // null: a new payment
};

// "Personel Ödeme Ekranı": one staff payment, a cash-book expense row, on a
// transaction of its own; "Kaydet" stores it through the money core.
class TfrmPersonelOdemeEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmPersonelOdemeEkle(const StaffPaymentOpener &opener, QWidget *parent = nullptr);

    Dataset *tblOdeme() const { return m_tblOdeme; }

    const CashRowEditors &editors() const { return m_editors; }

    QLabel *lblPersonel;
    QPlainTextEdit *memNotlar;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();
    void btnIslemTanimClick();

protected:
    void firstShow() override;

private:
    StaffPaymentOpener m_opener;
    Transaction *m_tr;
    Dataset *m_tblOdeme;
    Dataset *m_tblIslemler;
    CashRowEditors m_editors;
};
