/*
 * Tests for failure handling around the database: problems in the settings file, a truncated
 * database file, and termination signals. The first two compare exact messages through
 * MessageRecorder and check the login outcome. The signal test starts a separate child program on
 * a fresh test database, waits for it to report ready, and signals it. It then checks the exit
 * status and reads the database back over a new connection.
 */
#include "AppTests.h"
#include "ShellFixture.h"
#include "TestMain.h"

#include "app/DbConfig.h"
#include "app/uKresAna.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

ShellFixture &shell();

void TestApp::settingsProblemsNameTheFileToEdit()
{
    QTemporaryDir folder;
    // Native separators, so the expected text matches the path as the message shows it.
    const QString ini = QDir::toNativeSeparators(DbConfig::filePath(folder.path()));
    // The shared ending of the "missing" and "empty path" messages.
    const QString fill = QStringLiteral("[DB_YOL] bölümüne “Veri Tabanı Yol=” satırıyla veritabanı dosyasının yolunu "
                                        "(sunucudaysa sunucu:yol) yazın ve programı yeniden başlatın.");
    const DbConfig missing = DbConfig::read(folder.path());
    QCOMPARE(missing.problem(),
             QStringLiteral("Veritabanı ayar dosyası bulunamadı: “%1”.\nBu dosyayı oluşturun; %2").arg(ini, fill));

    // A folder at the file's path makes the file unreadable rather than missing.
    QVERIFY(QDir().mkpath(ini));  // a folder where the file should be cannot be read
    QCOMPARE(DbConfig::read(folder.path()).problem(),
             QStringLiteral("Veritabanı ayar dosyası okunamadı: “%1”.\nDosyanın okuma iznini kontrol edin.").arg(ini));
    QVERIFY(QDir(ini).removeRecursively());

    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The key is present but empty.
    file.write("[DB_YOL]\nVeri Tabanı Yol=\n");
    file.close();
    QCOMPARE(DbConfig::read(folder.path()).problem(),
             QStringLiteral("Veritabanı yolu ayarlanmamış: “%1” dosyasında “Veri Tabanı Yol” boş.\n%2").arg(ini, fill));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The server:path form is accepted with no problem.
    file.write("[DB_YOL]\nVeri Tabanı Yol=sunucu:/veri/KURS.FDB\n");
    file.close();
    QVERIFY(DbConfig::read(folder.path()).problem().isEmpty());

    // The window says it at start, and again instead of the engine's complaint at login.
    MessageRecorder messages;
    // The window reads its settings through this function, so it sees the missing file's problem.
    FrmKresAna window([missing] { return missing; });
    window.show();
    QCOMPARE(messages.texts(), QStringList{missing.problem()});
    window.edtKullaniciAdi()->setText(QStringLiteral("admin"));
    window.edtSifre()->setText(QStringLiteral("1234"));
    window.btnTamamClick();
    QCOMPARE(window.lastOutcome(), LoginService::Outcome::NotConnected);
    // The problem is shown at start, again at login, then the connection failure follows.
    QCOMPARE(messages.texts(),
             (QStringList{missing.problem(), missing.problem(), QStringLiteral("Servera Bağlanılamadı!")}));
}

void TestApp::truncatedDatabaseRefusedBeforeLogin()
{
    // The engine itself opens a truncated file and fails only when a query reaches a
    // missing page, which may be after the login.
    const QString truncated = shell().database.folder() + QStringLiteral("/yarim.fdb");
    QVERIFY(QFile::copy(shell().database.path(), truncated));
    // Halving the copy makes it truncated.
    QVERIFY(QFile::resize(truncated, QFile(truncated).size() / 2));
    // The session points at the copy before the service is taken from the fixture.
    Oturum.databasePath = truncated;
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), LoginService::Outcome::NotConnected);
    // The view gets no calls, so the login never got past the connection.
    QVERIFY(view.calls.isEmpty());
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("Veritabanı dosyası eksik (yarıda kesilmiş): “%1”. Program bu dosyayla güvenle "
                                         "çalışamaz; dosyayı en son yedekten geri yükleyin ya da teknik destek "
                                         "isteyin.").arg(truncated),
                          QStringLiteral("Servera Bağlanılamadı!")}));
}

void TestApp::terminationSignalLeavesNothingHalfWritten_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestApp::terminationSignalLeavesNothingHalfWritten()
{
    QFETCH(int, signalNumber);
    TestDatabase file;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(KURS_SIGNAL_CHILD), {file.path()});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // Reads stdout until the child prints "hazır", allowing up to 60 seconds for each read.
    while (!out.contains("hazır") && child.waitForReadyRead(60000))
        out += child.readAllStandardOutput();
    QVERIFY2(out.contains("hazır"), out.constData());

    ::kill(pid_t(child.processId()), signalNumber);
    // Ended by itself, the normal way: a process the signal killed would report a crash,
    // and one whose connection the client library shut down would keep running.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The exit code is 128 plus the signal, e.g. 143 for SIGTERM (15).
    QCOMPARE(child.exitCode(), 128 + signalNumber);

    Database db;
    db.connect(file.path(), TestDatabase::user(), TestDatabase::password());
    Transaction tr(&db);
    Query q(&tr);
    q.setSql(QStringLiteral("SELECT BANKAADI FROM BANKALAR ORDER BY ID"));
    QStringList banks;
    for (q.exec(); !q.isEof(); q.next())
        banks << q.value(0).toString();
    // Exactly one bank row, named Kaydedilen, must be there after the child ends.
    QCOMPARE(banks, QStringList{QStringLiteral("Kaydedilen")});
}
