#pragma once

#include "platform/db/Decimal.h"
#include "platform/ui/Form.h"

#include <QVariant>

class DateEdit;
class LookupCombo;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Where a collection starts: the student card's student, contract and current
// note, with what the editors are filled with.
struct CollectionStart {
    QVariant studentId;
    QVariant contractId;
    int noteId = 0;
    QString studentName;  // name + " " + surname
    Decimal amount;       // the note's remaining amount
    QString text;         // "Notlar"
};

// "Toplu Ödeme": pays the selected note and, with a larger amount, the notes
// after it (CollectionWalk), all in one commit; a card payment then goes on to
// its instalments.
class TfrmTopluTahsilat : public Form {
    Q_OBJECT
public:
    explicit TfrmTopluTahsilat(const CollectionStart &start, QWidget *parent = nullptr);

    QComboBox *cmbOdemeTuru;
    LookupCombo *cmbIslem;
    QPushButton *btnIslemTanim;
    DateEdit *edtIslemTarihi;
    MoneyEdit *edtIslemTutari;
    QLineEdit *edtBelgeNo;
    QPlainTextEdit *memNotlar;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();
    void btnIslemTanimClick();

protected:
    void firstShow() override;

private:
    void loadTypes();
    void openCardInstalments(const QVariant &cashId, int noteId);

    CollectionStart m_start;
    Dataset *m_tblIslemler;
};
