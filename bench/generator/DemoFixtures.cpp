// The furniture and equipment of each branch's class rooms.
#include "DemoGenerator.h"

#include "DemoState.h"

using namespace Qt::StringLiterals;

namespace {

// One sort of fixture: its name, the brands a row picks from, and one model shared by all of those
// brands.
struct FixtureKind {
    QString name;
    QStringList brands;
    QString model;
};

const QList<FixtureKind> &fixtureKinds()
{
    static const QList<FixtureKind> list = {
        {u"Çalışma Masası"_s, {u"Masko"_s, u"Koçtaş"_s}, u"Çocuk Masası 120"_s},
        {u"Sandalye (12 adet)"_s, {u"Masko"_s, u"İstikbal"_s}, u"Renkli Plastik"_s},
        {u"Yazı Tahtası"_s, {u"Akyazı"_s, u"Deli Tahta"_s}, u"90x120 Laminant"_s},
        {u"Projeksiyon Cihazı"_s, {u"Epson"_s, u"BenQ"_s}, u"EB-X06"_s},
        {u"Dizüstü Bilgisayar"_s, {u"Lenovo"_s, u"Casper"_s}, u"IdeaPad 3"_s},
        {u"Oyuncak Dolabı"_s, {u"Koçtaş"_s}, u"5 Gözlü"_s},
        {u"Klima"_s, {u"Arçelik"_s, u"Vestel"_s}, u"12000 BTU Inverter"_s},
        {u"Kitaplık"_s, {u"İstikbal"_s}, u"Ahşap 4 Raf"_s},
    };
    return list;
}

} // namespace

// Each value sits at its column's index in `columns`, so the two lists must change together.
void DemoGenerator::writeFixtures()
{
    static const QStringList columns = {u"ACIKLAMA"_s, u"DEMIRBASADI"_s, u"DURUMU"_s, u"MARKA"_s,
                                        u"MODEL"_s,    u"SERINO"_s,      u"SINIFADI"_s, u"SUBENO"_s};
    DemoState &s = *d;
    for (const DemoBranch &branch : std::as_const(s.branches)) {
        // Only the classes of each branch's last term get fixtures, so each branch needs at least
        // one term.
        for (const DemoClass &room : branch.terms.last().classes) {
            // Each room gets one to three items.
            const int count = int(s.rng.between(1, 3));
            for (int i = 0; i < count; ++i) {
                // The brand is then drawn from this kind's own list, so brand and item always
                // match.
                const FixtureKind &kind = s.rng.pick(fixtureKinds());
                // A broken item gets a service note in ACIKLAMA and "Bozuk" as its status. A sound
                // one gets a null ACIKLAMA and "Sağlam".
                const bool broken = s.rng.chance(15);
                // Serials are "SN-" plus a number from 100000 to 999999 and may repeat.
                s.insert(u"DEMIRBASLAR"_s, columns,
                         {broken ? QVariant(u"Servise gönderilecek"_s) : QVariant(), kind.name,
                          broken ? u"Bozuk"_s : u"Sağlam"_s, s.rng.pick(kind.brands), kind.model,
                          u"SN-%1"_s.arg(s.rng.between(100000, 999999)), room.name, branch.no});
            }
        }
    }
}
