#pragma once

#include "platform/ui/Form.h"

class DateEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RichTextEditor;

// The lesson of one day, the list's current row: subject, date, teacher, the
// formatted description and notes. Nothing is stored before "Kaydet".
class TfrmMufredatEkle : public Form {
    Q_OBJECT
public:
    // `startFile`, when given, is loaded into the description of the new row.
    TfrmMufredatEkle(Dataset *tblMufredat, const QString &startFile, QWidget *parent = nullptr);

    QLineEdit *edtKonu;
    DateEdit *edtTarih;
    QComboBox *cmbOgretmen;
    RichTextEditor *edtAciklama;
    QPlainTextEdit *memNotlar;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnKaydetClick();
    // A file dropped onto the description replaces it, once its changes are dealt with.
    void fileDropped(const QString &path);

protected:
    void firstShow() override;

private:
    bool store();

    Dataset *m_tblMufredat;
    QString m_startFile;
};
