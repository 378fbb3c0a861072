// The editable dataset and its table model against the real schema.
#include "TestMain.h"
#include "DbFixture.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/TurkishSearch.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// The :sube parameter picks the rows of one branch. Later code sets it as both "sube" and "SUBE",
// and both work.
const QString classesSql = QStringLiteral("SELECT siniflar.* FROM SINIFLAR where subeno=:sube");

// The class list as the shared data module defines it.
struct Classes {
    // The editable dataset that every helper call works on. The fixture's transaction passed to
    // the constructor must outlive it.
    Dataset ds;
    // Table, generator and parameter are all set before open(), so the first select already runs
    // with the branch filled in.
    explicit Classes(Transaction *tr, const QString &branch = QStringLiteral("1")) : ds(tr)
    {
        ds.setSelectSql(classesSql);
        ds.setUpdateTable(QStringLiteral("SINIFLAR"));
        ds.setGenerator(QStringLiteral("GEN_SINIFLAR_ID"));
        ds.setParam(QStringLiteral("sube"), branch);
        // Every appended row gets SUBENO copied from the branch parameter. Using ds as the
        // connection context ties the connection to the dataset's lifetime.
        QObject::connect(&ds, &Dataset::newRecord, &ds, [this] { ds.setValue(QStringLiteral("SUBENO"), ds.param(QStringLiteral("SUBE"))); });
        ds.open();
    }
    // This posts a new row and returns its ID. The ID was taken from the generator at append(),
    // and post keeps it on the current row.
    int add(const QString &name)
    {
        ds.append();
        ds.setValue(QStringLiteral("SINIFADI"), name);
        ds.post();
        return ds.value(QStringLiteral("ID")).toInt();
    }
};

}  // namespace

class DatasetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This walks one row through insert, edit with cancel, and delete, checking the dataset and
    // another transaction's view after each step.
    void editCycle()
    {
        DbFixture f;
        Classes c(&f.tr);
        QVERIFY(c.ds.isEmpty());
        QSignalSpy posted(&c.ds, &Dataset::afterPost);

        // New and save: the generator's id, the default from newRecord.
        c.ds.append();
        QCOMPARE(c.ds.state(), Dataset::State::Insert);
        // The generator fills ID as soon as the row is appended, before any post.
        const int id = c.ds.value(QStringLiteral("ID")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(c.ds.value(QStringLiteral("SUBENO")).toString(), QStringLiteral("1"));
        c.ds.setValue(QStringLiteral("SINIFADI"), QStringLiteral("Çiçek sınıfı"));
        c.ds.setValue(QStringLiteral("KAPASITE"), QStringLiteral("12"));
        c.ds.post();
        // commitRetaining commits the row while keeping the dataset open, so the separate
        // transaction below can read it.
        f.tr.commitRetaining();
        QCOMPARE(posted.count(), 1);
        QCOMPARE(c.ds.state(), Dataset::State::Browse);
        QCOMPARE(c.ds.value(QStringLiteral("KAPASITE")), QVariant(12));
        Transaction other(&f.db);
        QCOMPARE(f.scalar(other, QStringLiteral("SELECT SINIFADI FROM SINIFLAR WHERE ID = :id"), {{QStringLiteral("id"), id}}),
                 QVariant(QStringLiteral("Çiçek sınıfı")));

        // Cancel: the edit is discarded, the transaction rolled back, the list re-read.
        c.ds.setValue(QStringLiteral("SINIFADI"), QStringLiteral("değişti"));
        QCOMPARE(c.ds.state(), Dataset::State::Edit);
        c.ds.cancel();
        // cancel() drops only the dataset's pending edit. The rollback undoes work in the
        // transaction, and refresh() re-reads the list.
        f.tr.rollbackRetaining();
        c.ds.refresh();
        QCOMPARE(c.ds.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("Çiçek sınıfı"));

        // Delete: gone from the rows at once, from the database at the next commit.
        c.ds.remove();
        QVERIFY(c.ds.isEmpty());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM SINIFLAR");
        // Ending other's transaction before counting makes the next query start a fresh view. The
        // delete is not yet committed, so the count is still 1.
        other.commit();
        QCOMPARE(f.scalar(other, count).toInt(), 1);
        f.tr.commitRetaining();
        other.commit();
        // Once f.tr commits and other starts afresh, the delete is visible and the count drops to
        // 0.
        QCOMPARE(f.scalar(other, count).toInt(), 0);
    }

    void cancelledNewRowLeavesGap()
    {
        DbFixture f;
        Classes c(&f.tr);
        c.ds.append();
        const int cancelled = c.ds.value(QStringLiteral("ID")).toInt();
        c.ds.cancel();
        QVERIFY(c.ds.isEmpty());
        // A generator value is not given back when the row is cancelled, so the next class gets
        // the cancelled ID plus one.
        QCOMPARE(c.add(QStringLiteral("A")), cancelled + 1);
    }

    // KASA has no generator set, so ID stays null at append and is filled, together with the other
    // database-computed columns, when the row is read back after post.
    void rowWithoutGeneratorGetsItsIdAndTriggerColumns()
    {
        DbFixture f;
        Dataset kasa(&f.tr);
        kasa.setSelectSql(QStringLiteral("SELECT * FROM KASA"));
        kasa.setUpdateTable(QStringLiteral("KASA"));
        kasa.open();
        kasa.append();
        QVERIFY(kasa.value(QStringLiteral("ID")).isNull());
        kasa.setValue(QStringLiteral("ISLEMTURU"), 1);
        // The comma is taken as the decimal separator, so "1250,75" becomes Decimal(125075, 2),
        // which is 1250.75.
        kasa.setValue(QStringLiteral("ISLEMTUTARI"), QVariant::fromValue(Decimal::fromString(QStringLiteral("1250,75"))));
        kasa.post();
        const QVariant id = kasa.value(QStringLiteral("ID"));
        QVERIFY(id.toInt() > 0);
        QCOMPARE(kasa.value(QStringLiteral("KAYITTARIHI")).toDate(), QDate::currentDate());
        // With ISLEMTURU 1 the amount shows up in BORC, while ALACAK reads back as 0 with scale 2.
        QCOMPARE(kasa.value(QStringLiteral("BORC")).value<Decimal>(), Decimal(125075, 2));
        QCOMPARE(kasa.value(QStringLiteral("ALACAK")).value<Decimal>(), Decimal(0, 2));
        QVERIFY(kasa.value(QStringLiteral("ODENENVADETARIHI")).isNull());

        // Edited and deleted in the same session.
        kasa.setValue(QStringLiteral("ISLEMTURU"), 2);
        // After changing ISLEMTURU to 2, the amount moves to ALACAK and the ID stays the same.
        kasa.post();
        QCOMPARE(kasa.value(QStringLiteral("ALACAK")).value<Decimal>(), Decimal(125075, 2));
        QCOMPARE(kasa.value(QStringLiteral("ID")), id);
        kasa.remove();
        // remove() writes its delete in f.tr straight away, so a count in the same transaction
        // already sees 0.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM KASA")).toInt(), 0);
    }

    void failedPostKeepsTheUsersValues()
    {
        DbFixture f;
        Classes c(&f.tr);
        c.ds.append();
        // This name is longer than the column allows, so the insert must be refused by the
        // database.
        const QString tooLong(151, QLatin1Char('x'));
        c.ds.setValue(QStringLiteral("SINIFADI"), tooLong);
        c.ds.setValue(QStringLiteral("SEANS"), QStringLiteral("sabah"));
        // After the failed post the row stays in Insert with every typed value kept, so the user
        // can correct it and post again.
        QVERIFY_THROWS_EXCEPTION(DbError, c.ds.post());
        QCOMPARE(c.ds.state(), Dataset::State::Insert);
        QCOMPARE(c.ds.value(QStringLiteral("SINIFADI")).toString(), tooLong);
        QCOMPARE(c.ds.rowCount(), 1);
        c.ds.setValue(QStringLiteral("SINIFADI"), QStringLiteral("kısa"));
        c.ds.post();
        // SEANS was set before the failure and is still written by the second post.
        QCOMPARE(c.ds.value(QStringLiteral("SEANS")).toString(), QStringLiteral("sabah"));
    }

    void rowChangedByAnotherUser()
    {
        DbFixture f;
        Classes c(&f.tr);
        c.add(QStringLiteral("A"));
        f.tr.commitRetaining();
        // The delete is committed in a separate transaction, just as another user's would be.
        f.execCommitted(QStringLiteral("DELETE FROM SINIFLAR"));
        c.ds.setValue(QStringLiteral("SINIFADI"), QStringLiteral("B"));
        try {
            c.ds.post();
            QFAIL("an update of a deleted row succeeded");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::RowDeleted);
        }
        QCOMPARE(c.ds.state(), Dataset::State::Edit);
        c.ds.cancel();
        // Removing the deleted row fails too, and the row stays in the list instead of
        // disappearing silently.
        QVERIFY_THROWS_EXCEPTION(DbError, c.ds.remove());
        QCOMPARE(c.ds.rowCount(), 1);
    }

    void commitKeepsRowsAndPosition()
    {
        DbFixture f;
        Classes c(&f.tr);
        for (const char *name : {"A", "B", "C"})
            c.add(QString::fromLatin1(name));
        // Both commitRetaining and a full commit must leave the dataset open, with its rows and
        // current position unchanged.
        c.ds.setCurrentRow(1);
        f.tr.commitRetaining();
        QCOMPARE(c.ds.currentRow(), 1);
        QCOMPARE(c.ds.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("B"));
        f.tr.commit();
        QVERIFY(c.ds.isOpen());
        QCOMPARE(c.ds.rowCount(), 3);
        QVERIFY(c.ds.next());
        QCOMPARE(c.ds.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("C"));
        // Stepping past the last row returns false and marks the dataset as at its end.
        QVERIFY(!c.ds.next());
        QVERIFY(c.ds.isEof());
        // Reopening stays on the same row.
        c.ds.setCurrentRow(1);
        // reopen() re-runs the select and moves back to the row that was current before.
        c.ds.reopen();
        QCOMPARE(c.ds.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("B"));
    }

    void branchParameterSelectsRows()
    {
        DbFixture f;
        // Two datasets share one transaction but filter different branches, so each adds rows only
        // to its own branch.
        Classes one(&f.tr, QStringLiteral("1"));
        Classes two(&f.tr, QStringLiteral("2"));
        one.add(QStringLiteral("bir"));
        two.add(QStringLiteral("iki-a"));
        two.add(QStringLiteral("iki-b"));
        one.ds.setParam(QStringLiteral("sube"), QStringLiteral("2"));
        // A new parameter value takes effect only when the select is run again.
        one.ds.reopen();
        QCOMPARE(one.ds.rowCount(), 2);
        QVERIFY(one.ds.locate(QStringLiteral("SINIFADI"), QStringLiteral("iki-b")));
        one.ds.setParam(QStringLiteral("SUBE"), QStringLiteral("3"));
        one.ds.reopen();
        QVERIFY(one.ds.isEmpty());
        // An empty result also counts as being at the end.
        QVERIFY(one.ds.isEof());
    }

    void detailFollowsMaster()
    {
        DbFixture f;
        for (int i = 1; i <= 2; ++i)
            f.scalar(QStringLiteral("INSERT INTO OGRENCI (ID, ADI, SUBENO) VALUES (:id, :a, '1')"),
                     {{QStringLiteral("id"), i}, {QStringLiteral("a"), QStringLiteral("Öğrenci %1").arg(i)}});
        // The first absence belongs to student 1 and the next two to student 2. Each row gets its
        // own date, counting up from 2024-01-01.
        for (int i = 0; i < 3; ++i)
            f.scalar(QStringLiteral("INSERT INTO DEVAMSIZLIK (OGRENCIID, TARIH) VALUES (:o, :t)"),
                     {{QStringLiteral("o"), i == 0 ? 1 : 2}, {QStringLiteral("t"), QDate(2024, 1, 1).addDays(i)}});
        Dataset students(&f.tr);
        students.setSelectSql(QStringLiteral("SELECT * FROM OGRENCI ORDER BY ID"));
        Dataset absences(&f.tr);
        absences.setSelectSql(QStringLiteral("SELECT * FROM DEVAMSIZLIK WHERE OGRENCIID = :oid"));
        absences.setUpdateTable(QStringLiteral("DEVAMSIZLIK"));
        // Each master ID is bound to :oid. Opening, moving and closing the master reopens or
        // closes the detail to match.
        absences.setMaster(&students, {QStringLiteral("ID")}, {QStringLiteral("oid")});
        students.open();
        QVERIFY(absences.isOpen());
        QCOMPARE(absences.rowCount(), 1);
        students.next();
        QCOMPARE(absences.rowCount(), 2);
        QCOMPARE(absences.value(QStringLiteral("OGRENCIID")).toInt(), 2);
        students.close();
        QVERIFY(!absences.isOpen());
    }

    void joinedAndComputedFieldsAreReadOnly()
    {
        DbFixture f;
        f.scalar(QStringLiteral("INSERT INTO OGRENCI (ID, ADI) VALUES (7, 'Ayşe')"));
        Dataset ds(&f.tr);
        ds.setSelectSql(QStringLiteral(
            "SELECT d.*, o.ADI AS OGRENCI, d.SAAT * 2 AS CIFT FROM DEVAMSIZLIK d"
            " LEFT JOIN OGRENCI o ON o.ID = d.OGRENCIID"));
        ds.setUpdateTable(QStringLiteral("DEVAMSIZLIK"));
        ds.open();
        // Only columns of the update table can be written. The joined name and the computed
        // product are read-only.
        QVERIFY(!ds.field(ds.fieldIndex(QStringLiteral("SAAT"))).readOnly);
        QVERIFY(ds.field(ds.fieldIndex(QStringLiteral("OGRENCI"))).readOnly);
        QVERIFY(ds.field(ds.fieldIndex(QStringLiteral("CIFT"))).readOnly);
        // Scale and length come from the table's column definitions.
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("SAAT"))).scale, 2);
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("DEVAMSIZLIKSEBEBI"))).length, 250);
        ds.append();
        ds.setValue(QStringLiteral("OGRENCIID"), 7);
        // The text "1,5" becomes 1.5, so after the post CIFT reads 3.00.
        ds.setValue(QStringLiteral("SAAT"), QStringLiteral("1,5"));
        // OGRENCI is read-only, so this value is not written. After the post the join supplies the
        // name of student 7.
        ds.setValue(QStringLiteral("OGRENCI"), QStringLiteral("not written"));
        ds.post();
        // The refresh reads the joined and computed fields through the select.
        QCOMPARE(ds.value(QStringLiteral("OGRENCI")).toString(), QStringLiteral("Ayşe"));
        QCOMPARE(ds.value(QStringLiteral("CIFT")).value<Decimal>().toString(), QStringLiteral("3.00"));
    }

    void columnAddedLaterIsWritten()
    {
        DbFixture f;
        Classes c(&f.tr);
        const int id = c.add(QStringLiteral("A"));
        // The pending row is committed before the DDL, and the DDL is committed before a new
        // screen opens, so the new dataset sees EKALAN.
        f.tr.commitRetaining();
        Query ddl(&f.tr);
        ddl.setSql(QStringLiteral("ALTER TABLE SINIFLAR ADD EKALAN VARCHAR(20)"));
        ddl.exec();
        f.tr.commitRetaining();

        // A screen opened afterwards writes the new column.
        Classes later(&f.tr);
        const int column = later.ds.fieldIndex(QStringLiteral("EKALAN"));
        QVERIFY(column >= 0);
        QVERIFY(!later.ds.field(column).readOnly);
        // Without an append, this edits the current row, which is the only row and has the ID
        // saved above.
        later.ds.setValue(QStringLiteral("EKALAN"), QStringLiteral("yeni"));
        later.ds.post();
        QCOMPARE(f.scalar(QStringLiteral("SELECT EKALAN FROM SINIFLAR WHERE ID = :id"), {{QStringLiteral("id"), id}}),
                 QVariant(QStringLiteral("yeni")));
    }

    void locate()
    {
        DbFixture f;
        Classes c(&f.tr);
        QStringList names{QStringLiteral("ılık"), QStringLiteral("İzmir"), QStringLiteral("Şule"), QStringLiteral("Ağaç")};
        QList<int> ids;
        for (const QString &n : names)
            ids.append(c.add(n));
        c.ds.first();
        // The rows sit at positions 0 to 3 in the order added. With the last argument true, "izm"
        // matches the longer "İzmir", because case-insensitive matching pairs i with İ.
        QVERIFY(c.ds.locate(QStringLiteral("SINIFADI"), QStringLiteral("izm"), Qt::CaseInsensitive, true));
        QCOMPARE(c.ds.currentRow(), 1);
        QVERIFY(c.ds.locate(QStringLiteral("SINIFADI"), QStringLiteral("ILIK"), Qt::CaseInsensitive));
        QCOMPARE(c.ds.currentRow(), 0);
        QVERIFY(!c.ds.locate(QStringLiteral("SINIFADI"), QStringLiteral("IZMIR"), Qt::CaseInsensitive));
        // Matching is case-sensitive by default, so "şule" does not find "Şule".
        QVERIFY(!c.ds.locate(QStringLiteral("SINIFADI"), QStringLiteral("şule")));
        QVERIFY(c.ds.locate(QStringLiteral("SINIFADI"), QStringLiteral("şULE"), Qt::CaseInsensitive));
        // locateKey searches by ID, and -1 matches no row.
        QVERIFY(c.ds.locateKey(ids[3]));
        QCOMPARE(c.ds.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("Ağaç"));
        QVERIFY(!c.ds.locateKey(-1));
    }

    void turkishPrefixSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("i finds İ and i") << "i" << QStringList{"İsmail", "ismet"};
        QTest::newRow("İ finds İ and i") << "İS" << QStringList{"İsmail", "ismet"};
        QTest::newRow("ı finds I and ı") << "ı" << QStringList{"Ilık", "Işık", "ılgaz"};
        QTest::newRow("I finds I and ı") << "I" << QStringList{"Ilık", "Işık", "ılgaz"};
        QTest::newRow("ş is not s") << "ş" << QStringList{"Şule", "şeker"};
        QTest::newRow("ğ") << "Ğ" << QStringList{"ğüz"};
        // The quote travels inside the bound parameter, so it is compared as a character and does
        // not break the SQL.
        QTest::newRow("quote is text") << "O'" << QStringList{"O'Neil"};
    }
    void turkishPrefixSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        DbFixture f;
        Query ins(&f.tr);
        ins.setSql(QStringLiteral("INSERT INTO OGRENCI (ADI) VALUES (:a)"));
        // "Sule" and "Gül" are there so that ş and ğ are shown not to match the plain letters s
        // and g.
        for (const char *name : {"İsmail", "ismet", "Işık", "ılgaz", "Ilık", "Şule", "şeker", "Sule", "ğüz", "Gül", "O'Neil"}) {
            ins.param(QStringLiteral("a")) = QString::fromUtf8(name);
            ins.exec();
        }
        Query q(&f.tr);
        // The helper builds a condition on ADI that reads the typed text from the :ara parameter.
        q.setSql(QStringLiteral("SELECT ADI FROM OGRENCI WHERE ") + turkishStartsWith(QStringLiteral("ADI"), QStringLiteral("ara"))
                 + QStringLiteral(" ORDER BY ADI"));
        q.param(QStringLiteral("ara")) = typed;
        QStringList names;
        for (q.exec(); !q.isEof(); q.next())
            names.append(q.value(0).toString());
        // Both lists are sorted in memory, so the comparison does not depend on how the database
        // orders Turkish letters.
        names.sort();
        found.sort();
        QCOMPARE(names, found);

        q.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE ") + turkishContains(QStringLiteral("ADI"), QStringLiteral("ara")));
        q.param(QStringLiteral("ara")) = QStringLiteral("IK");
        q.exec();
        QCOMPARE(q.value(0).toInt(), 2);  // Işık, Ilık; not İsmail's "i"
    }

    void reconnectClosesDatasets()
    {
        DbFixture f;
        Classes c(&f.tr);
        c.add(QStringLiteral("A"));
        // The row is committed before reconnecting, so it is still there when the dataset opens
        // again.
        f.tr.commit();
        // Connecting again on the same Database closes the datasets that were built on it.
        f.db.connect(f.file.path(), TestDatabase::user(), TestDatabase::password());
        QVERIFY(!c.ds.isOpen());
        c.ds.open();
        QCOMPARE(c.ds.rowCount(), 1);
    }

    void modelFollowsTheDataset()
    {
        DbFixture f;
        Classes c(&f.tr);
        c.add(QStringLiteral("A"));
        DatasetModel model(&c.ds);
        // The tester checks the model's signals and indexes against Qt's rules after every change
        // that follows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int nameColumn = model.columnOf(QStringLiteral("SINIFADI"));
        QCOMPARE(model.rowCount(), 1);
        // With no caption set, the header shows the field name itself.
        QCOMPARE(model.headerData(nameColumn, Qt::Horizontal).toString(), QStringLiteral("SINIFADI"));
        QCOMPARE(model.data(model.index(0, nameColumn)).toString(), QStringLiteral("A"));
        QVERIFY(!(model.flags(model.index(0, nameColumn)) & Qt::ItemIsEditable));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // An appended row shows up in the model at once and goes away on cancel(), with exactly
        // one insert signal and one remove signal.
        c.ds.append();
        QCOMPARE(model.rowCount(), 2);
        c.ds.cancel();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 1);

        model.setReadOnly(false);
        // Editing through the model puts the dataset into Edit, and the change is reported through
        // dataChanged.
        QVERIFY(model.setData(model.index(0, nameColumn), QStringLiteral("B")));
        QCOMPARE(c.ds.state(), Dataset::State::Edit);
        QVERIFY(changed.count() >= 1);
        c.ds.post();
        QCOMPARE(model.data(model.index(0, nameColumn), Qt::EditRole).toString(), QStringLiteral("B"));
        c.ds.remove();
        QCOMPARE(model.rowCount(), 0);
        c.add(QStringLiteral("C"));
        // Closing the dataset empties the model.
        c.ds.close();
        QCOMPARE(model.rowCount(), 0);
    }
};

KURS_REGISTER_TEST(DatasetTest)

#include "DatasetTest.moc"
