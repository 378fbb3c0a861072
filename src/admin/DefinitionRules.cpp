/*
 * Holds the use checks behind definition deletions and the class-completion step. Each Guarded
 * kind maps to a count query, its parameter name and a refusal text, and deletionRefusal runs that
 * count on the caller's transaction. completeClass posts the class row and updates the enrolments
 * in one unit of work.
 */
#include "admin/DefinitionRules.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace DefinitionRules {

namespace {

// The members are plain pointers to literals and are converted from UTF-8 where they are used.
struct UseCheck {
    const char *countSql;
    const char *param;
    const char *refusal;
};

UseCheck useCheck(Guarded kind)
{
    switch (kind) {
    case Guarded::Class:
        return {"select count(id) from EGITIMLER where sinifi=:sinif", "sinif",
                "Sınıfa Atanmış Öğrenciler Mevcut!\nÖncelikle Öğrenci Bilgilerini Silmelisiniz."};
    case Guarded::EducationForm:
        return {"select count(id) from egitimler where OgrenimSekli=:ogrsekil", "ogrsekil",
                "Öğrenim Şekli Öğrenciye Atanmış!\nÖncelikle Öğrenci Bilgilerini Silmelisiniz."};
    case Guarded::Bank:
        return {"select count(id) from kkartitaksit where bankaadi=:banka", "banka",
                "Bankanın Hareketleri Mevcut!\nÖncelikle Banka Hareketlerini Silmelisiniz."};
    // Branch breaks out to the return after the switch, which also serves any value outside the
    // named cases.
    case Guarded::Branch:
        break;
    }
    return {"select count(id) from ogrenci where subeno=:sube", "sube",
            "Kuruma Ait Öğrenciler Mevcut!\nÖncelikle Öğrenci Bilgilerini Silmelisiniz."};
}

} // namespace

QString deletionRefusal(Transaction &tr, Guarded kind, const QVariant &key)
{
    const UseCheck check = useCheck(kind);
    Query q(&tr);
    q.setSql(QString::fromUtf8(check.countSql));
    q.setParam(QString::fromUtf8(check.param), key);
    q.exec();
    // Any count above zero refuses. A class with 3 enrolments gets the refusal text; with 0
    // enrolments the result is an empty string.
    return q.value(0).toInt() > 0 ? QString::fromUtf8(check.refusal) : QString();
}

void completeClass(Dataset &tblSiniflar, int termId)
{
    Transaction &tr = *tblSiniflar.transaction();
    unitOfWork(tr, [&] {
        // The class row is posted before the enrolments are updated; both are inside the same unit
        // of work.
        tblSiniflar.edit();
        tblSiniflar.setValue(QStringLiteral("OZELALAN1"), QStringLiteral("Tamamlandı"));
        tblSiniflar.post();
        Query q(&tr);
        // Only this term's enrolments in "Devam Ediyor" become "Tamamladı"; other states and terms
        // are untouched.
        q.setSql(QStringLiteral("update egitimler set durumu='Tamamladı' "
                                "where sinifi=:sinif and donemi=:donem and durumu='Devam Ediyor'"));
        q.setParam(QStringLiteral("sinif"), tblSiniflar.value(QStringLiteral("ID")));
        q.setParam(QStringLiteral("donem"), termId);
        q.exec();
    });
}

} // namespace DefinitionRules
