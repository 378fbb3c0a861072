#pragma once

#include "platform/db/NamedStatement.h"

#include <QByteArray>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class Transaction;

// The insert, update, delete and refresh statements of a dataset, generated from
// its update table's own columns: a select field is written only when it comes
// from that table and the table stores it.
class RowWriter {
public:
    void setup(Transaction *tr, const QString &table, const QString &keyColumn, const QString &selectSql,
               const std::vector<FieldInfo> &fields);
    void reset();
    bool isWritable(int field) const;
    int keyField() const { return m_keyField; }

    // Inserts the non-null written fields (so column defaults apply); returns the key.
    QVariant insert(const std::vector<QVariant> &row);
    void update(const std::vector<QVariant> &row, const QVariant &oldKey);
    void remove(const QVariant &oldKey);
    // Re-reads a row into `row`: every field through the select when it still shows
    // the row, otherwise the table's own fields. False when the row is gone.
    bool refresh(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row);

private:
    struct Written {
        int field;
        QString column;
    };
    void requireKey() const;
    bool refreshFromSelect(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row);
    void readRow(NamedStatement &stmt, const std::vector<int> &targets, std::vector<QVariant> &row);

    Transaction *m_tr = nullptr;
    QString m_table;
    QString m_keyColumn;
    QString m_keyAlias;  // the key's name in the select
    QString m_selectSql;
    std::vector<Written> m_written;
    int m_keyField = -1;
    size_t m_fieldCount = 0;
    std::map<QByteArray, std::unique_ptr<NamedStatement>> m_inserts;  // by the set of non-null fields
    NamedStatement m_update;
    NamedStatement m_delete;
    NamedStatement m_selectRefresh;
    NamedStatement m_tableRefresh;
    bool m_selectRefreshWorks = true;
};
