/*
 * Holds the state every generator step shares and the steps that write through it. DemoState keeps
 * one cached insert statement per table, a random source seeded from the options, a per-branch
 * receipt counter and a per-branch, per-day ledger of box and bank sums. addCash and
 * addBankMovement write money rows and add them to that ledger, so later steps can read the daily
 * balances. run calls the write steps in a fixed order inside one transaction and commits only
 * after the last step. rowCounts reads back how many rows each filled table holds.
 */
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

// The random source takes opts.seed, so equal options replay the same draws. tr is the transaction
// that every statement of the run goes through.
DemoState::DemoState(Database &database, const DemoOptions &opts)
    : db(database), options(opts), rng(opts.seed), tr(&database)
{
}

// The first call for a table creates its InsertStatement with that call's columns and caches it.
// Later calls reuse it, so they must pass values in that first column order. The returned number
// is what callers keep as the new row's id.
int DemoState::insert(const QString &table, const QStringList &columns, const QVariantList &values)
{
    auto it = m_writers.find(table);
    if (it == m_writers.end())
        it = m_writers.emplace(table, std::make_unique<InsertStatement>(&tr, table, columns)).first;
    return it->second->insert(values);
}

// Money columns are written as a Decimal built from whole cents inside a QVariant.
QVariant DemoState::money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

// Each branch counts its own receipts from 1, padded to six digits: a branch numbered 2 gives
// "2-000001", then "2-000002".
QString DemoState::nextReceipt(int branch)
{
    DemoBranch &b = branches[branch];
    return u"%1-%2"_s.arg(b.no).arg(++b.receipts, 6, 10, QLatin1Char('0'));
}

// Returns the first term whose end is on or after the date, so the terms must be in date order.
// Dates past the last term's end fall to the last term.
int DemoState::termAt(int branch, const QDate &date) const
{
    const QList<DemoTerm> &terms = branches.at(branch).terms;
    for (const DemoTerm &term : terms) {
        if (date <= term.end)
            return term.id;
    }
    return terms.last().id;
}

int DemoState::addBankMovement(int branch, int kind, const QString &origin, const QDate &date,
                                          qint64 cents, const QVariant &cashId, const QVariant &cardId,
                                          const QString &text)
{
    static const QStringList columns = {u"BANKAID"_s, u"BELGENO"_s, u"DONEMID"_s, u"HAREKETTURU"_s,
                                        u"ISLEMTURU"_s, u"IZAHAT"_s, u"KASAID"_s, u"KAYITTARIHI"_s,
                                        u"KKARTID"_s, u"SUBENO"_s, u"TARIH"_s, u"TUTARI"_s};
    // Kind 1 adds the amount to that day's bank sum and any other kind subtracts it.
    // writeCashTransfers later plans deposits from these sums.
    ledger[branch][date].bank += kind == 1 ? cents : -cents;
    return insert(u"BANKAHAREKET"_s, columns,
                  {rng.pick(banks), u"D%1"_s.arg(rng.digits(6)), termAt(branch, date), origin, kind, text,
                   cashId, date, cardId, branches.at(branch).no, date, money(cents)});
}

int DemoState::addCash(const CashRow &row)
{
    static const QStringList columns = {
        u"ACIKLAMA"_s, u"BELGENO"_s, u"DONEMID"_s, u"ISLEM"_s, u"ISLEMSEKLI"_s, u"ISLEMTARIHI"_s,
        u"ISLEMTURU"_s, u"ISLEMTUTARI"_s, u"KAYDIALAN"_s, u"KAYITTARIHI"_s, u"KAYITSAATI"_s,
        u"ODENENVADETARIHI"_s, u"OGRENCIADI"_s, u"OGRENCIID"_s, u"REFERANSID"_s, u"REFERANSTURU"_s,
        u"SUBENO"_s};
    // The hour is drawn from 8 to 18 and the minute from 0 to 59, giving KAYITSAATI.
    const QTime time(int(rng.between(8, 18)), int(rng.between(0, 59)));
    const int id = insert(u"KASA"_s, columns,
                          {orNull(row.text), nextReceipt(row.branch), termAt(row.branch, row.date), row.type,
                           row.how, row.date, row.kind, money(row.cents), options.userName, row.date, time,
                           row.paidDueDate, orNull(row.student), row.studentId, row.referenceId, row.reference,
                           branches.at(row.branch).no});
    // Only "Nakit" rows move the box sum. Only "Banka" rows create a bank movement, linked to this
    // KASA row through KASAID. Card, Pos and cheque rows touch neither sum.
    if (row.how == u"Nakit"_s)
        ledger[row.branch][row.date].cash += row.kind == 1 ? row.cents : -row.cents;
    if (row.how == u"Banka"_s)
        addBankMovement(row.branch, row.kind, u"Kasa İşlemi"_s, row.date, row.cents, id, {}, row.text);
    return id;
}

QString DemoState::phone()
{
    static const QStringList operators = {u"532"_s, u"533"_s, u"535"_s, u"542"_s, u"544"_s, u"505"_s,
                                          u"506"_s, u"553"_s, u"555"_s};
    return u"0%1 %2 %3 %4"_s.arg(rng.pick(operators), rng.digits(3), rng.digits(2), rng.digits(2));
}

QString DemoState::idNumber()
{
    // Eleven digits with the two check digits of the national identity number.
    int d[11];
    // The first digit is drawn from 1 to 9, so the number never starts with zero.
    d[0] = int(rng.between(1, 9));
    for (int i = 1; i < 9; ++i)
        d[i] = int(rng.between(0, 9));
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The inner sum can be negative, and C++ % keeps the sign. For example, with odd 5 and even 36
    // the sum is 35 - 36 = -1, and -1 % 10 is -1; adding 10 and taking % 10 again gives 9.
    d[9] = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    // The last digit is the sum of the first ten digits mod 10.
    d[10] = sum % 10;
    QString text;
    for (int digit : d)
        text += QChar(u'0' + char16_t(digit));
    return text;
}

QString DemoState::email(const QString &first, const QString &last)
{
    static const QHash<QChar, QChar> ascii = {{u'ç', u'c'}, {u'ğ', u'g'}, {u'ı', u'i'}, {u'ö', u'o'},
                                              {u'ş', u's'}, {u'ü', u'u'}};
    static const QStringList domains = {u"gmail.com"_s, u"hotmail.com"_s, u"yandex.com"_s, u"outlook.com"_s};
    // Turkish lower-casing turns 'I' into dotless 'ı', which the table below then folds to 'i'.
    // For example, "Ayşe Nur" and "Işık" give "ayşe nur.ışık", then "ayse nur.isik", then
    // "aysenur.isik".
    QString local = QLocale(QLocale::Turkish).toLower(first + u"."_s + last);
    for (QChar &c : local)
        c = ascii.value(c, c);
    local.remove(u' ');
    return local + u"@"_s + rng.pick(domains);
}

QString DemoState::paymentKind()
{
    // On a roll of 1 to 100, the shares are 55 Nakit, 20 Kredi Kartı, 15 Banka, 5 Pos and 5 Çek.
    const int roll = int(rng.between(1, 100));
    if (roll <= 55)
        return u"Nakit"_s;
    if (roll <= 75)
        return u"Kredi Kartı"_s;
    if (roll <= 90)
        return u"Banka"_s;
    if (roll <= 95)
        return u"Pos"_s;
    return u"Çek"_s;
}

// Shared column order for SENETLER-style note rows; value lists passed with it must follow this
// order.
const QStringList &noteColumns()
{
    static const QStringList columns = {
        u"ACIKLAMA"_s, u"AVUKATDURUM"_s, u"DONEMID"_s, u"FATURADURUM"_s, u"IPTAL"_s, u"KAYDIALAN"_s,
        u"KAYITTARIHI"_s, u"ODEMEMIKTARI"_s, u"ODEMETARIHI"_s, u"OGRENCIID"_s, u"OKULNO"_s, u"REFERANS"_s,
        u"REFERANSID"_s, u"SENETTURU"_s, u"SOZLESMENO"_s, u"SUBENO"_s, u"VADEMIKTARI"_s, u"VADETARIHI"_s};
    return columns;
}

DemoGenerator::DemoGenerator(Database &db, const DemoOptions &options)
    : d(std::make_unique<DemoState>(db, options))
{
}

DemoGenerator::~DemoGenerator() = default;

void DemoGenerator::run()
{
    // Every step writes through d->tr. An exception of any type rolls the whole run back and is
    // rethrown, so nothing is kept from a partly finished run.
    try {
        writeDefinitions();
        planStudents();
        writeClasses();
        writeFamilies();
        writeInterviews();
        writeStudentDetails();
        writeMemberships();
        writeActivities();
        writeSalaries();
        writeLeave();
        writeApplications();
        writeFreeCashRows();
        writeManualBankMovements();
        writeCashTransfers();  // after every other money row: it balances the box and the bank
        writeFixtures();  // from here on: the rows before stay as they were
        writeInvoices();
        writeCurrentAccounts();
        writeDevelopment();
        writeNeeds();
        writeObservations();
        writeMealsAndCurriculum();
        // Runs after every other step, so it stores the last school number they handed out.
        updateParameters();
        d->tr.commit();
    } catch (...) {
        d->tr.rollback();
        throw;
    }
}

// Opens its own transaction, runs one COUNT(*) per table in the listed order, and commits. The
// table names are constants joined into the SQL text, because a table name cannot be a query
// parameter.
QList<QPair<QString, qint64>> DemoGenerator::rowCounts(Database &db)
{
    static const QStringList tables = {
        u"KURUM"_s, u"DONEM"_s, u"KUR"_s, u"OGRENIMSEKLI"_s, u"SINIFLAR"_s, u"PERSONEL"_s, u"PERSONELIZIN"_s, u"INSANKAYNAKLARI"_s, u"DEMIRBASLAR"_s,
        u"FATURA"_s, u"FATURADETAY"_s, u"CARI"_s, u"OGRENCI"_s,
        u"ANNEBILGISI"_s, u"BABABILGISI"_s, u"OGRENCI_KIMLIK"_s, u"OGRENCI_DETAY"_s, u"OGRENCI_SAGLIK"_s,
        u"OGRENCI_UCUNCUKISI"_s, u"ALERJILERI"_s, u"KARDESLERI"_s, u"BIRLIKTEYASADIKLARI"_s, u"OKULLAR"_s,
        u"REFERANSLAR"_s, u"DONEMOGRENCI"_s, u"EGITIMLER"_s, u"SOZLESME"_s,
        u"SENETLER"_s, u"AVUKATTAKISENET"_s, u"KASA"_s, u"BANKAHAREKET"_s, u"KKARTITAKSIT"_s,
        u"FAALIYETLER"_s, u"FAALIYETLEROGRENCI"_s, u"OGRENCI_GELISIM"_s, u"GELISIMRAPORU"_s, u"PSIKOLOJI"_s,
        u"IHTIYACGRUPLARI"_s, u"IHTIYACLAR"_s, u"YEMEKTANIM"_s, u"YEMEKPROGRAMI"_s, u"MUFREDAT"_s,
        u"DEVAMSIZLIK"_s, u"YOKLAMA"_s, u"GELIRTAN"_s, u"GIDERTAN"_s,
        u"BANKALAR"_s, u"ANEKDOT"_s, u"SISTEMATIKGOZLEMFORMU"_s, u"OYUNGOZLEMFORMU"_s};
    Transaction tr(&db);
    Query query(&tr);
    QList<QPair<QString, qint64>> counts;
    for (const QString &table : tables) {
        query.setSql(u"SELECT COUNT(*) FROM "_s + table);
        query.exec();
        counts.append({table, query.value(0).toLongLong()});
    }
    query.close();
    tr.commit();
    return counts;
}
