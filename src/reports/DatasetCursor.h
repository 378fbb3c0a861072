#pragma once

#include "platform/report/ReportCursor.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetWalk.h"

#include <QPointer>
#include <memory>

// Hands a dataset of the data layer to the report engine. All rows walks the
// dataset without driving the screen (a DatasetWalk from the first row until
// finish()): rows are read by index and the current row follows quietly, so
// variables about "the current row" describe the row being printed while the
// grid, the bound editors and unprinted details stay put. A detail band's
// dataset catches up with its master when the band starts. CurrentRow shows
// only the row the dataset stands on, e.g. the institution row of the
// letterhead. Money (NUMERIC) reaches the engine as a number.
class DatasetCursor : public ReportCursor {
public:
    enum class Rows { All, CurrentRow };
    explicit DatasetCursor(Dataset *dataset, Rows rows = Rows::All);
    ~DatasetCursor() override;

    Dataset *dataset() const { return m_dataset; }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override;
    void finish() override;

private:
    bool hasRows() const;
    int row() const;  // the row values come from
    void follow();    // the current row quietly onto the walked one

    QPointer<Dataset> m_dataset;
    Rows m_rows;
    int m_row = 0;
    bool m_pastCurrent = false;
    std::unique_ptr<DatasetWalk> m_walk;
};
