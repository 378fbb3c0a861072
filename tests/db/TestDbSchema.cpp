/*
 * Checks the schema created for a new database against expectedTables, expectedViews and
 * namedGenerators. Each relation's columns are a space-separated list of NAME:kind items, which
 * are parsed and matched against the Firebird system tables. The other tests insert rows and read
 * back values that the database itself sets or derives: ids from generators, creation stamps, flag
 * defaults, a note's paid state, a cash row's debit and credit, non-overlapping income and expense
 * ids, attendance views and first-login data. Every test builds its own SchemaFixture, so no test
 * sees another's rows.
 */
#include "ExpectedSchema.h"
#include "SchemaFixture.h"
#include "TestMain.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <QtTest>

namespace {

// One parsed column entry: the name before the colon and the kind after it.
struct Column {
    QString name;
    QString kind;
};

// Splits on spaces and skips empty items. For example, "ID:key TUTAR:money" gives {ID, key} and
// {TUTAR, money}. An item with no colon gets the whole item as both name and kind, because
// left(-1) and mid(0) each return the full string.
QList<Column> parseColumns(const char *list)
{
    QList<Column> columns;
    const QStringList items = QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        columns.append({item.left(colon), item.mid(colon + 1)});
    }
    return columns;
}

// A linear search by exact name. It returns nullptr when the name is not listed.
const ExpectedRelation *expectedTable(const QString &name)
{
    for (const ExpectedRelation &t : expectedTables)
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

// The table must appear in expectedTables, because the lookup result is used without a check.
QStringList columnsOfKind(const QString &table, const QString &kind)
{
    QStringList names;
    for (const Column &c : parseColumns(expectedTable(table)->columns))
        if (c.kind == kind)
            names << c.name;
    return names;
}

// True when the table's list names the column exactly.
bool hasColumn(const ExpectedRelation &t, const QString &column)
{
    const QList<Column> columns = parseColumns(t.columns);
    return std::any_of(columns.cbegin(), columns.cend(), [&](const Column &c) { return c.name == column; });
}

// The generator an insert without an id draws from.
QString generatorOf(const QString &table)
{
    // PSIKOLOJI draws from GEN_ANEKDOT_ID. Every other table draws from GEN_<table>_ID, for
    // example SOZLESME from GEN_SOZLESME_ID.
    return table == QLatin1String("PSIKOLOJI") ? QStringLiteral("GEN_ANEKDOT_ID")
                                               : QStringLiteral("GEN_%1_ID").arg(table);
}

// Firebird's RDB$FIELD_TYPE codes.
enum FieldType { SmallInt = 7, Integer = 8, Date = 12, Time = 13, BigInt = 16, Timestamp = 35, VarChar = 37, Blob = 261 };

// One column's stored description, filled from RDB$FIELDS and RDB$RELATION_FIELDS.
struct StoredType {
    int type = 0, subType = 0, scale = 0, precision = 0, length = 0;
    bool notNull = false;
};

// Empty when the stored type can hold what the kind needs, else what is wrong.
QString mismatch(const QString &kind, const StoredType &t)
{
    // whole means an integer type with no scale. exact accepts any scale, since Firebird stores
    // NUMERIC and DECIMAL in integer types with a negative scale.
    const bool whole = (t.type == SmallInt || t.type == Integer || t.type == BigInt) && t.scale == 0;
    const bool exact = t.type == SmallInt || t.type == Integer || t.type == BigInt;
    bool ok = false;
    // The first matching kind wins. Plain "text" needs VARCHAR of at least 10 and is tested before
    // the prefix case, where "text30" needs exactly VARCHAR(30). "money" is NUMERIC(18,2): scale
    // -2 with precision 18. An unknown kind leaves ok false and is reported.
    if (kind == QLatin1String("key"))
        ok = t.type == Integer && t.notNull;
    else if (kind == QLatin1String("int") || kind == QLatin1String("flag"))
        ok = whole;
    else if (kind == QLatin1String("date"))
        ok = t.type == Date;
    else if (kind == QLatin1String("time"))
        ok = t.type == Time;
    else if (kind == QLatin1String("timestamp"))
        ok = t.type == Timestamp;
    else if (kind == QLatin1String("money"))
        ok = exact && t.scale == -2 && t.precision == 18;
    else if (kind == QLatin1String("number"))
        ok = exact;
    else if (kind == QLatin1String("text"))
        ok = t.type == VarChar && t.length >= 10;
    else if (kind.startsWith(QLatin1String("text")))
        ok = t.type == VarChar && t.length == kind.mid(4).toInt();
    else if (kind == QLatin1String("memo"))
        ok = (t.type == Blob && t.subType == 1) || (t.type == VarChar && t.length >= 150);
    else if (kind == QLatin1String("picture"))
        ok = t.type == Blob && t.subType == 0;
    // An empty string means the column fits its kind.
    if (ok)
        return {};
    // For example: "money stored as type 8/0 scale 0 precision 0 length 0".
    return QStringLiteral("%1 stored as type %2/%3 scale %4 precision %5 length %6")
        .arg(kind).arg(t.type).arg(t.subType).arg(t.scale).arg(t.precision).arg(t.length);
}

// Negative cents, used as -1 in the data tables, become a null value. Anything else becomes a
// Decimal, so 15050 is 150.50.
QVariant money(qint64 cents)
{
    return cents < 0 ? QVariant() : QVariant::fromValue(Decimal::fromCents(cents));
}

}  // namespace

class TestDbSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void relationsHaveTheirColumns_data();
    void relationsHaveTheirColumns();
    void everyGeneratorExists();
    void idComesFromTheGenerator_data();
    void idComesFromTheGenerator();
    void creationStampIsFilled_data();
    void creationStampIsFilled();
    void flagsReadZeroWhenLeftEmpty_data();
    void flagsReadZeroWhenLeftEmpty();
    void studentKindDefaultsToRegistered();
    void notePaidStateFollowsAmounts_data();
    void notePaidStateFollowsAmounts();
    void cashRowCarriesDebitOrCredit_data();
    void cashRowCarriesDebitOrCredit();
    void incomeAndExpenseTypeIdsNeverMeet();
    void attendanceViewsListRollCalls();
    void newDatabaseIsReadyForFirstLogin();
};

void TestDbSchema::initTestCase()
{
    // Registered before any Decimal is passed as a parameter.
    registerDecimalType();
}

void TestDbSchema::relationsHaveTheirColumns_data()
{
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("isView");
    // Rows are named after the relation. Tables carry isView false and views carry true.
    for (const ExpectedRelation &t : expectedTables)
        QTest::newRow(t.name) << QString::fromLatin1(t.name) << QString::fromLatin1(t.columns) << false;
    for (const ExpectedRelation &v : expectedViews)
        QTest::newRow(v.name) << QString::fromLatin1(v.name) << QString::fromLatin1(v.columns) << true;
}

void TestDbSchema::relationsHaveTheirColumns()
{
    QFETCH(QString, relation);
    QFETCH(QString, columns);
    QFETCH(bool, isView);
    SchemaFixture db;

    // RDB$VIEW_BLR is set only for views. When no row comes back, the relation does not exist.
    const QVariant view = db.scalar(
        QStringLiteral("SELECT IIF(RDB$VIEW_BLR IS NULL, 0, 1) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :rel"),
        {{QStringLiteral("rel"), relation}});
    QVERIFY2(!view.isNull(), "relation missing");
    QCOMPARE(view.toInt() == 1, isView);

    // Reads each field's stored type, using 0 where the metadata is null. NOT NULL is taken from
    // the relation field first, then from its domain.
    Query &q = db.run(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
        "COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :rel"), {{QStringLiteral("rel"), relation}});
    // Keyed by the trimmed name, because system-table names are padded with blanks.
    QHash<QString, StoredType> stored;
    for (; !q.isEof(); q.next())
        stored.insert(q.value(0).toString(), {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                              q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt() == 1});

    QStringList faults;
    // Collects every fault so that one failure reports them all.
    for (const Column &c : parseColumns(columns.toLatin1().constData())) {
        if (!stored.contains(c.name))
            faults << c.name + QStringLiteral(" missing");
        else if (const QString wrong = mismatch(c.kind, stored.value(c.name)); !wrong.isEmpty())
            faults << c.name + QLatin1Char(' ') + wrong;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // A table with an ID column must have ID as its primary key. A table without a primary key
    // reads back null, which becomes "" and fails.
    if (stored.contains(QStringLiteral("ID")) && !isView) {
        const QVariant keyColumn = db.scalar(QStringLiteral(
            "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "WHERE C.RDB$RELATION_NAME = :rel AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
            {{QStringLiteral("rel"), relation}});
        QCOMPARE(keyColumn.toString(), QStringLiteral("ID"));
    }
}

void TestDbSchema::everyGeneratorExists()
{
    SchemaFixture db;
    // Only user generators, whose system flag is 0 or null.
    const QVariantList names = db.column(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    QStringList existing;
    for (const QVariant &n : names)
        existing << n.toString();

    QStringList wanted;
    for (const char *name : namedGenerators)
        wanted << QString::fromLatin1(name);
    // Besides the named generators, every table with an ID needs its own generator.
    for (const ExpectedRelation &t : expectedTables)
        if (hasColumn(t, QStringLiteral("ID")))
            wanted << generatorOf(QString::fromLatin1(t.name));

    QStringList missing;
    // as_const keeps the range-for from detaching the list.
    for (const QString &g : std::as_const(wanted))
        if (!existing.contains(g))
            missing << g;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestDbSchema::idComesFromTheGenerator_data()
{
    QTest::addColumn<QString>("table");
    for (const ExpectedRelation &t : expectedTables)
        if (hasColumn(t, QStringLiteral("ID")))
            QTest::newRow(t.name) << QString::fromLatin1(t.name);
}

void TestDbSchema::idComesFromTheGenerator()
{
    QFETCH(QString, table);
    SchemaFixture db;
    const QString generator = generatorOf(table);
    // A null id must be replaced by the next generator value, and an explicit id must be kept as
    // given.
    const QString insert = QStringLiteral("INSERT INTO %1 (ID) VALUES (:id) RETURNING ID").arg(table);

    const qint64 before = db.generatorValue(generator);
    // For example, a generator at 41 makes the insert return 42 and leaves the generator at 42.
    QCOMPARE(db.scalar(insert, {{QStringLiteral("id"), QVariant()}}).toLongLong(), before + 1);
    QCOMPARE(db.generatorValue(generator), before + 1);

    // 1000 ahead is far enough not to collide with the single generated row in this fresh fixture.
    const qint64 chosen = before + 1000;
    QCOMPARE(db.scalar(insert, {{QStringLiteral("id"), chosen}}).toLongLong(), chosen);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = :id").arg(table),
                       {{QStringLiteral("id"), chosen}}).toInt(), 1);
}

void TestDbSchema::creationStampIsFilled_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("hasTime");
    for (const ExpectedRelation &t : expectedTables)
        if (hasColumn(t, QStringLiteral("KAYITTARIHI")))
            QTest::newRow(t.name) << QString::fromLatin1(t.name) << hasColumn(t, QStringLiteral("KAYITSAATI"));
}

void TestDbSchema::creationStampIsFilled()
{
    QFETCH(QString, table);
    QFETCH(bool, hasTime);
    SchemaFixture db;
    const QString columns = hasTime ? QStringLiteral("KAYITTARIHI, KAYITSAATI") : QStringLiteral("KAYITTARIHI");
    const QString values = hasTime ? QStringLiteral(":tarih, :saat") : QStringLiteral(":tarih");
    const QString insert = QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (NULL, %3) RETURNING ID").arg(table, columns, values);
    // Inserts one row with the given day and time and returns {id: new id}, ready to pass to the
    // following select.
    const auto stamp = [&](const QVariant &day, const QVariant &time) {
        QVariantMap params{{QStringLiteral("tarih"), day}};
        if (hasTime)
            params.insert(QStringLiteral("saat"), time);
        return QVariantMap{{QStringLiteral("id"), db.scalar(insert, params)}};
    };

    // Both stamp values are sent as null, so the database has to fill them.
    const QVariantMap left = stamp(QVariant(), QVariant());
    // Column 0 is 1 when the stored day is today. Column 1 is the absolute gap in seconds between
    // the stored time and now, or a constant 0 when the table has no time column.
    Query &filled = db.run(QStringLiteral(
        "SELECT IIF(KAYITTARIHI = CURRENT_DATE, 1, 0), %1 FROM %2 WHERE ID = :id")
        .arg(hasTime ? QStringLiteral("ABS(DATEDIFF(SECOND FROM KAYITSAATI TO CURRENT_TIME))") : QStringLiteral("0"),
             table), left);
    QCOMPARE(filled.value(0).toInt(), 1);
    QVERIFY(!filled.value(1).isNull());
    const qint64 drift = filled.value(1).toLongLong();
    // Up to 60 seconds either way. The 86340 bound (86400 minus 60) accepts a gap that wraps past
    // midnight: 23:59:50 against 00:00:10 differs by 86380.
    QVERIFY2(drift <= 60 || drift >= 86340, "creation time is not the time of the insert");

    // Explicitly written stamps must be kept as given.
    const QDate day(2020, 1, 2);
    const QTime time(8, 30);
    Query &kept = db.run(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(columns, table), stamp(day, time));
    QCOMPARE(kept.value(QStringLiteral("KAYITTARIHI")).toDate(), day);
    if (hasTime)
        QCOMPARE(kept.value(QStringLiteral("KAYITSAATI")).toTime(), time);
}

void TestDbSchema::flagsReadZeroWhenLeftEmpty_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("flags");
    for (const ExpectedRelation &t : expectedTables) {
        const QString table = QString::fromLatin1(t.name);
        // The flag columns come from the expected kinds. A table with no flags gets no data row.
        QStringList flags = columnsOfKind(table, QStringLiteral("flag"));
        if (table == QLatin1String("SENETLER"))
            flags.removeOne(QStringLiteral("ODEMEDURUMU"));  // follows the amounts, see below
        if (!flags.isEmpty())
            QTest::newRow(t.name) << table << flags;
    }
}

void TestDbSchema::flagsReadZeroWhenLeftEmpty()
{
    QFETCH(QString, table);
    QFETCH(QStringList, flags);
    SchemaFixture db;
    // The select lists the flags in order, so q.value(i) lines up with flags.at(i).
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(flags.join(QStringLiteral(", ")), table);
    QStringList params;
    for (const QString &f : std::as_const(flags))
        params << QLatin1Char(':') + f;
    // For example, INSERT INTO T (ID, A, B) VALUES (NULL, :A, :B) RETURNING ID, where each
    // parameter is named after its column.
    const QString insertAll = QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (NULL, %3) RETURNING ID")
                                  .arg(table, flags.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    // Gives every flag the same value and returns the new id.
    const auto insertWith = [&](const QVariant &value) {
        QVariantMap values;
        for (const QString &f : std::as_const(flags))
            values.insert(f, value);
        return db.scalar(insertAll, values);
    };

    // Left out of the insert, and listed with empty values as the data layer does.
    const QVariant leftOut = db.scalar(QStringLiteral("INSERT INTO %1 (ID) VALUES (NULL) RETURNING ID").arg(table));
    const QVariant listedEmpty = insertWith(QVariant());
    // Both ways of leaving a flag empty must read back as 0, not as null.
    for (const QVariant &id : {leftOut, listedEmpty}) {
        Query &q = db.run(select, {{QStringLiteral("id"), id}});
        for (int i = 0; i < flags.size(); ++i) {
            QVERIFY2(!q.value(i).isNull(), qPrintable(flags.at(i)));
            QCOMPARE(q.value(i).toInt(), 0);
        }
    }

    // An explicit 1 must be kept, so only empty values are turned into 0.
    Query &q = db.run(select, {{QStringLiteral("id"), insertWith(1)}});
    for (int i = 0; i < flags.size(); ++i)
        QCOMPARE(q.value(i).toInt(), 1);
}

void TestDbSchema::studentKindDefaultsToRegistered()
{
    SchemaFixture db;
    const QString insert = QStringLiteral("INSERT INTO OGRENCI (ID, ADI, KAYITTURU) VALUES (:id, 'Ada', :tur)");
    // Leaving KAYITTURU out and writing null to it both give 1, while an explicit 0 is kept.
    // Ordered by ID this gives {1, 1, 0}.
    db.run(QStringLiteral("INSERT INTO OGRENCI (ID, ADI) VALUES (1, 'Ada')"));
    db.run(insert, {{QStringLiteral("id"), 2}, {QStringLiteral("tur"), QVariant()}});
    db.run(insert, {{QStringLiteral("id"), 3}, {QStringLiteral("tur"), 0}});
    const QVariantList kinds = db.column(QStringLiteral("SELECT KAYITTURU FROM OGRENCI ORDER BY ID"));
    QCOMPARE(kinds, (QVariantList{1, 1, 0}));
}

void TestDbSchema::notePaidStateFollowsAmounts_data()
{
    // Amounts in kuruş; -1 is an empty value. After the insert, the update
    // writes newDue, newPaid and, unless -1, forces ODEMEDURUMU to forced.
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<int>("afterInsert");
    QTest::addColumn<qint64>("newDue");
    QTest::addColumn<qint64>("newPaid");
    QTest::addColumn<int>("forced");
    QTest::addColumn<int>("afterUpdate");

    // The rows expect ODEMEDURUMU to be 1 exactly when the paid amount reaches the amount due. A
    // null paid amount counts as 0, so a 0.00 note is paid. 99.10 of 100.00 stays 0, and a value
    // written by hand is overridden either way.
    QTest::newRow("new note, nothing paid, then paid in full") << 10000LL << -1LL << 0 << 10000LL << 10000LL << -1 << 1;
    QTest::newRow("one kuruş short stays open") << 10000LL << 9999LL << 0 << 10000LL << 9999LL << -1 << 0;
    QTest::newRow("paid exactly, then a collection removed") << 10000LL << 10000LL << 1 << 10000LL << 6000LL << -1 << 0;
    QTest::newRow("overpaid last note") << 5000LL << 12000LL << 1 << 5000LL << 10000LL << -1 << 1;
    QTest::newRow("due lowered to what was paid") << 10000LL << 6000LL << 0 << 6000LL << 6000LL << -1 << 1;
    QTest::newRow("due raised above what was paid") << 6000LL << 6000LL << 1 << 10000LL << 6000LL << -1 << 0;
    QTest::newRow("0.90 left is still unpaid here") << 10000LL << 9910LL << 0 << 10000LL << 9910LL << -1 << 0;
    QTest::newRow("zero note counts as paid") << 0LL << -1LL << 1 << 0LL << -1LL << -1 << 1;
    QTest::newRow("screen resets a paid note") << 10000LL << 10000LL << 1 << 10000LL << 10000LL << 0 << 1;
    QTest::newRow("cannot be marked paid by hand") << 10000LL << 4000LL << 0 << 10000LL << 4000LL << 1 << 0;
}

void TestDbSchema::notePaidStateFollowsAmounts()
{
    QFETCH(qint64, due);
    QFETCH(qint64, paid);
    QFETCH(int, afterInsert);
    QFETCH(qint64, newDue);
    QFETCH(qint64, newPaid);
    QFETCH(int, forced);
    QFETCH(int, afterUpdate);
    SchemaFixture db;
    const QString state = QStringLiteral("SELECT ODEMEDURUMU FROM SENETLER WHERE ID = 1");

    // ODEMEDURUMU is written as null, so any state read back comes from the amounts.
    db.run(QStringLiteral("INSERT INTO SENETLER (ID, VADEMIKTARI, ODEMEMIKTARI, ODEMEDURUMU) VALUES (1, :due, :paid, NULL)"),
           {{QStringLiteral("due"), money(due)}, {QStringLiteral("paid"), money(paid)}});
    QCOMPARE(db.scalar(state).toInt(), afterInsert);

    // A negative forced value leaves the state out of the update. Otherwise the state is written,
    // and afterUpdate still has to follow the amounts.
    if (forced < 0)
        db.run(QStringLiteral("UPDATE SENETLER SET VADEMIKTARI = :due, ODEMEMIKTARI = :paid WHERE ID = 1"),
               {{QStringLiteral("due"), money(newDue)}, {QStringLiteral("paid"), money(newPaid)}});
    else
        db.run(QStringLiteral("UPDATE SENETLER SET VADEMIKTARI = :due, ODEMEMIKTARI = :paid, ODEMEDURUMU = :st WHERE ID = 1"),
               {{QStringLiteral("due"), money(newDue)}, {QStringLiteral("paid"), money(newPaid)},
                {QStringLiteral("st"), forced}});
    QCOMPARE(db.scalar(state).toInt(), afterUpdate);
}

void TestDbSchema::cashRowCarriesDebitOrCredit_data()
{
    // ISLEMTURU as the screens write it (text or number); amounts in kuruş.
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("debit");
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<QVariant>("newKind");
    QTest::addColumn<qint64>("newAmount");
    QTest::addColumn<qint64>("newDebit");
    QTest::addColumn<qint64>("newCredit");

    // Kind 1 puts the amount into BORC and kind 2 into ALACAK, whether the kind is sent as text or
    // as a number. For example, "1" with 150.50 gives a debit of 15050 kuruş and a credit of 0.
    QTest::newRow("income, amount corrected") << QVariant(QStringLiteral("1")) << 15050LL << 15050LL << 0LL
                                              << QVariant(1) << 20000LL << 20000LL << 0LL;
    QTest::newRow("expense, amount corrected") << QVariant(QStringLiteral("2")) << 7000LL << 0LL << 7000LL
                                               << QVariant(2) << 6999LL << 0LL << 6999LL;
    QTest::newRow("income turned expense") << QVariant(1) << 5000LL << 5000LL << 0LL
                                           << QVariant(2) << 5000LL << 0LL << 5000LL;
    QTest::newRow("expense turned income") << QVariant(2) << 5000LL << 0LL << 5000LL
                                           << QVariant(QStringLiteral("1")) << 4000LL << 4000LL << 0LL;
    // An empty amount leaves both sides at 0.
    QTest::newRow("empty amount counts 0") << QVariant(1) << -1LL << 0LL << 0LL
                                           << QVariant(1) << 100LL << 100LL << 0LL;
}

void TestDbSchema::cashRowCarriesDebitOrCredit()
{
    QFETCH(QVariant, kind);
    QFETCH(qint64, amount);
    QFETCH(qint64, debit);
    QFETCH(qint64, credit);
    QFETCH(QVariant, newKind);
    QFETCH(qint64, newAmount);
    QFETCH(qint64, newDebit);
    QFETCH(qint64, newCredit);
    SchemaFixture db;
    // Multiplying by 100 and casting to BIGINT makes the comparisons exact integers in kuruş.
    const QString read = QStringLiteral(
        "SELECT CAST(BORC * 100 AS BIGINT), CAST(ALACAK * 100 AS BIGINT) FROM KASA WHERE ID = 1");

    // The screens never write BORC/ALACAK; stale values must not survive either.
    db.run(QStringLiteral("INSERT INTO KASA (ID, ISLEMTURU, ISLEMTUTARI, BORC, ALACAK) VALUES (1, :tur, :tutar, 999, 999)"),
           {{QStringLiteral("tur"), kind}, {QStringLiteral("tutar"), money(amount)}});
    // The 999 written on insert must not survive.
    Query &inserted = db.run(read);
    QCOMPARE(inserted.value(0).toLongLong(), debit);
    QCOMPARE(inserted.value(1).toLongLong(), credit);

    // The update leaves BORC and ALACAK out, so the new values have to be derived from ISLEMTURU
    // and ISLEMTUTARI.
    db.run(QStringLiteral("UPDATE KASA SET ISLEMTURU = :tur, ISLEMTUTARI = :tutar WHERE ID = 1"),
           {{QStringLiteral("tur"), newKind}, {QStringLiteral("tutar"), money(newAmount)}});
    Query &updated = db.run(read);
    QCOMPARE(updated.value(0).toLongLong(), newDebit);
    QCOMPARE(updated.value(1).toLongLong(), newCredit);
}

void TestDbSchema::incomeAndExpenseTypeIdsNeverMeet()
{
    SchemaFixture db;
    // The definition screens draw ids themselves; other writers leave them empty.
    for (int i = 0; i < 3; ++i) {
        db.run(QStringLiteral("INSERT INTO GELIRTAN (ID, GELIRADI) VALUES (:id, :ad)"),
               {{QStringLiteral("id"), db.nextId(QStringLiteral("GEN_GELIRTAN_ID"))},
                {QStringLiteral("ad"), QStringLiteral("Gelir %1").arg(i)}});
        db.run(QStringLiteral("INSERT INTO GIDERTAN (ID, GIDERLER) VALUES (:id, :ad)"),
               {{QStringLiteral("id"), db.nextId(QStringLiteral("GEN_GIDERTAN_ID"))},
                {QStringLiteral("ad"), QStringLiteral("Gider %1").arg(i)}});
        db.run(QStringLiteral("INSERT INTO GELIRTAN (ID, GELIRADI) VALUES (NULL, 'Kira Geliri')"));
        db.run(QStringLiteral("INSERT INTO GIDERTAN (ID, GIDERLER) VALUES (NULL, 'Kira')"));
    }
    const int types = db.scalar(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM GELIRTAN) + (SELECT COUNT(*) FROM GIDERTAN) FROM RDB$DATABASE")).toInt();
    // The view must have one row per type, and all ids must be distinct, so the income and expense
    // ids never overlap.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VW_GELIR_GIDERLER")).toInt(), types);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM VW_GELIR_GIDERLER")).toInt(), types);

    // A cash row resolves its type to exactly one name, as the lists read it.
    const QVariant expenseId = db.scalar(QStringLiteral("SELECT MIN(ID) FROM GIDERTAN"));
    db.run(QStringLiteral("INSERT INTO KASA (ID, ISLEMTURU, ISLEM, ISLEMTUTARI) VALUES (1, 2, :islem, 10)"),
           {{QStringLiteral("islem"), expenseId}});
    // The view's GELIRADI column carries expense names too, so the lookup gives 'Gider 0'.
    QCOMPARE(db.scalar(QStringLiteral(
                 "SELECT (SELECT GELIRADI FROM VW_GELIR_GIDERLER WHERE ID = K.ISLEM) FROM KASA K WHERE K.ID = 1"))
                 .toString(),
             QStringLiteral("Gider 0"));

    // An id from the other kind's range is refused rather than shadowing a name.
    QVERIFY_THROWS_EXCEPTION(DbError, db.run(QStringLiteral("INSERT INTO GELIRTAN (ID, GELIRADI) VALUES (:id, 'x')"),
                                             {{QStringLiteral("id"), expenseId}}));
    // GIDERTAN refuses id 1 as well.
    QVERIFY_THROWS_EXCEPTION(DbError, db.run(QStringLiteral("INSERT INTO GIDERTAN (ID, GIDERLER) VALUES (1, 'x')")));
}

void TestDbSchema::attendanceViewsListRollCalls()
{
    SchemaFixture db;
    // Longer than the 30 characters the balance screen reads.
    const QString longName = QStringLiteral("Ayşe Gülizar Nur Şükriye Çiğdem Öykü");
    // The name is longer than 30 characters, so the totals view must return only its first 30.
    db.run(QStringLiteral("INSERT INTO OGRENCI (ID, ADI, SOYADI, TCKIMLIKNO) VALUES (1, :ad, 'Yılmaz', '12345678901')"),
           {{QStringLiteral("ad"), longName}});
    db.run(QStringLiteral("INSERT INTO OGRENCI (ID, ADI, SOYADI) VALUES (2, 'Can', 'Öz')"));
    db.run(QStringLiteral("INSERT INTO SINIFLAR (ID, SINIFADI) VALUES (5, 'Satranç A')"));
    db.run(QStringLiteral("INSERT INTO OGRENIMSEKLI (ID, OGRENIMSEKLI) VALUES (7, 'Kurs')"));
    const QString rollCall = QStringLiteral(
        "INSERT INTO YOKLAMA (OGRENCIID, SINIFI, OGRENIMSEKLI, ISLEM, TARIH) VALUES (:ogr, 5, 7, :islem, :tarih)");
    // Student 1 gets two 'Geldi', one 'Gelmedi' and one empty entry, and student 2 gets one
    // 'Diğer'. They fall on October 1 to 5, so student 2's entry is the latest.
    const QList<std::pair<int, QVariant>> entries{{1, QStringLiteral("Geldi")}, {1, QStringLiteral("Geldi")},
                                                  {1, QStringLiteral("Gelmedi")}, {1, QVariant()},
                                                  {2, QStringLiteral("Diğer")}};
    int day = 1;
    for (const auto &[student, islem] : entries)
        db.run(rollCall, {{QStringLiteral("ogr"), student}, {QStringLiteral("islem"), islem},
                          {QStringLiteral("tarih"), QDate(2026, 10, day++)}});

    // Descending date puts student 2's entry on the first row.
    Query &list = db.run(QStringLiteral("SELECT * FROM VW_YOKLAMA ORDER BY TARIH DESC"));
    QCOMPARE(list.fieldNames(), (QStringList{"ID", "ADI", "SOYADI", "TCKIMLIKNO", "SINIFADI", "OGRENIMSEKLI",
                                             "TARIH", "ISLEM"}));
    QCOMPARE(list.value(QStringLiteral("SOYADI")).toString(), QStringLiteral("Öz"));
    QCOMPARE(list.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("Satranç A"));
    QCOMPARE(list.value(QStringLiteral("ISLEM")).toString(), QStringLiteral("Diğer"));
    // All five roll calls are listed, including the one with an empty ISLEM.
    QCOMPARE(db.column(QStringLiteral("SELECT ID FROM VW_YOKLAMA")).size(), entries.size());

    // The lower-case view name resolves because Firebird upper-cases unquoted identifiers.
    Query &totals = db.run(QStringLiteral("SELECT * FROM vw_yoklamatoplam ORDER BY ID"));
    QCOMPARE(totals.fieldNames(), (QStringList{"ID", "SINIFID", "OGRENIMSEKLIID", "ADI", "SOYADI", "TCKIMLIKNO",
                                               "SINIFADI", "OGRENIMSEKLI", "ALDIGIEGITIMTOPLAMI"}));
    QCOMPARE(totals.value(QStringLiteral("ID")).toInt(), 1);
    QCOMPARE(totals.value(QStringLiteral("SINIFID")).toInt(), 5);
    QCOMPARE(totals.value(QStringLiteral("OGRENIMSEKLIID")).toInt(), 7);
    QCOMPARE(totals.value(QStringLiteral("ADI")).toString(), longName.left(30));
    QCOMPARE(totals.value(QStringLiteral("TCKIMLIKNO")).toString(), QStringLiteral("12345678901"));
    QCOMPARE(totals.value(QStringLiteral("OGRENIMSEKLI")).toString(), QStringLiteral("Kurs"));
    // Only the two 'Geldi' rows count. Student 2 is still listed, with a total of 0.
    QCOMPARE(totals.value(QStringLiteral("ALDIGIEGITIMTOPLAMI")).toInt(), 2);
    QVERIFY(totals.next());
    QCOMPARE(totals.value(QStringLiteral("ID")).toInt(), 2);
    QCOMPARE(totals.value(QStringLiteral("ALDIGIEGITIMTOPLAMI")).toInt(), 0);
    QVERIFY(!totals.next());
}

void TestDbSchema::newDatabaseIsReadyForFirstLogin()
{
    SchemaFixture db;
    // The login's own test for a usable database.
    QCOMPARE(db.scalar(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = 'VERSION'")).toInt(), 1);
    QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSION")).toInt() >= 1);

    Query &user = db.run(QStringLiteral("SELECT * FROM KULLANICILAR WHERE ID = 1"));
    QVERIFY(!user.isEof());
    QVERIFY(!user.value(QStringLiteral("ADI")).toString().isEmpty());
    // The password is stored as an argon2id hash string.
    QVERIFY(user.value(QStringLiteral("SIFRESI")).toString().startsWith(QLatin1String("$argon2id$")));
    QCOMPARE(user.value(QStringLiteral("SUBENO")).toString(), QStringLiteral("1"));
    // Every flag column of KULLANICILAR is expected to be 1 for this user, except the one exempted
    // here.
    for (const QString &right : columnsOfKind(QStringLiteral("KULLANICILAR"), QStringLiteral("flag")))
        if (right != QLatin1String("SADECEKENDISINIFINIGORSUN"))  // a restriction, not a right
            QVERIFY2(user.value(right).toInt() == 1, qPrintable(right));

    // The branch's default term becomes the active term at login.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DONEM WHERE SUBENO = '1' AND VARSAYILAN = 1")).toInt(), 1);
    // Branch '1' needs a term with a non-empty name.
    QVERIFY(!db.scalar(QStringLiteral("SELECT DONEMADI FROM DONEM WHERE SUBENO = '1'")).toString().isEmpty());

    // One parameter row whose down-payment type is one of the program's own.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETRELER")).toInt(), 1);
    // The down-payment income type must be 'Sözleşme Peşinatı' with DEGISTIRME = 1, and at least
    // two income types must carry that mark.
    Query &downPayment = db.run(QStringLiteral(
        "SELECT G.GELIRADI, G.DEGISTIRME FROM PARAMETRELER P JOIN GELIRTAN G ON G.ID = P.PESINSATIS_KASAGELIRID"));
    QCOMPARE(downPayment.value(0).toString(), QStringLiteral("Sözleşme Peşinatı"));
    QCOMPARE(downPayment.value(1).toInt(), 1);
    QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GELIRTAN WHERE DEGISTIRME = 1")).toInt() >= 2);

    // No institution yet: the first login asks for it.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM KURUM")).toInt(), 0);
}

KURS_REGISTER_TEST(TestDbSchema)
#include "TestDbSchema.moc"
