#pragma once

#include "platform/ui/Form.h"

class DataGrid;

// "Doğum Günü Yaklaşanlar": students and parents with a birthday within a week.
class TfrmDogumGunuYaklasanlar : public Form {
    Q_OBJECT
public:
    explicit TfrmDogumGunuYaklasanlar(Dataset *people, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

public Q_SLOTS:
    void btnExcelClick();

private:
    DataGrid *m_grid;
};
