#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace Firebird { class IAttachment; class IMaster; class IStatus; }
class Transaction;

// One attachment to a Firebird database. The path is passed through unchanged:
// "host:/path/x.fdb" reaches a server, a plain path opens the embedded engine.
// The connection character set is UTF8; Firebird converts to the WIN1254 columns.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // Closes an open attachment first (every transaction is rolled back and every
    // dataset bound to this database is closed), then attaches. A local file that is
    // not a database or shorter than its pages is refused before the engine opens
    // it (DatabaseFile). Throws DbError.
    void connect(const QString &path, const QString &user, const QString &password);
    void disconnect();
    bool isConnected() const;
    QString path() const;

    // Next value of a generator (GEN_ID(name, 1)), outside any user transaction.
    qint64 nextGeneratorValue(const QString &generator);

    // Stored (not computed) columns of a table, upper-case; read once per connection.
    QStringList tableColumns(const QString &table);
    // Character set of a stored text column ("WIN1254"); empty for other columns.
    QString columnCharacterSet(const QString &table, const QString &column);
    void forgetTableColumns();  // after a schema change

    Firebird::IAttachment *attachment() const;  // for the data layer's own classes
    // Changes with every connect, so statements prepared on an earlier attachment
    // know to prepare again.
    quint64 connectionSerial() const;

Q_SIGNALS:
    void aboutToDisconnect();  // transactions and datasets close themselves on it

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The one Firebird master interface of the process.
Firebird::IMaster *firebirdMaster();
