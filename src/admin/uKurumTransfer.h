#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class DataGrid;
class QPushButton;

// "Kurumlar Arası Transfer": moves the student card's current student to a term
// of another branch. The card opens it with the student and its current
// enrolment: Form::openModal<TfrmKurumTransfer>(studentId, enrolmentId, this).
class TfrmKurumTransfer : public Form {
    Q_OBJECT
public:
    TfrmKurumTransfer(int studentId, QVariant enrolmentId, QWidget *parent = nullptr);

    Dataset *branches() const { return m_branches; }
    Dataset *terms() const { return m_terms; }

    DataGrid *grdKurum;
    DataGrid *grdDonem;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    void branchChanged();

    int m_studentId;
    QVariant m_enrolmentId;
    Transaction *m_tr;  // the move's own, so a failure rolls back nothing else
    Dataset *m_branches;
    Dataset *m_terms;
};
