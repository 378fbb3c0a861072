#pragma once

#include "platform/ui/Form.h"

class DataGrid;

// "Hatırlatma": notes due within three days or overdue and unpaid.
class TfrmHatirlatma : public Form {
    Q_OBJECT
public:
    explicit TfrmHatirlatma(Dataset *notes, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

private:
    DataGrid *m_grid;
};
