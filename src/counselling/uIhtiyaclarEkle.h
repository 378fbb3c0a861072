#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class LookupCombo;
class MoneyEdit;
class OwnerField;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// "İhtiyaç Ekle": edits the needs list's current row. The group is chosen for a
// new need and stays with it once saved; the total follows quantity and price.
class TfrmIhtiyaclarEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmIhtiyaclarEkle(Dataset *tblIhtiyaclar, QWidget *parent = nullptr);

    Dataset *tblGruplar() const { return m_tblGruplar; }

    LookupCombo *cmbDurumu;
    DateEdit *edtTarih;
    LookupCombo *cmbGrup;
    QPushButton *btnGruplar;
    QLineEdit *edtAciklama;
    MoneyEdit *edtMiktari;
    MoneyEdit *edtFiyati;
    MoneyEdit *edtTutari;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnGruplarClick();
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    void computeTotal(int row, int column);

    Dataset *m_tblIhtiyaclar;
    Dataset *m_tblGruplar;
    QStandardItemModel *m_statuses;
    OwnerField *m_group;
};
