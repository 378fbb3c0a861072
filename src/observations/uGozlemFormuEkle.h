#pragma once

#include "platform/ui/Form.h"

#include <QHash>

struct ObservationKind;
class DateEdit;
class LookupCombo;
class QComboBox;
class QPushButton;

// The entry of one observation form, on the list's current row: a new row after
// "Yeni ", the selected one after "İncele". A new form needs its child; a stored
// form stays with its child, so the child cannot be changed once saved.
// "Yazdır" prints what is on screen, saved or not, and stores nothing.
class TfrmGozlemFormuEkle : public Form {
    Q_OBJECT
public:
    TfrmGozlemFormuEkle(const ObservationKind &kind, Dataset *tblGozlem, QWidget *parent = nullptr);

    // The editor bound to a column of the kind's table.
    QWidget *editor(const QString &field) const { return m_editors.value(field); }
    // The child's name as the form shows it (the print's `isim`).
    QString studentName() const;

    LookupCombo *cmbOgrenci = nullptr;
    DateEdit *edtTarih = nullptr;
    QComboBox *cmbOgretmen = nullptr;  // systematic and play forms only
    QPushButton *btnKaydet;
    QPushButton *btnKapat;
    QPushButton *btnSil;
    QPushButton *btnYazdir;

public Q_SLOTS:
    void btnKaydetClick();
    void btnSilClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    void buildEditors();
    void guardStoredStudent();

    const ObservationKind &m_kind;
    Dataset *m_tblGozlem;
    QHash<QString, QWidget *> m_editors;
};
