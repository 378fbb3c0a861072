// Importing students from .xls and .xlsx workbooks the test writes.
#include "MinimalXls.h"
#include "StudentFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"
#include "student_import/uExcelAktar.h"
#include "student_import/uExcelOnizleme.h"

#include <QSpinBox>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Header and rows: leading zeros, a date cell, a date typed as text, Turkish
// letters, an impossible date, a TC number too long for the column.
QList<QVariantList> sheetRows()
{
    // Row 0 is the header, skipped by the start row set in mapColumns, so the five data rows
    // become preview rows 0 to 4 and sheet rows 2 to 6.
    return {
        {u"Adı"_s, u"Soyadı"_s, u"TC Kimlik No"_s, u"Doğum Tarihi"_s, u"Anne İsim"_s, u"Baba İsim"_s, u"Servis"_s},
        {u"Çağrı"_s, u"Öztürk"_s, u"01234567890"_s, QDate(2019, 5, 14), u"Gülşen Öztürk"_s, u"İsmail Öztürk"_s, u"1"_s},
        {u"Işıl"_s, u"Şahin"_s, u"12345678901"_s, u"03.02.2020"_s, u"Ayşe Şahin"_s, QVariant(), u"0"_s},
        {u"Ümit"_s, u"Güneş"_s, u"123"_s, u"31.02.2019"_s, u"Ece Güneş"_s, u"Can Güneş"_s, QVariant()},
        {u"Zeki"_s, u"Uzun"_s, u"123456789012"_s, QVariant(), QVariant(), QVariant(), QVariant()},
        {u"İpek"_s, u"Çelik"_s, QVariant(), QDate(2018, 12, 1), QVariant(), QVariant(), QVariant()},
    };
}

// Writes the same cell kinds as writeMinimalXls (text, date, number, and nothing for a null), so
// the xls and xlsx runs read the same data.
bool writeXlsx(const QString &path, const QList<QVariantList> &rows)
{
    XlsxWriter writer(path);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant &v = rows.at(r).at(c);
            if (v.typeId() == QMetaType::QString)
                writer.writeText(r, c, v.toString());
            else if (v.typeId() == QMetaType::QDate)
                writer.writeDate(r, c, v.toDate());
            else if (!v.isNull())
                writer.writeNumber(r, c, v.toDouble());
        }
    return writer.close();
}

void mapColumns(TfrmExcelAktar &screen)
{
    // Column numbers count from 1, in the order of the header in sheetRows.
    const QList<QPair<ImportField, int>> columns{{ImportField::Adi, 1},        {ImportField::Soyadi, 2},
                                                  {ImportField::TcKimlikNo, 3}, {ImportField::DogumTarihi, 4},
                                                  {ImportField::AnneAdi, 5},    {ImportField::BabaAdi, 6},
                                                  {ImportField::Servis, 7}};
    for (const auto &[field, column] : columns)
        screen.edtSutun.value(field)->setValue(column);
    // Row 2 is the first row below the header.
    screen.edtBaslangicSatiri->setValue(2);
}

} // namespace

class TestStudentImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Gives every test function and data row a new fixture.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void importsTheKeptRowsEachAsOneUnit_data();
    void importsTheKeptRowsEachAsOneUnit();
    void unreadableFileWritesNothing_data();
    void unreadableFileWritesNothing();
    void registeredNameStartsUnchosen();
    void numbersReadAsTheCellShowsThem();

private:
    std::optional<StudentFixture> m_fx;
    // Shared by all tests; each writes a file name of its own, and the xls and xlsx runs differ by
    // extension.
    QTemporaryDir m_dir;
};

void TestStudentImport::importsTheKeptRowsEachAsOneUnit_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xls") << u"xls"_s;
    QTest::newRow("xlsx") << u"xlsx"_s;
}

void TestStudentImport::importsTheKeptRowsEachAsOneUnit()
{
    QFETCH(QString, format);
    StudentFixture &fx = *m_fx;
    const QString path = m_dir.filePath(u"ogrenciler."_s + format);
    QVERIFY(format == "xls"_L1 ? writeMinimalXls(path, sheetRows()) : writeXlsx(path, sheetRows()));

    TfrmExcelAktar screen;
    screen.show();
    mapColumns(screen);
    // Records the messages the import shows; the summary is read from it at the end.
    MessageRecorder messages;
    bool previewed = false;
    // The lambda runs in place of the modal preview, so its checks and the click on btnAktar
    // happen while importFile waits. previewed stays false if no preview opened or if a check
    // failed before it was set.
    ModalHookScope hook([&previewed, &fx](Form *form) {
        auto *preview = qobject_cast<TfrmExcelOnizleme *>(form);
        QVERIFY(preview);
        previewed = true;
        const QVector<ImportRow> rows = preview->rows();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0).value(ImportField::TcKimlikNo), u"01234567890"_s);
        QCOMPARE(rows.at(0).birthDate, QDate(2019, 5, 14));
        // The text "03.02.2020" is read as day.month.year: 3 February 2020.
        QCOMPARE(rows.at(1).birthDate, QDate(2020, 2, 3));
        QVERIFY(rows.at(0).problems.isEmpty());
        // Row 2 (Ümit) has 31 February and a three-digit TC number. Both problems are listed, the
        // date first, and the row is blocked.
        QVERIFY(rows.at(2).blocked);
        QCOMPARE(rows.at(2).problems,
                 (QStringList{u"Doğum tarihi geçersiz: 31.02.2019"_s, u"TC Kimlik No 11 haneli değil"_s}));
        QVERIFY(!preview->setKept(2, true));  // a blocked row cannot be chosen
        // Zeki's twelve digits are flagged but the row stays chosen; the database refuses it
        // later.
        QCOMPARE(rows.at(3).problems, QStringList{u"TC Kimlik No 11 haneli değil"_s});
        QVERIFY(rows.at(3).keep);
        QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), 0);  // nothing written before the choice
        click(preview->btnAktar);
    });
    QVERIFY(screen.importFile(path));
    QVERIFY(previewed);

    // Three students: Çağrı, Işıl and İpek. Ümit was blocked and Zeki refused.
    QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), 3);
    const QString list = u"select adi || ' ' || soyadi from ogrenci order by id"_s;
    // scalar returns the first row, so with order by id this checks that Çağrı was written first.
    QCOMPARE(fx.scalar(list).toString(), u"Çağrı Öztürk"_s);
    const int cagri = fx.scalar(u"select id from ogrenci where adi = 'Çağrı'"_s).toInt();
    QCOMPARE(fx.scalar(u"select tckimlikno from ogrenci where id = :p0"_s, {cagri}).toString(), u"01234567890"_s);
    QCOMPARE(fx.scalar(u"select dogumtarihi from ogrenci where id = :p0"_s, {cagri}).toDate(), QDate(2019, 5, 14));
    // The text "1" in the Servis column becomes servisli = 1.
    QCOMPARE(fx.scalar(u"select servisli from ogrenci where id = :p0"_s, {cagri}).toInt(), 1);
    QCOMPARE(fx.scalar(u"select adisoyadi from annebilgisi where ogrenciid = :p0"_s, {cagri}).toString(),
             u"Gülşen Öztürk"_s);
    QCOMPARE(fx.scalar(u"select adisoyadi from bababilgisi where ogrenciid = :p0"_s, {cagri}).toString(),
             u"İsmail Öztürk"_s);
    QCOMPARE(fx.scalar(u"select dogumtarihi from ogrenci where adi = 'Işıl'"_s).toDate(), QDate(2020, 2, 3));
    // Zeki's refusal left no ogrenci row behind.
    QCOMPARE(fx.count(u"select count(*) from ogrenci where adi in ('Ümit', 'Zeki')"_s), 0);
    // Every student: this branch, registered, one mother, one father, one membership.
    QCOMPARE(fx.count(u"select count(*) from ogrenci where subeno = '1' and kayitturu = 1 and kaydialan = :p0"_s,
                      {Oturum.userName}),
             3);
    // Işıl and İpek have no father name and İpek no mother name, yet each imported student has
    // exactly one row in each table.
    QCOMPARE(fx.count(u"select count(*) from annebilgisi"_s), 3);
    QCOMPARE(fx.count(u"select count(*) from bababilgisi"_s), 3);
    QCOMPARE(fx.count(u"select count(*) from donemogrenci where donem = :p0"_s, {Oturum.termId}), 3);
    // No father row outlived a student whose insert failed.
    QCOMPARE(fx.count(u"select count(*) from bababilgisi b where not exists (select 1 from ogrenci o where o.id = b.ogrenciid)"_s), 0);

    const QString summary = messages.last().text;
    QVERIFY2(summary.startsWith(u"Aktarım Tamamlandı\n3 öğrenci aktarıldı."_s), qPrintable(summary));
    // Sheet row 5, counting the header as row 1, is Zeki's.
    QVERIFY2(summary.contains(u"Satır 5:"_s), qPrintable(summary));  // Zeki: the database refused the TC number
    // The one unchosen row is Ümit's.
    QVERIFY2(summary.contains(u"1 satır seçilmediği için aktarılmadı."_s), qPrintable(summary));
}

void TestStudentImport::unreadableFileWritesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // Both non-Excel files get the same message; only the password file gets its own.
    const QString unreadable = u"Dosya açılamadı: dosya bozuk ya da bir Excel dosyası değil."_s;
    QTest::newRow("text named .xls") << u"bozuk.xls"_s << unreadable;
    QTest::newRow("broken zip named .xlsx") << u"bozuk.xlsx"_s << unreadable;
    QTest::newRow("password .xls") << u"parolali.xls"_s
                                   << u"Dosya parola ile korunuyor. Parolayı Excel'de kaldırıp yeniden deneyin."_s;
}

void TestStudentImport::unreadableFileWritesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(file);
    // The password file comes from the real writer with the flag set. The others are a plain text
    // file and bytes that start like a zip archive but are not one.
    if (file.startsWith(u"parolali"_s)) {
        QVERIFY(writeMinimalXls(path, sheetRows(), true));
    } else {
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(file.endsWith(u"x"_s) ? QByteArray("PK\x03\x04 kırık arşiv") : QByteArray("Adı;Soyadı\nAli;Ak\n"));
    }
    TfrmExcelAktar screen;
    screen.show();
    mapColumns(screen);
    MessageRecorder messages;
    // Any preview fails the test: an unreadable file must stop before reaching it.
    ModalHookScope hook([](Form *) { QFAIL("no preview for an unreadable file"); });
    QVERIFY(!screen.importFile(path));
    // Exactly one message is shown, and nothing is written to either table.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(m_fx->count(u"select count(*) from ogrenci"_s), 0);
    QCOMPARE(m_fx->count(u"select count(*) from donemogrenci"_s), 0);
}

void TestStudentImport::registeredNameStartsUnchosen()
{
    StudentFixture &fx = *m_fx;
    // Işıl Şahin is already registered before the import.
    fx.add({.name = u"Işıl"_s, .surname = u"Şahin"_s});
    const QString path = m_dir.filePath(u"tekrar.xlsx"_s);
    // Header, Çağrı and Işıl; Işıl becomes preview row 1.
    QVERIFY(writeXlsx(path, sheetRows().mid(0, 3)));
    TfrmExcelAktar screen;
    screen.show();
    mapColumns(screen);
    MessageRecorder messages;
    ModalHookScope hook([](Form *form) {
        auto *preview = qobject_cast<TfrmExcelOnizleme *>(form);
        QCOMPARE(preview->rows().at(1).problems, QStringList{u"Bu isimde kayıtlı öğrenci var"_s});
        QVERIFY(!preview->rows().at(1).keep);
        click(preview->btnAktar);
    });
    QVERIFY(screen.importFile(path));
    QCOMPARE(fx.count(u"select count(*) from ogrenci where adi = 'Işıl'"_s), 1);
    // Two: the registered Işıl and the imported Çağrı; the unchosen sheet row added nothing.
    QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), 2);
}

void TestStudentImport::numbersReadAsTheCellShowsThem()
{
    const QString path = m_dir.filePath(u"sayilar.xlsx"_s);
    {
        XlsxWriter writer(path);
        // 1234567890 under an eleven-zero format shows as 01234567890, and the reader must return
        // that text, not 1234567890.
        writer.writeNumber(0, 0, 1234567890, {false, u"00000000000"_s});  // an identity number kept with its zero
        writer.writeNumber(0, 1, 12);
        writer.writeNumber(0, 2, 2.5);
        writer.writeDate(0, 3, QDate(2020, 2, 29));
        QVERIFY(writer.close());
    }
    SheetReader sheet;
    QVERIFY(sheet.open(path));
    QCOMPARE(sheet.text(0, 0), u"01234567890"_s);
    QCOMPARE(sheet.text(0, 1), u"12"_s);
    // A fraction keeps a dot as its separator.
    QCOMPARE(sheet.text(0, 2), u"2.5"_s);
    QCOMPARE(sheet.date(0, 3), QDate(2020, 2, 29));
    // The same date cell read as text gives day.month.year.
    QCOMPARE(sheet.text(0, 3), u"29.02.2020"_s);
    // A plain number cell gives no date.
    QVERIFY(!sheet.date(0, 1).isValid());
}

KURS_REGISTER_TEST(TestStudentImport)
#include "TestStudentImport.moc"
