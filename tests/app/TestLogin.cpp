/*
 * Holds the per-test fixture and the login tests. init creates a fresh ShellFixture and cleanup
 * destroys it, with the action registry cleared on both sides, and shell() hands the fixture to
 * every test file. Each login test pairs a RecordingView, which lists the window steps the login
 * called, with a MessageRecorder, which collects the message boxes. The tests then check the
 * outcome, the steps, the messages and the Oturum fields. The failure tests show the wait growing
 * with each failure for one user name, and a _data table fixes the seconds for each failure count.
 */
#include "AppTests.h"
#include "TestMain.h"
#include "ShellFixture.h"

#include "app/CommandTable.h"
#include "app/LoginLog.h"
#include "data/uDmodulKres.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"
#include "session/Password.h"

#include <optional>

namespace {
// An optional so each test gets a new fixture: init emplaces one and cleanup resets it, destroying
// its data modules and temporary folders.
std::optional<ShellFixture> fixture;
}

// Valid only between init and cleanup, while the optional holds a fixture.
ShellFixture &shell()
{
    return *fixture;
}

void TestApp::init()
{
    // Clearing before and after keeps actions registered by one test from making commands visible
    // in the next.
    CommandActions::clear();
    fixture.emplace();
}

void TestApp::cleanup()
{
    fixture.reset();
    CommandActions::clear();
}

void TestApp::loginOutcomes_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("dropVersion");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("branchDialog");
    QTest::addColumn<QString>("message");

    using O = LoginService::Outcome;
    // An unknown user gets the same message as a wrong password.
    QTest::newRow("wrong password") << "admin" << "12345" << false << int(O::WrongPassword) << false
                                    << "Yanlış Şifre veya Kullanıcı Adı";
    QTest::newRow("unknown user") << "nobody" << "1234" << false << int(O::WrongPassword) << false
                                  << "Yanlış Şifre veya Kullanıcı Adı";
    QTest::newRow("full rights: branch dialog") << "admin" << "1234" << false << int(O::LoggedIn) << true << "";
    QTest::newRow("limited: no branch dialog") << "ayse" << "gizli" << false << int(O::LoggedIn) << false << "";
    // Dropping the VERSION table stops only the full-rights login, and only after its branch
    // dialog; the limited user still logs in with no message.
    QTest::newRow("full rights without VERSION") << "admin" << "1234" << true << int(O::VersionMissing) << true
                                                 << "";
    QTest::newRow("limited without VERSION") << "ayse" << "gizli" << true << int(O::LoggedIn) << false << "";
}

void TestApp::loginOutcomes()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, dropVersion);
    QFETCH(int, outcome);
    QFETCH(bool, branchDialog);
    QFETCH(QString, message);

    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    shell().addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("1"), 0);
    if (dropVersion)
        shell().sql(QStringLiteral("drop table version"));

    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    // The outcome column is an int, so the enum is compared as int.
    QCOMPARE(int(service.login(user, password, view)), outcome);
    QCOMPARE(view.calls.contains(QStringLiteral("chooseBranch")), branchDialog);
    // Only a completed login reveals the session.
    QCOMPARE(view.calls.contains(QStringLiteral("showRibbon")), outcome == int(LoginService::Outcome::LoggedIn));
    if (message.isEmpty()) {
        // An empty message column means no message box at all; any that appeared are printed in
        // the failure text.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
    } else {
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
        QCOMPARE(messages.last().icon, Messages::Icon::Information);
    }
}

void TestApp::loginRunsStepsInOrder()
{
    // No KURUM row: no branch to choose, and the institution screen follows the
    // ribbon; a user who may make contracts also gets the notes reminder.
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), LoginService::Outcome::LoggedIn);
    QCOMPARE(view.calls, (QStringList{QStringLiteral("showSession"),
                                      QStringLiteral("applyRights"), QStringLiteral("reminders+notes"),
                                      QStringLiteral("showRibbon"), QStringLiteral("openInstitution")}));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Kurum Tanımlaması Yapmamışsınız!")});
    QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    // Missing institution is a Warning, whereas a wrong password uses Information.
    QCOMPARE(messages.last().icon, Messages::Icon::Warning);
}

void TestApp::unreachableDatabase()
{
    // A file that does not exist in the test database's folder, so the connection fails.
    Oturum.databasePath = shell().database.folder() + QStringLiteral("/yok.fdb");
    // Snapshot of the session, so the test can show a failed connection changed neither user nor
    // branch.
    const OturumState before = Oturum;
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), LoginService::Outcome::NotConnected);
    QVERIFY(view.calls.isEmpty());
    // The client's own message, then the program's.
    QCOMPARE(messages.messages().size(), 2);
    QCOMPARE(messages.last().text, QStringLiteral("Servera Bağlanılamadı!"));
    // The program's own message comes without a caption.
    QCOMPARE(messages.last().caption, QString());
    QCOMPARE(Oturum.userName, before.userName);
    QCOMPARE(Oturum.branchNo, before.branchNo);
}

void TestApp::loginFillsSession()
{
    shell().addBranch(QStringLiteral("2"), QStringLiteral("Şube İki"));
    shell().addUser(QStringLiteral("mehmet"), QStringLiteral("m1"), QStringLiteral("2"), 0);
    // Two terms for branch 2, only id 7 marked default; the default gives the session its term.
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (7, '2', '2026-2027', 1)"));
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (8, '2', '2025-2026', 0)"));

    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(QStringLiteral("mehmet"), QStringLiteral("m1"), view), LoginService::Outcome::LoggedIn);
    QCOMPARE(Oturum.userName, QStringLiteral("mehmet"));
    QCOMPARE(Oturum.branchNo, QStringLiteral("2"));
    QCOMPARE(Oturum.termId, 7);
    QCOMPARE(view.termName, QStringLiteral("2026-2027"));
    QCOMPARE(Oturum.designFolder, QStringLiteral("tasarim"));
    QCOMPARE(Oturum.pictureFolder, QStringLiteral("resim"));
    QCOMPARE(view.calls.contains(QStringLiteral("reminders")), true);  // no contract right: no notes reminder
    // The term selector lists the branch's terms only.
    QCOMPARE(dModulKres->tblDonem.rowCount(), 2);
    QCOMPARE(dModulKres->tblDonem.value(QStringLiteral("ID")).toInt(), 7);
}

void TestApp::defaultTermMatchesBranchExactly()
{
    // Branch 10's default term must not be taken for branch 1.
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    // The stock term 1 loses its default flag, leaving the inserted terms as the only defaults.
    shell().sql(QStringLiteral("update donem set varsayilan = 0 where id = 1"));
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (5, '10', 'On', 1)"));
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (6, '1', 'Bir', 1)"));
    shell().addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("1"), 0);

    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(QStringLiteral("ayse"), QStringLiteral("gizli"), view), LoginService::Outcome::LoggedIn);
    // "10" begins with "1", so only an exact branch match picks term 6 rather than term 5.
    QCOMPARE(Oturum.termId, 6);
    QVERIFY(messages.isEmpty());
}

void TestApp::branchWithoutDefaultTermWarns()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    shell().sql(QStringLiteral("update donem set varsayilan = 0 where id = 1"));
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (5, '10', 'On', 1)"));
    shell().addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("1"), 0);

    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(QStringLiteral("ayse"), QStringLiteral("gizli"), view), LoginService::Outcome::LoggedIn);
    QCOMPARE(Oturum.termId, 1);  // the branch's first term, not branch 10's default
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Şubenin varsayılan dönemi tanımlanmamış.")));
}

void TestApp::failedAttemptsWaitAndAreLogged()
{
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    using O = LoginService::Outcome;
    // Two failures cost nothing; the third makes the next attempt wait, even with
    // the right password, and the refusal does not say whether it was right.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("yanlis"), view), O::WrongPassword);
    // The third failure's message already names the 2-second wait, matching delayAfter(3).
    QVERIFY2(messages.last().text.contains(QStringLiteral("2 saniye bekleyin")), qPrintable(messages.last().text));
    // Refused as MustWait even with the right password, so the answer does not tell whether it was
    // right.
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), O::MustWait);
    QVERIFY(messages.last().text.contains(QStringLiteral("çok sayıda hatalı giriş")));
    // Another name is not held up by admin's failures.
    shell().addUser(QStringLiteral("ayse"), Password::hash(QStringLiteral("gizli")), QStringLiteral("1"), 0);
    QCOMPARE(service.login(QStringLiteral("ayse"), QStringLiteral("gizli"), view), O::LoggedIn);

    const QString failures = QStringLiteral("select count(*) from giriskayitlari where kullaniciadi = 'admin' "
                                            "and basarili = 0 and bilgisayar = :p0");
    QCOMPARE(shell().scalar(failures, {LoginLog::computerName()}).toInt(), 3);  // the refused one is not an attempt
    QCOMPARE(shell().scalar(QStringLiteral("select basarili from giriskayitlari where kullaniciadi = 'ayse'")).toInt(),
             1);

    // The wait runs on the server's clock; once it has passed, the right
    // password logs in and ends the series.
    shell().sql(QStringLiteral("update giriskayitlari set tarih = dateadd(-10 minute to tarih)"));
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), O::LoggedIn);
    // After the success the count starts over, so one failure gives only the plain message with no
    // wait.
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("yanlis"), view), O::WrongPassword);
    QCOMPARE(messages.last().text, QStringLiteral("Yanlış Şifre veya Kullanıcı Adı"));
}

void TestApp::clearTextPasswordHashedAtLogin()
{
    shell().addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("1"), 0);
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    const QString stored = QStringLiteral("select sifresi from kullanicilar where adi = 'ayse'");
    // A wrong password leaves the row as it was.
    QCOMPARE(service.login(QStringLiteral("ayse"), QStringLiteral("gizl"), view), LoginService::Outcome::WrongPassword);
    // The failed attempt left the clear-text password untouched.
    QCOMPARE(shell().scalar(stored).toString(), QStringLiteral("gizli"));
    QCOMPARE(service.login(QStringLiteral("ayse"), QStringLiteral("gizli"), view), LoginService::Outcome::LoggedIn);
    // The successful login replaced the clear text with a hash, and that hash still logs in below.
    const QString hash = shell().scalar(stored).toString();
    QVERIFY(Password::isHash(hash));
    QVERIFY(Password::matches(hash, QStringLiteral("gizli")));
    QCOMPARE(service.login(QStringLiteral("ayse"), QStringLiteral("gizli"), view), LoginService::Outcome::LoggedIn);
    // A hash typed as the password is never compared as text.
    QVERIFY(!Password::matches(hash, hash));
    // matches only accepts a hash as its first argument: two equal plain strings do not match.
    QVERIFY(!Password::matches(QStringLiteral("gizli"), QStringLiteral("gizli")));
}

void TestApp::waitAfterFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("seconds");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("two") << 2 << 0;
    // From three failures the wait doubles with each: 3 gives 2, 4 gives 4, 10 gives 2 to the 8th,
    // 256.
    QTest::newRow("three") << 3 << 2;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("ten") << 10 << 256;
    // Eleven would double to 512 but is capped at 300, and 1000 failures must reach the cap
    // without overflowing the doubling.
    QTest::newRow("eleven: capped") << 11 << 300;
    QTest::newRow("many: capped, no overflow") << 1000 << 300;
}

void TestApp::waitAfterFailures()
{
    QFETCH(int, failures);
    QFETCH(int, seconds);
    QCOMPARE(LoginLog::delayAfter(failures), seconds);
}

// Registers TestApp with the shared test main.
KURS_REGISTER_TEST(TestApp)
