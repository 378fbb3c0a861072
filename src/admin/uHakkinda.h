#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QTreeWidget;

// "Program Hakkında": a borderless box with the product's name, version and
// the maker's contacts.
class TfrmHakkinda : public Form {
    Q_OBJECT
public:
    explicit TfrmHakkinda(QWidget *parent = nullptr);

    QTreeWidget *properties;
    QPushButton *btnKapat;

    // The value of a row of the property grid, e.g. "Ürün Sürümü"; empty when absent.
    QString propertyValue(const QString &name) const;

protected:
    void firstShow() override;
};
