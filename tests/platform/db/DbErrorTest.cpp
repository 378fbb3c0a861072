// What a secretary reads when the database refuses something: Turkish, the field by
// its caption, what to do; the engine's own text kept as the detail. Nothing is
// written by a refused action.
#include "TestMain.h"
#include "DbFixture.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Win1254.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A bank with a movement that refers to it; the screens' captions on the fields.
struct Bookkeeping : DbFixture {
    // All three datasets share the fixture's main transaction, so anything a refused action
    // managed to write would stay uncommitted in it, and the later committed check would see it.
    Dataset banks{&tr};
    Dataset movements{&tr};
    Dataset cash{&tr};

    Bookkeeping()
    {
        // Each setup statement is committed in its own transaction. The constraint lets the
        // "foreign key to nothing" and "row still referred to" cases be refused by the engine, and
        // its name is what their detail text is checked for.
        execCommitted(QStringLiteral("ALTER TABLE BANKAHAREKET ADD CONSTRAINT FK_BANKAHAREKET_BANKA "
                                     "FOREIGN KEY (BANKAID) REFERENCES BANKALAR (ID)"));
        execCommitted(QStringLiteral("INSERT INTO BANKALAR (ID, BANKAADI) VALUES (1, 'Ziraat')"));
        // This movement points at bank 1, so removing bank 1 must be refused as in use.
        execCommitted(QStringLiteral("INSERT INTO BANKAHAREKET (BANKAID) VALUES (1)"));
        // The captions set here are the names the user messages use for fields, such as “Banka
        // Adı” and “Banka No”.
        open(banks, QStringLiteral("BANKALAR"),
             {{"ID", "Banka No"}, {"BANKAADI", "Banka Adı"}, {"NOTLAR", "Notlar"}});
        open(movements, QStringLiteral("BANKAHAREKET"), {{"BANKAID", "Banka"}});
        open(cash, QStringLiteral("KASA"), {{"ISLEMTARIHI", "İşlem Tarihi"}});
    }

    // Every table is read whole and ordered by ID. The current row after open is the first one, so
    // banks sits on bank 1, which the edit and remove cases act on.
    static void open(Dataset &ds, const QString &table, const std::vector<std::pair<const char *, const char *>> &captions)
    {
        ds.setSelectSql(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
        ds.setUpdateTable(table);
        for (const auto &[field, caption] : captions)
            ds.setFieldCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        ds.open();
    }

    // Everything the three tables hold, as this transaction sees it.
    QString contents()
    {
        // All rows of BANKALAR plus the row counts of the other two tables are folded into one
        // string. Comparing it before and after each case shows that a refusal wrote nothing.
        return scalar(QStringLiteral(
                          "SELECT (SELECT LIST(ID || ':' || COALESCE(BANKAADI, '') || ':' || COALESCE(NOTLAR, ''), ';') "
                          "FROM BANKALAR) || '|' || (SELECT COUNT(*) FROM BANKAHAREKET) || '|' || "
                          "(SELECT COUNT(*) FROM KASA) FROM RDB$DATABASE"))
            .toString();
    }

    // Runs a statement straight through a Query in the main transaction, skipping the dataset's
    // own checks. The "by a statement" cases therefore reach the engine and expect its text in the
    // detail.
    void update(const QString &sql, const QVariant &value)
    {
        Query q(&tr);
        q.setSql(sql);
        q.setParam(QStringLiteral("v"), value);
        q.exec();
    }
};

// One refusal to try: the action that must throw, and the kind, exact user message and part of the
// detail expected from the DbError.
struct Case {
    const char *name;
    std::function<void(Bookkeeping &)> action;
    DbError::Kind kind;
    QString message;
    const char *detail;  // a part of the engine's text; empty for the program's own checks
};

// These are namespace-scope globals, so the connection cases' captureless lambdas can read them.
// They are filled in at the start of the test, before any case runs.
QString missingFile;
QString damagedFile;
QString truncatedFile;

// A separate Database is used only for the attempt, which is expected to throw, so the fixture's
// own connection is left alone.
void connectTo(const QString &path)
{
    Database db;
    db.connect(path, TestDatabase::user(), TestDatabase::password());
}

}  // namespace

class DbErrorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusalsReadInTurkishAndWriteNothing()
    {
        Bookkeeping f;
        // This path is never created, so connecting must fail as a missing file.
        missingFile = f.file.folder() + QStringLiteral("/yok.fdb");
        damagedFile = f.file.folder() + QStringLiteral("/bozuk.fdb");
        truncatedFile = f.file.folder() + QStringLiteral("/yarim.fdb");
        // The damaged file holds 100000 copies of one byte and no database structure.
        QFile garbage(damagedFile);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(100000, '\x5a'));
        garbage.close();
        // The truncated file starts as a real database copy and is then cut to half its size.
        QVERIFY(QFile::copy(TestDatabase::templatePath(), truncatedFile));
        QVERIFY(QFile::resize(truncatedFile, QFileInfo(truncatedFile).size() / 2));

        // At 5000 characters this is far past the 500-character limit named in both too-long
        // messages.
        const QString tooLongNote(5000, QLatin1Char('x'));
        const std::vector<Case> cases{
            {"too long", [&](Bookkeeping &b) {
                 // The dataset refuses the post itself, so the field is named by its caption and
                 // the detail stays empty.
                 b.banks.setValue(QStringLiteral("NOTLAR"), tooLongNote);
                 b.banks.post();
             }, DbError::Kind::TooLong,
             QStringLiteral("“Notlar” alanına yazılan metin çok uzun (en fazla 500 karakter). Lütfen metni kısaltın."), ""},
            {"too long, by a statement", [&](Bookkeeping &b) {
                 // With no dataset to know the field, the message names no field and the engine's
                 // own error is kept as the detail.
                 b.update(QStringLiteral("UPDATE BANKALAR SET NOTLAR = :v"), tooLongNote);
             }, DbError::Kind::TooLong,
             QStringLiteral("Yazılan metin, alanın alabileceğinden uzun (en fazla 500 karakter). Lütfen metni kısaltın."),
             "string right truncation"},
            {"outside the code page", [](Bookkeeping &b) {
                 // The dataset finds the character that cannot be stored and quotes it in the
                 // message.
                 b.banks.setValue(QStringLiteral("BANKAADI"), QStringLiteral("Ziraat 😀"));
                 b.banks.post();
             }, DbError::Kind::CodePage,
             QStringLiteral("“Banka Adı” alanındaki “😀” karakteri kaydedilemez: veritabanı yalnızca Türkçe ve Batı "
                            "Avrupa harflerini saklayabilir (emoji ya da Arap harfi gibi karakterler saklanamaz). "
                            "Lütfen bu karakteri silin."), ""},
            {"outside the code page, by a statement", [](Bookkeeping &b) {
                 b.update(QStringLiteral("UPDATE BANKALAR SET BANKAADI = :v"), QStringLiteral("بنك"));
             }, DbError::Kind::CodePage,
             QStringLiteral("Metindeki bir karakter kaydedilemez: veritabanı yalnızca Türkçe ve Batı Avrupa harflerini "
                            "saklayabilir (emoji ya da Arap harfi gibi karakterler saklanamaz). Lütfen bu karakteri "
                            "silin."), "Cannot transliterate"},
            {"duplicate key", [](Bookkeeping &b) {
                 // ID 1 already exists, so the engine rejects the insert on the primary key. The
                 // message names the key field by its caption.
                 b.banks.append();
                 b.banks.setValue(QStringLiteral("ID"), 1);
                 b.banks.setValue(QStringLiteral("BANKAADI"), QStringLiteral("İkinci"));
                 b.banks.post();
             }, DbError::Kind::Duplicate,
             QStringLiteral("Aynı bilgiyle kayıtlı başka bir kayıt var (“Banka No” aynı olamaz). Lütfen değeri "
                            "değiştirin."), "PK_BANKALAR"},
            {"foreign key to nothing", [](Bookkeeping &b) {
                 // No bank has ID 999, so the foreign key added in setup refuses the row.
                 b.movements.append();
                 b.movements.setValue(QStringLiteral("BANKAID"), 999);
                 b.movements.post();
             }, DbError::Kind::MissingReference,
             QStringLiteral("“Banka” alanında seçilen kayıt artık yok; başka bir kullanıcı silmiş olabilir. Lütfen "
                            "listeyi yenileyip yeniden seçin."), "FK_BANKAHAREKET_BANKA"},
            {"row still referred to", [](Bookkeeping &b) { b.banks.remove(); }, DbError::Kind::InUse,
             QStringLiteral("Bu kayıt başka kayıtlarda kullanıldığı için silinemez ya da değiştirilemez "
                            "(BANKAHAREKET). Önce onu kullanan kayıtları düzenleyin."), "FK_BANKAHAREKET_BANKA"},
            {"impossible date typed", [](Bookkeeping &b) {
                 // The date is typed as text. The dataset rejects it before sending anything, so
                 // the detail is empty.
                 b.cash.append();
                 b.cash.setValue(QStringLiteral("ISLEMTARIHI"), QStringLiteral("30.02.2024"));
                 b.cash.post();
             }, DbError::Kind::BadValue,
             QStringLiteral("“İşlem Tarihi” alanına yazılan “30.02.2024” geçerli bir tarih değil. Lütfen takvimde olan "
                            "bir günü gün.ay.yıl olarak yazın (örneğin 28.02.2024)."), ""},
            {"impossible date, by a statement", [](Bookkeeping &b) {
                 // The same text sent as a parameter fails in the engine's conversion instead.
                 b.update(QStringLiteral("INSERT INTO KASA (ISLEMTARIHI) VALUES (:v)"), QStringLiteral("30.02.2024"));
             }, DbError::Kind::BadValue,
             QStringLiteral("“30.02.2024” okunamadı: tarih takvimde olan bir gün olmalı ve gün.ay.yıl olarak, sayı "
                            "yalnızca rakamla yazılmalıdır."), "conversion error"},
            {"missing database file", [](Bookkeeping &) { connectTo(missingFile); }, DbError::Kind::DatabaseMissing,
             QStringLiteral("Veritabanı dosyası bulunamadı: “%1”. Dosyanın yerinde olduğunu ve veritabanı yolunun "
                            "doğru yazıldığını kontrol edin.").arg(missingFile), "No such file"},
            {"damaged database file", [](Bookkeeping &) { connectTo(damagedFile); }, DbError::Kind::DatabaseDamaged,
             QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil: “%1”. Program bu dosyayla "
                            "güvenle çalışamaz; dosyayı en son yedekten geri yükleyin ya da teknik destek isteyin.")
                 .arg(damagedFile), ""},
            {"truncated database file", [](Bookkeeping &) { connectTo(truncatedFile); },
             DbError::Kind::DatabaseDamaged,
             QStringLiteral("Veritabanı dosyası eksik (yarıda kesilmiş): “%1”. Program bu dosyayla güvenle "
                            "çalışamaz; dosyayı en son yedekten geri yükleyin ya da teknik destek isteyin.")
                 .arg(truncatedFile), ""},
        };

        // A single snapshot is taken, and every case is compared against it.
        const QString before = f.contents();
        for (const Case &c : cases) {
            try {
                c.action(f);
                // Reached only if the action did not throw.
                QFAIL(qPrintable(QStringLiteral("%1: not refused").arg(QLatin1String(c.name))));
            } catch (const DbError &e) {
                QVERIFY2(e.kind() == c.kind, c.name);
                QCOMPARE(e.userMessage(), c.message);
                // An empty expected part is contained in any detail. The next check is what
                // requires the detail to be empty for the program's own checks.
                QVERIFY2(e.detail().contains(QLatin1String(c.detail)), qPrintable(e.detail()));
                QCOMPARE(e.detail().isEmpty(), QByteArray(c.detail).isEmpty());
            }
            // A refused post leaves its row in edit or append, so all three datasets are cancelled
            // before the next case runs against them.
            for (Dataset *ds : {&f.banks, &f.movements, &f.cash})
                ds->cancel();
            QCOMPARE(f.contents(), before);
        }
        // After committing, the contents must still match, so nothing was left pending in the
        // transaction either.
        f.tr.commit();
        QCOMPARE(f.contents(), before);
    }

    // The code page check agrees with the engine, character by character.
    void codePageMatchesTheEngine()
    {
        DbFixture f;
        Query q(&f.tr);
        // Assigning the UTF8 parameter to a WIN1254 variable makes the engine refuse any character
        // that code page lacks.
        q.setSql(QStringLiteral("EXECUTE BLOCK (P VARCHAR(2) CHARACTER SET UTF8 = :p) AS "
                                "DECLARE V VARCHAR(2) CHARACTER SET WIN1254; BEGIN V = P; END"));
        // A few single code points and two ranges are each sent through the engine one at a time.
        std::vector<char32_t> points{0x1F600, 0x0627, 0xFFFD};
        for (char32_t c = 0x20; c < 0x300; ++c)
            points.push_back(c);
        for (char32_t c = 0x2000; c < 0x2130; ++c)
            points.push_back(c);
        for (char32_t c : points) {
            q.setParam(QStringLiteral("p"), QString::fromUcs4(&c, 1));
            // A character counts as stored unless the engine throws, and any throw must be of the
            // CodePage kind.
            bool stored = true;
            try {
                q.exec();
            } catch (const DbError &e) {
                QCOMPARE(e.kind(), DbError::Kind::CodePage);
                stored = false;
            }
            // On a mismatch the failure message shows the code point in hexadecimal.
            QVERIFY2(Win1254::holds(c) == stored, qPrintable(QString::number(uint(c), 16)));
        }
        // Only the first unstorable character is returned, even though a later one cannot be
        // stored either.
        QCOMPARE(Win1254::firstMissing(QStringLiteral("Çağrı 😀 ve ب")), QStringLiteral("😀"));
        // Turkish letters in both cases and the euro sign are all held, so the result is empty.
        QVERIFY(Win1254::firstMissing(QStringLiteral("İĞÜŞÖÇ ığüşöç €")).isEmpty());
    }
};

KURS_REGISTER_TEST(DbErrorTest)

#include "DbErrorTest.moc"
