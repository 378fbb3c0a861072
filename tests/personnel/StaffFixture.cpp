/*
 * Builds staff-screen test data on top of AdminFixture through SQL inserts, each returning the new
 * row's id. The constructor stores the expense type that every payment row points at through
 * salaryType. loginAs adds a user of branch "1", reopens dModulKres->tblKullanici on that user's
 * name and sets Oturum.userName; the tests call it before opening any screen.
 */
#include "StaffFixture.h"

#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/ui/LookupCombo.h"
#include "session/Oturum.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

StaffFixture::StaffFixture()
{
    // The id kept here is bound as islem in every addPayment row, and tests pick it in the payment
    // entry's type combo.
    salaryType = insert(QStringLiteral("insert into gidertan (giderkodu, giderler) values ('120', 'Personel Maaşı')"));
}

void StaffFixture::loginAs(bool fullRights)
{
    // tamyetki gets 1 or 0 from fullRights; the table is closed, given the name and opened again
    // so that it reads the row just inserted.
    sql(QStringLiteral("insert into kullanicilar (adi, sifresi, subeno, tamyetki, personelgorebilir)"
                       " values ('sekreter', 'x', '1', :p0, 1)"),
        {fullRights ? 1 : 0});
    dModulKres->tblKullanici.close();
    dModulKres->tblKullanici.setParam(QStringLiteral("kad"), QStringLiteral("sekreter"));
    dModulKres->tblKullanici.open();
    Oturum.userName = QStringLiteral("sekreter");
}

int StaffFixture::addStaff(const QString &name, const QString &branch, const QVariant &status, const QDate &left)
{
    return insert(QStringLiteral("insert into personel (adisoyadi, subeno, durumu, ayrilistarihi)"
                                 " values (:p0, :p1, :p2, :p3)"),
                  {name, branch, status, left.isValid() ? QVariant(left) : QVariant()});
}

int StaffFixture::addLeave(int staffId, const QDate &date, const QString &days)
{
    return insert(QStringLiteral("insert into personelizin (personelid, tarih, izinturu, gunturu)"
                                 " values (:p0, :p1, 'Ücretli İzin', :p2)"),
                  {staffId, date, QVariant::fromValue(Decimal::fromString(days))});
}

int StaffFixture::addPayment(int staffId, const QDate &date, qint64 cents, const QString &branch)
{
    return insert(QStringLiteral("insert into kasa (subeno, islemtarihi, islemturu, islem, islemsekli, islemtutari,"
                                 " referansturu, referansid, donemid) values (:p0, :p1, 2, :p2, 'Nakit', :p3,"
                                 " 'Personel Ödemesi', :p4, 1)"),
                  {branch, date, salaryType, QVariant::fromValue(Decimal::fromCents(cents)), staffId});
}

QString printed(QPushButton *command)
{
    return previewText(command);
}
