/*
 * Checks the daily bookkeeping written at login: one hareketkaydi row per branch and day holding
 * enrolment counts, and the giriszamani table holding the last login day. loginAs runs a full
 * login with the service's clock replaced by a fixed date, so each test chooses the day it logs in
 * on. hareketRows counts the day rows of one branch. Two tests call BranchBookkeeping::writeDay
 * directly with a branch, term and day, without going through a login.
 */
#include "AppTests.h"
#include "ShellFixture.h"

#include "app/BranchBookkeeping.h"
#include "data/uDmodulKres.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"

// Defined with the fixture's lifetime in the login tests; valid only between init and cleanup.
ShellFixture &shell();

namespace {

// A fixed day keeps the tests off the real clock; every other day used is derived from it with
// addDays.
const QDate day1(2026, 3, 10);

// Replaces the service's today so bookkeeping sees the given date; messages are recorded instead
// of shown, and the view's calls are discarded with it.
LoginService::Outcome loginAs(const QString &user, const QString &password, const QDate &today)
{
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    service.today = [today] { return today; };
    return service.login(user, password, view);
}

// Number of days recorded for the branch, since each day adds at most one row.
int hareketRows(const QString &branch)
{
    return shell().scalar(QStringLiteral("select count(*) from hareketkaydi where subeno = :p0"), {branch}).toInt();
}

} // namespace

void TestApp::secondLoginOfDayUpdatesTodaysRow()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    shell().addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("1"), 0);
    // One running enrolment in branch 1 before the first login, so that day's row records
    // devameden 1.
    shell().sql(QStringLiteral("insert into egitimler (subeno, durumu) values ('1', 'Devam Ediyor')"));

    QCOMPARE(loginAs(QStringLiteral("ayse"), QStringLiteral("gizli"), day1), LoginService::Outcome::LoggedIn);
    QCOMPARE(hareketRows(QStringLiteral("1")), 1);
    QCOMPARE(shell().scalar(QStringLiteral("select devameden from hareketkaydi where subeno='1'")).toInt(), 1);

    // Same day, one more enrolment of each kind counted: the row is updated.
    shell().sql(QStringLiteral("insert into egitimler (subeno, durumu) values ('1', 'Devam Ediyor')"));
    shell().sql(QStringLiteral("insert into egitimler (subeno, durumu) values ('1', 'Tamamladı')"));
    // Branch 2's cancellation belongs to another branch, which is why branch 1's iptaleden stays 0
    // after the update.
    shell().sql(QStringLiteral("insert into egitimler (subeno, durumu) values ('2', 'İptal')"));
    QCOMPARE(loginAs(QStringLiteral("ayse"), QStringLiteral("gizli"), day1), LoginService::Outcome::LoggedIn);
    QCOMPARE(hareketRows(QStringLiteral("1")), 1);
    QCOMPARE(shell().scalar(QStringLiteral("select devameden from hareketkaydi where subeno='1'")).toInt(), 2);
    QCOMPARE(shell().scalar(QStringLiteral("select tamamlayan from hareketkaydi where subeno='1'")).toInt(), 1);
    QCOMPARE(shell().scalar(QStringLiteral("select iptaleden from hareketkaydi where subeno='1'")).toInt(), 0);

    // The next day starts a new row.
    QCOMPARE(loginAs(QStringLiteral("ayse"), QStringLiteral("gizli"), day1.addDays(1)),
             LoginService::Outcome::LoggedIn);
    // A new date adds a second row instead of overwriting, and giriszamani moves to the new day.
    QCOMPARE(hareketRows(QStringLiteral("1")), 2);
    QCOMPARE(shell().scalar(QStringLiteral("select tarih from giriszamani where subeno='1'")).toDate(),
             day1.addDays(1));
}

void TestApp::termChangeDoesNotStartNewDay()
{
    // writeDay returns true only when it starts a new day: day1 term 1 true, day1 term 2 false,
    // day2 term 2 true, day2 term 1 false, leaving two rows.
    BranchBookkeeping bookkeeping(dModulKres->tmpSql, dModulKres->tr);
    QVERIFY(bookkeeping.writeDay(QStringLiteral("3"), 1, day1));
    QVERIFY(!bookkeeping.writeDay(QStringLiteral("3"), 2, day1));
    QVERIFY(bookkeeping.writeDay(QStringLiteral("3"), 2, day1.addDays(1)));
    QVERIFY(!bookkeeping.writeDay(QStringLiteral("3"), 1, day1.addDays(1)));
    QCOMPARE(hareketRows(QStringLiteral("3")), 2);
    // Branch 3 keeps a single giriszamani row across both days, so that table is updated in place.
    QCOMPARE(shell().scalar(QStringLiteral("select count(*) from giriszamani where subeno='3'")).toInt(), 1);
}

void TestApp::lastLoginDayNeverMovesBackwards()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    shell().addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("1"), 0);
    // Reads the last login day back from the giriszamani dataset rather than by SQL.
    auto lastDay = [] { return BranchBookkeeping::lastLoginDay(dModulKres->tblGirisZamani); };

    // Before any login there is no row, so the day comes back invalid.
    QVERIFY(!lastDay().isValid());
    loginAs(QStringLiteral("ayse"), QStringLiteral("gizli"), day1);
    QCOMPARE(lastDay(), day1);
    loginAs(QStringLiteral("ayse"), QStringLiteral("gizli"), day1.addDays(-5));  // a clock set back
    // The earlier date did not replace the stored one.
    QCOMPARE(lastDay(), day1);
    loginAs(QStringLiteral("ayse"), QStringLiteral("gizli"), day1.addDays(2));
    QCOMPARE(lastDay(), day1.addDays(2));

    // Branch 10 shares the program-wide row: its own bookkeeping must not move it back either.
    BranchBookkeeping(dModulKres->tmpSql, dModulKres->tr).writeDay(QStringLiteral("10"), 1, day1);
    QCOMPARE(lastDay(), day1.addDays(2));
    // Branch 10 still gets its own giriszamani row, while the day returned by lastLoginDay stays
    // at day1 plus two.
    QCOMPARE(shell().scalar(QStringLiteral("select count(*) from giriszamani where subeno='10'")).toInt(), 1);
}
