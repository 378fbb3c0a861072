/*
 * Tests the data layer against a fresh database: reading the settings file, connecting and
 * reconnecting, the shared datasets of both data modules, new-row defaults, branch filtering and
 * looking up a user by password. Before each slot, init creates the database, the data modules and
 * an empty session, and cleanup removes them in the reverse order. Slots that touch the database
 * call connect first. They seed rows through the first module's scratch statement, which commits
 * with retaining after each statement so later reads see the rows.
 */
#include "TestDatabase.h"
#include "TestMain.h"

#include "app/ConnectDatabase.h"
#include "app/DbConfig.h"
#include "data/DataModules.h"
#include "data/uDmodul.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"
#include "session/Password.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace Qt::StringLiterals;

class TestData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all slots, ahead of the data tables that put Decimal values into QVariants.
    void initTestCase() { registerDecimalType(); }
    void init();
    void cleanup();

    void readsConfiguration_data();
    void readsConfiguration();
    void reconnectLeavesOneAttachment();
    void badPathShowsTheClientMessage();
    void sharedDatasetsOpenAndWrite_data();
    void sharedDatasetsOpenAndWrite();
    void newRowDefaults_data();
    void newRowDefaults();
    void classesFollowTheActiveBranch();
    void scratchStatementIsReused();
    void userIsFoundByPassword_data();
    void userIsFoundByPassword();

private:
    void connect();
    int execCount(const QString &sql);
    void exec(const QString &sql, const QVariantMap &params);

    std::unique_ptr<TestDatabase> m_db;
};

void TestData::init()
{
    m_db = std::make_unique<TestDatabase>();
    createDataModules();
    // Resets the session, so one slot's branch, user or term cannot carry over into the next.
    Oturum = OturumState{};
}

void TestData::cleanup()
{
    destroyDataModules();
    m_db.reset();
}

void TestData::connect()
{
    // Connects the first module's db to this test's database with that database's own credentials.
    QVERIFY(connectDatabase(dModulKres->db, m_db->path(), TestDatabase::user(), TestDatabase::password()));
}

int TestData::execCount(const QString &sql)
{
    // Closes the shared statement before loading new SQL. It returns column 0 of the first row, so
    // it suits single-value queries such as counts.
    Query &q = dModulKres->tmpSql;
    q.close();
    q.setSql(sql);
    q.exec();
    return q.value(0).toInt();
}

void TestData::exec(const QString &sql, const QVariantMap &params)
{
    Query &q = dModulKres->tmpSql;
    q.close();
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    // The retaining commit makes the write permanent and keeps the shared transaction open for the
    // next statement.
    dModulKres->tr.commitRetaining();
}

void TestData::readsConfiguration_data()
{
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<QString>("folderSuffix");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    // With no file, or no key, the path and password are empty and the user falls back to SYSDBA.
    QTest::newRow("no file") << QByteArray() << QString() << QString() << u"SYSDBA"_s << QString();
    QTest::newRow("file without the key") << QByteArray("[DB_YOL]\nBaşka=1\n") << QString() << QString()
                                          << u"SYSDBA"_s << QString();
    QTest::newRow("hand-written utf-8") << u"[DB_YOL]\nVeri Tabanı Yol=/x/y.fdb\n"_s.toUtf8() << QString()
                                        << u"/x/y.fdb"_s << u"SYSDBA"_s << QString();
    // The server prefix, backslashes, comma and semicolon reach the path unchanged. The spaces
    // around "=" and the CRLF line endings do not.
    QTest::newRow("server string unchanged")
        << u"[DB_YOL]\r\nVeri Tabanı Yol = okul-sunucu:C:\\Data\\KURS,2024;yedek.FDB\r\n"_s.toUtf8()
        << QString() << u"okul-sunucu:C:\\Data\\KURS,2024;yedek.FDB"_s << u"SYSDBA"_s << QString();
    // The byte-order mark and the ';' comment line are skipped, and the section name matches in
    // lower case. User and password are read beside the path, and the quotes are removed from the
    // password while the '=' inside them stays.
    QTest::newRow("credentials beside the path, byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + u"; veritabanı\n[db_yol]\nVeri Tabanı Yol=srv/3051:/data/k.fdb\n"
                                        "Kullanıcı=okul\nŞifre=\"gizli=1\"\n"_s.toUtf8()
        << QString() << u"srv/3051:/data/k.fdb"_s << u"okul"_s << u"gizli=1"_s;
    // A file that is not UTF-8, written in a single-byte code page, still yields the expected
    // path.
    QTest::newRow("Turkish code page file") << QByteArray("[DB_YOL]\nVeri Taban\xFD Yol=/okul/\xFE" "ube.fdb\n")
                                            << QString() << u"/okul/şube.fdb"_s << u"SYSDBA"_s << QString();
    // The program folder is given with a trailing separator, and the file under Ayarlar is still
    // found.
    QTest::newRow("program folder with trailing separator")
        << u"[DB_YOL]\nVeri Tabanı Yol=/x/y.fdb\n"_s.toUtf8() << u"/"_s << u"/x/y.fdb"_s << u"SYSDBA"_s
        << QString();
    // A key of the same name in another section is ignored. Only the one in [DB_YOL] counts.
    QTest::newRow("other section's key ignored")
        << u"[BASKA]\nVeri Tabanı Yol=/yanlis.fdb\n[DB_YOL]\nVeri Tabanı Yol=/dogru.fdb\n"_s.toUtf8() << QString()
        << u"/dogru.fdb"_s << u"SYSDBA"_s << QString();
}

void TestData::readsConfiguration()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, folderSuffix);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    if (!content.isNull()) {
        QVERIFY(QDir(program.path()).mkpath(u"Ayarlar"_s));
        QFile file(program.filePath(u"Ayarlar/db_ayar.ini"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The settings file is read from Ayarlar/db_ayar.ini under the folder passed in.
    const DbConfig config = DbConfig::read(program.path() + folderSuffix);
    QTEST(config.databasePath, "path");
    QTEST(config.user, "user");
    QTEST(config.password, "password");
}

void TestData::reconnectLeavesOneAttachment()
{
    connect();
    dModulKres->tblKurum.open();
    connect();
    // The second connect closes a dataset that was opened on the first connection.
    QVERIFY(!dModulKres->tblKurum.isOpen());
    // MON$ATTACHMENTS lists the attachments to this database. Counting user ones (system flag 0)
    // must give 1, the current connection, so the first one was released.
    QCOMPARE(execCount(u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"_s), 1);
}

void TestData::badPathShowsTheClientMessage()
{
    connect();
    MessageRecorder recorder;
    const QString missing = m_db->folder() + u"/yok/KURS.FDB"_s;
    QVERIFY(!connectDatabase(dModulKres->db, missing, TestDatabase::user(), TestDatabase::password()));
    QVERIFY(!dModulKres->db.isConnected());
    // Exactly one message: it has no caption and only an OK button, and its text is the client
    // library's own, naming the missing path.
    QCOMPARE(recorder.messages().size(), 1);
    const Messages::Message shown = recorder.last();
    QVERIFY(shown.caption.isEmpty());
    QCOMPARE(shown.buttons, Messages::Buttons::Ok);
    QVERIFY2(shown.text.contains(u"yok/KURS.FDB"_s), qPrintable(shown.text));  // the client's own text
}

void TestData::sharedDatasetsOpenAndWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("idOnAppend");  // a generator gives the id when the row starts
    QTest::addColumn<QVariantMap>("values");

    const QVariantMap none;
    QTest::newRow("tblKurum") << u"tblKurum"_s << false << QVariantMap{{u"SUBENO"_s, u"2"_s}};
    QTest::newRow("tblDonem") << u"tblDonem"_s << false << QVariantMap{{u"DONEMADI"_s, u"2030-2031"_s}};
    QTest::newRow("tblParametre") << u"tblParametre"_s << false << none;
    QTest::newRow("tblSiniflar") << u"tblSiniflar"_s << true << QVariantMap{{u"SINIFADI"_s, u"Papatyalar"_s}};
    QTest::newRow("tblOgrenimSekli") << u"tblOgrenimSekli"_s << false << QVariantMap{{u"OGRENIMSEKLI"_s, u"Tam Gün"_s}};
    QTest::newRow("tblPersonel") << u"tblPersonel"_s << false << QVariantMap{{u"SUBENO"_s, u"1"_s}};
    QTest::newRow("tblKasa") << u"tblKasa"_s << true
                             << QVariantMap{{u"ISLEMTURU"_s, 1},
                                            {u"ISLEMTUTARI"_s, QVariant::fromValue(Decimal::fromCents(12345))}};
    QTest::newRow("tblBanka") << u"tblBanka"_s << false << QVariantMap{{u"BANKAADI"_s, u"Şehir Bankası"_s}};
    QTest::newRow("tblBankaHareket") << u"tblBankaHareket"_s << false << QVariantMap{{u"ISLEMTURU"_s, 1}};
    QTest::newRow("tblKur") << u"tblKur"_s << false << QVariantMap{{u"KUR"_s, u"İngilizce"_s}};
    QTest::newRow("tblEksikEvraklar") << u"tblEksikEvraklar"_s << false
                                      << QVariantMap{{u"EVRAKADI"_s, u"Sağlık Raporu"_s}};
    QTest::newRow("tblOkullar") << u"tblOkullar"_s << true << QVariantMap{{u"OKULADI"_s, u"Çamlıca İlkokulu"_s}};
    QTest::newRow("tblReferans") << u"tblReferans"_s << true << QVariantMap{{u"REFERANS"_s, u"Broşür"_s}};
    QTest::newRow("tblDevamsizlik") << u"tblDevamsizlik"_s << true << none;
    QTest::newRow("tblGirisZamani") << u"tblGirisZamani"_s << false
                                    << QVariantMap{{u"SUBENO"_s, u"10"_s}, {u"TARIH"_s, QDate(2025, 3, 1)}};
    QTest::newRow("tblCari") << u"tblCari"_s << true << QVariantMap{{u"ADI"_s, u"Kırtasiyeci Ömer"_s}};
    QTest::newRow("tblStok") << u"tblStok"_s << false
                             << QVariantMap{{u"STOKADI"_s, u"Eğitim Ücreti"_s},
                                            {u"SATISFIYATI"_s, QVariant::fromValue(Decimal::fromCents(150000))}};
}

// Every shared dataset of both modules opens on a new database, and a row written through it
// comes back after a commit: its select, update table and generator fit the schema.
void TestData::sharedDatasetsOpenAndWrite()
{
    QFETCH(QString, name);
    QFETCH(bool, idOnAppend);
    QFETCH(QVariantMap, values);
    connect();
    Oturum.branchNo = u"1"_s;
    Oturum.termId = 1;
    // Datasets that need the current student take it from this callback. Here it always gives id
    // 42 and number 1001.
    dModulKres->currentStudent = [] { return CurrentStudent{42, u"1001"_s}; };

    // The dataset is found by object name in dModulKres first, then in dmodul.
    Dataset *dataset = dModulKres->findChild<Dataset *>(name);
    if (!dataset)
        dataset = dmodul->findChild<Dataset *>(name);
    QVERIFY(dataset);
    // There are three ways to open a dataset: attendance has its own opener, a select with a :sube
    // parameter goes through openForBranch, and the rest open plainly.
    if (dataset == &dModulKres->tblDevamsizlik)
        dModulKres->openDevamsizlik();
    else if (dataset->selectSql().contains(u":sube"_s))
        dModulKres->openForBranch(*dataset);
    else
        dataset->open();
    QVERIFY(dataset->isOpen());

    dataset->append();
    // tblGirisZamani is found back by SUBENO, and every other dataset by ID.
    const QString key = dataset == &dModulKres->tblGirisZamani ? u"SUBENO"_s : u"ID"_s;
    // For ID datasets, an ID present right after append must match idOnAppend. For tblGirisZamani
    // the left side is always false, which matches its row.
    QCOMPARE(key == u"ID"_s && !dataset->value(u"ID"_s).isNull(), idOnAppend);
    for (auto it = values.begin(); it != values.end(); ++it)
        dataset->setValue(it.key(), it.value());
    dataset->post();
    const QVariant id = dataset->value(key);
    QVERIFY2(!id.isNull(), "the row is read back with its key");
    // Commits through the dataset's own transaction and keeps that transaction open.
    dataset->transaction()->commitRetaining();

    // reopen reads the rows from the database again. The written row is found by its key, and
    // every value is compared as text, so Decimal and QDate values compare by their text form.
    dataset->reopen();
    QVERIFY(dataset->locate(key, id));
    for (auto it = values.begin(); it != values.end(); ++it)
        QCOMPARE(dataset->value(it.key()).toString(), it.value().toString());
}

void TestData::newRowDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("tblSiniflar") << u"tblSiniflar"_s << QVariantMap{{u"SUBENO"_s, u"2"_s}};
    QTest::newRow("tblKasa") << u"tblKasa"_s
                             << QVariantMap{{u"SUBENO"_s, u"2"_s}, {u"KAYDIALAN"_s, u"ayşe"_s}, {u"DONEMID"_s, 7}};
    QTest::newRow("tblBankaHareket") << u"tblBankaHareket"_s
                                     << QVariantMap{{u"SUBENO"_s, u"2"_s}, {u"DONEMID"_s, 7}};
    // Attendance also takes student 42 and number 1001 from the callback and today's date. Its
    // term field is named DONEM and takes the session's 7.
    QTest::newRow("tblDevamsizlik") << u"tblDevamsizlik"_s
                                    << QVariantMap{{u"SUBENO"_s, u"2"_s}, {u"KAYDIALAN"_s, u"ayşe"_s},
                                                   {u"OGRENCIID"_s, 42}, {u"OKULNO"_s, u"1001"_s},
                                                   {u"TARIH"_s, QDate::currentDate()}, {u"DONEM"_s, 7}};
}

void TestData::newRowDefaults()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, expected);
    connect();
    Oturum.branchNo = u"2"_s;
    Oturum.userName = u"ayşe"_s;
    Oturum.termId = 7;
    dModulKres->currentStudent = [] { return CurrentStudent{42, u"1001"_s}; };

    // Only dModulKres is searched here, because all four rows name its datasets.
    Dataset *dataset = dModulKres->findChild<Dataset *>(name);
    QVERIFY(dataset);
    if (dataset == &dModulKres->tblDevamsizlik)
        dModulKres->openDevamsizlik();
    else if (dataset->selectSql().contains(u":sube"_s))
        dModulKres->openForBranch(*dataset);
    else
        dataset->open();
    dataset->append();
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(dataset->value(it.key()).toString(), it.value().toString());
    // cancel drops the appended row, so nothing is written.
    dataset->cancel();
}

void TestData::classesFollowTheActiveBranch()
{
    connect();
    const QString insert = u"INSERT INTO SINIFLAR (SINIFADI, SUBENO) VALUES (:ad, :sube)"_s;
    exec(insert, {{u"ad"_s, u"Arılar"_s}, {u"sube"_s, u"1"_s}});
    exec(insert, {{u"ad"_s, u"Kelebekler"_s}, {u"sube"_s, u"2"_s}});
    exec(insert, {{u"ad"_s, u"Yıldızlar"_s}, {u"sube"_s, u"2"_s}});

    Oturum.branchNo = u"1"_s;
    // Each call reopens the classes for the session branch as it stands at that moment.
    dModulKres->openSiniflar();
    QCOMPARE(dModulKres->tblSiniflar.rowCount(), 1);
    QCOMPARE(dModulKres->tblSiniflar.value(u"SINIFADI"_s).toString(), u"Arılar"_s);

    Oturum.branchNo = u"2"_s;
    dModulKres->openSiniflar();
    QCOMPARE(dModulKres->tblSiniflar.rowCount(), 2);
    // Every listed row must belong to branch 2.
    for (dModulKres->tblSiniflar.first(); !dModulKres->tblSiniflar.isEof(); dModulKres->tblSiniflar.next())
        QCOMPARE(dModulKres->tblSiniflar.value(u"SUBENO"_s).toString(), u"2"_s);
}

void TestData::scratchStatementIsReused()
{
    connect();
    QCOMPARE(execCount(u"SELECT COUNT(*) FROM SINIFLAR"_s), 0);  // no rows reads as none

    exec(u"INSERT INTO KUR (KUR) VALUES (:kur)"_s, {{u"kur"_s, u"Satranç"_s}});
    exec(u"INSERT INTO KUR (KUR) VALUES (:kur)"_s, {{u"kur"_s, u"Piyano"_s}});
    Query &q = dModulKres->tmpSql;
    q.close();
    q.setSql(u"SELECT KUR FROM KUR ORDER BY ID"_s);
    q.exec();
    // The value is copied into a string before execCount closes and reuses the same statement.
    const QString first = q.value(u"KUR"_s).toString();  // read before the next use
    QCOMPARE(execCount(u"SELECT COUNT(*) FROM KUR"_s), 2);
    // ORDER BY ID puts the first insert first.
    QCOMPARE(first, u"Satranç"_s);

    // The second module's own scratch statement works beside it, in its own transaction.
    Query &other = dmodul->sqlTmp;
    other.setSql(u"SELECT COUNT(*) FROM KUR WHERE KUR=:kur"_s);
    other.param(u"kur"_s) = u"Piyano"_s;
    other.exec();
    QCOMPARE(other.value(0).toInt(), 1);
}

void TestData::userIsFoundByPassword_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("userId");  // 0: refused

    // Rows 10 and 11 share the name "sekreter" with different hashed passwords. The typed password
    // alone decides which id is found.
    QTest::newRow("hashed password") << u"sekreter"_s << u"Gül.2024"_s << 10;
    QTest::newRow("second row of the same name") << u"sekreter"_s << u"başka"_s << 11;
    // This differs from the stored password only in case, so the match is case-sensitive.
    QTest::newRow("wrong password") << u"sekreter"_s << u"gül.2024"_s << 0;
    // Row 12 keeps its password as typed, not hashed, and is still accepted.
    QTest::newRow("stored as typed in an old row") << u"eski"_s << u"1234"_s << 12;
    QTest::newRow("unknown user") << u"yok"_s << u"1234"_s << 0;
    // A name made of quotes and SQL must match no row.
    QTest::newRow("user name is a value, not SQL") << u"' OR ''='"_s << u"1234"_s << 0;
    // Row 13's stored value is the literal "$argon2id$". Typing exactly that must not log in.
    QTest::newRow("seed placeholder never matches") << u"yeni"_s << u"$argon2id$"_s << 0;
}

void TestData::userIsFoundByPassword()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, userId);
    connect();
    const QString insert = u"INSERT INTO KULLANICILAR (ID, ADI, SIFRESI) VALUES (:id, :ad, :sifre)"_s;
    exec(insert, {{u"id"_s, 10}, {u"ad"_s, u"sekreter"_s}, {u"sifre"_s, Password::hash(u"Gül.2024"_s)}});
    exec(insert, {{u"id"_s, 11}, {u"ad"_s, u"sekreter"_s}, {u"sifre"_s, Password::hash(u"başka"_s)}});
    exec(insert, {{u"id"_s, 12}, {u"ad"_s, u"eski"_s}, {u"sifre"_s, u"1234"_s}});
    exec(insert, {{u"id"_s, 13}, {u"ad"_s, u"yeni"_s}, {u"sifre"_s, u"$argon2id$"_s}});

    // openUser returns whether a row matched. The table stays open, on the matched row, only when
    // it did.
    const bool found = dModulKres->openUser(name, typed);
    QCOMPARE(found, userId != 0);
    QCOMPARE(dModulKres->tblKullanici.isOpen(), found);
    if (found)
        QCOMPARE(dModulKres->tblKullanici.value(u"ID"_s).toInt(), userId);
}

KURS_REGISTER_TEST(TestData)
#include "tst_data.moc"
