#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class LookupCombo;
class QLabel;
class QLineEdit;
class QPushButton;

// "Dönem Aktarım": copies students' term memberships from one term (left) to a
// target term (right). Both lists are the screen's own, so it starts empty
// whatever another screen left in the shared scratch dataset. ">>" and "<<" are
// one unit of work each, read the right list once, and say what they did.
class TfrmDonemAktarim : public Form {
    Q_OBJECT
public:
    explicit TfrmDonemAktarim(QWidget *parent = nullptr);

    Dataset *tblKaynak() const { return m_tblKaynak; }
    Dataset *tblHedef() const { return m_tblHedef; }
    DataGrid *grdSol() const { return m_grdSol; }
    DataGrid *grdSag() const { return m_grdSag; }

    QLineEdit *edtAdi;
    QLineEdit *edtSoyadi;
    LookupCombo *cmbDonem;
    LookupCombo *cmbHedefDonem;
    QPushButton *btnListele;
    QPushButton *btnTumOgrenciler;
    QPushButton *btnSaga;      // ">"
    QPushButton *btnSola;      // "<"
    QPushButton *btnTumuSaga;  // ">>"
    QPushButton *btnTumuSola;  // "<<"
    QPushButton *btnKapat;
    QLabel *lblSonuc;  // what the last move did

public Q_SLOTS:
    void btnListeleClick();
    void btnTumOgrencilerClick();
    void cmbHedefDonemChange();
    void btnSagaClick();
    void btnSolaClick();
    void btnTumuSagaClick();
    void btnTumuSolaClick();

protected:
    void firstShow() override;

private:
    void listStudents(const QVariant &termId, const QString &name, const QString &surname);
    bool targetChosen() const;  // warns when not
    int target() const;
    QString targetName() const;
    void movedIn(int added, int listed);
    void movedOut(const QString &who);

    Dataset *m_terms;
    Dataset *m_targetTerms;
    Dataset *m_tblKaynak;
    Dataset *m_tblHedef;
    DataGrid *m_grdSol;
    DataGrid *m_grdSag;
};
