#pragma once

#include "admin/DefinitionListForm.h"

// "Öğrenim Şekli Tanımları": the education forms; one used by an enrolment stays.
class TfrmOgrenimSekli : public DefinitionListForm {
    Q_OBJECT
public:
    explicit TfrmOgrenimSekli(QWidget *parent = nullptr);
};
