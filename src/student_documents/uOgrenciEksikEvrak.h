#pragma once

#include "platform/ui/Form.h"
#include "student_documents/MissingDocuments.h"

class DataGrid;
class QPushButton;

// "Öğrencinin Eksik Evrakları": the required documents on the left, the
// student's missing ones on the right, moved with ">", "<", ">>" and "<<".
// The moves are written in the main transaction; "Kaydet" commits them and any
// other way of closing rolls them back, so a later commit elsewhere never
// stores what the user left with "Kapat".
class TfrmOgrenciEksikEvrak : public Form {
    Q_OBJECT
public:
    explicit TfrmOgrenciEksikEvrak(int studentId, QWidget *parent = nullptr);

    Dataset *tblIstenilen() const;
    Dataset *tblEksik() const { return m_tblEksik; }

    DataGrid *grdIstenilen;
    DataGrid *grdEksik;
    QPushButton *btnEkle;         // ">"
    QPushButton *btnCikar;        // "<"
    QPushButton *btnTumunuEkle;   // ">>"
    QPushButton *btnTumunuCikar;  // "<<"
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblEksik;
    MissingDocuments m_moves;
};
