/*
 * Builds a branch's two start-up reminder lists, due notes and near birthdays, and shows each in
 * its modal screen. Both queries load the one shared dModulKres->tmpTbl, closing whatever it held,
 * so each screen must be shown before the next list is opened. A flag in tblParametre, read again
 * on each check, can turn either start-up reminder off; the ribbon command ignores it.
 */
#include "app/Reminders.h"

#include "app/RemindersBirthdayForm.h"
#include "app/RemindersNotesForm.h"
#include "data/uDmodulKres.h"
#include "platform/ui/Messages.h"

namespace {

bool suppressed(const QString &column)
{
    Dataset &parametre = dModulKres->tblParametre;
    // Closed and opened again on every check, so each check reads the parameter row afresh.
    parametre.close();
    parametre.open();
    return parametre.value(column).toInt() == 1;
}

// One person's birthday test: in the current month, and its day of the year
// (counted in the birth year) within today's day of the year and a week on.
// Firebird counts YEARDAY from 0; QDate from 1.
QString birthdayWithinWeek(const QString &dateColumn)
{
    // Today 10 March in a common year gives :gun1 69 and :gun2 76; a birthday on 12 March in a
    // common birth year has yearday 70, plus one 71, so it is listed, and its month must also be
    // 3.
    return QStringLiteral("(extract(month from %1)=:ay and extract(yearday from %1)+1 between :gun1 and :gun2)")
        .arg(dateColumn);
}

bool showBirthdays(const QString &branchNo, const QDate &today)
{
    if (Reminders::openBirthdays(branchNo, today) == 0)
        return false;
    Form::openModal<TfrmDogumGunuYaklasanlar>(&dModulKres->tmpTbl);
    return true;
}

} // namespace

int Reminders::openDueNotes(const QString &branchNo, const QDate &today)
{
    Dataset &tmp = dModulKres->tmpTbl;
    tmp.close();
    // egitimler is left-joined, so a note with no matching education row is still listed with an
    // empty DURUMU; notes with iptal 1 are left out.
    tmp.setSelectSql(QStringLiteral(
        "select ogrenci.okulno, ogrenci.adi, ogrenci.soyadi, senetler.vadetarihi,"
        " senetler.vademiktari,senetler.odememiktari,egitimler.durumu"
        " from senetler"
        " inner join ogrenci on (senetler.ogrenciid = ogrenci.id)"
        " left join egitimler on (senetler.sozlesmeno = egitimler.sozlesmeno and "
        "senetler.ogrenciid=egitimler.ogrenciid)"
        " where senetler.vadetarihi <= :tar and (coalesce(senetler.vademiktari,0)-coalesce(senetler.odememiktari,0) > 5)"
        " and senetler.subeno=:sube and senetler.iptal<>1"));
    // Notes due up to three days ahead: on the 10th, those due on or before the 13th, overdue ones
    // included; 100 due with 96 paid leaves 4 and is left out.
    tmp.setParam(QStringLiteral("tar"), today.addDays(3));
    tmp.setParam(QStringLiteral("sube"), branchNo);
    tmp.open();
    return tmp.rowCount();
}

int Reminders::openBirthdays(const QString &branchNo, const QDate &today)
{
    Dataset &tmp = dModulKres->tmpTbl;
    tmp.close();
    tmp.setSelectSql(
        QStringLiteral("select adi,soyadi,ogrenciceptel,ogrenci.dogumtarihi,"
                       " annebilgisi.adisoyadi anneadi,annebilgisi.ceptelefonu annecep,"
                       " bababilgisi.adisoyadi babaadi,bababilgisi.ceptelefonu babacep"
                       " ,annebilgisi.dogumtarihi annedogumtarihi"
                       " ,bababilgisi.dogumtarihi babadogumtarihi"
                       " from ogrenci"
                       " left join annebilgisi on (annebilgisi.ogrenciid=ogrenci.id)"
                       " left join bababilgisi on (bababilgisi.ogrenciid=ogrenci.id)"
                       " WHERE ogrenci.subeno=:sube and (")
        + birthdayWithinWeek(QStringLiteral("ogrenci.dogumtarihi")) + QStringLiteral(" or ")
        + birthdayWithinWeek(QStringLiteral("annebilgisi.dogumtarihi")) + QStringLiteral(" or ")
        + birthdayWithinWeek(QStringLiteral("bababilgisi.dogumtarihi")) + QStringLiteral(")"));
    tmp.setParam(QStringLiteral("sube"), branchNo);
    tmp.setParam(QStringLiteral("ay"), today.month());
    tmp.setParam(QStringLiteral("gun1"), today.dayOfYear());
    tmp.setParam(QStringLiteral("gun2"), today.dayOfYear() + 7);
    tmp.open();
    return tmp.rowCount();
}

void Reminders::notesReminder(const QString &branchNo, const QDate &today)
{
    if (suppressed(QStringLiteral("HATIRLATMAGOSTERME")))
        return;
    if (openDueNotes(branchNo, today) == 0)
        return;
    // The screen shows tmpTbl as openDueNotes just left it.
    Form::openModal<TfrmHatirlatma>(&dModulKres->tmpTbl);
}

bool Reminders::birthdayReminder(const QString &branchNo, const QDate &today)
{
    if (suppressed(QStringLiteral("DOGUMGUNUYAKLASANGOSTERME")))
        return false;
    return showBirthdays(branchNo, today);
}

void Reminders::birthdayCommand(const QString &branchNo)
{
    // Asked for by the user, so the start-up suppression does not apply.
    if (!showBirthdays(branchNo, QDate::currentDate()))
        Messages::info(QStringLiteral("7 Gün İçinde Doğum Günü Olan Öğrenci Yok!"));
}
