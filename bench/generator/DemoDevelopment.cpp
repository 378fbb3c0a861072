// The nursery's growth records, development reports, psychologist's notes and
// the school's needs list.
#include "DemoGenerator.h"

#include "DemoState.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Median height (cm) and weight (kg) of children by whole years of age.
struct GrowthMedian {
    double height;
    double weight;
};
// Indexed by age in whole years, 0 through 7.
const GrowthMedian kMedians[] = {{75.0, 9.6},  {86.5, 12.2}, {95.5, 14.2}, {103.0, 16.2},
                                 {110.0, 18.3}, {116.5, 20.6}, {122.5, 23.2}, {128.0, 26.0}};

// The median at an age in years, between the whole years.
GrowthMedian medianAt(double years)
{
    // Interpolates linearly between whole years. For 2.5 years, lower is 2 and part is 0.5, giving
    // 99.25 cm and 15.2 kg. Ages are clamped to 0–7, and lower stops at 6, so 7 or more gives
    // exactly 128.0 cm and 26.0 kg.
    const int last = int(std::size(kMedians)) - 1;
    const double clamped = std::clamp(years, 0.0, double(last));
    const int lower = std::min(int(clamped), last - 1);
    const double part = clamped - lower;
    return {kMedians[lower].height + part * (kMedians[lower + 1].height - kMedians[lower].height),
            kMedians[lower].weight + part * (kMedians[lower + 1].weight - kMedians[lower].weight)};
}

// Rounds to two decimals before the Decimal conversion, for example 99.256 to 99.26.
double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Six groups of three texts. The group's position is the index the report insert uses: 0 fills
// PSIKOMOTORGELISIMI, 1 SOSYALGELISIMI, 2 DILGELISIMI, 3 BILISSELGELISIMI, 4 OZBAKIMBECERILERI,
// and 5 ILGIALANLARI.
const QStringList kAreaTexts[] = {
    {u"Koşma, zıplama ve tek ayak üzerinde durma becerileri yaşına uygun gelişiyor."_s,
     u"Makas kullanmayı öğrendi; düz çizgi üzerinde kesebiliyor."_s,
     u"Topu iki eliyle yakalayabiliyor, merdivenleri desteksiz çıkıyor."_s},
    {u"Arkadaşlarıyla oyun kurmaktan hoşlanıyor, sırasını beklemeyi öğreniyor."_s,
     u"Yeni ortamlarda başta çekingen, kısa sürede uyum sağlıyor."_s,
     u"Duygularını sözcüklerle ifade etmeye başladı."_s},
    {u"Üç-dört sözcüklü cümleler kuruyor, sorulara anlamlı yanıtlar veriyor."_s,
     u"Dinlediği hikâyeyi kendi cümleleriyle anlatabiliyor."_s,
     u"Şarkı ve tekerlemeleri severek tekrar ediyor."_s},
    {u"Renkleri ve temel geometrik şekilleri tanıyor."_s,
     u"Nesneleri büyüklüklerine göre sıralayabiliyor, 10'a kadar sayıyor."_s,
     u"Neden-sonuç ilişkisi kurmaya yönelik sorular soruyor."_s},
    {u"Ellerini kendi başına yıkıyor, yemeğini kendisi yiyor."_s,
     u"Montunu giyip çıkarabiliyor, düğme iliklemede yardım istiyor."_s,
     u"Tuvalet ihtiyacını söyleyebiliyor."_s},
    {u"Resim yapmayı ve boyamayı çok seviyor."_s, u"Blok köşesinde uzun süre oynuyor."_s,
     u"Müzik etkinliklerine istekle katılıyor."_s},
};

} // namespace

void DemoGenerator::writeDevelopment()
{
    DemoState &s = *d;
    static const QStringList growthColumns = {u"ACIKLAMA"_s, u"BOY"_s, u"KILO"_s, u"OGRENCIID"_s, u"TARIH"_s};
    static const QStringList reportColumns = {u"BILISSELGELISIMI"_s, u"DILGELISIMI"_s,   u"DONEMID"_s,
                                              u"ILGIALANLARI"_s,     u"OGRENCIID"_s,     u"OZBAKIMBECERILERI"_s,
                                              u"PSIKOMOTORGELISIMI"_s, u"SOSYALGELISIMI"_s, u"SUBENO"_s};
    static const QStringList noteColumns = {u"NOTLAR"_s, u"OGRENCIID"_s, u"OZELALAN1"_s, u"TARIH"_s};
    static const QStringList notes = {
        u"Sınıf içi gözlem yapıldı. Uyum süreci olumlu ilerliyor; akranlarıyla iletişimi güçleniyor."_s,
        u"Veli görüşmesi: evde uyku düzeninde sorun yaşandığı belirtildi. Rutin önerileri paylaşıldı."_s,
        u"Kardeş doğumu sonrası içe kapanma gözlendi. Aile ile haftalık iletişim kararlaştırıldı."_s,
        u"Dikkat süresi yaşına uygun. Yönergeleri takip edebiliyor; ince motor etkinlikleri desteklenmeli."_s,
        u"Öfke anlarında vurma davranışı azaldı; duygu kartları çalışması sürdürülecek."_s};

    for (const DemoBranch &branch : std::as_const(s.branches)) {
        // Only each branch's last term and its current students get growth records, reports and
        // notes.
        const DemoTerm &term = branch.terms.last();
        for (const int index : branch.currentStudents) {
            const DemoStudent &child = s.students.at(index);
            // Age in years at the term's start, using 365.25 days a year.
            const double ageAtStart = child.birth.daysTo(term.start) / 365.25;
            if (ageAtStart < 2.0 || ageAtStart >= 7.0)
                continue;  // the course's older pupils are not measured
            // Where the child stands among its peers, kept over the year.
            const double size = double(s.rng.between(-15, 15)) / 10.0;
            const double build = size + double(s.rng.between(-5, 5)) / 10.0;
            // The first measurement falls 3 to 12 days into the term, then one follows every month
            // up to today.
            for (QDate month = term.start.addDays(s.rng.between(3, 12)); month <= s.options.today;
                 month = month.addMonths(1)) {
                const GrowthMedian median = medianAt(child.birth.daysTo(month) / 365.25);
                // Height is 4% of the median per unit of size, weight 9% per unit of build, plus a
                // small noise. For example, a median of 99.25 cm with size 1.0 gives 103.22 cm,
                // plus or minus up to 0.3.
                const double height = median.height * (1.0 + 0.04 * size) + double(s.rng.between(-3, 3)) / 10.0;
                const double weight = median.weight * (1.0 + 0.09 * build) + double(s.rng.between(-2, 2)) / 10.0;
                s.insert(u"OGRENCI_GELISIM"_s, growthColumns,
                         {s.rng.chance(10) ? QVariant(u"Ölçüm revirde yapıldı."_s) : QVariant(),
                          QVariant::fromValue(Decimal::fromDouble(round2(height))),
                          QVariant::fromValue(Decimal::fromDouble(round2(weight))), child.id, month});
            }
            // About 45 in 100 children get a report, with one text picked from each group.
            if (s.rng.chance(45)) {
                QVariantList areas;
                for (const QStringList &texts : kAreaTexts)
                    areas << s.rng.pick(texts);
                // The values are ordered to match reportColumns, which is why the group indexes
                // appear out of order.
                s.insert(u"GELISIMRAPORU"_s, reportColumns,
                         {areas[3], areas[2], term.id, areas[5], child.id, areas[4], areas[0], areas[1], branch.no});
            }
            // About 12 in 100 children get one to three notes, dated within the term up to today.
            if (s.rng.chance(12)) {
                const int count = int(s.rng.between(1, 3));
                for (int i = 0; i < count; ++i)
                    s.insert(u"PSIKOLOJI"_s, noteColumns,
                             {s.rng.pick(notes), child.id, s.rng.chance(50) ? QVariant(u"Veli bilgilendirildi"_s) : QVariant(),
                              s.rng.dateBetween(term.start, s.options.today)});
            }
        }
    }
}

// The needs groups are inserted once. Each branch's last term then gets 8 to 16 items drawn from
// them.
void DemoGenerator::writeNeeds()
{
    DemoState &s = *d;
    struct Item {
        QString text;
        qint64 priceCents;
        int quantity;
    };
    static const QList<QPair<QString, QList<Item>>> groups = {
        {u"Kırtasiye"_s, {{u"A4 fotokopi kâğıdı (koli)"_s, 65000, 2}, {u"Parmak boyası seti"_s, 18990, 6},
                          {u"Oyun hamuru (12'li)"_s, 12450, 10}, {u"Renkli karton"_s, 450, 100}}},
        {u"Temizlik"_s, {{u"Sıvı sabun (5 lt)"_s, 21500, 4}, {u"Kağıt havlu (12'li)"_s, 27990, 5},
                         {u"Yüzey temizleyici"_s, 8990, 6}}},
        {u"Oyuncak"_s, {{u"Ahşap blok seti"_s, 84900, 2}, {u"Yapboz (24 parça)"_s, 14990, 8},
                        {u"Kukla takımı"_s, 39900, 1}}},
        {u"Mutfak"_s, {{u"Çocuk tabağı (melamin)"_s, 3990, 30}, {u"Su bardağı"_s, 2490, 30}, {u"Önlük"_s, 11900, 12}}},
        {u"Bakım-Onarım"_s, {{u"Bahçe kapısı menteşe değişimi"_s, 120000, 1}, {u"Priz koruyucu"_s, 990, 40},
                             {u"Musluk tamiri"_s, 45000, 1}}},
    };
    QList<int> groupIds;
    // The group ids keep the order of groups, so the same index finds a group's id and its items.
    for (const auto &group : groups)
        groupIds << s.insert(u"IHTIYACGRUPLARI"_s, {u"GRUPADI"_s}, {group.first});
    static const QStringList columns = {u"ACIKLAMA"_s, u"DONEMID"_s, u"DURUMU"_s, u"FIYATI"_s, u"GRUPID"_s,
                                        u"MIKTARI"_s,  u"SUBENO"_s,  u"TARIH"_s,  u"TUTARI"_s};
    for (const DemoBranch &branch : std::as_const(s.branches)) {
        const DemoTerm &term = branch.terms.last();
        const int count = int(s.rng.between(8, 16));
        for (int i = 0; i < count; ++i) {
            const int group = int(s.rng.between(0, qsizetype(groups.size()) - 1));
            const Item &item = s.rng.pick(groups.at(group).second);
            const QDate day = s.rng.dateBetween(term.start, s.options.today);
            // Varies the price by −10% to +10% with integer arithmetic. For example, 18990 with
            // +10 gives 18990 + 1899 = 20889.
            const qint64 price = item.priceCents + item.priceCents * s.rng.between(-10, 10) / 100;
            // An item counts as done only if it is older than 30 days and the 70 in 100 draw
            // succeeds.
            const bool done = day.daysTo(s.options.today) > 30 && s.rng.chance(70);
            // The quantity goes through money() as hundredths, so 6 becomes 6.00. TUTARI is the
            // varied price times the quantity.
            s.insert(u"IHTIYACLAR"_s, columns,
                     {item.text, term.id, done ? 1 : 0, DemoState::money(price), groupIds.at(group),
                      DemoState::money(item.quantity * 100), branch.no, day, DemoState::money(price * item.quantity)});
        }
    }
}
