#pragma once

#include "admin/DefinitionListForm.h"

// "Kurs Tanımları": the courses (KUR); a course in use by classes may be deleted.
class TfrmKurTanim : public DefinitionListForm {
    Q_OBJECT
public:
    explicit TfrmKurTanim(QWidget *parent = nullptr);
};
