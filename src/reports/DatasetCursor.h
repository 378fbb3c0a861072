#pragma once

#include "platform/report/ReportCursor.h"

#include "platform/db/Dataset.h"

#include <QPointer>

// Hands a dataset of the data layer to the report engine. All rows walks the
// dataset as the engine asks (moving its current row, as a printed list does);
// CurrentRow shows only the row the dataset stands on, e.g. the institution
// row of the letterhead. Money (NUMERIC) reaches the engine as a number.
class DatasetCursor : public ReportCursor {
public:
    enum class Rows { All, CurrentRow };
    explicit DatasetCursor(Dataset *dataset, Rows rows = Rows::All);

    Dataset *dataset() const { return m_dataset; }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override;

private:
    bool hasRows() const;

    QPointer<Dataset> m_dataset;
    Rows m_rows;
    bool m_pastCurrent = false;
};
