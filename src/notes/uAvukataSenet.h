#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class QLineEdit;
class QPushButton;
class Transaction;

// "Avukata Senet Verme Ekranı": the lawyer record of one contract note. The
// record and the note's AVUKATDURUM are written together in a transaction of
// the screen's own, so nothing the student card holds unsaved is committed with
// them. A note handed over again edits its one record.
class TfrmAvukataSenet : public Form {
    Q_OBJECT
public:
    explicit TfrmAvukataSenet(const QVariant &noteId, QWidget *parent = nullptr);

    Dataset *tblAvukat() const { return m_tblAvukat; }

    DateEdit *edtVerilisTarihi;
    QLineEdit *edtAvukat;
    QLineEdit *edtAciklama;
    QPushButton *btnAvukataVer;
    QPushButton *btnAvukattanAl;
    QPushButton *btnCikis;

public Q_SLOTS:
    void btnAvukataVerClick();
    void btnAvukattanAlClick();

protected:
    void firstShow() override;

private:
    void setNoteState(int withLawyer);

    QVariant m_noteId;
    Transaction *m_tr;
    Dataset *m_tblAvukat;
};
