/*
 * A combo box whose choice is driven by a stored key rather than by a row number. Each source
 * model is wrapped in a CaptionProxy that supplies the header caption. syncIndex() finds the key's
 * row whenever the key is set or the model signals a change. A user activation records that row's
 * key and emits keyEdited. m_syncing is raised around index changes made by the code itself so
 * that onActivated() ignores them. For a Dataset source, column numbers are looked up from the
 * field names on every sync.
 */
#include "platform/ui/LookupCombo.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QListView>
#include <QScopedValueRollback>
#include <QTableView>

namespace {

// Gives the shown column the caption the screen chose.
class CaptionProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Written by resolveColumns(): the header text and the column it applies to.
    QString caption;
    int column = 0;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the horizontal display header of the shown column is replaced; everything else
        // passes through.
        if (orientation == Qt::Horizontal && section == column && role == Qt::DisplayRole)
            return caption;
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

bool sameKey(const QVariant &a, const QVariant &b)
{
    // A null on either side never matches, so a null key selects no row; values compare as
    // strings, so 5 and "5" match.
    return !a.isNull() && !b.isNull() && a.toString() == b.toString();
}

}  // namespace

LookupCombo::LookupCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(8);
    // Lists are filled after the screen is laid out, so the box cannot size
    // itself to its names: it takes the width of its row, and never less than
    // room for a usual name (the drop-down widens to the longest one).
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(22);
    // Expanding width lets the box fill its form row; the vertical policy is kept as it was.
    setSizePolicy(QSizePolicy::Expanding, sizePolicy().verticalPolicy());
    connect(this, &QComboBox::activated, this, &LookupCombo::onActivated);
}

void LookupCombo::setSource(Dataset *list, const QString &keyField, const QString &listField)
{
    m_keyField = keyField;
    m_listField = listField;
    // The DatasetModel is a child of this box; column numbers are resolved from the field names
    // later, in resolveColumns().
    attach(new DatasetModel(list, this));
}

void LookupCombo::setSource(QAbstractItemModel *model, int keyColumn, int listColumn)
{
    // Empty field names make resolveColumns() keep the column numbers given here.
    m_keyField.clear();
    m_listField.clear();
    m_keyColumn = keyColumn;
    m_listColumn = listColumn;
    attach(model);
}

void LookupCombo::attach(QAbstractItemModel *model)
{
    // Deleting the old proxy drops its signal connections; the old source model is not deleted
    // here.
    delete m_proxy;
    auto *proxy = new CaptionProxy(this);
    m_proxy = proxy;
    proxy->setSourceModel(model);
    {
        // Index changes caused by setModel() must not count as user choices.
        QScopedValueRollback<bool> guard(m_syncing, true);
        setModel(proxy);
    }
    connect(proxy, &QAbstractItemModel::modelReset, this, &LookupCombo::syncIndex);
    connect(proxy, &QAbstractItemModel::layoutChanged, this, &LookupCombo::syncIndex);
    connect(proxy, &QAbstractItemModel::rowsInserted, this, &LookupCombo::syncIndex);
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, &LookupCombo::syncIndex);
    connect(proxy, &QAbstractItemModel::dataChanged, this, &LookupCombo::syncIndex);
    // Re-applies the current caption so the view type matches it and the columns are resolved for
    // the new model.
    setHeader(m_header);
    syncIndex();
}

void LookupCombo::setHeader(const QString &caption)
{
    m_header = caption;
    if (caption.isEmpty()) {
        // An empty caption goes back to a plain list view; setView() takes ownership of the new
        // view.
        if (qobject_cast<QTableView *>(view()))
            setView(new QListView(this));
    } else if (!qobject_cast<QTableView *>(view())) {
        auto *table = new QTableView(this);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        setView(table);
    }
    resolveColumns();
}

void LookupCombo::resolveColumns()
{
    if (!m_proxy)
        return;
    if (!m_keyField.isEmpty()) {
        // The cast holds because field names are set only by the Dataset overload of setSource(),
        // which attaches a DatasetModel.
        auto *source = static_cast<DatasetModel *>(m_proxy->sourceModel());
        // A negative column for an unknown field falls back to column 0.
        m_keyColumn = qMax(0, source->columnOf(m_keyField));
        m_listColumn = qMax(0, source->columnOf(m_listField));
    }
    static_cast<CaptionProxy *>(m_proxy)->caption = m_header;
    static_cast<CaptionProxy *>(m_proxy)->column = m_listColumn;
    setModelColumn(m_listColumn);
    if (auto *table = qobject_cast<QTableView *>(view())) {
        table->horizontalHeader()->setVisible(!m_header.isEmpty());
        // The table shows only the list column.
        for (int c = 0; c < m_proxy->columnCount(); ++c)
            table->setColumnHidden(c, c != m_listColumn);
    }
}

void LookupCombo::setKey(const QVariant &key)
{
    m_key = key;
    syncIndex();
}

void LookupCombo::syncIndex()
{
    if (!m_proxy)
        return;
    QScopedValueRollback<bool> guard(m_syncing, true);
    // Columns are resolved again on every sync, so after a reset they follow the model's current
    // layout.
    resolveColumns();
    int found = -1;
    // The first matching row wins; with no match, found stays -1 and the box shows nothing.
    for (int row = 0; row < m_proxy->rowCount() && found < 0; ++row)
        if (sameKey(m_proxy->index(row, m_keyColumn).data(), m_key))
            found = row;
    // Skips a redundant setCurrentIndex() when the row has not changed.
    if (found != currentIndex())
        setCurrentIndex(found);
}

void LookupCombo::onActivated(int index)
{
    if (m_syncing || !m_proxy)
        return;
    // A negative index gives a null key.
    m_key = index < 0 ? QVariant() : m_proxy->index(index, m_keyColumn).data();
    Q_EMIT keyEdited(m_key);
}

void LookupCombo::keyPressEvent(QKeyEvent *event)
{
    const bool clearKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // Without setClearable(true), or with any modifier held, the keys behave as in a normal combo
    // box.
    if (!m_clearable || !clearKey || event->modifiers() != Qt::NoModifier) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // setKey() shows no row for the null key; the signal follows because the user asked for the
    // clear.
    setKey(QVariant());
    Q_EMIT keyEdited(m_key);
}
