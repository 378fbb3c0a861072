#pragma once

#include "platform/ui/Form.h"
#include "student_import/ImportFields.h"

class DataGrid;
class QLabel;
class QPushButton;
class QStandardItemModel;

// The rows of a spreadsheet as they will be imported, before anything is
// written: each row's problems are shown, and only the ticked rows are
// imported. A row that cannot be imported cannot be ticked.
class TfrmExcelOnizleme : public Form {
    Q_OBJECT
public:
    TfrmExcelOnizleme(const QVector<ImportRow> &rows, const ImportMapping &mapping, QWidget *parent = nullptr);

    // The rows with the user's choices.
    QVector<ImportRow> rows() const;
    // Ticks or unticks a row (as a click in its "Aktar" box); refused for a blocked row.
    bool setKept(int row, bool keep);

    DataGrid *grdSatirlar;
    QLabel *lblOzet;
    QPushButton *btnAktar;
    QPushButton *btnVazgec;

private:
    void showSummary();

    QVector<ImportRow> m_rows;
    QStandardItemModel *m_model;
};
