#pragma once

#include "platform/ui/Form.h"

#include <functional>

class DataGrid;
class Dataset;

// "Şube Seçimi": a full-rights user picks the branch to work in at login.
// "Vazgeç" means leaving the program: it asks the main window to close, which
// asks for confirmation; the dialog stays when the user answers No.
class TfrmSubeSec : public Form {
    Q_OBJECT
public:
    // closeProgram closes the main window and tells whether it did.
    explicit TfrmSubeSec(std::function<bool()> closeProgram, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    Dataset *tblSube() const { return m_tblSube; }

public Q_SLOTS:
    void btnTamamClick();
    void btnVazgecClick();

protected:
    void firstShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<bool()> m_closeProgram;
    Dataset *m_tblSube;
    DataGrid *m_grid;
};
