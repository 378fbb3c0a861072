#pragma once

#include "admin/DefinitionListForm.h"

class DatasetModel;

// "Sınıf Tanımları": the branch's classes with their course and teacher;
// "Sınıf Tamamlandı" completes a class and its running enrolments of the term.
class TfrmSiniflar : public DefinitionListForm {
    Q_OBJECT
public:
    explicit TfrmSiniflar(QWidget *parent = nullptr);

    Dataset *tblOgretmenler() const { return m_ogretmenler; }

    QPushButton *btnSinifTamamlandi = nullptr;

public Q_SLOTS:
    void btnSinifTamamlandiClick();

protected:
    void openLists() override;

private:
    Dataset *m_ogretmenler;
    DatasetModel *m_kurslarModel;
    DatasetModel *m_ogretmenlerModel;
};
