// The kitchen's dishes, a month of meal plans and a few days of lessons with
// formatted descriptions.
#include "DemoGenerator.h"

#include "DemoState.h"
#include "meals/MealPlan.h"
#include "platform/text/RichText.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QList<QStringList> &dishes()  // in the order of MealPlan::meals()
{
    static const QList<QStringList> list = {
        {u"Beyaz Peynir"_s, u"Zeytin"_s, u"Haşlanmış Yumurta"_s, u"Domates - Salatalık"_s, u"Bal - Tereyağı"_s,
         u"Menemen"_s, u"Simit"_s, u"Ihlamur"_s, u"Süt"_s},
        {u"Mercimek Çorbası"_s, u"Ezogelin Çorbası"_s, u"Tavuk Sote"_s, u"Kuru Fasulye"_s, u"Pirinç Pilavı"_s,
         u"Bulgur Pilavı"_s, u"Fırında Köfte"_s, u"Zeytinyağlı Taze Fasulye"_s, u"Yoğurt"_s, u"Cacık"_s,
         u"Mevsim Salatası"_s, u"Makarna"_s},
        {u"Mevsim Meyvesi"_s, u"Havuçlu Kek"_s, u"Ayran"_s, u"Sütlaç"_s, u"Peynirli Poğaça"_s, u"Kompost"_s},
        {u"Alerjisi olan öğrencilere ayrı menü hazırlanır."_s, u"Süt ürünleri laktozsuz verilir."_s}};
    return list;
}

struct Lesson {
    QString subject;
    QString heading;
    QStringList steps;
    QString closing;
};

const QList<Lesson> &lessons()
{
    static const QList<Lesson> list = {
        {u"Renkler"_s, u"Ana renkleri tanıyoruz"_s,
         {u"Kırmızı, sarı ve mavi kartlarla eşleştirme"_s, u"Parmak boyasıyla renk karıştırma"_s},
         u"Çocuklar turuncu ve yeşili kendileri buldu."_s},
        {u"Mevsimler"_s, u"Kış mevsimi"_s, {u"Kar tanesi kesme çalışması"_s, u"Kış şarkısı"_s},
         u"Eve gönderilen not: kalın giysi getirilmesi."_s},
        {u"Sayılar"_s, u"1'den 10'a kadar sayıyoruz"_s,
         {u"Boncuk dizme ile sayma"_s, u"Sayı kartlarını sıraya koyma"_s, u"Parmak oyunu"_s},
         u"Beşe kadar saymayı herkes başardı."_s},
        {u"Hayvanlar"_s, u"Çiftlik hayvanları"_s, {u"Hayvan sesleri oyunu"_s, u"İnek ve tavuk boyama"_s},
         u"Gelecek hafta çiftlik gezisi planlanıyor."_s},
        {u"Trafik"_s, u"Trafik ışıkları"_s, {u"Işıkların anlamı"_s, u"Karşıdan karşıya geçme canlandırması"_s},
         u"Öğrenciler kırmızıda durmayı öğrendi."_s},
        {u"Duygular"_s, u"Mutlu, üzgün, kızgın"_s, {u"Yüz ifadesi kartları"_s, u"Duygu çarkı"_s},
         u"Paylaşma üzerine sohbet edildi."_s},
    };
    return list;
}

QTextCharFormat run(qreal points, bool bold = false, bool italic = false, const QColor &color = Qt::black)
{
    QTextCharFormat format;
    format.setFontFamilies({u"Arial"_s});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setForeground(color);
    return format;
}

// What a teacher types into the entry's editor: a centred heading, the steps as bullets, a closing note.
QString description(const Lesson &lesson, bool numbered)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(lesson.heading, run(14, true, false, QColor(0, 70, 140)));
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    for (int i = 0; i < lesson.steps.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();  // the next item of the list
        cursor.insertText(lesson.steps.at(i), run(10));
    }
    cursor.insertBlock(QTextBlockFormat());  // out of the list
    cursor.insertText(lesson.closing, run(10, false, true, QColor(160, 0, 0)));
    return QString::fromLatin1(RichText::toRtf(document));
}

} // namespace

void DemoGenerator::writeMealsAndCurriculum()
{
    DemoState &s = *d;
    const QStringList meals = MealPlan::meals();
    for (int meal = 0; meal < meals.size(); ++meal) {
        for (const QString &dish : dishes().at(meal))
            s.insert(u"YEMEKTANIM"_s, {u"TURU"_s, u"ACIKLAMA"_s}, {meals.at(meal), dish});
    }

    // This month's school days, each meal two or three dishes as the dish list puts them.
    const DemoBranch &main = s.branches.first();
    const QString cook = main.staff.isEmpty() ? QString() : main.staff.last().name;
    const QDate first(s.options.today.year(), s.options.today.month(), 1);
    auto menu = [&s](QStringList from, int count) {  // different dishes
        QString text;
        for (int i = 0; i < count && !from.isEmpty(); ++i)
            text = MealPlan::withDish(text, from.takeAt(s.rng.between(0, from.size() - 1)));
        return text;
    };
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        s.insert(u"YEMEKPROGRAMI"_s,
                 {u"TARIH"_s, u"GUN"_s, u"ILGILI"_s, u"SABAH"_s, u"OGLE"_s, u"IKINDI"_s, u"ACIKLAMA"_s},
                 {day, MealPlan::weekdayName(day), DemoState::orNull(cook), menu(dishes().at(0), 3),
                  menu(dishes().at(1), 3), menu(dishes().at(2), 2),
                  s.rng.chance(20) ? QVariant(s.rng.pick(dishes().at(3))) : QVariant()});
    }

    // The last school days' lessons of each branch's teachers.
    for (const DemoBranch &branch : std::as_const(s.branches)) {
        QStringList teachers;
        for (const DemoStaff &staff : branch.staff) {
            if (staff.teacher && !staff.left.isValid())
                teachers << staff.name;
        }
        QDate day = s.options.today;
        for (int i = 0; i < lessons().size(); ++i) {
            do
                day = day.addDays(-1);
            while (day.dayOfWeek() > 5);
            const Lesson &lesson = lessons().at((i + int(s.rng.between(0, 5))) % lessons().size());
            s.insert(u"MUFREDAT"_s,
                     {u"TARIH"_s, u"OGRETMEN"_s, u"KONU"_s, u"ACIKLAMA"_s, u"NOTLAR"_s, u"SUBENO"_s, u"DONEMID"_s},
                     {day, teachers.isEmpty() ? QVariant() : QVariant(s.rng.pick(teachers)), lesson.subject,
                      description(lesson, s.rng.chance(50)),
                      s.rng.chance(30) ? QVariant(u"Veli toplantısında paylaşılacak."_s) : QVariant(), branch.no,
                      branch.terms.last().id});
        }
    }
}
