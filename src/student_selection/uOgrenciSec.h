#pragma once

#include "platform/ui/Form.h"

#include <QVariantMap>

class DataGrid;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Öğrenci Seç": finds a registered student of the branch and hands the chosen
// row to the screen that opened it.
class TfrmOgrenciSec : public Form {
    Q_OBJECT
public:
    explicit TfrmOgrenciSec(QWidget *parent = nullptr);

    // Opens the picker; the chosen student's OGRENCI columns by name, empty when
    // the user closed it without choosing.
    static QVariantMap choose(QWidget *parent = nullptr);

    Dataset *tblOgrenci() const { return m_tblOgrenci; }
    bool isChosen() const { return m_chosen; }
    QVariantMap chosenStudent() const;

    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    QLineEdit *edtOkulNo;
    QLineEdit *edtAdi;
    QLineEdit *edtSoyadi;
    QComboBox *cmbKayitDurumu;
    QCheckBox *chkIptallerideGoster;
    QPushButton *btnTumunuListele;
    QPushButton *btnAra;
    QPushButton *btnSec;
    QPushButton *btnKapat;
    DataGrid *grdOgrenciler;

public Q_SLOTS:
    void btnTumunuListeleClick();
    void btnAraClick();
    void btnSecClick();

protected:
    void firstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void list(bool all);

    Dataset *m_tblOgrenci;
    bool m_chosen = false;
};
