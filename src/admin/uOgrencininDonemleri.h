#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DatasetModel;
class LookupCombo;
class QPushButton;
class QTabWidget;

// "Öğrencinin Dönemleri": the terms a student belongs to, and adding the
// student to another term of the branch.
class TfrmOgrencininDonemleri : public Form {
    Q_OBJECT
public:
    explicit TfrmOgrencininDonemleri(int studentId, QWidget *parent = nullptr);

    static void showFor(int studentId, QWidget *parent = nullptr);  // the student card's command

    Dataset *tblDonemleri() const { return m_tblDonemleri; }

    QTabWidget *pages;
    LookupCombo *cmbDonem;
    QPushButton *btnAktar = nullptr;
    QPushButton *btnKapat = nullptr;

public Q_SLOTS:
    void btnAktarClick();

protected:
    void firstShow() override;

private:
    int m_studentId;
    Dataset *m_terms;
    Dataset *m_tblDonemleri;
    DatasetModel *m_model;
    DataGrid *m_grid;
};
