// The cash book's rules apart from its widgets: periods, the list's select,
// the entry checks and locks, card instalments.
#include "CashFixture.h"
#include "TestMain.h"
#include "cash/CardInstalments.h"
#include "cash/CashBookQuery.h"
#include "cash/CashEntryRules.h"
#include "cash/CashPeriod.h"
#include "data/uDmodulKres.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestCashRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives today's date and a period button, with the first and last day of the period
    // expected.
    void periods_data();
    void periods();
    void listKeepsOnlyWhatTheFilterSays();
    void entryChecks_data();
    void entryChecks();
    void savedRowIsCompleted_data();
    void savedRowIsCompleted();
    void backDating_data();
    void backDating();
    void locks_data();
    void locks();
    void cardInstalments();
    void splitIsExact_data();
    void splitIsExact();
};

void TestCashRules::periods_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    // Yıllık runs from 1 January to the last day of today's month, not to today: 15 March gives 1
    // January–31 March.
    QTest::newRow("Yıllık on 15 March: the year to the end of March")
        << QDate(2026, 3, 15) << u"Yıllık"_s << QDate(2026, 1, 1) << QDate(2026, 3, 31);
    // Aylık covers the whole month, so 2028, a leap year, ends February on the 29th.
    QTest::newRow("Aylık in a leap February") << QDate(2028, 2, 10) << u"Aylık"_s << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    // Weeks run Monday to Sunday: Wednesday 16 December 2026 gives 14–20 December.
    QTest::newRow("Haftalık on a Wednesday") << QDate(2026, 12, 16) << u"Haftalık"_s << QDate(2026, 12, 14)
                                             << QDate(2026, 12, 20);
    QTest::newRow("Haftalık on a Monday") << QDate(2026, 12, 14) << u"Haftalık"_s << QDate(2026, 12, 14)
                                          << QDate(2026, 12, 20);
    QTest::newRow("Haftalık on a Sunday") << QDate(2026, 12, 20) << u"Haftalık"_s << QDate(2026, 12, 14)
                                          << QDate(2026, 12, 20);
    // A week may cross the year: Wednesday 31 December 2025 gives Monday 29 December to Sunday 4
    // January.
    QTest::newRow("Haftalık on New Year's Eve: into January") << QDate(2025, 12, 31) << u"Haftalık"_s
                                                              << QDate(2025, 12, 29) << QDate(2026, 1, 4);
    // Saturday 2 January 2027 reaches back to Monday 28 December 2026.
    QTest::newRow("Haftalık on 2 January: from December") << QDate(2027, 1, 2) << u"Haftalık"_s
                                                          << QDate(2026, 12, 28) << QDate(2027, 1, 3);
}

void TestCashRules::periods()
{
    QFETCH(QDate, today);
    QFETCH(QString, button);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // Any button other than Yıllık and Aylık is taken as the week.
    const CashPeriod period = button == u"Yıllık"_s  ? CashPeriod::yearToDate(today)
                              : button == u"Aylık"_s ? CashPeriod::month(today)
                                                     : CashPeriod::week(today);
    QCOMPARE(period.from, from);
    QCOMPARE(period.to, to);
}

// Rows of another branch, outside the dates, of the other kind, type, way of
// payment or term are not listed; a saved row is matched by the same rules.
void TestCashRules::listKeepsOnlyWhatTheFilterSays()
{
    CashFixture f;
    const int expense = f.expenseType();
    // Every row has an amount of 10; only the filtered columns differ between them.
    const QString insert = u"insert into kasa (subeno, islemtarihi, islemturu, islem, islemsekli, islemtutari, donemid)"
                           " values (:p0, :p1, :p2, :p3, :p4, 10, :p5)"_s;
    // Columns in order: branch, date, kind, type, way of payment, term. Each row below differs
    // from this one in a single column.
    f.insert(insert, {u"1"_s, QDate(2026, 12, 10), 1, 2, u"Nakit"_s, 1});      // listed
    f.insert(insert, {u"2"_s, QDate(2026, 12, 10), 1, 2, u"Nakit"_s, 1});      // other branch
    f.insert(insert, {u"1"_s, QDate(2026, 11, 30), 1, 2, u"Nakit"_s, 1});      // before the period
    f.insert(insert, {u"1"_s, QDate(2026, 12, 11), 2, expense, u"Nakit"_s, 1});  // an expense
    f.insert(insert, {u"1"_s, QDate(2026, 12, 12), 1, 2, u"Banka"_s, 1});      // another way
    f.insert(insert, {u"1"_s, QDate(2026, 12, 13), 1, 2, u"Nakit"_s, 2});      // another term
    Dataset &list = dModulKres->tblKasa;
    // The filter's fields follow the insert's order: branch 1, December 2026, kind 1, type 2,
    // Nakit, term 1. Only the first row meets them all.
    const CashFilter filter{u"1"_s, QDate(2026, 12, 1), QDate(2026, 12, 31), 1, 2, u"Nakit"_s, 1};
    CashBookQuery::define(list, filter);
    list.open();
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.value(u"ISLEMADI"_s).toString(), u"Sözleşme Senet Tahsilatı"_s);
    // matchesCurrentRow applies the same rules in memory, so a saved row can be kept or dropped
    // without reopening the list.
    QVERIFY(CashBookQuery::matchesCurrentRow(list, filter));

    // Empty dates, a zero kind and term, and an empty type and way restrict nothing here; only the
    // branch still filters.
    CashFilter all{u"1"_s, {}, {}, 0, {}, {}, 0};
    CashBookQuery::define(list, all);
    list.open();
    // Six rows were inserted and one is of branch 2, so 5 are listed.
    QCOMPARE(list.rowCount(), 5);
    int matching = 0;
    for (list.first(); !list.isEof(); list.next())
        matching += CashBookQuery::matchesCurrentRow(list, filter) ? 1 : 0;
    // Walked over the 5 unfiltered rows, the in-memory match keeps only the one the select kept in
    // the first case.
    QCOMPARE(matching, 1);
}

void TestCashRules::entryChecks_data()
{
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");

    // Amounts are typed text with a decimal comma, as entered on the screen.
    const QVariantMap full = {{u"ISLEMSEKLI"_s, u"Nakit"_s}, {u"ISLEMTUTARI"_s, u"150,00"_s}, {u"ISLEM"_s, 2},
                              {u"ISLEMTARIHI"_s, QDate(2026, 12, 17)}};
    // Without a value the field is cleared; with one it is replaced, so a single row can test both
    // a missing and a wrong value.
    const auto without = [&](const QString &field, const QVariant &value = {}) {
        QVariantMap row = full;
        row.insert(field, value);
        return row;
    };
    QTest::newRow("complete") << full << QString() << QString();
    QTest::newRow("no way of payment") << without(u"ISLEMSEKLI"_s) << u"İşlem Şeklini girmediniz!"_s
                                       << u"ISLEMSEKLI"_s;
    QTest::newRow("no amount") << without(u"ISLEMTUTARI"_s) << u"İşlem tutarını girmediniz!"_s << u"ISLEMTUTARI"_s;
    // A zero amount gets the not-entered message, not the above-zero one; only a negative amount
    // gets the latter.
    QTest::newRow("amount 0") << without(u"ISLEMTUTARI"_s, u"0"_s) << u"İşlem tutarını girmediniz!"_s
                              << u"ISLEMTUTARI"_s;
    QTest::newRow("negative amount") << without(u"ISLEMTUTARI"_s, u"-25,00"_s)
                                     << u"İşlem tutarı sıfırdan büyük olmalıdır!"_s << u"ISLEMTUTARI"_s;
    QTest::newRow("no type") << without(u"ISLEM"_s) << u"İşlem seçmediniz!"_s << u"ISLEM"_s;
    QTest::newRow("no date") << without(u"ISLEMTARIHI"_s) << u"İşlem Tarihini seçmediniz!"_s << u"ISLEMTARIHI"_s;
    // Way of payment and type are both cleared. The expected field shows the way of payment is
    // checked and named before the type.
    QVariantMap twoMissing = without(u"ISLEM"_s);
    twoMissing.insert(u"ISLEMSEKLI"_s, QVariant());
    QTest::newRow("the first missing is named") << twoMissing << u"İşlem Şeklini girmediniz!"_s << u"ISLEMSEKLI"_s;
}

void TestCashRules::entryChecks()
{
    QFETCH(QVariantMap, row);
    QFETCH(QString, message);
    QFETCH(QString, field);
    CashFixture f;
    Dataset &list = dModulKres->tblKasa;
    CashBookQuery::define(list, CashFilter{u"1"_s, {}, {}, 0, {}, {}, 0});
    list.open();
    // The checks run on an appended, unsaved row of the shared cash list, as the entry screen
    // would hold it.
    list.append();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        list.setValue(it.key(), it.value());
    const CashEntryRules::Refusal refusal = CashEntryRules::check(list);
    QCOMPARE(refusal.message, message);
    QCOMPARE(refusal.field, field);
    // Cancelling discards the appended row, so nothing is stored and the list leaves the append.
    list.cancel();
}

void TestCashRules::savedRowIsCompleted_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("savedReference");
    QTest::addColumn<QString>("savedNotes");

    // With empty notes, the saved row takes the student's name as its notes; typed notes are left
    // alone.
    QTest::newRow("empty notes take the student") << u"Kasa Tahsilat"_s << 1 << QString() << u"Kasa Tahsilat"_s
                                                  << u"Ali Kaya"_s;
    QTest::newRow("notes typed stay") << u"Kasa Tahsilat"_s << 1 << u"Kitap"_s << u"Kasa Tahsilat"_s << u"Kitap"_s;
    // A free collection saved with kind 2, an expense, has its reference turned into Kasa Ödeme;
    // the notes are kept.
    QTest::newRow("a free row turned into an expense") << u"Kasa Tahsilat"_s << 2 << u"Kitap"_s << u"Kasa Ödeme"_s
                                                       << u"Kitap"_s;
    // A staff payment is already an expense reference, so it is kept as it is.
    QTest::newRow("a staff payment keeps its kind of row") << u"Personel Ödemesi"_s << 2 << u"Maaş"_s
                                                           << u"Personel Ödemesi"_s << u"Maaş"_s;
}

void TestCashRules::savedRowIsCompleted()
{
    QFETCH(QString, reference);
    QFETCH(int, kind);
    QFETCH(QString, notes);
    QFETCH(QString, savedReference);
    QFETCH(QString, savedNotes);
    CashFixture f;
    Dataset &list = dModulKres->tblKasa;
    CashBookQuery::define(list, CashFilter{u"1"_s, {}, {}, 0, {}, {}, 0});
    list.open();
    list.append();
    list.setValue(u"REFERANSTURU"_s, reference);
    list.setValue(u"ISLEMTURU"_s, kind);
    list.setValue(u"ACIKLAMA"_s, notes);
    list.setValue(u"OGRENCIADI"_s, u"Ali Kaya"_s);
    CashEntryRules::completeRow(list);
    QCOMPARE(list.value(u"REFERANSTURU"_s).toString(), savedReference);
    QCOMPARE(list.value(u"ACIKLAMA"_s).toString(), savedNotes);
    list.cancel();
}

void TestCashRules::backDating_data()
{
    QTest::addColumn<bool>("fullRights");
    QTest::addColumn<QDate>("lastLogin");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("refused");

    // A refusal needs both: no full rights, and today earlier than the last login date.
    QTest::newRow("clock behind the last login") << false << QDate(2026, 12, 17) << QDate(2026, 12, 16) << true;
    QTest::newRow("on the last login day") << false << QDate(2026, 12, 17) << QDate(2026, 12, 17) << false;
    // Dates compare across the year: 1 January 2027 is after 31 December 2026, so it is not
    // refused.
    QTest::newRow("after it, across a year") << false << QDate(2026, 12, 31) << QDate(2027, 1, 1) << false;
    QTest::newRow("full rights are not held back") << true << QDate(2026, 12, 17) << QDate(2026, 1, 2) << false;
    // An invalid last-login date never refuses, whatever today is.
    QTest::newRow("nobody has logged in") << false << QDate() << QDate(2020, 1, 1) << false;
}

void TestCashRules::backDating()
{
    QFETCH(bool, fullRights);
    QFETCH(QDate, lastLogin);
    QFETCH(QDate, today);
    QFETCH(bool, refused);
    const QString refusal = CashEntryRules::backDatingRefusal(fullRights, lastLogin, today);
    QCOMPARE(refusal, refused ? u"Geçmiş Tarihli İşlem Yapamazsınız!"_s : QString());
}

void TestCashRules::locks_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("bank");
    // The letters are built in the fixed order k, a, h, s, so a row expects them in that order.
    QTest::addColumn<QString>("locked");  // k: kind, a: amount, h: how, s: student

    QTest::newRow("down payment") << u"Sözleşme Peşinatı"_s << false << u"kahs"_s;
    // Note collections lock all four fields, the kind included, so a collection cannot be saved as
    // an expense.
    QTest::newRow("contract note: kind too, not only the amount") << u"Sözleşme Senet Tahsilatı"_s << false << u"kahs"_s;
    QTest::newRow("activity note") << u"Etkinlik Senet Tahsilatı"_s << false << u"kahs"_s;
    // A staff payment locks only its kind; amount, way and student stay editable.
    QTest::newRow("staff payment stays an expense") << u"Personel Ödemesi"_s << false << u"k"_s;
    QTest::newRow("free collection") << u"Kasa Tahsilat"_s << false << QString();
    // A free row carries no locks unless it went to the bank. There kind, amount and way lock, and
    // the student stays open.
    QTest::newRow("free payment taken to the bank") << u"Kasa Ödeme"_s << true << u"kah"_s;
}

void TestCashRules::locks()
{
    QFETCH(QString, reference);
    QFETCH(bool, bank);
    QFETCH(QString, locked);
    const CashEntryRules::Locks locks = CashEntryRules::locksFor(reference, bank);
    QString found;
    found += locks.kind ? u"k"_s : QString();
    found += locks.amount ? u"a"_s : QString();
    found += locks.how ? u"h"_s : QString();
    found += locks.student ? u"s"_s : QString();
    QCOMPARE(found, locked);
}

void TestCashRules::cardInstalments()
{
    // 1000.00 in 3 instalments starting 31 January.
    const QList<CardInstalment> plan = planCardInstalments(100000, 3, QDate(2026, 1, 31));
    QCOMPARE(plan.size(), 3);
    QCOMPARE(plan.at(0).due, QDate(2026, 1, 31));
    QCOMPARE(plan.at(1).due, QDate(2026, 2, 28));
    // The 28 carries on into March, so each due date is a month after the previous one, not after
    // the first.
    QCOMPARE(plan.at(2).due, QDate(2026, 3, 28));  // a day cut short stays cut
    QCOMPARE(plan.at(0).cents, qint64(33333));
    QCOMPARE(plan.at(1).cents, qint64(33333));
    // 100000 / 3 gives 33333 twice; the last takes the rest, 100000 - 66666 = 33334.
    QCOMPARE(plan.at(2).cents, qint64(33334));
}

void TestCashRules::splitIsExact_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<qint64>>("expected");

    QTest::newRow("1000 in 3") << qint64(100000) << 3 << QList<qint64>{33333, 33333, 33334};
    // 10000 / 6 = 1666.67 rounds up to 1667. Five of those make 8335, so the last part gets 10000
    // - 8335 = 1665, below the others.
    QTest::newRow("100 in 6: the last absorbs a negative rest") << qint64(10000) << 6
                                                                 << QList<qint64>{1667, 1667, 1667, 1667, 1667, 1665};
    // 5 / 2 = 2.5 rounds half to even, giving 2, and the last part takes the rest, 3.
    QTest::newRow("a half kuruş to even: down") << qint64(5) << 2 << QList<qint64>{2, 3};
    // 7 / 2 = 3.5 rounds to the even 4, leaving 3 for the last part.
    QTest::newRow("a half kuruş to even: up") << qint64(7) << 2 << QList<qint64>{4, 3};
    QTest::newRow("one part") << qint64(12345) << 1 << QList<qint64>{12345};
    // Zero parts give an empty list rather than a division by zero.
    QTest::newRow("no parts") << qint64(12345) << 0 << QList<qint64>{};
}

void TestCashRules::splitIsExact()
{
    QFETCH(qint64, total);
    QFETCH(int, parts);
    QFETCH(QList<qint64>, expected);
    QCOMPARE(splitEvenly(total, parts), expected);
}

KURS_REGISTER_TEST(TestCashRules)
#include "TestCashRules.moc"
