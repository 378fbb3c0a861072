#pragma once

#include "ReportCursor.h"

#include <QHash>
#include <QList>
#include <QVariantList>

// Rows held in memory, for lists a screen builds itself.
class ReportListCursor : public ReportCursor {
public:
    explicit ReportListCursor(const QStringList &fields = {});
    void setFields(const QStringList &fields);
    void addRow(const QVariantList &values);
    void clearRows();
    int rowCount() const { return int(m_rows.size()); }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_index;   // upper-case field name -> column
    QList<QVariantList> m_rows;
    int m_row = 0;
};
