#pragma once

#include "platform/db/NamedStatement.h"

#include <QHash>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

class Transaction;

// Blob columns (notes, pictures) of a list read when a row needs them, not for
// every row at open: a blob column of the update table is left unread by the
// fetch and read later by the row's key. The last few values read are kept, so a
// grid repainting its rows does not read them again. Reading by key rather than
// by the fetched blob id stays right after the reading transaction ended.
class DeferredBlobs {
public:
    // Picks the blob fields that can wait: columns of the table, with its key
    // among the fields (keyField >= 0).
    void setup(Transaction *tr, const QString &table, const QString &keyColumn, const std::vector<FieldInfo> &fields,
               int keyField, const std::function<bool(int field)> &isTableColumn);
    const std::vector<int> &fields() const { return m_fields; }

    // The field's value in the row with this key; null when the row is gone.
    // Throws DbError when it cannot be read.
    QVariant read(int field, const QVariant &key) const;
    void clear() const;

private:
    Transaction *m_tr = nullptr;
    QString m_table;
    QString m_keyColumn;
    std::vector<int> m_fields;
    std::map<int, QString> m_columns;  // field -> column of the table
    mutable std::map<int, NamedStatement> m_reads;
    mutable QHash<QString, QVariant> m_recent;  // "field/key" -> value
    mutable qint64 m_recentBytes = 0;
};
