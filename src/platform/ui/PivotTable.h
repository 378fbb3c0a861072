#pragma once

#include "ExactSum.h"
#include "GridColumn.h"
#include "GridSummary.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

class ExportTable;
class QAbstractItemModel;
class QStandardItemModel;
class QTableView;

// A pivot grid over a model: one line per combination of the row fields, one
// column per value of the column field (when there is one) and data field, each
// cell summarising the data field over the source rows that fall in it. Sums
// are exact to the kuruş. Optional totals: a "Genel Toplam" line and, with a
// column field, a total column per data field. Data fields can start hidden;
// the user shows them from the header's menu.
class PivotTable : public QWidget {
    Q_OBJECT
public:
    explicit PivotTable(QWidget *parent = nullptr);
    ~PivotTable() override;

    void setModel(QAbstractItemModel *model);
    GridColumn &addRowField(const QString &field, const QString &caption, ColumnKind kind = ColumnKind::Text);
    GridColumn &setColumnField(const QString &field, const QString &caption, ColumnKind kind = ColumnKind::Text);
    void addDataField(const QString &field, const QString &caption, SummaryKind kind,
                      const QString &format = QStringLiteral(",0.00;-,0.00"), bool visible = true);
    void setDataFieldVisible(const QString &caption, bool visible);
    void setTotalsVisible(bool visible);

    void refresh();  // also runs whenever the source model changes

    // The computed table as shown (totals included).
    int rowCount() const;
    int columnCount() const;
    QStringList captions() const;
    QString text(int row, int column) const;
    QVariant value(int row, int column) const;  // Decimal for data cells, raw for row fields

    std::unique_ptr<ExportTable> exportTable() const;
    QTableView *view() const { return m_view; }

private:
    struct DataField {
        QString field;
        QString caption;
        SummaryKind kind;
        QString format;
        bool visible;
    };
    struct ResultColumn {
        QString caption;
        int dataField;  // -1 for row-field columns
        QString format;
    };
    class Table;

    void showHeaderMenu(const QPoint &pos);
    void fillView();

    QPointer<QAbstractItemModel> m_source;
    std::deque<GridColumn> m_rowFields;
    std::unique_ptr<GridColumn> m_columnField;
    std::vector<DataField> m_dataFields;
    bool m_totals = true;

    std::vector<ResultColumn> m_columns;
    std::vector<std::vector<QVariant>> m_values;  // by result row, then column
    std::vector<std::vector<QString>> m_texts;
    int m_totalRow = -1;

    QTableView *m_view;
    QStandardItemModel *m_shown;
};
