#pragma once

#include "platform/db/Decimal.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QVariant>

class DataGrid;
class DateEdit;
class LookupCombo;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class Transaction;

// What the screen that took a card payment hands over: the rows the instalments
// point to (each may be empty) and the values its editors start with.
struct CardInstalmentRequest {
    QVariant cashId;      // KASAID: the cash row of the payment
    QVariant noteId;      // SENETID: the student card's current note, when a card is open
    QVariant contractId;  // SOZLESMEID
    QVariant studentId;   // OGRENCIID
    QString text;         // IZAHAT
    Decimal total;
    QDate firstDate;
    int count = 1;
};

// "Kredi Kartı Taksit İşlemleri": the instalments the bank will pay for a card
// payment, made by "Oluştur" on the screen's own transaction, stored by "Kaydet"
// and discarded by "Kapat".
class TfrmKkartTaksit : public Form {
    Q_OBJECT
public:
    explicit TfrmKkartTaksit(const CardInstalmentRequest &request, QWidget *parent = nullptr);

    Dataset *tblTaksit() const { return m_tblTaksit; }
    DataGrid *grid() const { return m_grid; }

    LookupCombo *cmbBanka;
    DateEdit *edtVadeBaslangic;
    QLineEdit *edtKartNo;
    QComboBox *cmbTaksitSayisi;
    MoneyEdit *edtToplamTutar;
    QPushButton *btnOlustur;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;
    QPushButton *btnTumunuSil;

public Q_SLOTS:
    void btnOlusturClick();
    void btnKaydetClick();
    void btnTumunuSilClick();

protected:
    void firstShow() override;

private:
    CardInstalmentRequest m_request;
    Transaction *m_trTaksit;
    Dataset *m_tblTaksit;
    Dataset *m_tblBankalar;
    DataGrid *m_grid = nullptr;
};
