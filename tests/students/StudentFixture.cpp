/*
 * Builds test rows with plain SQL through the inherited insert and count helpers. add writes an
 * ogrenci row and, when term is positive, a membership for that term. addEnrolment, addClass and
 * addEducationType each write one row and return the int that insert gives back. rowsOf counts a
 * student's rows in any table. Empty optional texts go through orNull, so those columns hold NULL
 * rather than empty strings.
 */
#include "StudentFixture.h"

namespace {

// A null QString and an empty one are both isEmpty, so either is stored as SQL NULL.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

int StudentFixture::add(const Student &s)
{
    // Name, surname, branch and kayitTuru are bound as they are, so an empty name is stored as an
    // empty string; an invalid registered date is bound as NULL.
    const int id = insert(QStringLiteral("insert into ogrenci (adi, soyadi, subeno, kayitturu, okulno, cinsiyeti,"
                                         " kangrubu, tckimlikno, kresbaslangictarihi)"
                                         " values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)"),
                          {s.name, s.surname, s.branch, s.kayitTuru, orNull(s.okulNo), orNull(s.gender),
                           orNull(s.bloodGroup), orNull(s.tcKimlikNo), s.registered.isValid() ? QVariant(s.registered) : QVariant()});
    // term 0 or below writes no membership.
    if (s.term > 0)
        addMember(s.term, id);
    return id;
}

int StudentFixture::addEnrolment(int studentId, int term, const QVariant &classId, const QVariant &type,
                                 const QString &status)
{
    // subeno is written as '1' for every enrolment, whatever branch the student row has.
    return insert(QStringLiteral("insert into egitimler (ogrenciid, donemi, sinifi, ogrenimsekli, durumu, subeno)"
                                 " values (:p0, :p1, :p2, :p3, :p4, '1')"),
                  {studentId, term, classId, type, orNull(status)});
}

int StudentFixture::addClass(const QString &name)
{
    // Classes are always created in branch '1'.
    return insert(QStringLiteral("insert into siniflar (sinifadi, subeno) values (:p0, '1')"), {name});
}

int StudentFixture::addEducationType(const QString &name)
{
    return insert(QStringLiteral("insert into ogrenimsekli (ogrenimsekli) values (:p0)"), {name});
}

int StudentFixture::rowsOf(const QString &table, int studentId)
{
    // The table name goes into the SQL text through arg(), so it must be a bare table name; only
    // the student id is bound.
    return count(QStringLiteral("select count(*) from %1 where ogrenciid = :p0").arg(table), {studentId});
}
