// Two users on one row, on the embedded engine and on a server: nothing either of
// them saved is lost.
#include "TestMain.h"
#include "ServerDatabase.h"
#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtTest>
#include <memory>

namespace {

struct Target {
    QString path;
    QString user;
    QString password;
};

// The error a post ends in; a post that succeeds fails the test.
DbError refusal(Dataset &ds)
{
    try {
        ds.post();
    } catch (const DbError &e) {
        return e;
    }
    QTest::qFail("the post succeeded", __FILE__, __LINE__);
    return DbError(QString());
}

// One user's program: its connection, its main transaction and the bank list.
struct Client {
    Database db;
    Transaction tr{&db};
    Dataset banks{&tr};

    explicit Client(const Target &target)
    {
        db.connect(target.path, target.user, target.password);
        tr.setLockTimeoutSeconds(1);
        banks.setSelectSql(QStringLiteral("SELECT * FROM BANKALAR ORDER BY ID"));
        banks.setUpdateTable(QStringLiteral("BANKALAR"));
        banks.setFieldCaption(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"));
        banks.setFieldCaption(QStringLiteral("TELEFONU"), QStringLiteral("Telefon"));
        banks.setFieldCaption(QStringLiteral("NOTLAR"), QStringLiteral("Notlar"));
        banks.open();
    }

    void save(const QString &field, const QVariant &value)
    {
        banks.setValue(field, value);
        banks.post();
        tr.commitRetaining();
    }

    DbError refusedPost() { return refusal(banks); }

    QVariant stored(const QString &column)
    {
        Transaction own(&db);
        Query q(&own);
        q.setSql(QStringLiteral("SELECT %1 FROM BANKALAR WHERE ID = 1").arg(column));
        q.exec();
        return q.value(0);
    }
};

const QString changedName = QStringLiteral("Bu kaydı siz düzenlerken başka bir kullanıcı değiştirdi (“Banka Adı”); "
                                           "sizin değişikliğiniz kaydedilmedi.\nKaydı yeniden okuyup değişikliğinizi "
                                           "tekrar yapın.");

}  // namespace

class ConcurrencyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lostUpdateIsRefused_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("embedded") << false;
        QTest::newRow("server") << true;
    }

    void lostUpdateIsRefused()
    {
        QFETCH(bool, onServer);
        std::unique_ptr<TestDatabase> embedded;
        std::unique_ptr<ServerDatabase> server;
        Target target;
        if (onServer) {
            KURS_REQUIRE_SERVER();
            server = std::make_unique<ServerDatabase>();
            target = {server->path(), ServerDatabase::user(), ServerDatabase::password()};
        } else {
            embedded = std::make_unique<TestDatabase>();
            target = {embedded->path(), TestDatabase::user(), TestDatabase::password()};
        }
        {
            Database seed;
            seed.connect(target.path, target.user, target.password);
            Transaction tr(&seed);
            Query q(&tr);
            q.setSql(QStringLiteral("INSERT INTO BANKALAR (ID, BANKAADI, NOTLAR) VALUES (1, 'Ziraat', 'ilk')"));
            q.exec();
            tr.commit();
        }
        Client a(target), b(target), c(target);  // all read the row before anyone changes it

        // A renames the bank; B changes only the phone: both changes stay.
        a.save(QStringLiteral("BANKAADI"), QStringLiteral("Ziraat Bankası"));
        b.save(QStringLiteral("TELEFONU"), QStringLiteral("0312 000 00 00"));
        QCOMPARE(a.stored(QStringLiteral("BANKAADI")).toString(), QStringLiteral("Ziraat Bankası"));
        QCOMPARE(a.stored(QStringLiteral("TELEFONU")).toString(), QStringLiteral("0312 000 00 00"));

        // B's save read the row back, so it shows A's name. A renames again; B renames
        // too, over a name it never saw: refused, B keeps its text in Edit.
        QCOMPARE(b.banks.value(QStringLiteral("BANKAADI")).toString(), QStringLiteral("Ziraat Bankası"));
        a.save(QStringLiteral("BANKAADI"), QStringLiteral("Ziraat Bankası A.Ş."));
        b.banks.setValue(QStringLiteral("BANKAADI"), QStringLiteral("Halkbank"));
        DbError refused = b.refusedPost();
        QCOMPARE(refused.kind(), DbError::Kind::RowChanged);
        QCOMPARE(refused.userMessage(), changedName);
        QCOMPARE(b.banks.state(), Dataset::State::Edit);
        QCOMPARE(b.banks.value(QStringLiteral("BANKAADI")).toString(), QStringLiteral("Halkbank"));
        QCOMPARE(a.stored(QStringLiteral("BANKAADI")).toString(), QStringLiteral("Ziraat Bankası A.Ş."));
        // Reloading shows A's name; the change made again is saved.
        b.banks.refreshRow();
        QCOMPARE(b.banks.state(), Dataset::State::Browse);
        QCOMPARE(b.banks.value(QStringLiteral("BANKAADI")).toString(), QStringLiteral("Ziraat Bankası A.Ş."));
        b.save(QStringLiteral("BANKAADI"), QStringLiteral("Halkbank"));
        QCOMPARE(a.stored(QStringLiteral("BANKAADI")).toString(), QStringLiteral("Halkbank"));

        // C still holds the phone as empty: the empty value it read is compared too.
        c.banks.setValue(QStringLiteral("TELEFONU"), QStringLiteral("0212 111 11 11"));
        refused = c.refusedPost();
        QCOMPARE(refused.kind(), DbError::Kind::RowChanged);
        QVERIFY2(refused.userMessage().contains(QStringLiteral("(“Telefon”)")), qPrintable(refused.userMessage()));
        QCOMPARE(c.stored(QStringLiteral("TELEFONU")).toString(), QStringLiteral("0312 000 00 00"));

        // Saving again after the lock-conflict message: refused once the other has
        // committed, instead of writing over its change.
        a.banks.refreshRow();
        b.banks.setValue(QStringLiteral("NOTLAR"), QStringLiteral("B'nin notu"));
        b.banks.post();  // not committed: B holds the row
        a.banks.setValue(QStringLiteral("NOTLAR"), QStringLiteral("A'nın notu"));
        QCOMPARE(a.refusedPost().kind(), DbError::Kind::LockConflict);
        b.tr.commit();
        QCOMPARE(a.refusedPost().kind(), DbError::Kind::RowChanged);
        QCOMPARE(a.stored(QStringLiteral("NOTLAR")).toString(), QStringLiteral("B'nin notu"));

        // Deleted by the other user.
        b.banks.remove();
        b.tr.commit();
        QCOMPARE(a.refusedPost().kind(), DbError::Kind::RowDeleted);
        QCOMPARE(a.banks.state(), Dataset::State::Edit);
        a.banks.cancel();
        try {
            a.banks.refreshRow();
            QFAIL("a deleted row was reloaded");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::RowDeleted);
        }
    }

    // A blob is compared by its content, and a save that changes nothing still notices
    // that the row is gone.
    void blobChangesAreComparedToo()
    {
        TestDatabase file;
        const Target target{file.path(), TestDatabase::user(), TestDatabase::password()};
        auto contracts = [](Client &c) {
            auto ds = std::make_unique<Dataset>(&c.tr);
            ds->setSelectSql(QStringLiteral("SELECT ID, ACIKLAMA, BORCLUADISOYADI FROM SOZLESME"));
            ds->setUpdateTable(QStringLiteral("SOZLESME"));
            ds->open();
            return ds;
        };
        Client a(target), b(target);
        auto ca = contracts(a);
        ca->append();
        ca->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("ilk açıklama"));
        ca->post();
        a.tr.commit();
        auto cb = contracts(b);
        cb->first();
        // B's screen shows the notes before A changes them: what B edits is that text.
        QCOMPARE(cb->value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("ilk açıklama"));

        ca->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("A'nın açıklaması"));
        ca->post();
        a.tr.commit();
        cb->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("B'nin açıklaması"));
        QCOMPARE(refusal(*cb).kind(), DbError::Kind::RowChanged);
        cb->cancel();
        cb->setValue(QStringLiteral("BORCLUADISOYADI"), QStringLiteral("Ayşe Yılmaz"));
        cb->post();
        b.tr.commit();
        cb->refreshRow();
        QCOMPARE(cb->value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("A'nın açıklaması"));

        ca->remove();
        a.tr.commit();
        cb->edit();
        QCOMPARE(refusal(*cb).kind(), DbError::Kind::RowDeleted);
    }
};

KURS_REGISTER_TEST(ConcurrencyTest)

#include "ConcurrencyTest.moc"
