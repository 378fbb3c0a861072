#pragma once

#include "students/StudentSearch.h"

#include <QIcon>
#include <QWidget>

class DataGrid;
class DateEdit;
class Dataset;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The student card's search area ("Öğrenci Sorgulama Alanı"): the boxes of the
// tabs "Ara" and "Diğer Arama Seçenekleri", their listing commands and the list
// of students. It only asks; the card runs the listing (searchRequested).
class StudentSearchPanel : public QWidget {
    Q_OBJECT
public:
    StudentSearchPanel(Dataset *students, QWidget *parent);

    // What the boxes hold, for the given command.
    StudentSearchFilter filter(StudentSearchFilter::Command command) const;

    QTabWidget *tabs;
    // "Ara"
    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    QLineEdit *edtOkulNo;
    QLineEdit *edtAdi;
    QLineEdit *edtSoyadi;
    QComboBox *cmbKayitDurumu;
    QPushButton *btnAra;
    QPushButton *btnTumunuListele;
    // "Diğer Arama Seçenekleri"
    DateEdit *edtTarih1;
    DateEdit *edtTarih2;
    QLineEdit *edtTcKimlikNo;
    QComboBox *cmbCinsiyet;
    QComboBox *cmbKanGrubu;
    QPushButton *btnAraDiger;
    QPushButton *btnTumunuListeleDiger;
    // Both
    QCheckBox *chkDonemBagimsiz;
    QCheckBox *chkIptallerideGoster;
    DataGrid *grdOgrenciler;

Q_SIGNALS:
    void searchRequested(StudentSearchFilter::Command command);

private:
    QWidget *searchTab();
    QWidget *otherTab();
};

// Choice lists of the card and its search area.
namespace StudentChoices {
const QStringList &bloodGroups();   // "" first
const QStringList &statuses();      // "" first
// The list's sign for a boy or a girl, by CINSIYETI.
QList<QPair<QVariant, QIcon>> genderIcons();
}
