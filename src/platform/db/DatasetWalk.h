#pragma once

#include "platform/db/Dataset.h"

#include <QPointer>

// Walks a dataset without driving the screen. While a walk lives, moving the
// current row (first, next, locate, ...) emits no afterScroll, so the grid does
// not repaint, bound editors are not rewritten and details do not reopen; when
// the last walk of the dataset ends, the row it started on comes back quietly.
// Report cursors and bulk loops walk this way:
//   DatasetWalk walk(&tblListe);
//   for (tblListe.first(); !tblListe.isEof(); tblListe.next()) ...
// Reading by row index (value(row, column)) needs no walk at all.
class DatasetWalk {
public:
    explicit DatasetWalk(Dataset *dataset) : m_dataset(dataset)
    {
        if (m_dataset)
            m_dataset->beginWalk();
    }
    ~DatasetWalk()
    {
        if (m_dataset)
            m_dataset->endWalk();
    }
    DatasetWalk(const DatasetWalk &) = delete;
    DatasetWalk &operator=(const DatasetWalk &) = delete;

private:
    QPointer<Dataset> m_dataset;
};
