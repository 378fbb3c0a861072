#pragma once

#include "platform/db/FbSupport.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <deque>
#include <vector>

class Transaction;

// One field of a message as the statement describes it.
struct FieldInfo {
    QString name;      // alias as the select returns it
    QString field;     // column of origin (empty for expressions)
    QString relation;  // table of origin (empty for expressions)
    unsigned type = 0; // SQL_* without the nullable bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool isNull(const unsigned char *msg) const { return *reinterpret_cast<const short *>(msg + nullOffset) != 0; }
    QMetaType::Type variantType() const;
    int characters() const;  // length of text columns in characters
};

// A null QVariant is SQL NULL. An empty date editor gives one; a QVariant holding an
// invalid date or time (what QDate(2024, 2, 30) makes) is no value at all and is refused.
bool isSqlNull(const QVariant &v);
bool isInvalidDateTime(const QVariant &v);

std::vector<FieldInfo> describeMessage(Firebird::IMessageMetadata *meta);

// Reads one field of a fetched message; blobs are read through the transaction.
QVariant readField(const FieldInfo &f, const unsigned char *msg, Firebird::IAttachment *att,
                   Firebird::ITransaction *tr);

// A prepared statement with its input binding and one output row buffer.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void prepare(Firebird::IAttachment *att, Firebird::ITransaction *tr, const QByteArray &sql);
    bool isPrepared() const { return m_stmt != nullptr; }
    void reset();  // frees the statement (and its cursor)

    const std::vector<FieldInfo> &inputs() const { return m_inputs; }
    const std::vector<FieldInfo> &outputs() const { return m_outputs; }
    bool isSelect() const;
    bool isDdl() const { return m_type == isc_info_sql_stmt_ddl; }
    QString plan() const;  // the optimizer's plan ("PLAN JOIN (...)"); empty when not prepared
    // A blob the engine made for a result (LIST, a cast) lives only as long as the
    // transaction that read it: such a result cannot be read after it ends.
    bool hasBlobOutputs() const;

    // Binds values (one per input marker) by their own type and runs the statement.
    // A select opens its cursor without fetching; other statements with outputs
    // (RETURNING, EXECUTE PROCEDURE) leave their one row in the buffer.
    void execute(Transaction *tr, const std::vector<QVariant> &values);
    bool fetch();  // next row of the open cursor into the buffer; false at the end
    // Keeps one row read ahead, so a result whose last row has been fetched is closed
    // at once and its transaction can end even if the caller never reads on. Results
    // with blobs are not read ahead: their blobs need the cursor's transaction.
    void setReadAhead(bool on) { m_readAhead = on; }
    void closeCursor();
    bool hasCursor() const { return m_cursor != nullptr || !m_detached.empty(); }
    // Reads the rest of the open cursor into memory and closes it, so its rows stay
    // readable after its transaction ends.
    void detachCursor();
    const unsigned char *row() const { return m_out.data(); }
    quint64 affectedRows();
    Firebird::IMessageMetadata *outputMetadata() const { return m_outMeta; }

private:
    struct ParamType {
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned charSet = 0;
        bool operator==(const ParamType &) const = default;
    };
    ParamType paramTypeFor(const QVariant &v, const FieldInfo &described) const;
    void buildInput(const std::vector<ParamType> &types);
    void fillInput(Firebird::ITransaction *tr, const std::vector<QVariant> &values);
    void releaseCursor();
    bool fetchFromCursor(std::vector<unsigned char> &row);

    Firebird::IAttachment *m_att = nullptr;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Transaction *m_cursorTransaction = nullptr;  // the transaction m_cursor belongs to
    std::deque<std::vector<unsigned char>> m_detached;  // rows read ahead (detachCursor, read-ahead)
    std::vector<unsigned char> m_spare;  // a row buffer reused by the read-ahead
    bool m_readAhead = false;
    Firebird::IMessageMetadata *m_inDescribed = nullptr;
    Firebird::IMessageMetadata *m_inMeta = nullptr;
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    unsigned m_type = 0;
    bool m_locksRows = false;  // SELECT ... WITH LOCK
    std::vector<FieldInfo> m_inputs;   // as described
    std::vector<FieldInfo> m_bound;    // as last bound
    std::vector<ParamType> m_boundTypes;
    std::vector<FieldInfo> m_outputs;
    std::vector<unsigned char> m_in;
    std::vector<unsigned char> m_out;
    fb::Status m_fetchStatus;  // reused: fetching is the hot loop of a dataset's open
};
