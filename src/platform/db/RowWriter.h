#pragma once

#include "platform/db/NamedStatement.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Transaction;

// The insert, update, delete and refresh statements of a dataset, generated from
// its update table's own columns: a select field is written only when it comes
// from that table and the table stores it.
//
// Updates are optimistic: only the fields the user changed are written, and only
// while the row still holds, in each of them, the value this client read. So two
// users changing different fields of one row both keep their change, and a change
// over someone else's newer value is refused instead of silently undoing it.
class RowWriter {
public:
    using Caption = std::function<QString(int field)>;

    void setup(Transaction *tr, const QString &table, const QString &keyColumn, const QString &selectSql,
               const std::vector<FieldInfo> &fields);
    void reset();
    bool isWritable(int field) const;
    bool storesWin1254(int field) const;  // its column keeps the Turkish code page
    int fieldOfColumn(const QString &column) const;  // -1 when the column is not written
    int keyField() const { return m_keyField; }

    // Fields an update of `original` to `row` writes.
    std::vector<int> changedFields(const std::vector<QVariant> &row, const std::vector<QVariant> &original) const;
    // Inserts the non-null written fields (so column defaults apply); returns the key.
    QVariant insert(const std::vector<QVariant> &row);
    // Writes the changed fields. Throws DbError RowChanged (naming the fields another
    // user changed, by `caption`) or RowDeleted when the row no longer holds what was read.
    void update(const std::vector<QVariant> &row, const std::vector<QVariant> &original, const Caption &caption);
    void remove(const QVariant &oldKey);
    // Re-reads a row into `row`: every field through the select when it still shows
    // the row, otherwise the table's own fields. False when the row is gone.
    bool refresh(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row);

private:
    struct Written {
        int field;
        QString column;
        bool win1254;
    };
    void requireKey() const;
    std::vector<size_t> changedWritten(const std::vector<QVariant> &row, const std::vector<QVariant> &original) const;
    [[noreturn]] void refuseUpdate(const std::vector<QVariant> &original, const std::vector<size_t> &changed,
                                   const Caption &caption);
    bool refreshFromSelect(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row);
    // The table's own fields of the row with `key`; false when there is none.
    bool readTableRow(const QVariant &key, std::vector<QVariant> &row);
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
    std::map<QByteArray, std::unique_ptr<NamedStatement>> m_updates;  // by the set of changed fields
    NamedStatement m_delete;
    NamedStatement m_selectRefresh;
    NamedStatement m_tableRefresh;
    bool m_selectRefreshWorks = true;
};
