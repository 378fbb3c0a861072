#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class Transaction;

// A one-off statement: SQL with :name parameters (a name may repeat), then exec().
// A select keeps its result open for reading row by row; an empty result reads as
// empty values (a count read with toInt() is 0). Every value the user typed goes
// through param(); nothing is ever spliced into the text.
class Query {
public:
    explicit Query(Transaction *tr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setSql(const QString &sql);  // closes any open result
    QString sql() const;
    void clear();                     // closes the result, forgets text and parameters

    // Parameter by name, case-blind; unknown names throw DbError at exec().
    QVariant &param(const QString &name);
    void setParam(const QString &name, const QVariant &value) { param(name) = value; }
    void setParams(const QVariantMap &values);  // each entry as setParam(key, value)

    void exec();   // prepares (once per text) and executes
    void close();  // closes an open result

    // Result of a select (or of EXECUTE PROCEDURE / RETURNING).
    bool isEof() const;  // true when no current row
    bool next();         // advances; false at the end
    QVariant value(const QString &field) const;  // null QVariant when empty or no row
    QVariant value(int index) const;
    int fieldCount() const;
    QStringList fieldNames() const;
    int rowsAffected() const;  // for insert/update/delete
    QString plan() const;      // the optimizer's plan of the statement last run

private:
    struct Private;
    std::unique_ptr<Private> d;
};
