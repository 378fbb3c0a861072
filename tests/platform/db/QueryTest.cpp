// Statements, transactions and the connection against a real database.
#include "TestMain.h"
#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <QElapsedTimer>
#include <QtTest>
#include <memory>
#include <vector>

// Every slot opens its own DbFixture and works through its tr transaction and its scalar helper.
// Some slots also use a second Transaction or Database on the same file.
class QueryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countOverNoRowsReadsZero()
    {
        DbFixture f;
        Query q(&f.tr);
        // COUNT over a branch with no rows still yields one row, so the value is 0 rather than
        // null. Asking for "adet" finds the ADET column, so column names match regardless of case.
        q.setSql(QStringLiteral("SELECT COUNT(*) AS ADET FROM SINIFLAR WHERE SUBENO = :sube"));
        q.param(QStringLiteral("sube")) = QStringLiteral("yok");
        q.exec();
        QCOMPARE(q.value(QStringLiteral("adet")).toInt(), 0);
        QVERIFY(!q.value(QStringLiteral("ADET")).isNull());

        q.setSql(QStringLiteral("SELECT SINIFADI, KAPASITE FROM SINIFLAR WHERE SUBENO = :sube"));
        // The sube value bound for the previous text is still set, so the new statement runs
        // without setting it again.
        q.exec();
        // With no rows the query is at its end from the start. A column then reads as a null
        // variant, which toInt turns into 0. A name the statement lacks still throws, even with no
        // row.
        QVERIFY(q.isEof());
        QVERIFY(q.value(QStringLiteral("SINIFADI")).isNull());
        QCOMPARE(q.value(QStringLiteral("KAPASITE")).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, q.value(QStringLiteral("YOKALAN")));
    }

    void reuseClosesTheFirstResult()
    {
        DbFixture f;
        for (int i = 1; i <= 3; ++i)
            f.scalar(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI, SUBENO) VALUES (:a, '1') RETURNING ID"),
                     {{QStringLiteral("a"), QStringLiteral("S%1").arg(i)}});
        Query q(&f.tr);
        q.setSql(QStringLiteral("SELECT SINIFADI FROM SINIFLAR ORDER BY ID"));
        q.exec();
        // exec leaves the query on the first row, so value(0) reads S1 without a call to next.
        QCOMPARE(q.value(0).toString(), QStringLiteral("S1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S2"));

        // Replacing the text while S2 is current closes the open result; the count then covers all
        // three rows.
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM SINIFLAR WHERE SINIFADI STARTING WITH :p"));
        q.param(QStringLiteral("p")) = QStringLiteral("S");
        q.exec();
        QCOMPARE(q.value(0).toInt(), 3);
        // A one-row result: next returns false and leaves the query at its end.
        QVERIFY(!q.next());
        QVERIFY(q.isEof());
        // The same text again reuses the prepared statement with new values.
        q.param(QStringLiteral("P")) = QStringLiteral("S3");
        // Setting "P" replaced the value bound under "p", so parameter names ignore case. Only S3
        // matches now, giving 1.
        q.exec();
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void blockAndRepeatedParameters()
    {
        DbFixture f;
        Query q(&f.tr);
        // Only P is given and exec succeeds, so the references inside the block body are not
        // demanded as parameters. The block returns 21 * 2 = 42 through its output column R.
        q.setSql(QStringLiteral("EXECUTE BLOCK (p INTEGER = :p) RETURNS (r INTEGER) AS"
                                " DECLARE x INTEGER; BEGIN x = :p * 2; r = :x; SUSPEND; END"));
        q.param(QStringLiteral("P")) = 21;
        q.exec();
        QCOMPARE(q.value(QStringLiteral("R")).toInt(), 42);
        // :a and :A name one parameter, so a single value fills both places, and the Turkish
        // letter comes back intact in each.
        q.setSql(QStringLiteral("SELECT CAST(:a AS VARCHAR(5)) || '-' || CAST(:A AS VARCHAR(5)) FROM RDB$DATABASE"));
        q.param(QStringLiteral("a")) = QStringLiteral("ş");
        q.exec();
        QCOMPARE(q.value(0).toString(), QStringLiteral("ş-ş"));
    }

    void parameterErrors()
    {
        DbFixture f;
        Query q(&f.tr);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM SINIFLAR WHERE SUBENO = :sube"));
        // The misspelt name leaves :sube without a value, and exec throws instead of running with
        // a null.
        q.param(QStringLiteral("sbue")) = QStringLiteral("1");
        QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
        // Positional ? markers are refused as well.
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM SINIFLAR WHERE SUBENO = ?"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
        // clear drops the earlier parameter values before the next statement.
        q.clear();
        q.setSql(QStringLiteral("SELECT * FROM TABLO_YOK"));
        try {
            q.exec();
            QFAIL("no error for a missing table");
        } catch (const DbError &e) {
            // A server error keeps the object name in its message and carries both the SQL code
            // and a non-zero engine status code.
            QVERIFY2(e.message().contains(QLatin1String("TABLO_YOK")), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -204);
            QVERIFY(e.gdsCode() != 0);
        }
    }

    void valuesRoundTrip()
    {
        DbFixture f;
        f.execCommitted(QStringLiteral(
            "CREATE TABLE TURLER (ID INTEGER NOT NULL PRIMARY KEY, PARA NUMERIC(18,2), ORAN NUMERIC(9,4),"
            " METIN VARCHAR(40), SABIT CHAR(10), NOT_ BLOB SUB_TYPE TEXT, RESIM BLOB SUB_TYPE 0,"
            " TARIH DATE, SAAT TIME, ZAMAN TIMESTAMP, SAYI DOUBLE PRECISION, BUYUK BIGINT, KUCUK SMALLINT,"
            " BAYRAK BOOLEAN)"));
        // fromString takes a comma as the decimal separator; the check further down prints the
        // same value back with a point.
        const Decimal money = Decimal::fromString(QStringLiteral("12345678901234,56"));
        // turkish has 13 characters. METIN holds one copy and NOT_ 3000, so the
        // one-byte-per-letter check below expects 13 * 3001 = 39013 bytes.
        const QString turkish = QStringLiteral("İĞÜŞÖÇ ığüşöç");
        // 70000 bytes is more than 65535, and byte i holds i * 7 cut to a char. A shortened,
        // zeroed or reordered blob would therefore not compare equal.
        QByteArray picture(70000, '\0');
        for (int i = 0; i < picture.size(); ++i)
            picture[i] = char(i * 7);
        const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
        Query ins(&f.tr);
        ins.setSql(QStringLiteral(
            "INSERT INTO TURLER VALUES (:id, :para, :oran, :metin, :sabit, :not_, :resim, :tarih, :saat,"
            " :zaman, :sayi, :buyuk, :kucuk, :bayrak)"));
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the BIGINT shows the number
        // never passed through floating point. stamp carries 123 milliseconds on a leap day.
        const QVariantList row{1, QVariant::fromValue(money), QVariant::fromValue(Decimal(-15, 4)), turkish,
                               QStringLiteral("ab"), turkish.repeated(3000), picture, QDate(1999, 12, 31),
                               QTime(8, 30, 15), stamp, 0.1, Q_INT64_C(9007199254740993), 12, true};
        const QStringList names{"id", "para", "oran", "metin", "sabit", "not_", "resim", "tarih", "saat",
                                "zaman", "sayi", "buyuk", "kucuk", "bayrak"};
        // Parameters are bound by name; names[i] and row[i] stay paired for the read-back loop
        // below.
        for (int i = 0; i < names.size(); ++i)
            ins.param(names[i]) = row[i];
        ins.exec();
        QCOMPARE(ins.rowsAffected(), 1);
        // A second row of nulls: NULL dates and money stay NULL. An invalid date is no
        // value (QDate(2024, 2, 30) makes one): refused, never stored as NULL.
        for (const QString &name : names)
            ins.param(name) = QVariant();
        // ID is the NOT NULL primary key, so it alone keeps a value in the null row.
        ins.param(QStringLiteral("id")) = 2;
        for (const QVariant &impossible : {QVariant(QDate(2024, 2, 30)), QVariant(QDateTime(QDate(2024, 2, 30), QTime(8, 0)))}) {
            ins.param(QStringLiteral("tarih")) = impossible;
            try {
                ins.exec();
                QFAIL("an impossible date was stored");
            } catch (const DbError &e) {
                // Each refusal is a DbError of kind BadValue. No row is stored, since the null row
                // still inserts afterwards under ID 2.
                QCOMPARE(e.kind(), DbError::Kind::BadValue);
            }
        }
        ins.param(QStringLiteral("tarih")) = QVariant();
        ins.exec();
        // Commits both rows before they are read back.
        f.tr.commit();

        Query q(&f.tr);
        q.setSql(QStringLiteral("SELECT * FROM TURLER ORDER BY ID"));
        q.exec();
        // SELECT * returns the columns in table order, which matches names, so value(i) lines up
        // with row[i].
        for (int i = 0; i < names.size(); ++i) {
            QVariant expected = row[i];
            if (names[i] == QLatin1String("sabit"))
                expected = QStringLiteral("ab");  // CHAR padding trimmed
            QCOMPARE(q.value(i), expected);
        }
        QCOMPARE(q.value(QStringLiteral("PARA")).value<Decimal>().toString(), QStringLiteral("12345678901234.56"));
        // BUYUK arrives as a 64-bit integer variant, not as a double.
        QCOMPARE(q.value(QStringLiteral("BUYUK")).typeId(), int(QMetaType::LongLong));
        QVERIFY(q.next());
        // Starts from 1 because the second row's ID is 2; every other column reads back null.
        for (int i = 1; i < names.size(); ++i)
            QVERIFY2(q.value(i).isNull(), qPrintable(names[i]));
        QVERIFY(!q.value(QStringLiteral("TARIH")).toDate().isValid());

        // Text converts into a WIN1254 column and back; a string compares with a number column.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM TURLER WHERE METIN = :m AND KUCUK = :k"),
                          {{QStringLiteral("m"), turkish}, {QStringLiteral("k"), QStringLiteral("12")}})
                     .toInt(),
                 1);
        // Stored as one byte per letter: the engine converted the text, blobs included.
        QCOMPARE(f.scalar(QStringLiteral("SELECT OCTET_LENGTH(METIN) + OCTET_LENGTH(NOT_) FROM TURLER WHERE ID = 1")).toLongLong(),
                 qint64(turkish.size()) * 3001);
        // 41 characters exceed VARCHAR(40), and the update throws instead of cutting the text.
        QVERIFY_THROWS_EXCEPTION(DbError, f.scalar(QStringLiteral("UPDATE TURLER SET METIN = :m WHERE ID = 1"),
                                                   {{QStringLiteral("m"), QString(41, QLatin1Char('x'))}}));
    }

    void transactionsDoNotSeeUncommittedRows()
    {
        DbFixture f;
        // other is a second transaction on the same attachment.
        Transaction other(&f.db);
        f.scalar(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('yeni') RETURNING ID"));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM SINIFLAR WHERE SINIFADI = 'yeni'");
        // f.tr sees its own uncommitted insert while other does not.
        QCOMPARE(f.scalar(count).toInt(), 1);
        QCOMPARE(f.scalar(other, count).toInt(), 0);
        // commitRetaining publishes the insert, and other counts it on its next read.
        f.tr.commitRetaining();
        QCOMPARE(f.scalar(other, count).toInt(), 1);
        f.scalar(QStringLiteral("DELETE FROM SINIFLAR WHERE SINIFADI = 'yeni'"));
        // rollbackRetaining undoes only the delete; the committed insert stays, so the count is
        // still 1.
        f.tr.rollbackRetaining();
        QCOMPARE(f.scalar(count).toInt(), 1);
    }

    void lockedRowFailsAfterTimeout()
    {
        DbFixture f;
        const int id = f.scalar(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('a') RETURNING ID")).toInt();
        f.tr.commit();
        // The update in f.tr is left uncommitted and holds the row for the rest of the slot.
        f.scalar(QStringLiteral("UPDATE SINIFLAR SET SINIFADI = 'b' WHERE ID = :id"), {{QStringLiteral("id"), id}});
        // A separate Database opens a second attachment, so the conflict is between two
        // connections.
        Database otherUser;
        otherUser.connect(f.file.path(), TestDatabase::user(), TestDatabase::password());
        Transaction other(&otherUser);
        // The engine counts lock waits in whole seconds, so one second may end at once.
        other.setLockTimeoutSeconds(2);
        QElapsedTimer timer;
        timer.start();
        try {
            f.scalar(other, QStringLiteral("UPDATE SINIFLAR SET SINIFADI = 'c' WHERE ID = :id"),
                     {{QStringLiteral("id"), id}});
            QFAIL("a locked row was updated");
        } catch (const DbError &e) {
            // The conflict error carries the lock message in the program's Turkish wording.
            QVERIFY2(e.message().contains(QStringLiteral("başka bir kullanıcı")), qPrintable(e.message()));
        }
        // At least a second passed, so the update waited on the lock rather than failing at once.
        QVERIFY(timer.elapsed() >= 1000);
    }

    void unitOfWorkKeepsAllOrNothing()
    {
        DbFixture f;
        const QString count = QStringLiteral("SELECT COUNT(*) FROM SINIFLAR");
        // Each insert uses a fresh Query on f.tr, so all statements share the transaction that
        // unitOfWork controls.
        auto insert = [&](const QString &sql) {
            Query q(&f.tr);
            q.setSql(sql);
            q.exec();
        };
        QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] {
            insert(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('1')"));
            insert(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('2')"));
            // Text in the integer ID column fails conversion after two rows have already been
            // inserted.
            insert(QStringLiteral("INSERT INTO SINIFLAR (ID) VALUES ('not a number')"));
        }));
        // Neither earlier row survives, so unitOfWork undid the whole batch before passing the
        // DbError on.
        QCOMPARE(f.scalar(count).toInt(), 0);
        unitOfWork(f.tr, [&] { insert(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('1')")); });
        Transaction other(&f.db);
        // A separate transaction sees the row, so a unit of work that completes also commits.
        QCOMPARE(f.scalar(other, count).toInt(), 1);
    }

    void generatorValueIsConsumed()
    {
        DbFixture f;
        // The generator step is not undone by rollback: the next value is first + 1, not first
        // again, and the lower-case name reaches the same generator.
        const qint64 first = f.db.nextGeneratorValue(QStringLiteral("GEN_SINIFLAR_ID"));
        f.tr.rollback();
        QCOMPARE(f.db.nextGeneratorValue(QStringLiteral("gen_siniflar_id")), first + 1);
        // A name carrying SQL punctuation throws DbError instead of reading a generator.
        QVERIFY_THROWS_EXCEPTION(DbError, f.db.nextGeneratorValue(QStringLiteral("GEN_X, 1) FROM KASA --")));
    }

    void connectTwiceLeavesOneAttachment()
    {
        DbFixture f;
        // kept's statement is prepared on the attachment that the connect call below replaces.
        Query kept(&f.tr);
        kept.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        kept.exec();
        // Connecting an already connected Database again leaves one user attachment;
        // MON$SYSTEM_FLAG = 0 leaves system attachments out of the count.
        f.db.connect(f.file.path(), TestDatabase::user(), TestDatabase::password());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0");
        QCOMPARE(f.scalar(count).toInt(), 1);
        // Statements prepared on the closed attachment prepare again.
        kept.exec();
        QCOMPARE(kept.value(0).toInt(), 1);
        // A second connection is counted, so the check above can fail.
        Database second;
        second.connect(f.file.path(), TestDatabase::user(), TestDatabase::password());
        // Commit ends f.tr, so the next count is read in a new transaction.
        f.tr.commit();
        QCOMPARE(f.scalar(count).toInt(), 2);
    }

    void serverPathIsPassedThrough()
    {
        Database db;
        try {
            // The .invalid domain never resolves, so connect fails with a network error that names
            // the host from the server path.
            db.connect(QStringLiteral("nohost.invalid:/x.fdb"), TestDatabase::user(), TestDatabase::password());
            QFAIL("connected to a host that does not exist");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QLatin1String("nohost.invalid")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("network"), Qt::CaseInsensitive), qPrintable(e.message()));
        }
        // A failed connect leaves the Database unconnected.
        QVERIFY(!db.isConnected());
    }
};

KURS_REGISTER_TEST(QueryTest)

#include "QueryTest.moc"
