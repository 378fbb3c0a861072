/*
 * Builds the database and screens for the note and contract tests. The constructor seeds an
 * institution, one student with a mother record, and a user holding the listed rights. It reopens
 * the data module's tables so they see these rows. The helpers add contracts, enrolments, notes
 * and cash collections for that one student, taking amounts in cents. The card is held by the
 * fixture and torn down first. The free functions read a report preview back as text, along with
 * its page count, warnings, and any template variables the report module leaves without a value,
 * including those of parent templates.
 */
#include "NotesFixture.h"

#include "data/uDmodulKres.h"
#include "notes/ContractsTab.h"
#include "platform/db/Decimal.h"
#include "platform/report/ReportPreview.h"
#include "session/Oturum.h"
#include "students/uKresOgrenci.h"

#include "NewDatabase.h"
#include "reports/uKresRapor.h"

#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Wraps cents as a Decimal, so 25000 is bound to the query as the amount 250.00.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

// Columns of kullanicilar that loginWithRights sets to 1 for the fixture's user.
const QStringList kRights{QStringLiteral("SOZLESMEGOREBILIR"), QStringLiteral("SOZLESMEYAPABILIR"),
                          QStringLiteral("SOZLESMESILEBILIR"), QStringLiteral("SENETSILEBILIR"),
                          QStringLiteral("SENETODEYEBILIR"), QStringLiteral("FATURALARIGOSTER")};

} // namespace

NotesFixture::NotesFixture()
{
    sql(QStringLiteral("insert into kurum (subeno, sirketadi, adres, telefon1, email) values ('1', 'Papatya Anaokulu',"
                       " 'Bağdat Cad. No: 12 Kadıköy', '0216 555 12 34', 'bilgi@papatya.example')"));
    // Reopened so the data module sees the institution row just inserted.
    dModulKres->tblKurum.reopen();
    student = add({.name = QStringLiteral("Deniz"), .surname = QStringLiteral("Yılmaz"), .okulNo = QStringLiteral("127"),
                   .gender = QStringLiteral("Kız")});
    sql(QStringLiteral("update ogrenci set veliannemi = 1 where id = :p0"), {student});
    insert(QStringLiteral("insert into annebilgisi (ogrenciid, adisoyadi, tckimlikno, evadresi)"
                          " values (:p0, 'Ayşe Yılmaz', '12345678901', 'Moda Cad. 3 Kadıköy')"),
           {student});
    loginWithRights(kRights);
}

NotesFixture::~NotesFixture()
{
    // Destroys the student card at the start of teardown, before the fixture's other members and
    // its base go.
    card.reset();
}

void NotesFixture::loginWithRights(const QStringList &granted)
{
    // The user name is numbered by the current row count, as in muhasebe0, then muhasebe1, so each
    // call inserts a new user.
    const QString user = QStringLiteral("muhasebe%1").arg(scalar(QStringLiteral("select count(*) from kullanicilar")).toInt());
    sql(QStringLiteral("insert into kullanicilar (adi, sifresi, subeno) values (:p0, 'x', '1')"), {user});
    for (const QString &right : granted)  // column names of this test, not input
        sql(QStringLiteral("update kullanicilar set %1 = 1 where adi = :p0").arg(right), {user});
    // Reopening tblKullanici with the kad parameter makes the module's current user this new row,
    // matching Oturum.userName.
    dModulKres->tblKullanici.close();
    dModulKres->tblKullanici.setParam(QStringLiteral("kad"), user);
    dModulKres->tblKullanici.open();
    Oturum.userName = user;
}

int NotesFixture::addContract(qint64 totalCents, const QDate &date)
{
    // A contract for the fixture's student with no down payment, three instalments, branch '1' and
    // term 1.
    return insert(QStringLiteral("insert into sozlesme (ogrenciid, sozlesmetarihi, toplamtutar, pesinat, vadesayisi,"
                                 " subeno, donemid) values (:p0, :p1, :p2, 0, 3, '1', 1)"),
                  {student, date, money(totalCents)});
}

int NotesFixture::addEnrolment(int contractId)
{
    const int room = addClass(QStringLiteral("Papatya"));
    const int type = addEducationType(QStringLiteral("Tam Gün"));
    return insert(QStringLiteral("insert into egitimler (ogrenciid, sozlesmeno, donemi, sinifi, ogrenimsekli, durumu,"
                                 " tarih, subeno) values (:p0, :p1, 1, :p2, :p3, 'Devam Ediyor', '2026-09-01', '1')"),
                  {student, contractId, room, type});
}

int NotesFixture::addNote(int contractId, const QDate &due, qint64 dueCents, qint64 paidCents, int cancelled)
{
    // odemedurumu is 1 when the paid amount reaches the due amount. For example, 50000 due and
    // 50000 paid gives 1, and 50000 due with 20000 paid gives 0.
    return insert(QStringLiteral("insert into senetler (ogrenciid, sozlesmeno, senetturu, vadetarihi, vademiktari,"
                                 " odememiktari, odemedurumu, iptal, avukatdurum, subeno, donemid)"
                                 " values (:p0, :p1, 'Sözleşme Senedi', :p2, :p3, :p4, :p5, :p6, 0, '1', 1)"),
                  {student, contractId, due, money(dueCents), money(paidCents), paidCents >= dueCents ? 1 : 0, cancelled});
}

int NotesFixture::addCollection(int noteId, qint64 cents, const QDate &day, const QString &document)
{
    // A cash collection row that points at the note through referansid and carries the given
    // document number.
    return insert(QStringLiteral("insert into kasa (subeno, islemtarihi, islemturu, islemsekli, islemtutari,"
                                 " referansturu, referansid, ogrenciid, belgeno, aciklama, donemid)"
                                 " values ('1', :p0, 1, 'Nakit', :p1, 'Sözleşme Senet Tahsilatı', :p2, :p3, :p4,"
                                 " 'Senet Tahsilatı - Deniz Yılmaz', 1)"),
                  {day, money(cents), noteId, student, document});
}

TfrmOgrenci &NotesFixture::openCard()
{
    card = std::make_unique<TfrmOgrenci>();
    card->show();
    return *card;
}

ContractsTab &NotesFixture::openContracts()
{
    // Opens a card first when none is held, then switches to the contracts tab.
    if (!card)
        openCard();
    card->pcOgrenci->setCurrentWidget(card->tsSozlesmeler);
    return *card->contracts;
}

QString previewText(Form *form)
{
    auto *preview = qobject_cast<ReportPreview *>(form);
    // When the form is not a report preview, the marker text names the class that opened, so a
    // failing assertion shows what appeared.
    if (!preview)
        return QStringLiteral("<no preview: %1>").arg(QString::fromLatin1(form->metaObject()->className()));
    QStringList texts;
    for (int page = 0; page < preview->report().pageCount(); ++page)
        texts << preview->report().texts(page);
    return texts.join(u'\n');
}

QString templateFolder()
{
    return projectSourceDir() + u"/templates"_s;
}

QStringList variablesOf(const QString &name)
{
    // An unreadable template yields a single marker entry instead of an empty list.
    QFile file(templateFolder() + u'/' + name + u".fr3"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {u"<cannot read "_s + name + u'>'};
    const QString xml = QString::fromUtf8(file.readAll());
    QStringList names;
    // [name], and <name> inside an expression (escaped in the file)
    static const QRegularExpression variable(
        u"(?:\\[|&lt;|&#60;)([A-Za-z_][A-Za-z0-9_]*)(?:\\]|&gt;|&#62;)"_s);
    // "Date" is left out of the variable list.
    for (const QRegularExpressionMatch &m : variable.globalMatch(xml))
        if (m.captured(1) != u"Date"_s)
            names << m.captured(1);
    static const QRegularExpression parent(u"ParentReport=\"([^\"]+)\\.fr3\""_s);
    const QRegularExpressionMatch up = parent.match(xml);
    // Variables of the template named in ParentReport are added through a recursive call, and
    // duplicates are removed afterwards.
    if (up.hasMatch())
        names += variablesOf(up.captured(1));
    names.removeDuplicates();
    return names;
}

Printed readPreview(Form *form, const QString &templateName)
{
    Printed printed;
    printed.text = previewText(form);
    auto *preview = qobject_cast<ReportPreview *>(form);
    // For a form that is not a preview, only the marker text is filled in.
    if (!preview)
        return printed;
    printed.pages = preview->report().pageCount();
    printed.warnings = preview->report().warnings;
    for (const QString &name : variablesOf(templateName)) {
        // A name counts as unresolved when the module returns no value or an empty string. With no
        // dmodulRapor, every name counts as unresolved.
        const std::optional<QVariant> value = dmodulRapor ? dmodulRapor->RaporGetValue(name) : std::nullopt;
        if (!value || value->toString().isEmpty())
            printed.unresolved << name;
    }
    return printed;
}
