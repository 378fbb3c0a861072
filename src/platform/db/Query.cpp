/*
 * Runs a single query over a transaction. Parameters are collected in a map by upper-case name,
 * exec runs the named statement and reads ahead to its first row, and next and value read the
 * current row. hasRow is the cursor state: close clears it, exec sets it, and once next finds no
 * row it stays false until the next exec.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/Transaction.h"

struct Query::Private {
    Transaction *tr = nullptr;
    NamedStatement stmt;
    ParamMap params;
    bool hasRow = false;

    // The lookup is linear and case-insensitive; the first matching output wins.
    int indexOf(const QString &field)
    {
        const auto &outputs = stmt.statement().outputs();
        for (size_t i = 0; i < outputs.size(); ++i) {
            if (outputs[i].name.compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
};

Query::Query(Transaction *tr) : d(std::make_unique<Private>())
{
    d->tr = tr;
    // A result read to its last row (a count, one looked-up row) closes at once, so
    // the transaction does not stay open for a result nobody will read on.
    d->stmt.statement().setReadAhead(true);
}

Query::~Query() = default;

void Query::setSql(const QString &sql)
{
    close();
    d->stmt.setSql(sql);
    // Values of names the new text no longer has are forgotten.
    std::erase_if(d->params, [this](const auto &entry) { return !d->stmt.uses(entry.first); });
}

QString Query::sql() const
{
    return d->stmt.sql();
}

void Query::clear()
{
    close();
    d->stmt.setSql(QString());
    d->params.clear();
}

QVariant &Query::param(const QString &name)
{
    // Names are upper-cased, and operator[] creates a NULL entry, so merely asking for a parameter
    // makes exec check that the SQL has it.
    return d->params[name.toUpper()];
}

void Query::setParams(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        param(it.key()) = it.value();
}

void Query::exec()
{
    close();
    for (const auto &entry : d->params) {
        // A value for a name the SQL lacks is refused, so a mistyped name fails instead of
        // silently binding nothing.
        if (!d->stmt.uses(entry.first))
            throw DbError(QStringLiteral("Sorguda '%1' parametresi yok.").arg(entry.first));
    }
    d->stmt.exec(d->tr, d->params);
    Statement &s = d->stmt.statement();
    // A statement that is not a select but has outputs has its one row at once, with no fetch.
    d->hasRow = s.isSelect() ? s.fetch() : !s.outputs().empty();
}

void Query::close()
{
    d->stmt.statement().closeCursor();
    d->hasRow = false;
}

bool Query::isEof() const
{
    return !d->hasRow;
}

bool Query::next()
{
    d->hasRow = d->hasRow && d->stmt.statement().fetch();
    return d->hasRow;
}

QVariant Query::value(const QString &field) const
{
    const int index = d->indexOf(field);
    // Before the statement is prepared, an unknown name yields null instead of an error.
    if (index < 0 && d->stmt.statement().isPrepared())
        throw DbError(QStringLiteral("Sorgu sonucunda '%1' alanı yok.").arg(field));
    return value(index);
}

QVariant Query::value(int index) const
{
    if (!d->hasRow || index < 0 || index >= fieldCount())
        return QVariant();
    const Statement &s = d->stmt.statement();
    const FieldInfo &f = s.outputs()[size_t(index)];
    if (f.type != SQL_BLOB)
        return readField(f, s.row(), nullptr, nullptr);  // reading must not start a transaction
    const QVariant value = readField(f, s.row(), d->tr->database()->attachment(), d->tr->handle());
    // The blob read used the transaction's handle, so endIfIdle runs on it afterwards.
    d->tr->endIfIdle();
    return value;
}

int Query::fieldCount() const
{
    return int(d->stmt.statement().outputs().size());
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const FieldInfo &f : d->stmt.statement().outputs())
        names.append(f.name);
    return names;
}

QString Query::plan() const
{
    return d->stmt.statement().plan();
}

int Query::rowsAffected() const
{
    return int(d->stmt.statement().affectedRows());
}
