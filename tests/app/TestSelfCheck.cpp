/*
 * Tests SelfCheck, which logs in through the main window with the given credentials, writes
 * prefixed progress lines to a text stream and returns an exit code. The table-driven test sets up
 * one fault per row (wrong password, empty or missing database path, no VERSION table, an error
 * thrown by a screen command, a confirmation question). For each row it checks the exit code, a
 * required line, and that the last line is either the pass line or that failure line. Other tests
 * run the check against the real screen commands, print a report to PDF with and without its
 * template, and check how prepare picks the offscreen platform from the arguments and the
 * environment.
 */
#include "AppTests.h"
#include "ShellFixture.h"

#include "app/CommandTable.h"
#include "app/ScreenCommands.h"
#include "app/SelfCheck.h"
#include "app/StandardFolders.h"
#include "app/uKresAna.h"
#include "NewDatabase.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <vector>

ShellFixture &shell();

namespace {

// The last line expected whenever run() returns 0.
const QString passed = QStringLiteral("Öz denetim: program kapanıyor (çıkış kodu 0)");

// Builds the last line expected when the check fails for the given reason.
QString failed(const QString &reason)
{
    return QStringLiteral("Öz denetim BAŞARISIZ: ") + reason;
}

}  // namespace

void TestApp::selfCheck_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");  // a line the check must print; the last one on failure

    // An empty situation leaves the setup alone, so only the password differs from a passing run.
    QTest::newRow("wrong password") << "" << "12345" << 1
                                    << failed("kullanıcı adı veya şifre kabul edilmedi (KURS_ADMIN_USER, "
                                              "KURS_ADMIN_PASSWORD)");
    // The failure names the settings file that lacks the path, DbConfig::applicationFile().
    QTest::newRow("no database path") << "no path" << "1234" << 1
                                      << failed("yapılandırma dosyasında veritabanı yolu yok: "
                                                + DbConfig::applicationFile());
    QTest::newRow("missing database") << "missing file" << "1234" << 1 << failed("veritabanına bağlanılamadı");
    QTest::newRow("without VERSION") << "no version" << "1234" << 1 << failed("veritabanında VERSION tablosu yok");
    // Logged in, but an error box during the login fails the check.
    QTest::newRow("error box") << "error box" << "1234" << 1 << failed("bağlantı koptu");
    // A question is answered "Hayır", so the check changes nothing by itself.
    QTest::newRow("question") << "question" << "1234" << 0 << "Öz denetim: soru: Kaydedilsin mi? -> Hayır";
}

void TestApp::selfCheck()
{
    QFETCH(QString, situation);
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    QFETCH(QString, line);

    QString path = shell().database.path();
    // Only one of these setups applies per row; the others start from the fixture's working
    // database.
    if (situation == QLatin1String("no path"))
        path.clear();
    if (situation == QLatin1String("missing file"))
        path = shell().database.folder() + QStringLiteral("/yok.fdb");
    if (situation == QLatin1String("no version"))
        shell().sql(QStringLiteral("drop table version"));
    // The command's action throws during login, and its text becomes the failure reason expected
    // in the data row.
    if (situation == QLatin1String("error box"))
        CommandActions::set(QStringLiteral("kurumTanimlari"), [] { throw DbError(QStringLiteral("bağlantı koptu")); });
    // Starts true, so the final check shows that the question was both asked and answered no, not
    // skipped.
    bool answer = true;
    if (situation == QLatin1String("question"))
        CommandActions::set(QStringLiteral("kurumTanimlari"),
                            [&answer] { answer = Messages::confirm(QStringLiteral("Kaydedilsin mi?")); });

    std::unique_ptr<FrmKresAna> window;
    {
        // Without a database path the window names the settings file as it shows, before
        // any check runs; the program starts its check ahead of the window, the fixture after.
        const MessageRecorder atShow;
        window = shell().showWindow(path);
        // Only the row without a database path shows a message while the window appears.
        QCOMPARE(atShow.isEmpty(), situation != QLatin1String("no path"));
    }
    QString output;
    QTextStream out(&output);
    // After the check is gone this recorder must be the handler again and hold nothing, so every
    // message during the check goes to the check's own handling.
    const MessageRecorder outer;
    {
        SelfCheck check(*window, {QStringLiteral("admin"), password}, out);
        QCOMPARE(check.run(), exitCode);
    }
    QCOMPARE(Messages::handler(), &outer);
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(line), qPrintable(output));
    // On failure the failure line must come last; on success the pass line.
    QCOMPARE(lines.last(), exitCode == 0 ? passed : line);
    QVERIFY(outer.isEmpty());
    if (situation == QLatin1String("question"))
        QVERIFY(!answer);
    // The check never closes the window: no exit question, no backup screen.
    QVERIFY(window->isVisible());
}

void TestApp::selfCheckOnNewDatabase()
{
    // The real screens: the institution screen opens modally and is closed.
    registerScreenCommands();
    // Read beforehand so that the expected summary line can carry the name of term 1.
    const QString term = shell().scalar(QStringLiteral("select donemadi from donem where id = 1")).toString();
    auto window = shell().showWindow(shell().database.path());
    QString output;
    QTextStream out(&output);
    {
        SelfCheck check(*window, {QStringLiteral("admin"), QStringLiteral("1234")}, out);
        QCOMPARE(check.run(), 0);
    }
    const QString prefix = QStringLiteral("Öz denetim: ");
    // The whole run in order: start, database path, login panel, login, the institution message,
    // the institution screen opened and closed, the status summary, then the pass line.
    QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{prefix + "program başladı (platform offscreen)",
                          prefix + "veritabanı: " + shell().database.path(),
                          prefix + "giriş paneli açık",
                          prefix + "giriş: kullanıcı admin",
                          prefix + "mesaj: Kurum Tanımlaması Yapmamışsınız!",
                          prefix + "ekran: Kurum Tanımları (kapatıldı)",
                          prefix + "giriş tamam: Aktif Şube : 1 | Aktif Kullanıcı : admin | Aktif Dönem : " + term,
                          passed}));
}

void TestApp::selfCheckPrintsReport_data()
{
    QTest::addColumn<bool>("templateCopied");
    QTest::newRow("template in the data folder") << true;
    // No silent built-in page: an installation whose templates never arrived fails.
    QTest::newRow("template missing") << false;
}

void TestApp::selfCheckPrintsReport()
{
    QFETCH(bool, templateCopied);
    const QString folder = StandardFolders::templates();
    const QString copied = folder + QStringLiteral("/dogumgunu.fr3");
    // Removed first so that a copy left by the other row cannot make the missing case pass.
    QFile::remove(copied);
    if (templateCopied) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(projectSourceDir() + QStringLiteral("/templates/dogumgunu.fr3"), copied));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("rapor.pdf"));
    // The value after --report-pdf is returned, and an empty string when the option ends the list.
    QCOMPARE(SelfCheck::reportPdfArgument({"kurs", "--self-check", "--report-pdf", pdf}), pdf);
    QCOMPARE(SelfCheck::reportPdfArgument({"kurs", "--self-check", "--report-pdf"}), QString());

    registerScreenCommands();
    auto window = shell().showWindow(shell().database.path());
    QString output;
    QTextStream stream(&output);
    int result = -1;
    {
        SelfCheck check(*window, {QStringLiteral("admin"), QStringLiteral("1234")}, stream);
        // The PDF target is set before run, so printing is part of the check and a failure there
        // decides its exit code.
        check.printReportTo(pdf);
        result = check.run();
    }
    // Removed again so that the next row starts without the template.
    QFile::remove(copied);
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!templateCopied) {
        QCOMPARE(result, 1);
        QCOMPARE(lines.last(), failed(QStringLiteral("rapor şablonu yok: ") + copied));
        // A missing template fails the check with the template's path and writes no PDF.
        QVERIFY(!QFileInfo::exists(pdf));
        return;
    }
    QCOMPARE(result, 0);
    QVERIFY2(lines.contains(QStringLiteral("Öz denetim: rapor şablonu: ") + copied), qPrintable(output));
    QVERIFY2(lines.contains(QStringLiteral("Öz denetim: rapor: 1 sayfa, ") + pdf), qPrintable(output));
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // A PDF file begins with the five bytes %PDF-.
    QVERIFY(written.read(5) == "%PDF-");
}

void TestApp::selfCheckChoosesOffscreen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platformBefore");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QByteArray>("platformAfter");

    // With no platform given anywhere the option sets offscreen; a platform already in the
    // environment or given by -platform is left alone, and without the option nothing is set.
    QTest::newRow("option alone") << QStringList{"--self-check"} << QByteArray() << true << QByteArray("offscreen");
    QTest::newRow("platform in the environment") << QStringList{"--self-check"} << QByteArray("xcb") << true
                                                 << QByteArray("xcb");
    QTest::newRow("platform argument") << QStringList{"-platform", "xcb", "--self-check"} << QByteArray() << true
                                       << QByteArray();
    QTest::newRow("no option") << QStringList{} << QByteArray() << false << QByteArray();
}

void TestApp::selfCheckChoosesOffscreen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platformBefore);
    QFETCH(bool, requested);
    QFETCH(QByteArray, platformAfter);

    // storage owns the bytes so that the char pointers in argv stay valid while prepare runs; the
    // first entry is the program name.
    std::vector<QByteArray> storage{QByteArray("kurs")};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());

    // QT_QPA_PLATFORM is saved and restored around prepare so that the other tests keep the
    // platform they started with.
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platformBefore);
    const bool result = SelfCheck::prepare(int(argv.size()), argv.data());
    const QByteArray after = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", saved);
    QCOMPARE(result, requested);
    QCOMPARE(after, platformAfter);
}
