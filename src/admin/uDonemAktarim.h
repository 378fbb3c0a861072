#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class LookupCombo;
class QLineEdit;
class QPushButton;

// "Dönem Aktarım": copies students' term memberships from one term (left, the
// shared scratch dataset) to a target term (right, the screen's own list).
// ">>" and "<<" are one unit of work each, and read the right list once.
class TfrmDonemAktarim : public Form {
    Q_OBJECT
public:
    explicit TfrmDonemAktarim(QWidget *parent = nullptr);
    ~TfrmDonemAktarim() override;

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

    Dataset *m_terms;
    Dataset *m_targetTerms;
    Dataset *m_tblHedef;
    DataGrid *m_grdSol;
    DataGrid *m_grdSag;
};
