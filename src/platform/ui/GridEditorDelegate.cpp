/*
 * Picks, fills and reads back the cell editors of an editable grid. createEditor chooses an editor
 * from the column declared in GridModel, setEditorData loads the cell's edit value into it, and
 * setModelData writes the result back; the last two test the editor's class in the same order.
 * Text editors are capped at the length of the dataset field behind the column when that field is
 * a string.
 */
#include "GridEditorDelegate.h"

#include "GridModel.h"
#include "LookupCombo.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"

#include <QLineEdit>

namespace {

// Characters the dataset field behind a grid column holds; 0 when unknown or unlimited.
int maxCharacters(const GridModel *model, int column)
{
    // Only a DatasetModel source knows field lengths; any other source, or a column with no source
    // field, leaves the editor uncapped.
    const auto *source = qobject_cast<const DatasetModel *>(model->sourceModel());
    const int field = model->sourceColumn(column);
    if (!source || field < 0 || field >= source->dataset()->fieldCount())
        return 0;
    const DatasetField &f = source->dataset()->field(field);
    // Non-string fields report no limit, so numeric editors are never capped.
    return f.type == QMetaType::QString ? f.length : 0;
}

// A typed text never longer than its column, as in the form editors.
QWidget *capped(QWidget *editor, int length)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // An editable combo box is capped through its line edit; an editor that is neither, such as a
    // spin box, is returned unchanged.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        line = combo->lineEdit();
    if (line && length > 0)
        line->setMaxLength(length);
    return editor;
}

}  // namespace

GridEditorDelegate::GridEditorDelegate(GridModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QWidget *GridEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const GridColumn &column = m_model->column(index.column());
    // A look-up column without a model falls through to the choice or default editor below.
    if (column.kind() == ColumnKind::Lookup && column.lookupModel()) {
        QAbstractItemModel *list = column.lookupModel();
        auto *combo = new LookupCombo(parent);
        // The key and shown columns are found by header name; a name missing from the list gives
        // -1.
        combo->setSource(list, fieldColumn(list, column.lookupKeyField()), fieldColumn(list, column.lookupShownField()));
        combo->setHeader(column.listHeader());
        if (column.dropDownRowCount() > 0)
            combo->setDropDownRows(column.dropDownRowCount());
        return combo;
    }
    const int length = maxCharacters(m_model, index.column());
    if (!column.choiceList().isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(column.choiceList());
        if (column.dropDownRowCount() > 0)
            combo->setMaxVisibleItems(column.dropDownRowCount());
        return capped(combo, length);
    }
    return capped(QStyledItemDelegate::createEditor(parent, option, index), length);
}

void GridEditorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Look-up editors are handled first and work with the raw key, not the shown name.
    if (auto *lookup = qobject_cast<LookupCombo *>(editor)) {
        lookup->setKey(index.data(Qt::EditRole));
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->isEditable()) {
        combo->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridEditorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *lookup = qobject_cast<LookupCombo *>(editor)) {
        model->setData(index, lookup->key(), Qt::EditRole);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->isEditable()) {
        const QString text = combo->currentText();
        // An emptied choice cell stores null rather than an empty string, so it counts as empty to
        // isNull checks.
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

QSize GridEditorDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    const int rowPadding = 4;  // above the accents of capitals and below the descenders
    // With a font height of 16 pixels, the row is at least 16 + 2 * 4 = 24 pixels high; a taller
    // base hint is kept.
    size.setHeight(qMax(size.height(), metrics.height() + 2 * rowPadding));
    return size;
}
