/*
 * Builds screen layouts in code and registers each placed widget with TabOrder on its window, in
 * the order it is placed, so focus follows the order of the build calls. FieldRows fills a form
 * layout and can bind an editor to a dataset field, handing the label text to the dataset as that
 * field's caption. ButtonBar fills a box layout with buttons, and LayoutBuilder stacks rows,
 * groups, grids and bars on one vertical layout. FieldRows and ButtonBar hold only pointers and
 * are passed by value; the layouts and widgets belong to Qt's parent tree.
 */
#include "platform/ui/LayoutBuilder.h"

#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// When the layout is not yet inside any widget, parentWidget() is null and the widget's own window
// is used instead.
void placeOn(const QLayout *layout, QWidget *widget)
{
    const QWidget *host = layout->parentWidget();
    TabOrder::place((host ? host : widget)->window(), widget);
}

} // namespace

void describe(QWidget *widget, const QString &what)
{
    widget->setToolTip(what);
    widget->setAccessibleName(what);
}

QComboBox *choiceList(const QStringList &items, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setEditable(true);
    list->addItems(items);
    return list;
}

FieldRows::FieldRows(QWidget *host, Dataset *dataset) : m_layout(new QFormLayout(host)), m_dataset(dataset)
{
}

void FieldRows::handOverCaption(const QString &field, const QString &caption) const
{
    // A refused save names the field by the label the user sees, without its colon.
    QString plain = caption.trimmed();
    // Example: "Şube No: *" loses "*", then ":", giving "Şube No"; the loop strips both marks in
    // either order.
    while (plain.endsWith(QLatin1Char(':')) || plain.endsWith(QLatin1Char('*')))
        plain = plain.chopped(1).trimmed();
    // With no dataset, or a caption made only of colons and stars, no caption is handed over.
    if (m_dataset && !plain.isEmpty())
        m_dataset->setFieldCaption(field, plain);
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
    // The buddy lets the label's mnemonic focus the editor.
    label->setBuddy(editor);
    m_layout->addRow(label, editor);
    placeOn(m_layout, editor);
}

void FieldRows::addWideRow(QWidget *widget)
{
    m_layout->addRow(widget);
    placeOn(m_layout, widget);
}

QCheckBox *FieldRows::addWide(QCheckBox *tick, const QString &field)
{
    // The tick box is placed, and so joins the tab order, before it is bound; its own text serves
    // as the caption.
    return bindField(addWide(tick), field, tick->text());
}

QHBoxLayout *FieldRows::addLine(const QString &label, std::initializer_list<QWidget *> widgets)
{
    auto *line = new QHBoxLayout;
    QLabel *caption = makeLabel(label, false);
    m_layout->addRow(caption, line);
    for (QWidget *w : widgets) {
        // Only the first widget stretches to take the free width; each widget joins the tab order
        // in list order.
        line->addWidget(w, w == *widgets.begin() ? 1 : 0);
        placeOn(m_layout, w);
    }
    // An empty list leaves the caption without a buddy.
    if (widgets.size() > 0)
        caption->setBuddy(*widgets.begin());
    return line;
}

QLabel *FieldRows::labelFor(QWidget *editor) const
{
    // Null when the editor is not a field of this layout or its label is not a QLabel.
    return qobject_cast<QLabel *>(m_layout->labelForField(editor));
}

QPushButton *ButtonBar::add(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, m_layout->parentWidget());
    button->setObjectName(objectName);
    m_layout->addWidget(button);
    placeOn(m_layout, button);
    return button;
}

LayoutBuilder::LayoutBuilder(QWidget *host) : m_host(host), m_layout(new QVBoxLayout(host))
{
}

void LayoutBuilder::placed(QWidget *widget) const
{
    TabOrder::place(m_host->window(), widget);
}

FieldRows LayoutBuilder::rows(Dataset *dataset)
{
    auto *form = new QFormLayout;
    m_layout->addLayout(form);
    // The form sits inside m_layout, so its widgets get the same window for tab order.
    return FieldRows(form, dataset);
}

QGroupBox *LayoutBuilder::groupBox(const QString &caption, const QString &objectName)
{
    auto *box = new QGroupBox(caption, m_host);
    box->setObjectName(objectName);
    return add(box);
}

FieldRows LayoutBuilder::group(const QString &caption, Dataset *dataset)
{
    // The group box is already placed by groupBox(); the FieldRows(QWidget *) constructor puts a
    // new form layout on it.
    return FieldRows(groupBox(caption), dataset);
}

DataGrid *LayoutBuilder::grid(Dataset *dataset, const QString &objectName)
{
    auto *grid = new DataGrid(m_host);
    grid->setObjectName(objectName);
    grid->setModel(new DatasetModel(dataset, grid));
    // The model is a child of the grid and is deleted with it; stretch 1 gives the grid the free
    // height.
    return add(grid, 1);
}

ButtonBar LayoutBuilder::buttonBar(bool stretchFirst)
{
    auto *bar = new QHBoxLayout;
    m_layout->addLayout(bar);
    // A leading stretch pushes the buttons that follow to the right.
    if (stretchFirst)
        bar->addStretch(1);
    return ButtonBar(bar);
}

void LayoutBuilder::markRequired(QLabel *label)
{
    // The property keeps a second call from escaping the text again and adding a second star.
    if (label->property("required").toBool())
        return;
    // Rich text is needed for the coloured star, so the caption is HTML-escaped first; "A & B"
    // still shows literally.
    label->setTextFormat(Qt::RichText);
    label->setText(label->text().toHtmlEscaped() + QStringLiteral(" <span style=\"color:#d00000\">*</span>"));
    label->setProperty("required", true);
}
