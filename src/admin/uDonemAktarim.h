#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DatasetModel;
class LookupCombo;
class QLineEdit;
class QPushButton;

// "Dönem Aktarım": copies students' term memberships from one term (left, the
// shared scratch dataset) to a target term (right, the screen's own list).
class TfrmDonemAktarim : public Form {
    Q_OBJECT
public:
    explicit TfrmDonemAktarim(QWidget *parent = nullptr);
    ~TfrmDonemAktarim() override;

    static void showScreen();  // the ribbon command

    Dataset *tblHedef() const { return m_tblHedef; }
    DataGrid *grdSol() const { return m_grdSol; }
    DataGrid *grdSag() const { return m_grdSag; }

    QLineEdit *edtAdi;
    QLineEdit *edtSoyadi;
    LookupCombo *cmbDonem;
    LookupCombo *cmbHedefDonem;
    QPushButton *btnListele = nullptr;
    QPushButton *btnTumOgrenciler = nullptr;
    QPushButton *btnSaga = nullptr;      // ">"
    QPushButton *btnSola = nullptr;      // "<"
    QPushButton *btnTumuSaga = nullptr;  // ">>"
    QPushButton *btnTumuSola = nullptr;  // "<<"
    QPushButton *btnKapat = nullptr;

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
    bool hasTarget() const;
    bool moveCurrentRight();

    Dataset *m_terms;
    Dataset *m_targetTerms;
    Dataset *m_tblHedef;
    DatasetModel *m_solModel;
    DatasetModel *m_sagModel;
    DataGrid *m_grdSol;
    DataGrid *m_grdSag;
};
