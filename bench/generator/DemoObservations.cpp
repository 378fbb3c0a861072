// The teachers' written observations on the nursery's children: anecdote
// records, systematic observation forms and play observation forms of the
// current term, each by a teacher of the child's branch.
#include "DemoGenerator.h"

#include "DemoState.h"

using namespace Qt::StringLiterals;

namespace {

// Namespace-scope lists built at static initialisation; writeObservations only reads them through
// pick.
const QStringList kSituations = {
    u"Serbest zaman etkinliğinde oyuncak paylaşımı"_s, u"Kahvaltıda sofra düzenine katılım"_s,
    u"Sabah karşılamada aileden ayrılma"_s, u"Drama etkinliğinde role girme"_s,
    u"Bahçe oyununda sıra bekleme"_s, u"Sanat etkinliğinde makas kullanımı"_s,
    u"Hikâye saatinde dinleme ve soru sorma"_s, u"Müzik etkinliğinde ritim tutma"_s};
const QStringList kPlaces = {
    u"Sınıf, blok köşesi – 4 çocuk"_s, u"Bahçe – bütün sınıf"_s, u"Yemekhane – 8 çocuk"_s,
    u"Sınıf, sanat masası – 5 çocuk"_s, u"Etkinlik salonu – 12 çocuk"_s, u"Sınıf, kitap köşesi – 3 çocuk"_s};
// Each entry starts with %1, which arg fills with the child's first name, so "%1 öğretmenine…"
// becomes "Elif öğretmenine…".
const QStringList kDetails = {
    u"%1 arkadaşının yaptığı kuleye blok ekledi, kule yıkılınca gülerek yeniden kurmayı önerdi."_s,
    u"%1 kendi sırası gelene kadar bekledi, sonra arkadaşına da yer açtı."_s,
    u"%1 oyun hamurundan hayvan figürleri yaptı ve her birine isim verdi."_s,
    u"%1 öğretmenine gün içinde yaşadıklarını sırasıyla anlattı."_s,
    u"%1 kalemi üç parmağıyla doğru tuttu, çizgiyi kesintisiz tamamladı."_s,
    u"%1 arkadaşı ağladığında yanına gitti ve oyuncağını ona verdi."_s,
    u"%1 etkinliğin başında isteksizdi, birkaç dakika sonra gruba katıldı."_s,
    u"%1 hikâyedeki karakterlerin adlarını hatırladı, sonunu kendisi tahmin etti."_s};
// Shared by the anecdote and systematic forms as their comment text.
const QStringList kComments = {
    u"Paylaşma davranışı gelişiyor; olumlu davranış sözel olarak pekiştirilmeli."_s,
    u"İnce motor becerileri yaşına uygun."_s,
    u"Dil gelişimi yaşıtlarının üzerinde; kelime dağarcığı zengin."_s,
    u"Uyum süreci sürüyor; aileyle görüşülerek sabah vedalaşması kısa tutulmalı."_s,
    u"Grup etkinliklerine katılımı artıyor, liderlik özellikleri görülüyor."_s,
    u"Dikkat süresi kısa; kısa ve hareketli etkinliklerle desteklenmeli."_s};
// Half-hour slots for ZAMANARALIGI of systematic observation forms.
const QStringList kTimes = {u"09:30 - 10:00"_s, u"10:15 - 10:45"_s, u"11:00 - 11:30"_s, u"13:30 - 14:00"_s,
                            u"14:30 - 15:00"_s};
const QStringList kActivities = {u"Türkçe dil etkinliği – sınıf"_s, u"Fen ve doğa etkinliği – bahçe"_s,
                                 u"Matematik etkinliği – masa başı"_s, u"Oyun etkinliği – oyun parkı"_s,
                                 u"Sanat etkinliği – atölye"_s, u"Müzik ve hareket – etkinlik salonu"_s};
const QStringList kReasons = {u"İnce motor becerilerinin izlenmesi"_s, u"Arkadaşlarıyla iletişiminin gözlenmesi"_s,
                              u"Dikkat süresinin belirlenmesi"_s, u"Dil gelişiminin takibi"_s,
                              u"Veli görüşmesi öncesi bilgi toplama"_s};
const QStringList kMaterials = {u"Blok köşesi; lego ve tahta bloklar"_s,
                                u"Evcilik köşesi; mutfak takımı ve bebekler"_s,
                                u"Fen köşesi; büyüteç ve yaprak örnekleri"_s, u"Müzik köşesi; tef ve marakas"_s,
                                u"Kitap köşesi; resimli hikâye kitapları"_s, u"Sanat köşesi; oyun hamuru ve boya"_s};
const QStringList kFriends = {u"Kendi yaşındaki kız arkadaşlarını tercih ediyor."_s,
                              u"Karışık gruplarda oynuyor; erkek arkadaşlarıyla daha uzun süre kalıyor."_s,
                              u"Kendinden büyük çocuklarla oynamayı seviyor."_s,
                              u"Çoğunlukla tek bir yakın arkadaşıyla oynuyor."_s,
                              u"Yalnız oynamayı seçiyor, davet edilince katılıyor."_s};
// Only play observation forms draw from this list and the two beside it.
const QStringList kPlayTypes = {u"Paralel oyun"_s, u"Kooperatif oyun"_s, u"Sembolik oyun"_s, u"Yapı-inşa oyunu"_s,
                                u"İzole (yalnız) oyun"_s, u"Beraber oyun"_s};
const QStringList kBehaviours = {
    u"Oyunu kendisi başlatıyor, kuralları arkadaşlarına anlatıyor."_s,
    u"Anne rolünü üstlendi; arkadaşlarına görev dağıttı."_s,
    u"Malzemeyi paylaşmakta zorlandı, öğretmen desteğiyle sıra kurdu."_s,
    u"Arkadaşlarını dinliyor, anlaşmazlıkta uzlaşma öneriyor."_s,
    u"Oyun sonunda malzemeleri toplamaya gönüllü oldu."_s};

} // namespace

// Writes, for each branch with at least one employed teacher and a started current term, anecdote,
// systematic and play observation rows for each current child under seven. Each value list follows
// its column list exactly. Its random draws run left to right in the braced list, so one seed
// reproduces the same rows.
void DemoGenerator::writeObservations()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (const DemoBranch &branch : std::as_const(s.branches)) {
        // writeTerms appends terms oldest first, so last() is the current term.
        const DemoTerm &term = branch.terms.last();
        QStringList teachers;
        // Only teachers with no leaving date, since rows name the teacher who kept the record.
        for (const DemoStaff &staff : branch.staff)
            if (staff.teacher && staff.left.isNull())
                teachers << staff.name;
        // An empty teacher list would make pick read past the end, and a term starting after today
        // would give dateBetween a backward range, so such branches are skipped.
        if (teachers.isEmpty() || term.start > today)
            continue;
        // currentStudents holds indexes into s.students, not student ids.
        for (int index : branch.currentStudents) {
            const DemoStudent &child = s.students.at(index);
            // A child whose seventh birthday falls on or before today is skipped, including one
            // who turns seven today.
            if (child.birth.addYears(7) <= today)  // the nursery's children only
                continue;
            const QString name = child.firstName;
            // Each call draws a fresh date in the term so far. A Saturday moves back one day and a
            // Sunday two, both landing on Friday.
            const auto day = [&] {
                QDate date = s.rng.dateBetween(term.start, today);
                while (date.dayOfWeek() > 5)
                    date = date.addDays(-1);
                return date;
            };
            // Zero to two anecdotes per child; the loop counts down from the drawn number.
            for (int i = int(s.rng.between(0, 2)); i > 0; --i)
                s.insert(u"ANEKDOT"_s,
                         {u"DETAYLAR"_s, u"DONEMID"_s, u"GOZLENENDURUM"_s, u"GOZLENENMEKAN"_s, u"KAYITTUTAN"_s,
                          u"OGRENCIID"_s, u"SUBENO"_s, u"TARIH"_s, u"YORUMLAR"_s},
                         {s.rng.pick(kDetails).arg(name), term.id, s.rng.pick(kSituations), s.rng.pick(kPlaces),
                          s.rng.pick(teachers), child.id, branch.no, day(), s.rng.pick(kComments)});
            // Zero to two systematic forms. The two detail texts are drawn independently and can
            // be the same sentence.
            for (int i = int(s.rng.between(0, 2)); i > 0; --i)
                s.insert(u"SISTEMATIKGOZLEMFORMU"_s,
                         {u"DETAYLAR"_s, u"DETAYLAR_2"_s, u"DONEMID"_s, u"ETKINLIKORTAM"_s, u"GOZLEMNEDENI"_s,
                          u"GOZLEMYAPANOGRETMEN"_s, u"OGRENCIID"_s, u"SUBENO"_s, u"TARIH"_s, u"YORUMVEONERILER"_s,
                          u"ZAMANARALIGI"_s},
                         {s.rng.pick(kDetails).arg(name), s.rng.pick(kDetails).arg(name), term.id,
                          s.rng.pick(kActivities), s.rng.pick(kReasons), s.rng.pick(teachers), child.id, branch.no,
                          day(), s.rng.pick(kComments), s.rng.pick(kTimes)});
            // At most one play form, written for 60 in 100 children on average.
            if (s.rng.chance(60))
                s.insert(u"OYUNGOZLEMFORMU"_s,
                         {u"DAVRANISLARI"_s, u"DONEMID"_s, u"GOZLEMYAPANOGRETMEN"_s, u"OGRENCIID"_s,
                          u"OYUNARKADASLARI"_s, u"OYUNMATERYALI"_s, u"OYUNTIPI"_s, u"SUBENO"_s, u"TARIH"_s},
                         {s.rng.pick(kBehaviours), term.id, s.rng.pick(teachers), child.id, s.rng.pick(kFriends),
                          s.rng.pick(kMaterials), s.rng.pick(kPlayTypes), branch.no, day()});
        }
    }
}
