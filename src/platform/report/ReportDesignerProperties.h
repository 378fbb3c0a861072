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
class ReportDesignerColorButton;

// The property panel of the designer for the selected bands and objects. The
// editors show the first selected item; applyTo() writes to an item only what
// the user changed, so that with several selected each keeps the rest of its
// own, and attributes left alone keep their text exactly as read. Positions and
// sizes are shown in millimetres.
class ReportDesignerProperties : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesignerProperties(const ReportDesignerSources &sources, QWidget *parent = nullptr);

    void showItems(const QList<ReportItem> &items);
    void showItem(const ReportItem &item) { showItems(item.isNull() ? QList<ReportItem>() : QList<ReportItem>{item}); }
    void applyTo(ReportItem &item) const;
    bool isDirty() const { return m_touched != 0; }

    QLineEdit *edtAd = nullptr;
    QPlainTextEdit *memMetin = nullptr;
    QToolButton *btnAlanEkle = nullptr;
    QFontComboBox *cmbYazi = nullptr;
    QSpinBox *spnPunto = nullptr;
    QCheckBox *chkKalin = nullptr;
    QCheckBox *chkItalik = nullptr;
    QCheckBox *chkAltiCizili = nullptr;
    ReportDesignerColorButton *btnYaziRengi = nullptr;
    ReportDesignerColorButton *btnArkaPlan = nullptr;
    ReportDesignerColorButton *btnCerceveRengi = nullptr;
    QCheckBox *chkCerceve[4] = {};     // left, right, top, bottom
    QDoubleSpinBox *spnCizgi = nullptr;
    QComboBox *cmbYatay = nullptr;
    QComboBox *cmbDikey = nullptr;
    QCheckBox *chkSatirKaydir = nullptr;
    QComboBox *cmbUzama = nullptr;     // a text's stretch
    QCheckBox *chkBantUzar = nullptr;  // a band's stretch
    QCheckBox *chkGorunur = nullptr;
    QComboBox *cmbBicimTuru = nullptr;
    QLineEdit *edtBicim = nullptr;
    QComboBox *cmbVeriKumesi = nullptr;
    QLineEdit *edtAlan = nullptr;
    QLineEdit *edtKosul = nullptr;
    QLineEdit *edtAnaHat = nullptr;    // the outline's entry of a group
    QDoubleSpinBox *spnSol = nullptr;
    QDoubleSpinBox *spnUst = nullptr;
    QDoubleSpinBox *spnGenislik = nullptr;
    QDoubleSpinBox *spnYukseklik = nullptr;
    QPushButton *btnUygula = nullptr;

    // What the user can change; each editor marks its own when edited.
    enum class Field {
        Name, Text, FontFamily, FontSize, Bold, Italic, Underline, FontColor, FillColor, FrameColor, FrameSides,
        FrameWidth, HAlign, VAlign, WordWrap, Stretch, BandStretch, Visible, FormatKind, Format, Dataset,
        DataField, Condition, OutlineText, Left, Top, Width, Height
    };
    static bool appliesTo(Field field, ReportItem::Kind kind);

Q_SIGNALS:
    void applyRequested();

private:
    void build();
    void buildFieldMenu();
    void insertIntoText(const QString &expression);
    void touch(Field field);
    bool touched(Field field) const { return m_touched & (quint64(1) << int(field)); }
    void showRowsFor(const QList<ReportItem> &items);
    void writeFont(ReportItem &item) const;
    void writeFormat(ReportItem &item) const;

    ReportDesignerSources m_sources;
    QFormLayout *m_form = nullptr;
    bool m_loading = false;
    quint64 m_touched = 0;   // bit per Field
};
