#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;

// "Psikolojik-Pedagog Öğrenci Değerlendirme": psychologist's and pedagogue's
// notes on children, on the main transaction. Opened for every child (the main
// window) or for one (the student card), whose new notes are then preset to it.
class TfrmPsikolog : public Form {
    Q_OBJECT
public:
    // A null student lists every note.
    explicit TfrmPsikolog(const QVariant &studentId = QVariant(), QWidget *parent = nullptr);

    Dataset *tblPsikolog() const { return m_tblPsikolog; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

    static QString deleteQuestion();

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void showEntry();

    QVariant m_studentId;
    Dataset *m_tblPsikolog;
    DataGrid *m_grid;
};
