#include "platform/ui/LayoutBuilder.h"

FieldRows::FieldRows(QWidget *host) : m_layout(new QFormLayout(host))
{
}

QLabel *FieldRows::makeLabel(const QString &text, bool required) const
{
    auto *label = new QLabel(text, m_layout->parentWidget());
    if (required)
        LayoutBuilder::markRequired(label);
    return label;
}

void FieldRows::addRow(QLabel *label, QWidget *editor)
{
    label->setBuddy(editor);
    m_layout->addRow(label, editor);
}

QHBoxLayout *FieldRows::addLine(const QString &label, std::initializer_list<QWidget *> widgets)
{
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets)
        line->addWidget(w, w == *widgets.begin() ? 1 : 0);
    QLabel *caption = makeLabel(label, false);
    if (widgets.size() > 0)
        caption->setBuddy(*widgets.begin());
    m_layout->addRow(caption, line);
    return line;
}

void FieldRows::addWide(QWidget *widget)
{
    m_layout->addRow(widget);
}

QLabel *FieldRows::labelFor(QWidget *editor) const
{
    return qobject_cast<QLabel *>(m_layout->labelForField(editor));
}

QPushButton *ButtonBar::add(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, m_layout->parentWidget());
    button->setObjectName(objectName);
    m_layout->addWidget(button);
    return button;
}

LayoutBuilder::LayoutBuilder(QWidget *host) : m_host(host), m_layout(new QVBoxLayout(host))
{
}

FieldRows LayoutBuilder::rows()
{
    auto *form = new QFormLayout;
    m_layout->addLayout(form);
    return FieldRows(form);
}

QGroupBox *LayoutBuilder::groupBox(const QString &caption, const QString &objectName)
{
    auto *box = new QGroupBox(caption, m_host);
    box->setObjectName(objectName);
    m_layout->addWidget(box);
    return box;
}

FieldRows LayoutBuilder::group(const QString &caption, const QString &objectName)
{
    return FieldRows(groupBox(caption, objectName));
}

ButtonBar LayoutBuilder::buttonBar(bool stretchFirst)
{
    auto *bar = new QHBoxLayout;
    m_layout->addLayout(bar);
    if (stretchFirst)
        bar->addStretch(1);
    return ButtonBar(bar);
}

void LayoutBuilder::markRequired(QLabel *label)
{
    if (label->property("required").toBool())
        return;
    label->setTextFormat(Qt::RichText);
    label->setText(label->text().toHtmlEscaped() + QStringLiteral(" <span style=\"color:#d00000\">*</span>"));
    label->setProperty("required", true);
}
