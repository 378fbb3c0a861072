// Money that is not a contract's: salaries, the
// branch's other income and expenses, and bank movements entered by hand.
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// Looked up with month() - 1, since QDate months run from 1 to 12.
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

// Scales a price to the term the date falls in: 60% in the first term, 80% in the second, full
// price from the third on and after the last term ends. For example, 500000 cents in the second
// term gives 400000. The integer division drops any fraction of a cent.
qint64 ofTheTime(const DemoBranch &branch, const QDate &date, qint64 cents)
{
    static const int percent[] = {60, 80, 100};
    for (int t = 0; t < branch.terms.size(); ++t) {
        if (date <= branch.terms.at(t).end)
            return cents * percent[qMin(t, 2)] / 100;
    }
    return cents;
}

// Pays each staff member monthly, from the later of their start and the first term's start. Staff
// whose id is divisible by 4 are paid in cash and the rest by bank. Each amount is scaled by the
// term of the payday.
void DemoGenerator::writeSalaries()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (int b = 0; b < s.branches.size(); ++b) {
        const DemoBranch &branch = s.branches.at(b);
        for (const DemoStaff &staff : branch.staff) {
            const QDate from = qMax(staff.start, branch.terms.first().start);
            // Someone who left is still paid through the month after leaving, but never past
            // today.
            const QDate until = staff.left.isNull() ? today : qMin(today, staff.left.addMonths(1));
            const bool byBank = staff.id % 4 != 0;
            // Each month's salary is paid on the 5th of the next month.
            for (QDate month(from.year(), from.month(), 1);; month = month.addMonths(1)) {
                // The 1st of the next month plus 4 days is the 5th; March's salary falls on April
                // 5. The loop ends at the first payday past `until`, so a month whose payday is
                // still ahead is not paid yet.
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

// For each branch and period, writes rent and three bills by bank, one to four other expenses,
// weekday petty cash, and small sales to registered students. Expense indexes assume this order in
// expenseTypes: rent at 0, bills at 1 to 3, other types from 4 on.
void DemoGenerator::writeFreeCashRows()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    // Registered students' indexes, grouped by their family's branch.
    QList<QList<int>> registered(s.branches.size());
    for (int i = 0; i < s.students.size(); ++i) {
        if (!s.students.at(i).candidate)
            registered[s.families.at(s.students.at(i).family).branch] << i;
    }
    for (int b = 0; b < s.branches.size(); ++b) {
        const DemoBranch &branch = s.branches.at(b);
        // The rent is drawn once per branch, so only ofTheTime changes it from term to term.
        const qint64 rent = s.rng.between(45, 90) * 100000;
        // At least two sales a period, otherwise one per 15 current students: 45 students give 3,
        // while 20 give 2.
        const int sales = qMax(2, int(branch.currentStudents.size()) / 15);
        // Each period keeps the day of the first term's start: a start on the 15th makes every
        // period run from the 15th to the 14th of the next month. The month name in the texts
        // comes from that start.
        for (QDate month = branch.terms.first().start; month <= today; month = month.addMonths(1)) {
            const QDate last = qMin(today, month.addMonths(1).addDays(-1));
            const auto expense = [&](int type, const QDate &date, qint64 cents, const QString &how) {
                CashRow row;
                row.kind = 2;
                row.how = how;
                row.type = type;
                row.date = date;
                row.cents = ofTheTime(branch, date, cents);
                // Only the type at index 0 of expenseTypes is worded as rent.
                row.text = u"%1 %2 %3"_s.arg(monthNames().at(month.month() - 1)).arg(month.year())
                               .arg(s.expenseTypes.indexOf(type) == 0 ? u"Kira Ödemesi"_s : u"Gideri"_s);
                row.reference = u"Kasa Ödeme"_s;
                row.branch = b;
                s.addCash(row);
            };
            // Rent is paid on the first day of each period.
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
                // Weekends and the months of July and August get no petty cash.
                if (day.dayOfWeek() > 5 || day.month() == 7 || day.month() == 8)
                    continue;
                const int purchases = int(s.rng.between(0, 2));
                for (int k = 0; k < purchases; ++k) {
                    // Only indexes 4 to 6 are drawn, so index - 4 below picks the matching entry
                    // of pettyPurchases.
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

            // The loop stops at once for a branch without registered students, since pick needs a
            // non-empty list.
            for (int k = 0; k < sales && !registered.at(b).isEmpty(); ++k) {
                const DemoStudent &student = s.students.at(s.rng.pick(registered.at(b)));
                CashRow row;
                row.how = s.rng.chance(65) ? u"Nakit"_s : u"Kredi Kartı"_s;
                row.type = s.rng.pick(s.otherIncomeTypes);
                row.date = s.rng.dateBetween(month, last);
                // For example, a draw of 40 gives 40000 cents before the term scaling.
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

// Charges 15000 cents as an account fee on each period's 28th day, counted from the period start,
// once that day has come. Kind 2 lowers the day's bank sum.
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
        }
    }
}

namespace {

// How the secretary keeps the cash box and the bank: the box keeps a float for
// the day's small payments, the rest goes to the bank on Tuesdays and Fridays;
// a day the box or the bank would end below zero is covered from the other.
constexpr qint64 kFloat = 2500000;
// Below this much above the float, the box waits for a later Tuesday or Friday.
constexpr qint64 kSmallestDeposit = 1000000;
constexpr qint64 kNotes = 100000;  // transfers are counted in whole thousands of lira

// Gives the next multiple of step at or above cents; callers pass only positive amounts. For
// example, roundUp(250001, 100000) = 300000.
qint64 roundUp(qint64 cents, qint64 step)
{
    return (cents + step - 1) / step * step;
}

struct Transfer {
    QDate day;
    qint64 cents;  // positive: box to bank; negative: bank to box
};

// The transfers of a branch's days when its bank starts with `opening`, and by
// how much the school as a whole still fell short on its worst day.
struct TransferPlan {
    QList<Transfer> transfers;
    // The largest amount by which the box or the bank ended any day below zero after that day's
    // move; 0 if neither ever did.
    qint64 shortfall = 0;
};

// Walks every day from first to last, adds that day's sums, then makes at most one move. A
// negative box draws enough to restore the float, rounded up to whole thousands but capped at the
// bank's whole thousands. Otherwise a negative bank gets at most the box's whole thousands.
// Otherwise, on Tuesday or Friday, the excess over the float goes to the bank. The box starts at
// kFloat.
TransferPlan planTransfers(const std::map<QDate, DemoDayMoney> &days, const QDate &first, const QDate &last,
                           qint64 opening)
{
    TransferPlan plan;
    qint64 cash = kFloat;
    qint64 bank = opening;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (const auto it = days.find(day); it != days.end()) {
            cash += it->second.cash;
            bank += it->second.bank;
        }
        qint64 move = 0;  // to the bank
        if (cash < 0)
            move = -qMin(roundUp(kFloat - cash, kNotes), qMax<qint64>(0, bank / kNotes * kNotes));
        else if (bank < 0)
            move = qMin(roundUp(-bank, kNotes), cash / kNotes * kNotes);
        else if ((day.dayOfWeek() == Qt::Tuesday || day.dayOfWeek() == Qt::Friday)
                 && cash - kFloat >= kSmallestDeposit)
            move = (cash - kFloat) / kNotes * kNotes;
        if (move != 0)
            plan.transfers.append({day, move});
        cash -= move;
        bank += move;
        // A capped move can leave a side still negative; that amount is recorded here instead of
        // being covered.
        plan.shortfall = qMax(plan.shortfall, -qMin(cash, bank));
    }
    return plan;
}

} // namespace

// Plans each branch's transfers from its ledger, then books them as cash rows. The opening bank
// starts at one month of salaries at the first day's rate, rounded up to 10000000 cents. It is
// raised by the rounded shortfall for up to 8 more rounds; if a shortfall remains after that, the
// last plan is booked as it is.
void DemoGenerator::writeCashTransfers()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (int b = 0; b < s.branches.size(); ++b) {
        const std::map<QDate, DemoDayMoney> days = s.ledger[b];
        // A branch with no money rows gets neither opening balances nor transfers.
        if (days.empty())
            continue;
        // The map is ordered by date, so this is the earliest day with money.
        const QDate first = days.begin()->first;
        // The bank carries a month of the first year's salaries from before the
        // story, more where the school's first months would not be covered.
        qint64 opening = 0;
        for (const DemoStaff &staff : s.branches.at(b).staff)
            opening += ofTheTime(s.branches.at(b), first, staff.salaryCents);
        // For example, salaries totalling 3450000 cents open the bank at 10000000.
        opening = roundUp(opening, 100 * kNotes);
        TransferPlan plan = planTransfers(days, first, today, opening);
        for (int round = 0; plan.shortfall > 0 && round < 8; ++round) {
            opening += roundUp(plan.shortfall, 100 * kNotes);
            plan = planTransfers(days, first, today, opening);
        }

        const auto book = [&s, b](int kind, const QString &how, int type, const QDate &day, qint64 cents,
                                  const QString &text) {
            CashRow row;
            row.kind = kind;
            row.how = how;
            row.type = type;
            row.date = day;
            row.cents = cents;
            row.text = text;
            row.reference = kind == 1 ? u"Kasa Tahsilat"_s : u"Kasa Ödeme"_s;
            row.branch = b;
            s.addCash(row);
        };
        const QString carried = u"Önceki dönemden devreden bakiye"_s;
        // The box opens at kFloat, the same amount planTransfers starts with. Both rows go through
        // addCash, so the bank row also writes its bank movement.
        book(1, u"Nakit"_s, s.carriedType, first, kFloat, carried);
        book(1, u"Banka"_s, s.carriedType, first, opening, carried);
        for (const Transfer &t : std::as_const(plan.transfers)) {
            const bool deposit = t.cents > 0;
            const qint64 cents = deposit ? t.cents : -t.cents;
            const QString text = deposit ? u"Kasadan bankaya nakit yatırıldı"_s : u"Bankadan kasaya nakit çekildi"_s;
            // A deposit is a Nakit expense out of the box and a Banka income into the bank; a
            // withdrawal is the reverse. Both rows go through addCash, which adds them to s.ledger
            // and writes a bank movement for the Banka side.
            book(2, deposit ? u"Nakit"_s : u"Banka"_s, s.transferExpenseType, t.day, cents, text);
            book(1, deposit ? u"Banka"_s : u"Nakit"_s, s.transferIncomeType, t.day, cents, text);
        }
    }
}

void DemoGenerator::updateParameters()
{
    DemoState &s = *d;
    Query update(&s.tr);
    // With no WHERE clause, every PARAMETRELER row gets the last school number given out.
    update.setSql(u"UPDATE PARAMETRELER SET OGRENCINO=:no"_s);
    update.param(u"no"_s) = s.lastOkulNo;
    update.exec();
}
