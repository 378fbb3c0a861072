#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class QPushButton;
class QStandardItemModel;
class QVBoxLayout;

// "Sınıf Devamsızlık Çizelgesi": a class's absences over a span of days, a
// column per day, read in one query.
class TfrmDevamsizlikCizelge : public Form {
    Q_OBJECT
public:
    explicit TfrmDevamsizlikCizelge(QWidget *parent = nullptr);

    QStandardItemModel *sheet() const { return m_sheet; }
    DataGrid *grid() const { return grdCizelge; }

    LookupCombo *cmbSinif;
    LookupCombo *cmbOgrenimSekli;
    DateEdit *edtBaslangic;
    DateEdit *edtBitis;
    QPushButton *btnListele;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnListeleClick();

protected:
    void firstShow() override;

private:
    void rebuildGrid();  // the day columns change with the span

    QStandardItemModel *m_sheet;
    QVBoxLayout *m_gridHolder = nullptr;
    DataGrid *grdCizelge = nullptr;
};
