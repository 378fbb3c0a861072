#pragma once

#include "admin/DefinitionListForm.h"

// "Evraklar": the documents asked for at registration ("Kayıt Sırasında
// İstenilecek Belgeler"), the names a student's missing documents are picked from.
class TfrmEksikEvraklar : public DefinitionListForm {
    Q_OBJECT
public:
    explicit TfrmEksikEvraklar(QWidget *parent = nullptr);
};
