#pragma once

#include "development/DevelopmentAreas.h"
#include "development/DevelopmentStudent.h"
#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Gelişim Raporu": a child's narrative report, one free text per developmental
// area, on the main transaction. Each area's "Kopyala" and "Yapıştır" carry its
// text to the next child's report.
class TfrmGelisimRaporu : public Form {
    Q_OBJECT
public:
    explicit TfrmGelisimRaporu(int studentId, QWidget *parent = nullptr);

    Dataset *tblGelisim() const { return m_tblGelisim; }

    QLabel *lblOgrenci;
    std::array<QPlainTextEdit *, DevelopmentAreas::count> memAlan{};
    std::array<QPushButton *, DevelopmentAreas::count> btnKopyala{};
    std::array<QPushButton *, DevelopmentAreas::count> btnYapistir{};
    QPushButton *btnKaydet;
    QPushButton *btnKapat;
    QPushButton *btnSil;
    QPushButton *btnYazdir;

public Q_SLOTS:
    void copyArea(int area);
    void pasteArea(int area);
    void btnKaydetClick();
    void btnSilClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    QWidget *buildArea(int area, QWidget *parent);
    void startRow();

    int m_studentId;
    DevelopmentStudent m_student;
    Dataset *m_tblGelisim;
};
