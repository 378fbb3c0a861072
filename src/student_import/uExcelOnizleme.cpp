/*
 * Shows the preview rows in a grid backed by a QStandardItemModel, where model row i stands for
 * m_rows[i]. Only the Aktar check column is editable. The model's itemChanged handler copies each
 * tick into m_rows, turns back a tick on a blocked row, and refreshes the summary label and the
 * accept button. rows() returns the edited copy to the caller.
 */
#include "student_import/uExcelOnizleme.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

#include <QStandardItemModel>

namespace {

// Index of the check column in the model. The three fixed keys come first, and the mapped fields
// follow them.
const int kKeepColumn = 0;

QString fieldKey(const ImportFieldDef &def)
{
    // The key is the grid's column name, and the table letter keeps same-named columns of
    // different tables apart.
    return def.table.left(1) + QLatin1Char('_') + def.column;  // e.g. "O_ADI", "A_ADISOYADI"
}

} // namespace

TfrmExcelOnizleme::TfrmExcelOnizleme(const QVector<ImportRow> &rows, const ImportMapping &mapping, QWidget *parent)
    : Form(parent), m_rows(rows), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmExcelOnizleme"));
    setWindowTitle(QStringLiteral("Aktarılacak Satırlar"));
    setEscapeCloses(true);
    resize(1100, 600);

    // Only mapped fields get a column, in importFields() order, so the model columns, the keys and
    // the grid columns line up.
    QList<ImportFieldDef> shown;
    for (const ImportFieldDef &def : importFields())
        if (mapping.column(def.field) > 0)
            shown << def;
    QStringList keys{QStringLiteral("AKTAR"), QStringLiteral("SATIR"), QStringLiteral("SORUNLAR")};
    for (const ImportFieldDef &def : shown)
        keys << fieldKey(def);
    m_model->setColumnCount(int(keys.size()));
    m_model->setHorizontalHeaderLabels(keys);
    for (const ImportRow &row : m_rows) {
        QList<QStandardItem *> items;
        auto *keep = new QStandardItem;
        // The tick is stored as 1 or 0 under EditRole, which the itemChanged handler reads back. A
        // blocked row's box cannot be edited.
        keep->setData(row.keep ? 1 : 0, Qt::EditRole);
        keep->setEditable(!row.blocked);
        items << keep << new QStandardItem(QString::number(row.sheetRow))
              << new QStandardItem(row.problems.join(QStringLiteral(", ")));
        for (const ImportFieldDef &def : shown)
            items << new QStandardItem(def.field == ImportField::DogumTarihi && row.birthDate.isValid()
                                           ? row.birthDate.toString(QStringLiteral("dd.MM.yyyy"))
                                           : row.value(def.field));
        for (int column = 1; column < items.size(); ++column)
            items.at(column)->setEditable(false);
        m_model->appendRow(items);
    }
    // item->row() is a model row, and it equals the position in m_rows because the rows were
    // appended in m_rows order.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (item->column() != kKeepColumn)
            return;
        ImportRow &row = m_rows[item->row()];
        const bool keep = item->data(Qt::EditRole).toInt() == 1;
        if (keep && row.blocked) {
            // The tick is reset to 0 with the model's signals blocked, so the reset does not
            // re-enter this handler. m_rows keeps the value it had.
            const QSignalBlocker blocker(m_model);
            item->setData(0, Qt::EditRole);
            return;
        }
        row.keep = keep;
        showSummary();
    });

    LayoutBuilder page(this);
    lblOzet = page.add(new QLabel(this));
    grdSatirlar = page.add(new DataGrid(this), 1);
    grdSatirlar->setObjectName(QStringLiteral("grdSatirlar"));
    grdSatirlar->setModel(m_model);
    grdSatirlar->addColumn(keys.at(0), QStringLiteral("Aktar"), 50, ColumnKind::Check);
    grdSatirlar->addColumn(keys.at(1), QStringLiteral("Satır"), 50, ColumnKind::Number).readOnly();
    grdSatirlar->addColumn(keys.at(2), QStringLiteral("Sorunlar"), 260).readOnly();
    for (const ImportFieldDef &def : shown)
        grdSatirlar->addColumn(fieldKey(def), def.caption, 100).readOnly();
    grdSatirlar->setReadOnly(false);
    grdSatirlar->setFilterRowVisible(true);

    ButtonBar bar = page.buttonBar();
    btnAktar = bar.add(QStringLiteral("btnAktar"), QStringLiteral("Seçilenleri Aktar"), this, &Form::acceptSaved);
    btnVazgec = bar.add(QStringLiteral("btnVazgec"), QStringLiteral("Vazgeç"), this, &QDialog::reject);
    showSummary();
}

QVector<ImportRow> TfrmExcelOnizleme::rows() const
{
    return m_rows;
}

bool TfrmExcelOnizleme::setKept(int row, bool keep)
{
    // Goes through the model so the itemChanged handler applies. Returns whether m_rows now holds
    // the wanted value, which is false when a blocked row refused a tick.
    m_model->item(row, kKeepColumn)->setData(keep ? 1 : 0, Qt::EditRole);
    return m_rows.at(row).keep == keep;
}

void TfrmExcelOnizleme::showSummary()
{
    int kept = 0;
    int withProblems = 0;
    for (const ImportRow &row : std::as_const(m_rows)) {
        kept += row.keep ? 1 : 0;
        withProblems += row.problems.isEmpty() ? 0 : 1;
    }
    lblOzet->setText(QStringLiteral("Dosyada %1 satır var; %2 satırda sorun bulundu. Aktarılacak satır: %3")
                         .arg(m_rows.size())
                         .arg(withProblems)
                         .arg(kept));
    // The accept button is enabled only while at least one row is kept.
    btnAktar->setEnabled(kept > 0);
}
