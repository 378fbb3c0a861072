// Walking a dataset without driving the screen, blobs read when a row needs
// them, and opens that can be stopped.
#include "TestMain.h"
#include "DbFixture.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetWalk.h"
#include "platform/db/DbError.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Students 1..3; absences: one for student 1, two for student 2, none for 3.
struct StudentsWithAbsences {
    Dataset students;
    Dataset absences;

    explicit StudentsWithAbsences(DbFixture &f) : students(&f.tr), absences(&f.tr)
    {
        for (int i = 1; i <= 3; ++i)
            f.scalar(QStringLiteral("INSERT INTO OGRENCI (ID, ADI, SUBENO) VALUES (:id, :a, '1')"),
                     {{QStringLiteral("id"), i}, {QStringLiteral("a"), QStringLiteral("Öğrenci %1").arg(i)}});
        for (int i = 0; i < 3; ++i)
            f.scalar(QStringLiteral("INSERT INTO DEVAMSIZLIK (OGRENCIID, TARIH) VALUES (:o, :t)"),
                     {{QStringLiteral("o"), i == 0 ? 1 : 2}, {QStringLiteral("t"), QDate(2024, 1, 1).addDays(i)}});
        students.setSelectSql(QStringLiteral("SELECT ID, ADI FROM OGRENCI ORDER BY ID"));
        students.setUpdateTable(QStringLiteral("OGRENCI"));
        absences.setSelectSql(QStringLiteral("SELECT * FROM DEVAMSIZLIK WHERE OGRENCIID = :oid"));
        absences.setMaster(&students, {QStringLiteral("ID")}, {QStringLiteral("oid")});
        students.open();
    }
};

QStringList walkedNames(Dataset &ds)
{
    QStringList names;
    for (ds.first(); !ds.isEof(); ds.next())
        names << ds.value(QStringLiteral("ADI")).toString();
    return names;
}

} // namespace

class DatasetWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkDoesNotDriveTheScreen()
    {
        DbFixture f;
        StudentsWithAbsences s(f);
        s.students.setCurrentRow(1);
        QSignalSpy scrolled(&s.students, &Dataset::afterScroll);
        QSignalSpy detailOpened(&s.absences, &Dataset::afterOpen);
        {
            DatasetWalk walk(&s.students);
            QVERIFY(s.students.isWalking());
            QCOMPARE(walkedNames(s.students), (QStringList{"Öğrenci 1", "Öğrenci 2", "Öğrenci 3"}));
        }
        QVERIFY(!s.students.isWalking());
        QCOMPARE(s.students.currentRow(), 1);
        QVERIFY(!s.students.isEof());
        QCOMPARE(scrolled.count(), 0);
        QCOMPARE(detailOpened.count(), 0);

        // A detail that must follow (a report's detail band) catches up when asked,
        // and is back with its master's row when the walk ends.
        {
            DatasetWalk walk(&s.students);
            s.students.first();
            s.absences.syncWithMaster();
            QCOMPARE(s.absences.rowCount(), 1);
            s.students.last();
            s.absences.syncWithMaster();
            QCOMPARE(s.absences.rowCount(), 0);
        }
        QCOMPARE(s.students.currentRow(), 1);
        QCOMPARE(s.absences.rowCount(), 2);
        QCOMPARE(scrolled.count(), 0);
    }

    void walkThatChangesRowsTellsTheScreen()
    {
        DbFixture f;
        StudentsWithAbsences s(f);
        s.students.setCurrentRow(2);
        QSignalSpy scrolled(&s.students, &Dataset::afterScroll);

        // A row deleted before the home row: the same student comes back.
        {
            DatasetWalk walk(&s.students);
            s.students.first();
            s.students.remove();
        }
        QCOMPARE(s.students.value(QStringLiteral("ADI")).toString(), QStringLiteral("Öğrenci 3"));
        QCOMPARE(scrolled.count(), 0);

        // Rows edited on the way: bound editors showed them, so the screen hears of the home row again.
        {
            DatasetWalk walk(&s.students);
            for (s.students.first(); !s.students.isEof(); s.students.next()) {
                s.students.setValue(QStringLiteral("ADI"), s.students.value(QStringLiteral("ADI")).toString() + u'.');
                s.students.post();
            }
        }
        QCOMPARE(scrolled.count(), 1);
        QCOMPARE(s.students.value(QStringLiteral("ADI")).toString(), QStringLiteral("Öğrenci 3."));

        // The home row itself deleted, or the list reopened: the screen hears where the rows are.
        {
            DatasetWalk walk(&s.students);
            s.students.remove();
        }
        QCOMPARE(scrolled.count(), 2);
        QCOMPARE(s.students.value(QStringLiteral("ADI")).toString(), QStringLiteral("Öğrenci 2."));
        {
            DatasetWalk walk(&s.students);
            s.students.reopen();
        }
        QCOMPARE(scrolled.count(), 3);
        QCOMPARE(s.students.rowCount(), 1);
    }

    void blobsAreReadWhenARowNeedsThem()
    {
        DbFixture f;
        for (int i = 1; i <= 3; ++i)
            f.scalar(QStringLiteral("INSERT INTO OGRENCI (ID, ADI, ACIKLAMALAR) VALUES (:id, 'Ali', :n)"),
                     {{QStringLiteral("id"), i}, {QStringLiteral("n"), QStringLiteral("Not %1: çok uzun bir açıklama").arg(i)}});
        f.scalar(QStringLiteral("INSERT INTO OGRENCI (ID, ADI) VALUES (4, 'Veli')"));
        f.tr.commit();
        Dataset ds(&f.tr);
        ds.setSelectSql(QStringLiteral("SELECT ID, ADI, ACIKLAMALAR FROM OGRENCI ORDER BY ID"));
        ds.setUpdateTable(QStringLiteral("OGRENCI"));
        ds.open();
        Dataset withoutNotes(&f.tr);
        withoutNotes.setSelectSql(QStringLiteral("SELECT ID, ADI FROM OGRENCI ORDER BY ID"));
        withoutNotes.open();
        const qint64 unread = ds.valueBytes();
        QCOMPARE(unread, withoutNotes.valueBytes());  // the open read no note
        const int notes = ds.fieldIndex(QStringLiteral("ACIKLAMALAR"));

        // Read by key on first use, even after the reading transaction ended.
        f.tr.commit();
        QCOMPARE(ds.value(1, notes).toString(), QStringLiteral("Not 2: çok uzun bir açıklama"));
        QVERIFY(ds.value(3, notes).isNull());
        QCOMPARE(ds.valueBytes(), unread);  // nothing was kept in the rows for it

        // Editing another field keeps the note; a post holds the row's values.
        ds.setCurrentRow(0);
        ds.setValue(QStringLiteral("ADI"), QStringLiteral("Ayşe"));
        ds.post();
        f.tr.commitRetaining();
        QCOMPARE(f.scalar(QStringLiteral("SELECT ACIKLAMALAR FROM OGRENCI WHERE ID = 1")).toString(),
                 QStringLiteral("Not 1: çok uzun bir açıklama"));

        // A row another user deleted reads as empty; the list itself has no key: read at open.
        f.execCommitted(QStringLiteral("DELETE FROM OGRENCI WHERE ID = 3"));
        QVERIFY(ds.value(2, notes).isNull());
        Dataset keyless(&f.tr);
        keyless.setSelectSql(QStringLiteral("SELECT ADI, ACIKLAMALAR FROM OGRENCI ORDER BY ID"));
        keyless.open();
        QCOMPARE(keyless.value(QStringLiteral("ACIKLAMALAR")).toString(), QStringLiteral("Not 1: çok uzun bir açıklama"));
    }

    void stoppedOpenLeavesTheDatasetClosed()
    {
        DbFixture f;
        f.scalar(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5000) DO BEGIN "
                                "INSERT INTO SINIFLAR (SINIFADI, SUBENO) VALUES ('S', '1'); i = i + 1; END END"));
        Dataset ds(&f.tr);
        ds.setSelectSql(QStringLiteral("SELECT * FROM SINIFLAR"));
        QList<int> seen;
        ds.setFetchObserver([&seen](int rows) {
            seen << rows;
            return rows < 4000;
        });
        QSignalSpy opened(&ds, &Dataset::afterOpen);
        ds.open();
        QVERIFY(!ds.isOpen());
        QCOMPARE(opened.count(), 0);
        QCOMPARE(seen, (QList<int>{2000, 4000}));

        ds.setFetchObserver({});
        ds.open();
        QCOMPARE(ds.rowCount(), 5000);
    }
};

KURS_REGISTER_TEST(DatasetWalkTest)

#include "DatasetWalkTest.moc"
