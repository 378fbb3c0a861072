/*
 * Attaches to Firebird through the process-wide master interface's dispatcher and keeps one
 * attachment with its path and a connection serial. The serial rises only on a successful connect
 * and is never reset, so code holding an older value can tell that the attachment changed. Column
 * lists and text-column character sets are read from the system tables once per connection, cached
 * by upper-case table name, and dropped on disconnect or forgetTableColumns. Generator values come
 * from a separate short transaction. disconnect emits aboutToDisconnect while the attachment is
 * still valid, so listeners close before the detach.
 */
#include "platform/db/Database.h"

#include "platform/db/DatabaseFile.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/FbSupport.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <QRegularExpression>

Firebird::IMaster *firebirdMaster()
{
    // A function-local static is initialised once, and thread-safely, so every call returns the
    // same pointer.
    static Firebird::IMaster *const master = Firebird::fb_get_master_interface();
    return master;
}

struct Database::Private {
    Firebird::IAttachment *attachment = nullptr;
    QString path;
    // Starts at 0 and rises only after a successful attach, so the first connection yields 1;
    // disconnect leaves it unchanged.
    quint64 serial = 0;
    struct Table {
        QStringList columns;
        QHash<QString, QString> characterSets;
    };
    // Keyed by the upper-case table name, so "customer" and "CUSTOMER" share one entry.
    QHash<QString, Table> tables;

    const Table &table(Database *db, const QString &name);
};

Database::Database(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    registerDecimalType();
}

Database::~Database()
{
    disconnect();
}

void Database::connect(const QString &path, const QString &user, const QString &password)
{
    disconnect();
    // Runs after disconnect, so a refused file still leaves the previous attachment closed.
    DatabaseFile::verify(path);
    fb::Status st;
    // The builder is disposed on both the success path and the exception path by the surrounding
    // try.
    Firebird::IXpbBuilder *dpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    try {
        dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        // Tells the engine that the file name is UTF-8, which matches the toUtf8 conversion of the
        // path below.
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        Firebird::IProvider *provider = firebirdMaster()->getDispatcher();
        const QByteArray name = path.toUtf8();
        const fb::KeepSignalHandlers keep;
        // The provider reference is released whether the attach succeeds or throws.
        try {
            d->attachment = provider->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                     dpb->getBuffer(&st));
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
    } catch (...) {
        dpb->dispose();
        throw;
    }
    dpb->dispose();
    // Path and serial are set only after the attach succeeded; if it throws, the attachment stays
    // null from the earlier disconnect.
    d->path = path;
    ++d->serial;
}

void Database::disconnect()
{
    if (!d->attachment)
        return;
    // Emitted before the detach so that listeners can still use the attachment to roll back and
    // close.
    Q_EMIT aboutToDisconnect();
    fb::QuietStatus st;
    d->attachment->detach(&st);
    // A successful detach releases the interface itself; only when it fails is the reference
    // released here, and the pointer is dropped either way.
    if (st.failed())
        d->attachment->release();
    d->attachment = nullptr;
    d->path.clear();
    // The cache belongs to this connection, because another database may define the same table
    // differently.
    d->tables.clear();
}

bool Database::isConnected() const
{
    return d->attachment != nullptr;
}

QString Database::path() const
{
    return d->path;
}

Firebird::IAttachment *Database::attachment() const
{
    return d->attachment;
}

quint64 Database::connectionSerial() const
{
    return d->serial;
}

qint64 Database::nextGeneratorValue(const QString &generator)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    // The name is inlined into the SQL text, so only a plain identifier is accepted: "GEN_1"
    // passes, while "1GEN" or anything with spaces or quotes throws before a transaction starts.
    if (!identifier.match(generator).hasMatch())
        throw DbError(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
    // Its own short transaction: the value stays used even if the user's row is cancelled.
    Transaction tr(this);
    Query q(&tr);
    q.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
    q.exec();
    // The value is read before the cursor is closed and the transaction commits.
    const qint64 value = q.value(0).toLongLong();
    q.close();
    tr.commit();
    return value;
}

const Database::Private::Table &Database::Private::table(Database *db, const QString &name)
{
    // Unquoted Firebird names are stored upper-case, so the key is upper-cased both for the cache
    // and for the system-table query.
    const QString key = name.toUpper();
    const auto cached = tables.constFind(key);
    if (cached != tables.constEnd())
        return *cached;
    Transaction tr(db, Transaction::Access::ReadOnly);
    Query q(&tr);
    q.setSql(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, TRIM(CS.RDB$CHARACTER_SET_NAME) FROM RDB$RELATION_FIELDS RF"
        " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
        " LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID"
        " WHERE RF.RDB$RELATION_NAME = :t AND F.RDB$COMPUTED_BLR IS NULL"
        " ORDER BY RF.RDB$FIELD_POSITION"));
    q.param(QStringLiteral("t")) = key;
    Table t;
    // Text, varying text and blob (of text) columns carry a character set.
    constexpr int textTypes[] = {14, 37, 261};
    // Ordered by field position, so the column list follows the table's definition order.
    for (q.exec(); !q.isEof(); q.next()) {
        const QString column = q.value(0).toString();
        t.columns.append(column);
        if (std::find(std::begin(textTypes), std::end(textTypes), q.value(1).toInt()) != std::end(textTypes))
            t.characterSets.insert(column, q.value(2).toString());
    }
    q.close();
    tr.commit();
    // No stored columns means no such table; nothing is cached, so a later call queries again.
    if (t.columns.isEmpty())
        throw DbError(QStringLiteral("'%1' tablosu bulunamadı.").arg(name));
    // Callers below copy out of the returned reference at once, before anything else changes the
    // hash.
    return *tables.insert(key, t);
}

QStringList Database::tableColumns(const QString &table)
{
    return d->table(this, table).columns;
}

QString Database::columnCharacterSet(const QString &table, const QString &column)
{
    // Non-text columns have no entry, so an empty QString comes back for them.
    return d->table(this, table).characterSets.value(column.toUpper());
}

void Database::forgetTableColumns()
{
    d->tables.clear();
}
