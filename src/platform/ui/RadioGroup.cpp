/*
 * Maps radio buttons to values by giving each button an id equal to its index in m_values. A user
 * click emits valueEdited with that button's value. setValue() changes only check states, so it
 * emits nothing.
 */
#include "platform/ui/RadioGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &caption, QWidget *parent, Qt::Orientation orientation)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT valueEdited(m_values.value(id)); });
}

QRadioButton *RadioGroup::addItem(const QString &caption, const QVariant &value)
{
    auto *button = new QRadioButton(caption, this);
    // The id is the size before appending, so it stays equal to the value's index.
    m_buttons->addButton(button, m_values.size());
    m_values << value;
    layout()->addWidget(button);
    return button;
}

QVariant RadioGroup::value() const
{
    const int id = m_buttons->checkedId();
    // checkedId() is -1 when no button is ticked.
    return id < 0 ? QVariant() : m_values.value(id);
}

void RadioGroup::setValue(const QVariant &value)
{
    int id = -1;
    // Values are compared as strings, so 1 and "1" match. A null value matches nothing, and with
    // duplicate values the first button wins.
    for (int i = 0; i < m_values.size() && id < 0; ++i)
        if (!value.isNull() && m_values.at(i).toString() == value.toString())
            id = i;
    if (id >= 0) {
        m_buttons->button(id)->setChecked(true);
        return;
    }
    // An exclusive group refuses to untick its last button.
    m_buttons->setExclusive(false);
    for (QAbstractButton *b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}
