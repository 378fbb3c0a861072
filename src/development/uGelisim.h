#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class GrowthChart;
class QPushButton;

// "Öğrencinin Gelişimi": one child's dated heights and weights, with the chart
// of both beside the list. The rows live in a transaction of the screen's own;
// what it holds uncommitted is rolled back with the screen.
class TfrmGelisim : public Form {
    Q_OBJECT
public:
    TfrmGelisim(int studentId, const QString &studentName, QWidget *parent = nullptr);

    Dataset *tblGelisim() const { return m_tblGelisim; }
    DataGrid *grid() const { return m_grid; }
    GrowthChart *chart() const { return m_chart; }

    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void showCard();

    int m_studentId;
    Transaction *trGelisim;
    Dataset *m_tblGelisim;
    DataGrid *m_grid;
    GrowthChart *m_chart;
};
