// Invoices for paid instalments and for books and transport, and the school's
// current accounts.
#include "DemoGenerator.h"

#include "DemoState.h"
#include "invoices/InvoiceMath.h"

using namespace Qt::StringLiterals;

namespace {

// One paid contract note together with its student's billing details; the title falls back to the
// student's name.
struct PaidNote {
    int id = 0;
    int student = 0;
    QString branch;
    QDate paidOn;
    Decimal due;
    QString title;
    QString address;
    QString taxOffice;
    QString taxNumber;
};

// Price in cents, so 23550 is 235.50, and a whole-number VAT rate.
struct Item {
    QString text;
    qint64 priceCents;
    int rate;
};

const QList<Item> &items()
{
    static const QList<Item> list = {{u"Kitap Seti"_s, 85000, 0},        {u"Kırtasiye Malzemesi"_s, 23550, 18},
                                     {u"Servis Ücreti"_s, 150000, 8},    {u"Yemek Ücreti"_s, 95000, 8},
                                     {u"Okul Forması"_s, 42500, 18},     {u"Etkinlik Ücreti"_s, 33333, 8}};
    return list;
}

// Paid contract notes with a payment date, ordered by date and then id, so invoice numbers rise
// with the payment day. The value indexes follow the select list; columns 9 and 10 are read only
// to build a missing title.
QList<PaidNote> paidNotes(Transaction &tr)
{
    Query q(&tr);
    q.setSql(u"select s.id, o.id, s.subeno, s.odemetarihi, s.vademiktari, o.faturaunvani, o.faturaadresi,"
             " o.vergidairesi, o.vergino, o.adi, o.soyadi from senetler s join ogrenci o on o.id = s.ogrenciid"
             " where s.senetturu = 'Sözleşme Senedi' and s.odemedurumu = 1 and s.odemetarihi is not null"
             " order by s.odemetarihi, s.id"_s);
    q.exec();
    QList<PaidNote> notes;
    for (; !q.isEof(); q.next()) {
        PaidNote n{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDate(),
                   q.value(4).value<Decimal>(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                   q.value(8).toString()};
        if (n.title.isEmpty())
            n.title = q.value(9).toString() + u' ' + q.value(10).toString();
        notes << n;
    }
    return notes;
}

VatMode institutionMode(Transaction &tr)
{
    Query q(&tr);
    q.setSql(u"select first 1 kdvtipi from kurum order by id"_s);
    q.exec();
    // A null or missing kdvtipi reads as 0 through toInt and gives VatMode::Included. Any nonzero
    // value gives VatMode::Added.
    return q.value(0).toInt() != 0 ? VatMode::Added : VatMode::Included;
}

} // namespace

// A note is invoiced only when chance(30) comes up. Each invoice writes a FATURA header, then its
// FATURADETAY lines pointing at the header's id, then flags the note with faturadurum = 1 and
// faturalamaturu 'K'.
void DemoGenerator::writeInvoices()
{
    static const QStringList header = {u"ACIKLAMA"_s, u"ALTTOPLAM"_s, u"FATURAADRESI"_s, u"FATURANO"_s,
                                       u"FATURAUNVANI"_s, u"FTARIHI"_s, u"GENELTOPLAM"_s, u"ILISKILIOGRENCI"_s,
                                       u"KDVDURUMU"_s, u"KDVTOPLAM"_s, u"SUBENO"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s};
    static const QStringList lineColumns = {u"BIRIMI"_s, u"FATURAID"_s, u"FIYATI"_s, u"ISKONTOTUTAR1"_s,
                                            u"KDVLITOPLAM"_s, u"KDVMATRAHI"_s, u"KDVORANI"_s, u"KDVSIZTUTAR"_s,
                                            u"KDVTIPI"_s, u"KDVTOPLAMI"_s, u"MIKTAR"_s, u"SENETID"_s, u"STOKADI"_s};
    DemoState &s = *d;
    const VatMode mode = institutionMode(s.tr);
    QHash<QString, int> numbers;
    Query flag(&s.tr);
    flag.setSql(u"update senetler set faturadurum = 1, faturalamaturu = 'K' where id = :id"_s);

    for (const PaidNote &note : paidNotes(s.tr)) {
        if (!s.rng.chance(30))
            continue;
        // Most invoice the instalment alone; some add what the family bought besides.
        QList<std::pair<InvoiceLineInput, QVariant>> lines;
        InvoiceLineInput instalment;
        instalment.text = u"Öğrenci Geliri"_s;
        instalment.price = note.due;
        // The instalment line always carries rate 8 and the default quantity of InvoiceLineInput.
        instalment.vatRate = Decimal(8, 0);
        // The pair's second part becomes SENETID. Only the instalment line links to the note; the
        // extra items carry null.
        lines.append({instalment, note.id});
        if (s.rng.chance(25)) {
            const Item &item = s.rng.pick(items());
            InvoiceLineInput extra;
            extra.text = item.text;
            // The quantity is drawn from 1 to 3.
            extra.quantity = Decimal(s.rng.between(1, 3), 0);
            extra.price = Decimal::fromCents(item.priceCents);
            extra.vatRate = Decimal(item.rate, 0);
            lines.append({extra, QVariant()});
        }
        InvoiceTotals totals;
        QList<InvoiceLineAmounts> amounts;
        // amounts is filled in the same order as lines, so the detail loop pairs lines[i] with
        // amounts[i]. totals sums every line for the header.
        for (const auto &line : lines) {
            amounts << InvoiceMath::amounts(line.first, mode);
            totals.add(amounts.last());
        }
        // Numbers count from 1 per branch within this run, padded to five digits: the first
        // invoice of branch "1" is "1-00001".
        const int number = ++numbers[note.branch];
        const int invoice = s.insert(
            u"FATURA"_s, header,
            {QVariant(), DemoState::money(totals.base), DemoState::orNull(note.address),
             u"%1-%2"_s.arg(note.branch).arg(number, 5, 10, QLatin1Char('0')), note.title, note.paidOn,
             DemoState::money(totals.total), note.student, int(mode), DemoState::money(totals.vat), note.branch,
             DemoState::orNull(note.taxOffice), DemoState::orNull(note.taxNumber)});
        for (int i = 0; i < lines.size(); ++i) {
            const InvoiceLineInput &in = lines[i].first;
            const InvoiceLineAmounts &a = amounts[i];
            // The discount column is always zero. Price, rate and quantity go in as the Decimals
            // of the input, and the other money columns come from the computed amounts.
            s.insert(u"FATURADETAY"_s, lineColumns,
                     {in.unit, invoice, QVariant::fromValue(in.price), DemoState::money(0), DemoState::money(a.total),
                      DemoState::money(a.base), QVariant::fromValue(in.vatRate), DemoState::money(a.amount), int(mode),
                      DemoState::money(a.vat), QVariant::fromValue(in.quantity), lines[i].second, in.text});
        }
        flag.param(u"id"_s) = note.id;
        flag.exec();
    }
}

// Writes five supplier accounts with codes 120.001 to 120.005. One drawn address is used for both
// ADRES and FATURAADRESI, and the firm name is also its invoice title.
void DemoGenerator::writeCurrentAccounts()
{
    static const QStringList columns = {u"ADI"_s, u"ADRES"_s, u"CARIKODU"_s, u"FATURAADRESI"_s, u"FATURAUNVANI"_s,
                                        u"OZELKOD"_s, u"TEL1"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s, u"YETKILI"_s};
    static const QList<std::pair<QString, QString>> firms = {
        {u"Anadolu Kırtasiye Ltd. Şti."_s, u"Tedarikçi"_s}, {u"Güven Servis Taşımacılık"_s, u"Tedarikçi"_s},
        {u"Lezzet Yemek Hizmetleri A.Ş."_s, u"Tedarikçi"_s}, {u"Bilgi Yayınları"_s, u"Tedarikçi"_s},
        {u"Temiz Bina Yönetimi"_s, u"Hizmet"_s}};
    DemoState &s = *d;
    int code = 0;
    for (const auto &[name, kind] : firms) {
        const QString address = u"Atatürk Cad. No:%1 Kadıköy/İstanbul"_s.arg(s.rng.between(1, 240));
        s.insert(u"CARI"_s, columns,
                 {name, address, u"120.%1"_s.arg(++code, 3, 10, QLatin1Char('0')), address, name, kind, s.phone(),
                  u"Kadıköy"_s, QString::number(s.rng.between(1000000000, 9999999999)), u"Satış Sorumlusu"_s});
    }
}
