#pragma once

#include "platform/ui/Form.h"

class LookupCombo;
class QPushButton;
class QTabWidget;

// "Öğrencinin Dönemleri": the terms a student belongs to, and adding the
// student to another term of the branch. The student card opens it:
// Form::openModal<TfrmOgrencininDonemleri>(studentId, this).
class TfrmOgrencininDonemleri : public Form {
    Q_OBJECT
public:
    explicit TfrmOgrencininDonemleri(int studentId, QWidget *parent = nullptr);

    Dataset *tblDonemleri() const { return m_tblDonemleri; }

    QTabWidget *pages;
    LookupCombo *cmbDonem;
    QPushButton *btnAktar;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnAktarClick();

protected:
    void firstShow() override;

private:
    int m_studentId;
    Dataset *m_terms;
    Dataset *m_tblDonemleri;
};
