/*
 * Fixed Turkish word lists for the demo school's people, addresses and lookup tables. Each
 * function returns a function-local static by reference; it is built on the first call and shared
 * by every later caller. Generators mostly draw from the lists through DemoRandom::pick, which
 * chooses a uniform index, so a word listed twice is twice as likely. Every list that is picked
 * from must stay non-empty, because pick reads index 0 when the list is empty. writeLookups
 * inserts whole lists as rows, and writeClasses relies on the order of class names.
 */
#include "DemoNames.h"

using namespace Qt::StringLiterals;

namespace DemoNames {

// Fifty-six given names. writeBranches draws a branch's deputy from them, and writeStaff uses them
// for men and for every father's name.
const QStringList &maleNames()
{
    static const QStringList list = {
        u"Ahmet"_s, u"Mehmet"_s, u"Mustafa"_s, u"Ali"_s, u"Hüseyin"_s, u"Hasan"_s, u"İbrahim"_s,
        u"İsmail"_s, u"Yusuf"_s, u"Ömer"_s, u"Murat"_s, u"Emre"_s, u"Burak"_s, u"Can"_s,
        u"Cem"_s, u"Deniz"_s, u"Efe"_s, u"Eren"_s, u"Kerem"_s, u"Mert"_s, u"Arda"_s,
        u"Çağan"_s, u"Doğukan"_s, u"Emir"_s, u"Enes"_s, u"Furkan"_s, u"Gökhan"_s, u"Güven"_s,
        u"Halil"_s, u"Kağan"_s, u"Kaan"_s, u"Mirza"_s, u"Oğuz"_s, u"Onur"_s, u"Özgür"_s,
        u"Selim"_s, u"Serkan"_s, u"Şahin"_s, u"Tuğrul"_s, u"Tolga"_s, u"Uğur"_s, u"Umut"_s,
        u"Volkan"_s, u"Yiğit"_s, u"Yasin"_s, u"Berk"_s, u"Batuhan"_s, u"Çınar"_s, u"Aras"_s,
        u"Alparslan"_s, u"Erdem"_s, u"Koray"_s, u"Levent"_s, u"Sinan"_s, u"Tarık"_s, u"Rüzgar"_s,
    };
    return list;
}

// Fifty-six given names. writeBranches draws a branch's manager from them, and writeStaff uses
// them for women and for every mother's name, so a staff row with a male name can still have one
// from here.
const QStringList &femaleNames()
{
    static const QStringList list = {
        u"Ayşe"_s, u"Fatma"_s, u"Emine"_s, u"Hatice"_s, u"Zeynep"_s, u"Elif"_s, u"Merve"_s,
        u"Büşra"_s, u"Esra"_s, u"Özlem"_s, u"Gül"_s, u"Şule"_s, u"Derya"_s, u"Ebru"_s,
        u"Eylül"_s, u"Ecrin"_s, u"Defne"_s, u"Duru"_s, u"Asya"_s, u"Ela"_s, u"Nehir"_s,
        u"Zümra"_s, u"Yağmur"_s, u"Sıla"_s, u"İrem"_s, u"Gökçe"_s, u"Çiğdem"_s, u"Dilek"_s,
        u"Gülşen"_s, u"Hülya"_s, u"Işıl"_s, u"Kübra"_s, u"Leyla"_s, u"Melis"_s, u"Nazlı"_s,
        u"Öykü"_s, u"Pınar"_s, u"Selin"_s, u"Şeyma"_s, u"Tuğba"_s, u"Ülkü"_s, u"Yasemin"_s,
        u"Zehra"_s, u"Beril"_s, u"Ceren"_s, u"Damla"_s, u"Nur"_s, u"Sevgi"_s, u"Aslı"_s,
        u"Canan"_s, u"Filiz"_s, u"Gülay"_s, u"Meltem"_s, u"Nilüfer"_s, u"Songül"_s, u"Türkan"_s,
    };
    return list;
}

// Seventy surnames joined after a given name with one space. Some entries also appear among the
// given names, such as "Can", "Şahin", "Erdem" and "Güven", so a result like "Can Can" can occur.
const QStringList &surnames()
{
    static const QStringList list = {
        u"Yılmaz"_s, u"Kaya"_s, u"Demir"_s, u"Şahin"_s, u"Çelik"_s, u"Yıldız"_s, u"Yıldırım"_s,
        u"Öztürk"_s, u"Aydın"_s, u"Özdemir"_s, u"Arslan"_s, u"Doğan"_s, u"Kılıç"_s, u"Aslan"_s,
        u"Çetin"_s, u"Kara"_s, u"Koç"_s, u"Kurt"_s, u"Özkan"_s, u"Şimşek"_s, u"Polat"_s,
        u"Özcan"_s, u"Korkmaz"_s, u"Çakır"_s, u"Erdoğan"_s, u"Yavuz"_s, u"Can"_s, u"Acar"_s,
        u"Şen"_s, u"Aktaş"_s, u"Güler"_s, u"Yalçın"_s, u"Güneş"_s, u"Bozkurt"_s, u"Bulut"_s,
        u"Keskin"_s, u"Ünal"_s, u"Turan"_s, u"Gül"_s, u"Özer"_s, u"Işık"_s, u"Kaplan"_s,
        u"Avcı"_s, u"Sarı"_s, u"Tekin"_s, u"Taş"_s, u"Köse"_s, u"Yüksel"_s, u"Ateş"_s,
        u"Aksoy"_s, u"Karataş"_s, u"Güven"_s, u"Uysal"_s, u"Erdem"_s, u"Tunç"_s, u"Öz"_s,
        u"Akgül"_s, u"Çiftçi"_s, u"Karakaya"_s, u"Başaran"_s, u"Uçar"_s, u"Sönmez"_s, u"Duman"_s,
        u"Gündoğdu"_s, u"Ekinci"_s, u"Ağaoğlu"_s, u"Türkmen"_s, u"Çağlar"_s, u"Bayram"_s, u"Günay"_s,
    };
    return list;
}

// Every entry must end in the five characters " Mah.", because writeLookups cuts off exactly five
// characters before adding " Şubesi": "Fatih Mah." becomes "Fatih Şubesi".
const QStringList &neighbourhoods()
{
    static const QStringList list = {
        u"Atatürk Mah."_s, u"Cumhuriyet Mah."_s, u"Fatih Mah."_s, u"Yenişehir Mah."_s,
        u"Bahçelievler Mah."_s, u"Gülbahar Mah."_s, u"Çamlık Mah."_s, u"Güzeltepe Mah."_s,
        u"İnönü Mah."_s, u"Kültür Mah."_s, u"Menekşe Mah."_s, u"Özgürlük Mah."_s,
        u"Şirinevler Mah."_s, u"Zafer Mah."_s, u"Yıldıztepe Mah."_s, u"Barış Mah."_s,
    };
    return list;
}

// The second part of an address, filled into "%1 %2 No:%3" after a neighbourhood and before a
// random house number.
const QStringList &streets()
{
    static const QStringList list = {
        u"Gül Sok."_s, u"Lale Sok."_s, u"Papatya Sok."_s, u"Çınar Cad."_s, u"Söğüt Sok."_s,
        u"İstiklal Cad."_s, u"Şehit Er Ali Sok."_s, u"Ihlamur Sok."_s, u"Meşe Sok."_s,
        u"Kardelen Sok."_s, u"Okul Cad."_s, u"Değirmen Sok."_s, u"Üzüm Sok."_s, u"Çiçek Sok."_s,
    };
    return list;
}

// Eighteen towns, picked by writeStaff for each staff member's DOGUMYERI.
const QStringList &towns()
{
    static const QStringList list = {
        u"İstanbul"_s, u"Ankara"_s, u"İzmir"_s, u"Bursa"_s, u"Eskişehir"_s, u"Konya"_s,
        u"Kayseri"_s, u"Muğla"_s, u"Çanakkale"_s, u"Şanlıurfa"_s, u"Diyarbakır"_s, u"Ağrı"_s,
        u"Düzce"_s, u"Kırşehir"_s, u"Iğdır"_s, u"Gümüşhane"_s, u"Trabzon"_s, u"Samsun"_s,
    };
    return list;
}

// Eighteen occupations, each equally likely under pick.
const QStringList &occupations()
{
    static const QStringList list = {
        u"Öğretmen"_s, u"Mühendis"_s, u"Doktor"_s, u"Hemşire"_s, u"Avukat"_s, u"Muhasebeci"_s,
        u"Esnaf"_s, u"Memur"_s, u"İşçi"_s, u"Şoför"_s, u"Ev Hanımı"_s, u"Serbest Meslek"_s,
        u"Bankacı"_s, u"Eczacı"_s, u"Polis"_s, u"Aşçı"_s, u"Mimar"_s, u"Satış Danışmanı"_s,
    };
    return list;
}

// Seven entries, kept in ascending order of level.
const QStringList &graduations()
{
    static const QStringList list = {
        u"İlkokul"_s, u"Ortaokul"_s, u"Lise"_s, u"Ön Lisans"_s, u"Lisans"_s, u"Yüksek Lisans"_s,
        u"Doktora"_s,
    };
    return list;
}

// writeLookups writes each entry as its own OKULLAR row, so a repeated name here would give a
// duplicate row.
const QStringList &schools()
{
    static const QStringList list = {
        u"Atatürk İlkokulu"_s, u"Gazi Ortaokulu"_s, u"Cumhuriyet İlkokulu"_s,
        u"Şehit Öğretmen Ayşe Şahin İlkokulu"_s, u"Çamlıca Ortaokulu"_s, u"Fatih Sultan Mehmet Ortaokulu"_s,
        u"Yunus Emre İlkokulu"_s, u"Mimar Sinan Ortaokulu"_s,
    };
    return list;
}

// Written one REFERANSLAR row per entry by writeLookups.
const QStringList &references()
{
    static const QStringList list = {
        u"Tavsiye"_s, u"İnternet"_s, u"Broşür"_s, u"Tabela"_s, u"Sosyal Medya"_s, u"Eski Öğrenci"_s,
    };
    return list;
}

// Written one EVRAKTANIM row per entry by writeLookups.
const QStringList &documents()
{
    static const QStringList list = {
        u"Nüfus Cüzdanı Fotokopisi"_s, u"Sağlık Raporu"_s, u"Aşı Kartı Fotokopisi"_s,
        u"4 Adet Vesikalık Fotoğraf"_s, u"İkametgâh Belgesi"_s, u"Veli Dilekçesi"_s,
    };
    return list;
}

// Eight reasons, each equally likely under pick.
const QStringList &absenceReasons()
{
    static const QStringList list = {
        u"Hastalık"_s, u"Grip"_s, u"Aile ziyareti"_s, u"Doktor randevusu"_s, u"Şehir dışı"_s,
        u"Ateşlendi"_s, u"Düğün"_s, u"Bilgi verilmedi"_s,
    };
    return list;
}

// Sixteen names that writeClasses cycles by class index k. From k = 16 on it appends a round
// number, so k = 17 becomes "Kelebekler 2" followed by the year.
const QStringList &classNames()
{
    static const QStringList list = {
        u"Papatyalar"_s, u"Kelebekler"_s, u"Arılar"_s, u"Güneşler"_s, u"Yıldızlar"_s,
        u"Gökkuşağı"_s, u"Karıncalar"_s, u"Serçeler"_s, u"Lale"_s, u"Menekşe"_s, u"Çiçekler"_s,
        u"Yunuslar"_s, u"Sincaplar"_s, u"Uğur Böcekleri"_s, u"Damlalar"_s, u"Bulutlar"_s,
    };
    return list;
}

// Eight entries, each equally likely under pick.
const QStringList &relatives()
{
    static const QStringList list = {u"Anneanne"_s, u"Babaanne"_s, u"Dedesi"_s, u"Teyzesi"_s,
                                     u"Halası"_s,   u"Dayısı"_s,   u"Amcası"_s, u"Aile Dostu"_s};
    return list;
}

// Ten districts.
const QStringList &districts()
{
    static const QStringList list = {u"Kadıköy"_s, u"Üsküdar"_s, u"Çankaya"_s, u"Karşıyaka"_s, u"Nilüfer"_s,
                                     u"Merkez"_s,  u"Şişli"_s,   u"Bornova"_s, u"Keçiören"_s,  u"Odunpazarı"_s};
    return list;
}

// Four offices.
const QStringList &taxOffices()
{
    static const QStringList list = {u"Kadıköy Vergi Dairesi"_s, u"Üsküdar Vergi Dairesi"_s,
                                     u"Göztepe Vergi Dairesi"_s, u"Erenköy Vergi Dairesi"_s};
    return list;
}

// Twelve dishes, separate from the kitchen's dish lists that the meal plan uses.
const QStringList &foods()
{
    static const QStringList list = {u"Makarna"_s, u"Köfte"_s,      u"Pilav"_s,   u"Mercimek çorbası"_s,
                                     u"Ispanak"_s, u"Bamya"_s,      u"Balık"_s,   u"Sütlaç"_s,
                                     u"Pırasa"_s,  u"Karnıyarık"_s, u"Menemen"_s, u"Kuru fasulye"_s};
    return list;
}

// Eight entries.
const QStringList &hobbies()
{
    static const QStringList list = {u"Resim yapmak"_s, u"Müzik dinlemek"_s, u"Lego"_s,           u"Bisiklet"_s,
                                     u"Dans"_s,         u"Yüzme"_s,          u"Masal dinlemek"_s, u"Top oynamak"_s};
    return list;
}

// Five entries.
const QStringList &fears()
{
    static const QStringList list = {u"Karanlık"_s, u"Köpekler"_s, u"Yüksek sesler"_s, u"Böcekler"_s, u"Yok"_s};
    return list;
}

// Six entries mixing illnesses and allergens, each equally likely under pick.
const QStringList &illnesses()
{
    static const QStringList list = {u"Astım"_s,  u"Fıstık"_s, u"Süt ürünleri"_s, u"Yumurta"_s,
                                     u"Polen"_s, u"Penisilin"_s};
    return list;
}

} // namespace DemoNames
