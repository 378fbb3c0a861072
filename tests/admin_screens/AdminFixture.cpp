/*
 * Sets the session up as user "admin" in branch "1" and term 1, and gives the admin screen tests
 * helpers that insert and count terms, students and memberships. Each insert commits at once with
 * commitRetaining, so screens opened afterwards see the rows while the fixture keeps its
 * transaction.
 */
#include "AdminFixture.h"

#include "data/uDmodulKres.h"
#include "session/Oturum.h"

#include <QtTest>

void typeText(QWidget *widget, const QString &text)
{
    // Each character goes out as a key event with Key_unknown and the character as its text, so
    // letters outside ASCII arrive as typed text.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

AdminFixture::AdminFixture()
{
    Oturum.userName = QStringLiteral("admin");
    Oturum.branchNo = QStringLiteral("1");
    Oturum.termId = 1;
}

int AdminFixture::insert(const QString &statement, const QVariantList &params)
{
    // " returning id" is appended, so the statement must be a single insert without a returning
    // clause of its own.
    const int id = scalar(statement + QStringLiteral(" returning id"), params).toInt();
    dModulKres->tr.commitRetaining();
    return id;
}

int AdminFixture::addTerm(const QString &name, const QString &branch, int isDefault)
{
    return insert(QStringLiteral("insert into donem (donemadi, subeno, varsayilan) values (:p0, :p1, :p2)"),
                  {name, branch, isDefault});
}

int AdminFixture::addStudent(const QString &name, const QString &surname, const QString &branch)
{
    return insert(QStringLiteral("insert into ogrenci (adi, soyadi, subeno, kayitturu) values (:p0, :p1, :p2, 1)"),
                  {name, surname, branch});
}

void AdminFixture::addMember(int termId, int studentId)
{
    insert(QStringLiteral("insert into donemogrenci (donem, ogrenciid) values (:p0, :p1)"), {termId, studentId});
}

int AdminFixture::memberships(int termId, int studentId)
{
    return count(QStringLiteral("select count(*) from donemogrenci where donem=:p0 and ogrenciid=:p1"),
                 {termId, studentId});
}

int AdminFixture::count(const QString &select, const QVariantList &params)
{
    return scalar(select, params).toInt();
}
