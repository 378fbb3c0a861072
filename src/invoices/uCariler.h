#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class DatasetModel;
class QPushButton;

// "Cariler": the current accounts (the second data module's shared list); the
// card "Cari Ekle" adds or edits one.
class TfrmCariler : public Form {
    Q_OBJECT
public:
    explicit TfrmCariler(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnExcel;
    QPushButton *btnTumCariler;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();

protected:
    void firstShow() override;

private:
    void showCard();

    DataGrid *m_grid;
};
