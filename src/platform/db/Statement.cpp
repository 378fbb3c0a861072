/*
 * Converts Firebird message buffers to QVariants and back, and runs one prepared statement with
 * its cursor. prepare() describes the inputs and outputs as FieldInfo lists. execute() picks a
 * binding type for each value, rebuilds the input metadata only when those types change, fills the
 * input buffer, and then either opens a cursor or runs the statement into the output buffer.
 * fetch() fills that same buffer row by row, taking rows from the cursor or from rows already read
 * ahead or detached. Each cursor is reported to its Transaction when opened and again when closed,
 * so the transaction can end as soon as reading is done.
 */
#include "platform/db/Statement.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned charsetOctets = 1;
constexpr unsigned charsetUtf8 = 4;

// Field offsets in a message need not suit the alignment of T, so values are copied byte-wise
// rather than read through a cast pointer.
template <typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// A column scale counts down, so units 12345 at scale -2 become Decimal(12345, 2).
QVariant scaled(qint64 units, int scale)
{
    return QVariant::fromValue(Decimal(units, -scale));
}

bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isTextType(unsigned type) { return type == SQL_TEXT || type == SQL_VARYING; }

}  // namespace

QMetaType::Type FieldInfo::variantType() const
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Any character set other than charsetOctets is returned as QString.
        return charSet == charsetOctets ? QMetaType::QByteArray : QMetaType::QString;
    case SQL_SHORT:
    case SQL_LONG:
        return scale < 0 ? QMetaType::Type(qMetaTypeId<Decimal>()) : QMetaType::Int;
    case SQL_INT64:
        return scale < 0 ? QMetaType::Type(qMetaTypeId<Decimal>()) : QMetaType::LongLong;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::Double;
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TIMESTAMP:
        return QMetaType::QDateTime;
    case SQL_BLOB:
        // Only sub-type 1 blobs map to QString; every other sub-type maps to QByteArray.
        return subType == 1 ? QMetaType::QString : QMetaType::QByteArray;
    case SQL_BOOLEAN:
        return QMetaType::Bool;
    default:
        return QMetaType::UnknownType;
    }
}

int FieldInfo::characters() const
{
    if (!isTextType(type))
        return 0;
    // Length is in bytes, so a UTF8 column is divided by 4: a length of 40 gives 10 characters.
    // Other character sets are counted one byte per character.
    return charSet == charsetUtf8 ? int(length / 4) : int(length);
}

bool isSqlNull(const QVariant &v)
{
    return v.isNull();
}

bool isInvalidDateTime(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

std::vector<FieldInfo> describeMessage(Firebird::IMessageMetadata *meta)
{
    fb::Status st;
    std::vector<FieldInfo> fields(meta->getCount(&st));
    for (unsigned i = 0; i < fields.size(); ++i) {
        FieldInfo &f = fields[i];
        f.name = QString::fromUtf8(meta->getAlias(&st, i));
        f.field = QString::fromUtf8(meta->getField(&st, i));
        f.relation = QString::fromUtf8(meta->getRelation(&st, i));
        if (f.name.isEmpty())
            f.name = f.field;
        // Clearing the low bit drops the nullable flag, so the switches match plain SQL_* values.
        f.type = meta->getType(&st, i) & ~1u;
        f.subType = meta->getSubType(&st, i);
        f.scale = meta->getScale(&st, i);
        f.length = meta->getLength(&st, i);
        f.charSet = meta->getCharSet(&st, i);
        f.offset = meta->getOffset(&st, i);
        f.nullOffset = meta->getNullOffset(&st, i);
    }
    return fields;
}

QVariant readField(const FieldInfo &f, const unsigned char *msg, Firebird::IAttachment *att,
                   Firebird::ITransaction *tr)
{
    if (f.isNull(msg))
        return QVariant();
    const unsigned char *p = msg + f.offset;
    switch (f.type) {
    // CHAR values come padded to the full length. Text is trimmed, so 'ab' in a CHAR(5) reads as
    // "ab". Octets keep every byte, trailing spaces included.
    case SQL_TEXT: {
        qsizetype n = f.length;
        while (n > 0 && p[n - 1] == ' ')
            --n;
        if (f.charSet == charsetOctets)
            return QByteArray(reinterpret_cast<const char *>(p), f.length);
        return QString::fromUtf8(reinterpret_cast<const char *>(p), n);
    }
    case SQL_VARYING: {
        // A VARCHAR is a two-byte length followed by that many bytes.
        const auto n = load<ISC_USHORT>(p);
        const char *text = reinterpret_cast<const char *>(p + sizeof(ISC_USHORT));
        if (f.charSet == charsetOctets)
            return QByteArray(text, n);
        return QString::fromUtf8(text, n);
    }
    case SQL_SHORT:
        return f.scale < 0 ? scaled(load<ISC_SHORT>(p), f.scale) : QVariant(int(load<ISC_SHORT>(p)));
    case SQL_LONG:
        return f.scale < 0 ? scaled(load<ISC_LONG>(p), f.scale) : QVariant(int(load<ISC_LONG>(p)));
    case SQL_INT64:
        return f.scale < 0 ? scaled(load<ISC_INT64>(p), f.scale) : QVariant(qint64(load<ISC_INT64>(p)));
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
        return load<double>(p);
    case SQL_TYPE_DATE:
        return fb::fromIscDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return fb::fromIscTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(fb::fromIscDate(ts.timestamp_date), fb::fromIscTime(ts.timestamp_time));
    }
    case SQL_BLOB: {
        const QByteArray data = fb::readBlob(att, tr, load<ISC_QUAD>(p));
        return f.subType == 1 ? QVariant(QString::fromUtf8(data)) : QVariant(data);
    }
    case SQL_BOOLEAN:
        // Any non-zero byte reads as true.
        return *p != 0;
    default:
        return QVariant();
    }
}

Statement::~Statement()
{
    reset();
}

void Statement::reset()
{
    // The cursor goes first, so the transaction is told it is closed before the statement that
    // owns it is freed.
    closeCursor();
    fb::freeStatement(m_stmt);
    fb::release(m_inDescribed);
    fb::release(m_inMeta);
    fb::release(m_outMeta);
    m_att = nullptr;
    m_inputs.clear();
    m_bound.clear();
    m_boundTypes.clear();
    m_outputs.clear();
}

void Statement::prepare(Firebird::IAttachment *att, Firebird::ITransaction *tr, const QByteArray &sql)
{
    reset();
    fb::Status st;
    m_stmt = att->prepare(&st, tr, unsigned(sql.size()), sql.constData(), 3,
                          Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    m_att = att;
    m_type = m_stmt->getType(&st);
    static const QRegularExpression withLock(QStringLiteral("\\bwith\\s+lock\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    m_locksRows = withLock.match(QString::fromUtf8(sql)).hasMatch();
    // The described input metadata is kept as the template for buildInput. m_inMeta stays null
    // after prepare, so the first execute always builds it.
    m_inDescribed = m_stmt->getInputMetadata(&st);
    m_outMeta = m_stmt->getOutputMetadata(&st);
    m_inputs = describeMessage(m_inDescribed);
    m_outputs = describeMessage(m_outMeta);
    // The output buffer is sized once here. Later fetches and RETURNING rows are written into it.
    m_out.assign(m_outMeta->getMessageLength(&st), 0);
}

QString Statement::plan() const
{
    if (!m_stmt)
        return {};
    fb::Status st;
    const char *text = m_stmt->getPlan(&st, false);
    return QString::fromUtf8(text ? text : "").trimmed();
}

bool Statement::hasBlobOutputs() const
{
    return std::any_of(m_outputs.begin(), m_outputs.end(), [](const FieldInfo &f) { return f.type == SQL_BLOB; });
}

bool Statement::isSelect() const
{
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

Statement::ParamType Statement::paramTypeFor(const QVariant &v, const FieldInfo &d) const
{
    // A NULL keeps the described type, because only its null indicator is sent.
    const ParamType described{d.type, d.subType, d.scale, d.length, d.charSet};
    if (isSqlNull(v))
        return described;
    const int id = v.typeId();
    // Bools and integers are sent as INT64 unless the column is BOOLEAN. fillInput then stores a
    // bool as 0 or 1.
    if (id == QMetaType::Bool || isIntegral(id)) {
        if (d.type == SQL_BOOLEAN)
            return described;
        return {SQL_INT64, 0, 0, 8, 0};
    }
    if (id == QMetaType::Double || id == QMetaType::Float)
        return {SQL_DOUBLE, 0, 0, 8, 0};
    if (id == qMetaTypeId<Decimal>())
        return {SQL_INT64, 0, -v.value<Decimal>().scale(), 8, 0};
    if (id == QMetaType::QDate)
        return {SQL_TYPE_DATE, 0, 0, sizeof(ISC_DATE), 0};
    if (id == QMetaType::QTime)
        return {SQL_TYPE_TIME, 0, 0, sizeof(ISC_TIME), 0};
    if (id == QMetaType::QDateTime)
        return {SQL_TIMESTAMP, 0, 0, sizeof(ISC_TIMESTAMP), 0};
    // A blob column takes any remaining value as a blob of its own sub-type. Sub-type 1 gets
    // charsetUtf8.
    if (d.type == SQL_BLOB)
        return {SQL_BLOB, d.subType, 0, sizeof(ISC_QUAD), d.subType == 1 ? charsetUtf8 : 0};
    // Bytes are sent when the value is a QByteArray or the column is octets text. The size is
    // measured with the same conversion that fillInput uses.
    const bool bytes = id == QMetaType::QByteArray || (isTextType(d.type) && d.charSet == charsetOctets);
    const qsizetype size = bytes ? v.toByteArray().size() : v.toString().toUtf8().size();
    // Keep the described length when the value fits, so the bound layout rarely changes.
    const unsigned length = unsigned(qMax<qsizetype>(qMax<qsizetype>(size, 1), isTextType(d.type) ? d.length : 0));
    return {SQL_VARYING, 0, 0, length, bytes ? charsetOctets : charsetUtf8};
}

void Statement::buildInput(const std::vector<ParamType> &types)
{
    fb::Status st;
    Firebird::IMetadataBuilder *builder = m_inDescribed->getBuilder(&st);
    try {
        for (unsigned i = 0; i < types.size(); ++i) {
            const ParamType &t = types[i];
            // Setting the low bit makes every parameter nullable, so a NULL can be sent whatever
            // the described column allows.
            builder->setType(&st, i, t.type | 1);
            builder->setSubType(&st, i, t.subType);
            builder->setLength(&st, i, t.length);
            builder->setCharSet(&st, i, t.charSet);
            builder->setScale(&st, i, t.scale);
        }
        fb::release(m_inMeta);
        m_inMeta = builder->getMetadata(&st);
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();
    // The offsets of the new layout come from this description. fillInput writes through it, and
    // m_in is zeroed to the new length.
    m_bound = describeMessage(m_inMeta);
    m_boundTypes = types;
    m_in.assign(m_inMeta->getMessageLength(&st), 0);
}

void Statement::fillInput(Firebird::ITransaction *tr, const std::vector<QVariant> &values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        // One value per input marker is expected. Each value is placed by the offsets of the
        // layout last built.
        const FieldInfo &f = m_bound[i];
        unsigned char *p = m_in.data() + f.offset;
        const bool null = isSqlNull(v);
        // The null indicator is -1 for NULL and 0 otherwise. A NULL leaves the data bytes
        // untouched.
        store<short>(m_in.data() + f.nullOffset, null ? -1 : 0);
        if (null)
            continue;
        switch (f.type) {
        case SQL_VARYING: {
            const QByteArray data = f.charSet == charsetOctets ? v.toByteArray() : v.toString().toUtf8();
            store<ISC_USHORT>(p, ISC_USHORT(data.size()));
            std::memcpy(p + sizeof(ISC_USHORT), data.constData(), size_t(data.size()));
            break;
        }
        case SQL_INT64:
            store<ISC_INT64>(p, v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().units()
                                                                      : (v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong()));
            break;
        case SQL_BOOLEAN:
            *p = v.toBool() ? FB_TRUE : FB_FALSE;
            break;
        case SQL_DOUBLE:
            store<double>(p, v.toDouble());
            break;
        case SQL_TYPE_DATE:
            store<ISC_DATE>(p, fb::toIscDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            store<ISC_TIME>(p, fb::toIscTime(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            store<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{fb::toIscDate(dt.date()), fb::toIscTime(dt.time())});
            break;
        }
        case SQL_BLOB: {
            const QByteArray data = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            // The blob is created in the same transaction, and only its id goes into the message.
            store<ISC_QUAD>(p, fb::writeBlob(m_att, tr, data));
            break;
        }
        default:
            throw DbError(QStringLiteral("Desteklenmeyen parametre türü: %1").arg(QString::fromLatin1(v.typeName())));
        }
    }
}

void Statement::execute(Transaction *tr, const std::vector<QVariant> &values)
{
    // Closing first drops any earlier result, including queued rows, and removes it from the
    // transaction's list of open cursors.
    closeCursor();
    std::vector<ParamType> types(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Invalid dates are refused before any binding, so nothing is sent to the server.
        if (isInvalidDateTime(values[i]))
            throw DbError(DbError::Kind::BadValue,
                          QStringLiteral("Takvimde olmayan bir tarih ya da geçersiz bir saat kaydedilmek istendi. "
                                         "Lütfen tarihi kontrol edin."));
        types[i] = paramTypeFor(values[i], m_inputs[i]);
    }
    // An unchanged type list reuses the layout. Repeating a VARCHAR value that still fits the
    // described length rebuilds nothing.
    if (!m_inMeta || types != m_boundTypes)
        buildInput(types);
    Firebird::ITransaction *handle = tr->handle();
    try {
        fillInput(handle, values);
        fb::Status st;
        if (isSelect()) {
            m_cursor = m_stmt->openCursor(&st, handle, m_inMeta, m_in.data(), m_outMeta, 0);
            m_cursorTransaction = tr;
            // While the cursor is registered, the transaction does not end on its own, because
            // endIfIdle waits for its list of open cursors to empty.
            tr->cursorOpened(this);
        } else {
            // The buffer is cleared before execute, which writes a RETURNING or procedure row into
            // it.
            std::fill(m_out.begin(), m_out.end(), 0);
            m_stmt->execute(&st, handle, m_inMeta, m_in.data(), m_outMeta, m_out.data());
        }
    } catch (...) {
        tr->endIfIdle();  // a failed first statement leaves nothing worth keeping open
        throw;
    }
    // Row locks last only as long as their transaction: a select that takes them
    // counts as a write, so reading its row does not end the transaction under them.
    tr->statementExecuted(m_type != isc_info_sql_stmt_select || m_locksRows);
}

bool Statement::fetch()
{
    if (!m_detached.empty()) {
        std::vector<unsigned char> &next = m_detached.front();
        // The queued row becomes m_out. The old m_out buffer moves into m_spare for reuse, and the
        // emptied slot is then popped.
        m_out.swap(next);
        m_spare.swap(next);
        m_detached.pop_front();
    } else if (!m_cursor || !fetchFromCursor(m_out)) {
        return false;
    }
    // Read-ahead fetches the next row into m_spare. If that fetch finds the end, the cursor is
    // released now, before the caller asks again, so the transaction can end right after the last
    // row is fetched.
    if (m_readAhead && m_cursor && m_detached.empty() && !hasBlobOutputs()) {
        m_spare.resize(m_out.size());
        if (fetchFromCursor(m_spare))
            m_detached.push_back(std::move(m_spare));
    }
    return true;
}

bool Statement::fetchFromCursor(std::vector<unsigned char> &row)
{
    // Any result other than RESULT_OK ends the cursor. The status object is reused across fetches.
    if (m_cursor->fetchNext(&m_fetchStatus, row.data()) == Firebird::IStatus::RESULT_OK)
        return true;
    releaseCursor();
    return false;
}

void Statement::detachCursor()
{
    // Each row gets its own buffer of the output length. Rows are queued until the cursor reaches
    // its end and is released. fetch then serves them from the queue.
    while (m_cursor) {
        std::vector<unsigned char> row(m_out.size());
        if (fetchFromCursor(row))
            m_detached.push_back(std::move(row));
    }
}

void Statement::closeCursor()
{
    m_detached.clear();
    releaseCursor();
}

void Statement::releaseCursor()
{
    if (!m_cursor)
        return;
    fb::closeResultSet(m_cursor);
    // The member is cleared before cursorClosed, which may end the transaction through endIfIdle.
    Transaction *tr = m_cursorTransaction;
    m_cursorTransaction = nullptr;
    tr->cursorClosed(this);
}

quint64 Statement::affectedRows()
{
    fb::Status st;
    // Returns 0 when nothing is prepared.
    return m_stmt ? m_stmt->getAffectedRecords(&st) : 0;
}
