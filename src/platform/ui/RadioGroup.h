#pragma once

#include <QGroupBox>
#include <QList>
#include <QVariant>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons, each standing for a value ("Gelir" = 1,
// "Gider" = 2). A value that matches no button leaves all of them unticked.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString &caption = {}, QWidget *parent = nullptr,
                        Qt::Orientation orientation = Qt::Horizontal);

    QRadioButton *addItem(const QString &caption, const QVariant &value);
    QVariant value() const;  // null when none is ticked
    void setValue(const QVariant &value);

Q_SIGNALS:
    void valueEdited(const QVariant &value);  // by the user only

private:
    QButtonGroup *m_buttons;
    QList<QVariant> m_values;
};
