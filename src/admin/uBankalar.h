#pragma once

#include "admin/DefinitionListForm.h"

// "Bankalar": the banks; one with credit-card instalments stays.
class TfrmBankalar : public DefinitionListForm {
    Q_OBJECT
public:
    explicit TfrmBankalar(QWidget *parent = nullptr);
};
