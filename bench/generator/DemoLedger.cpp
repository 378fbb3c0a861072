// Money that is not a contract's: salaries, the
// branch's other income and expenses, and bank movements entered by hand.
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList &monthNames()
{
    static const QStringList list = {u"Ocak"_s, u"Şubat"_s, u"Mart"_s, u"Nisan"_s, u"Mayıs"_s, u"Haziran"_s,
                                     u"Temmuz"_s, u"Ağustos"_s, u"Eylül"_s, u"Ekim"_s, u"Kasım"_s, u"Aralık"_s};
    return list;
}

// What the petty cash buys, in the order of the expense types "Kırtasiye",
// "Temizlik Malzemesi" and "Gıda".
const QStringList &pettyPurchases()
{
    static const QStringList list = {u"Fotokopi kağıdı ve boya kalemi"_s, u"Deterjan ve temizlik bezi"_s,
                                     u"Mutfak alışverişi (süt, meyve, ekmek)"_s};
    return list;
}

} // namespace

qint64 ofTheTime(const DemoBranch &branch, const QDate &date, qint64 cents)
{
    static const int percent[] = {60, 80, 100};
    for (int t = 0; t < branch.terms.size(); ++t) {
        if (date <= branch.terms.at(t).end)
            return cents * percent[qMin(t, 2)] / 100;
    }
    return cents;
}

void DemoGenerator::writeSalaries()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (int b = 0; b < s.branches.size(); ++b) {
        const DemoBranch &branch = s.branches.at(b);
        for (const DemoStaff &staff : branch.staff) {
            const QDate from = qMax(staff.start, branch.terms.first().start);
            const QDate until = staff.left.isNull() ? today : qMin(today, staff.left.addMonths(1));
            const bool byBank = staff.id % 4 != 0;
            // Each month's salary is paid on the 5th of the next month.
            for (QDate month(from.year(), from.month(), 1);; month = month.addMonths(1)) {
                const QDate payday = month.addMonths(1).addDays(4);
                if (payday > until)
                    break;
                CashRow row;
                row.kind = 2;
                row.how = byBank ? u"Banka"_s : u"Nakit"_s;
                row.type = s.salaryType;
                row.date = payday;
                row.cents = ofTheTime(branch, payday, staff.salaryCents);
                row.text = u"%1 %2 Maaş Ödemesi - %3"_s.arg(monthNames().at(month.month() - 1))
                               .arg(month.year()).arg(staff.name);
                row.reference = u"Personel Ödemesi"_s;
                row.referenceId = staff.id;
                row.branch = b;
                s.addCash(row);
            }
        }
    }
}

void DemoGenerator::writeFreeCashRows()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    QList<QList<int>> registered(s.branches.size());
    for (int i = 0; i < s.students.size(); ++i) {
        if (!s.students.at(i).candidate)
            registered[s.families.at(s.students.at(i).family).branch] << i;
    }
    for (int b = 0; b < s.branches.size(); ++b) {
        const DemoBranch &branch = s.branches.at(b);
        const qint64 rent = s.rng.between(45, 90) * 100000;
        const int sales = qMax(2, int(branch.currentStudents.size()) / 15);
        for (QDate month = branch.terms.first().start; month <= today; month = month.addMonths(1)) {
            const QDate last = qMin(today, month.addMonths(1).addDays(-1));
            const auto expense = [&](int type, const QDate &date, qint64 cents, const QString &how) {
                CashRow row;
                row.kind = 2;
                row.how = how;
                row.type = type;
                row.date = date;
                row.cents = ofTheTime(branch, date, cents);
                row.text = u"%1 %2 %3"_s.arg(monthNames().at(month.month() - 1)).arg(month.year())
                               .arg(s.expenseTypes.indexOf(type) == 0 ? u"Kira Ödemesi"_s : u"Gideri"_s);
                row.reference = u"Kasa Ödeme"_s;
                row.branch = b;
                s.addCash(row);
            };
            expense(s.expenseTypes.at(0), month, rent, u"Banka"_s);
            for (int k = 1; k <= 3; ++k)  // electricity, water, gas
                expense(s.expenseTypes.at(k), s.rng.dateBetween(month, last), s.rng.between(1500, 9000) * 100,
                        u"Banka"_s);
            const int others = int(s.rng.between(1, 4));
            for (int k = 0; k < others; ++k)
                expense(s.expenseTypes.at(int(s.rng.between(4, s.expenseTypes.size() - 1))),
                        s.rng.dateBetween(month, last), s.rng.between(300, 6000) * 100,
                        s.rng.chance(60) ? u"Nakit"_s : u"Kredi Kartı"_s);

            // The petty cash of school days: stationery, cleaning and kitchen shopping.
            for (QDate day = month; day <= last; day = day.addDays(1)) {
                if (day.dayOfWeek() > 5 || day.month() == 7 || day.month() == 8)
                    continue;
                const int purchases = int(s.rng.between(0, 2));
                for (int k = 0; k < purchases; ++k) {
                    const int type = s.expenseTypes.at(int(s.rng.between(4, 6)));
                    CashRow row;
                    row.kind = 2;
                    row.how = u"Nakit"_s;
                    row.type = type;
                    row.date = day;
                    row.cents = ofTheTime(branch, day, s.rng.between(40, 900) * 100);
                    row.text = pettyPurchases().at(s.expenseTypes.indexOf(type) - 4);
                    row.reference = u"Kasa Ödeme"_s;
                    row.branch = b;
                    s.addCash(row);
                }
            }

            for (int k = 0; k < sales && !registered.at(b).isEmpty(); ++k) {
                const DemoStudent &student = s.students.at(s.rng.pick(registered.at(b)));
                CashRow row;
                row.how = s.rng.chance(65) ? u"Nakit"_s : u"Kredi Kartı"_s;
                row.type = s.rng.pick(s.otherIncomeTypes);
                row.date = s.rng.dateBetween(month, last);
                row.cents = ofTheTime(branch, row.date, s.rng.between(15, 150) * 1000);
                row.student = student.firstName + u" "_s + s.families.at(student.family).surname;
                row.studentId = student.id;
                row.text = row.student;
                row.reference = u"Kasa Tahsilat"_s;
                row.branch = b;
                s.addCash(row);
            }
        }
    }
}

void DemoGenerator::writeManualBankMovements()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (int b = 0; b < s.branches.size(); ++b) {
        const DemoBranch &branch = s.branches.at(b);
        for (QDate month = branch.terms.first().start; month <= today; month = month.addMonths(1)) {
            const QDate fee = month.addDays(27);
            if (fee <= today)
                s.addBankMovement(b, 2, u"Banka Kartı"_s, fee, 15000, {}, {}, u"Hesap işletim ücreti"_s);
            if (month.month() % 2 == 0) {
                const QDate deposit = month.addDays(int(s.rng.between(0, 20)));
                if (deposit <= today)
                    s.addBankMovement(b, 1, u"Banka Kartı"_s, deposit, s.rng.between(200, 800) * 10000, {}, {},
                                      u"Kasadan bankaya nakit yatırıldı"_s);
            }
        }
    }
}

void DemoGenerator::updateParameters()
{
    DemoState &s = *d;
    Query update(&s.tr);
    update.setSql(u"UPDATE PARAMETRELER SET OGRENCINO=:no"_s);
    update.param(u"no"_s) = s.lastOkulNo;
    update.exec();
}
