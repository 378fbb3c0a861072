#pragma once

#include "admin/DefinitionListForm.h"

// "İhtiyaç Grupları": the needs' groups, edited in place on the main transaction.
// Deleting a group leaves its needs as they are; they then show no group.
class TfrmIhtiyacGrup : public DefinitionListForm {
    Q_OBJECT
public:
    explicit TfrmIhtiyacGrup(QWidget *parent = nullptr);
};
