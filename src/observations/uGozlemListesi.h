#pragma once

#include "platform/ui/Form.h"

struct ObservationKind;
class DataGrid;
class QPushButton;

// The list of one kind of observation form ("Anekdot Kayıt Formları",
// "Sistematik Gözlem Formu", "Oyun Gözlem Formu"). From the ribbon it shows the
// active branch's and term's forms; from the student card (studentId > 0) every
// form of that child. Rows are stored on the main transaction by the entry's "Kaydet".
class TfrmGozlemListesi : public Form {
    Q_OBJECT
public:
    TfrmGozlemListesi(const ObservationKind &kind, int studentId = 0, QWidget *parent = nullptr);

    Dataset *tblGozlem() const { return m_tblGozlem; }

    DataGrid *grdGozlem;
    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void setNewRowDefaults();

    const ObservationKind &m_kind;
    int m_studentId;
    Dataset *m_tblGozlem;
};
