// The interviews held before registration: most registered students were
// candidates once, and a candidate's interview has its result written down.
#include "DemoGenerator.h"

#include "DemoState.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

// Every candidate and, through chance(60), some registered students get an interview. COALESCE
// keeps a date, time, status or interviewer already stored and fills only the empty ones. The
// result text is overwritten on every row the loop reaches.
void DemoGenerator::writeInterviews()
{
    static const QStringList results = {
        u"Fiyat bilgisi verildi, eşiyle konuşup dönecek."_s, u"Okulu gezdi, sınıfları ve bahçeyi beğendi."_s,
        u"Servis güzergahını sordu; evleri güzergah üzerinde."_s, u"Eylül başında başlamak istiyor."_s,
        u"Tam gün ile yarım gün arasında karar veremedi."_s, u"Telefonla bilgi aldı, hafta içi ziyarete gelecek."_s,
        u"Kardeşi için de bilgi istedi."_s, u"Yemek listesini ve uyku saatini sordu."_s};
    DemoState &s = *d;
    Query update(&s.tr);
    update.setSql(u"UPDATE OGRENCI SET ONKAYITGORUSMETARIHI = COALESCE(ONKAYITGORUSMETARIHI, :tarih),"
                  " ONKAYITGORUSMESAATI = COALESCE(ONKAYITGORUSMESAATI, :saat),"
                  " ONKAYITGORUSMEDURUMU = COALESCE(ONKAYITGORUSMEDURUMU, :durum),"
                  " ONKAYITGORUSENKISI = COALESCE(ONKAYITGORUSENKISI, :kisi), ONKAYITGORUSMESONUCU = :sonuc"
                  " WHERE ID = :id"_s);
    for (const DemoStudent &student : std::as_const(s.students)) {
        // Students registered by walking in have no interview on record.
        if (!student.candidate && !s.rng.chance(60))
            continue;
        // The interviewer comes from the staff of the student's family's branch, so that branch
        // must have at least one staff member.
        const DemoBranch &branch = s.branches.at(s.families.at(student.family).branch);
        // The interview falls 1 to 20 days before registration.
        update.setParam(u"tarih"_s, student.registered.addDays(-s.rng.between(1, 20)));
        // Minutes come out as 0, 15, 30 or 45, since the drawn 0 to 3 is multiplied by 15.
        update.setParam(u"saat"_s, QTime(int(s.rng.between(9, 17)), int(s.rng.between(0, 3)) * 15));
        update.setParam(u"durum"_s, u"KAYIT OLDU"_s);
        update.setParam(u"kisi"_s, branch.staff.at(int(s.rng.between(0, branch.staff.size() - 1))).id);
        update.setParam(u"sonuc"_s, s.rng.pick(results));
        update.setParam(u"id"_s, student.id);
        update.exec();
    }
}
