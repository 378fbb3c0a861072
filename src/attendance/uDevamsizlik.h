#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QLabel;
class QPushButton;

// "Devamsızlık Giriş Ekranı": the absences of the student card's current student
// in the active term, on the shared tblDevamsizlik that the caller has opened.
class TfrmDevamsizlik : public Form {
    Q_OBJECT
public:
    explicit TfrmDevamsizlik(QWidget *parent = nullptr);

    // Opens tblDevamsizlik for the card's current student, then the screen.
    static void openForCurrentStudent(QWidget *parent = nullptr);

    DataGrid *grdDevamsizlik;
    QLabel *lblRaporlu;
    QLabel *lblIzinli;
    QLabel *lblMazeretsiz;
    QLabel *lblToplam;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnToplu;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnKaydetClick();
    void btnSilClick();
    void btnTopluClick();

protected:
    void firstShow() override;

private:
    void showCounts();
};
