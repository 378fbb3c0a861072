#pragma once

#include "platform/report/ReportDesignerSources.h"
#include "platform/report/ReportItem.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The property panel of the designer for the selected band or object. Editors
// are filled by showItem(); applyTo() writes back only what the user changed,
// so attributes left alone keep their text exactly as read.
class ReportDesignerProperties : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesignerProperties(const ReportDesignerSources &sources, QWidget *parent = nullptr);

    void showItem(const ReportItem &item);
    void applyTo(ReportItem &item) const;
    bool isDirty() const { return m_dirty; }

    QLineEdit *edtAd = nullptr;
    QPlainTextEdit *memMetin = nullptr;
    QToolButton *btnAlanEkle = nullptr;
    QFontComboBox *cmbYazi = nullptr;
    QSpinBox *spnPunto = nullptr;
    QCheckBox *chkKalin = nullptr;
    QCheckBox *chkItalik = nullptr;
    QCheckBox *chkAltiCizili = nullptr;
    QCheckBox *chkCerceve[4] = {};     // left, right, top, bottom
    QDoubleSpinBox *spnCizgi = nullptr;
    QComboBox *cmbYatay = nullptr;
    QComboBox *cmbDikey = nullptr;
    QCheckBox *chkSatirKaydir = nullptr;
    QComboBox *cmbBicimTuru = nullptr;
    QLineEdit *edtBicim = nullptr;
    QComboBox *cmbVeriKumesi = nullptr;
    QLineEdit *edtAlan = nullptr;
    QLineEdit *edtKosul = nullptr;
    QDoubleSpinBox *spnSol = nullptr;
    QDoubleSpinBox *spnUst = nullptr;
    QDoubleSpinBox *spnGenislik = nullptr;
    QDoubleSpinBox *spnYukseklik = nullptr;
    QPushButton *btnUygula = nullptr;

Q_SIGNALS:
    void applyRequested();

private:
    void buildFieldMenu();
    void insertIntoText(const QString &expression);
    void markDirty();
    void showRowsFor(ReportItem::Kind kind);

    ReportDesignerSources m_sources;
    QFormLayout *m_form = nullptr;
    bool m_loading = false;
    bool m_dirty = false;
    bool m_fontPicked = false;
};
