#pragma once

#include "platform/ui/Form.h"
#include "statistics/Statistics.h"

class PivotTable;
class QChart;
class QChartView;
class QComboBox;
class QPieSeries;
class QPushButton;
class QStandardItemModel;
class QTreeWidget;
class QWidget;

// "İstatistikler": distributions of the students as a pie chart and the monthly
// movement of enrolments as a cross table. Reads only.
class TfrmIstatistik : public Form {
    Q_OBJECT
public:
    explicit TfrmIstatistik(QWidget *parent = nullptr);

    void showChart(Statistics::Chart chart);
    void showMonthlyPanel();

    QPieSeries *series() const { return m_series; }
    PivotTable *pivot() const { return m_pivot; }

    QTreeWidget *lstGezinti;
    QChartView *chartView;
    QWidget *pnlAylik;
    QComboBox *cmbYil;
    QPushButton *btnListele;
    QPushButton *btnYazdir;
    QPushButton *btnResimKaydet;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnListeleClick();
    void btnYazdirClick();
    void btnResimKaydetClick();

private:
    void itemChosen();
    QWidget *shownDisplay() const;

    QPieSeries *m_series;
    QStandardItemModel *m_monthly;
    PivotTable *m_pivot;
};
