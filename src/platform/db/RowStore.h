#pragma once

#include "platform/db/Statement.h"

#include <QVariant>
#include <memory>
#include <vector>

// Packs dataset rows compactly: a null bitmap, then each non-null value in its
// natural width; texts and blobs as a length prefix plus their UTF-8 bytes (CHAR
// padding dropped). A grid asks for few cells at a time, so values are decoded on
// demand rather than held as QVariants. A deferred blob column starts with a
// tag byte: 0 for a value the fetch left unread, 1 before a value held.
class RowCodec {
public:
    void setFields(const std::vector<FieldInfo> &fields);
    int columnCount() const { return int(m_columns.size()); }
    // A blob column whose fetched values are left unread (read later by the row's
    // key); values packed from memory carry theirs.
    void setDeferred(int column);
    bool isUnread(const unsigned char *row, int column) const;

    // Packs a fetched message; blobs are read through att/tr.
    void packMessage(const unsigned char *msg, Firebird::IAttachment *att, Firebird::ITransaction *tr,
                     std::vector<unsigned char> &out) const;
    // Packs values, converted to each column's type.
    void packValues(const std::vector<QVariant> &values, std::vector<unsigned char> &out) const;

    QVariant value(const unsigned char *row, int column) const;
    // Bytes the row's values take in their natural sizes (for the storage accounting).
    qint64 valueBytes(const unsigned char *row) const;

private:
    enum class Kind : unsigned char { I16, I32, I64, F32, F64, Date, Time, Stamp, Bool, Text, Bytes, Unsupported };
    struct Column {
        FieldInfo info;
        Kind kind;
        unsigned width;  // fixed kinds; 0 for texts
        int scale;
        bool deferred = false;  // a tag byte first: unread, or read and length-prefixed
    };
    const unsigned char *skipTo(const unsigned char *row, int column) const;

    std::vector<Column> m_columns;
    unsigned m_bitmapBytes = 0;
};

// Append-only storage of packed rows in large blocks.
class RowArena {
public:
    const unsigned char *add(const std::vector<unsigned char> &row);
    void clear();
    qint64 bytes() const { return m_bytes; }          // taken by rows
    qint64 allocatedBytes() const { return m_allocated; }  // held from the heap

private:
    static constexpr size_t blockSize = 1 << 20;
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    size_t m_used = blockSize;  // of the last block
    qint64 m_bytes = 0;
    qint64 m_allocated = 0;
};
