#pragma once

#include "platform/ui/Form.h"
#include "student_import/ImportFields.h"

#include <QHash>

class QPushButton;
class QSpinBox;

// "Excel'den Öğrenci Aktar": where each field stands in the sheet, from which row
// the data begins; "Aktar" reads an .xls or .xlsx workbook, shows its rows with
// their problems and imports the rows the user keeps as students of the active
// branch and term.
class TfrmExcelAktar : public Form {
    Q_OBJECT
public:
    explicit TfrmExcelAktar(QWidget *parent = nullptr);

    ImportMapping mapping() const;
    // Everything "Aktar" does after the file is chosen; true when rows were written.
    bool importFile(const QString &path);

    QHash<ImportField, QSpinBox *> edtSutun;
    QSpinBox *edtBaslangicSatiri;
    QPushButton *btnAktar;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnAktarClick();

private:
    bool mappingIsUsable();
};
