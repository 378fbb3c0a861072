#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class QPushButton;

// "Günlük İşlenen Dersler": the lessons the branch taught, day by day.
class TfrmMufredat : public Form {
    Q_OBJECT
public:
    explicit TfrmMufredat(QWidget *parent = nullptr);

    Dataset *tblMufredat() const { return m_tblMufredat; }
    DataGrid *grid() const { return m_grid; }
    // The file a new lesson's description starts from (the program's argument).
    void setStartFile(const QString &path) { m_startFile = path; }

    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QPushButton *btnSorgula;
    QPushButton *btnYeniKayit;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnYazdir;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnSorgulaClick();
    void btnYeniKayitClick();
    void btnInceleClick();
    void btnSilClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    Dataset *m_tblMufredat;
    DataGrid *m_grid;
    QString m_startFile;
};

// The first program argument that names an existing file, or empty.
QString curriculumStartFile();
