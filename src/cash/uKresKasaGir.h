#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class DateEdit;
class LookupCombo;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RadioGroup;

// What the opener of the entry dialog knows beyond the row it prepared on the
// cash book's dataset.
struct CashEntryOpener {
    int activityNoteId = 0;  // "Ödeme Yap": the activity note "&Kaydet" pays; shows "Senetlere Dağıt"
    QVariant cardNoteId;     // the student card's current contract note, for card instalments
    QVariant contractId;     // the student card's contract
};

// The cash entry dialog: one cash row, new (prepared by "Tahsilat Ekle",
// "Ödeme Ekle" or "Ödeme Yap") or in review ("İncele"). "&Kaydet" stores the row,
// and for "Ödeme Yap" the payment of its note, in one commit.
class TfrmKasaGir : public Form {
    Q_OBJECT
public:
    TfrmKasaGir(Dataset *tblKasa, const CashEntryOpener &opener = {}, QWidget *parent = nullptr);

    Dataset *tblIslemler() const { return m_tblIslemler; }

    RadioGroup *rgIslemTuru;
    QComboBox *cmbIslemSekli;
    LookupCombo *cmbIslem;
    QPushButton *btnIslemTanim;  // "---"
    DateEdit *edtIslemTarihi;
    MoneyEdit *edtIslemTutari;
    QLineEdit *edtBelgeNo;
    QLineEdit *edtOgrenciAdi;
    QPlainTextEdit *memNotlar;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;
    QPushButton *btnSenetlereDagit;

public Q_SLOTS:
    void btnKaydetClick();
    void btnSenetlereDagitClick();
    void btnIslemTanimClick();

protected:
    void firstShow() override;

private:
    enum class Save { Row, RowAndNote, RowOfNoNote };
    void save(Save what);
    void loadTypes();
    void kindEdited();
    void applyLocks();
    void openCardInstalments();
    QWidget *editorOf(const QString &field) const;

    Dataset *m_tblKasa;
    Dataset *m_tblIslemler;
    CashEntryOpener m_opener;
};
