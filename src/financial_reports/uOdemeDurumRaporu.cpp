/*
 * Prints one student's payment state. firstShow fills the student lookup with the session branch's
 * students. Each button checks that a student is chosen and calls run. run reads the school
 * number, and for Listele also the contract total, then opens that button's datasets in one
 * ReportRun snapshot. It takes the class and state from the first enrolment row and answers the
 * template's variables from copied values.
 */
#include "financial_reports/uOdemeDurumRaporu.h"

#include "data/uDmodulKres.h"
#include "financial_reports/ReceivableQueries.h"
#include "financial_reports/ReportRun.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QCheckBox>

TfrmOdemeDurumRaporu::TfrmOdemeDurumRaporu(QWidget *parent)
    : Form(parent),
      cmbOgrenci(new LookupCombo(this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this))
{
    setObjectName(QStringLiteral("frmOdemeDurumRaporu"));
    setWindowTitle(QStringLiteral("Öğrenci Ödeme Durum Raporu"));
    LayoutBuilder page(this);
    FieldRows rows = page.group(QString());
    rows.add(QStringLiteral("Öğrenci Adı"), cmbOgrenci);
    cmbOgrenci->setSource(&dModulKres->tblOgrenci_isim, QStringLiteral("ID"), QStringLiteral("ISIM"));
    rows.addWide(chkDonem);
    ButtonBar bar = page.buttonBar();
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                         &TfrmOdemeDurumRaporu::btnListeleClick);
    btnListele2 = bar.add(QStringLiteral("btnListele2"), QStringLiteral("Listele-2"), this,
                          &TfrmOdemeDurumRaporu::btnListele2Click);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmOdemeDurumRaporu::firstShow()
{
    // The lookup is closed before the branch parameter is set so that reopening applies the
    // session's branch.
    dModulKres->tblOgrenci_isim.close();
    dModulKres->tblOgrenci_isim.setParam(QStringLiteral("sube"), Oturum.branchNo);
    dModulKres->tblOgrenci_isim.open();
}

void TfrmOdemeDurumRaporu::btnListeleClick()
{
    run(true);
}

void TfrmOdemeDurumRaporu::btnListele2Click()
{
    run(false);
}

void TfrmOdemeDurumRaporu::run(bool history)
{
    // A null key means nothing is chosen in the lookup.
    if (cmbOgrenci->key().isNull()) {
        Messages::warning(QStringLiteral("Öğrenci seçmediniz!"));
        cmbOgrenci->setFocus();
        return;
    }
    const int student = cmbOgrenci->key().toInt();
    // A term of 0 asks every query for all terms.
    const int term = chkDonem->isChecked() ? Oturum.termId : 0;
    namespace Q = ReceivableQueries;
    ReportRun report;
    // The query runs on the run's transaction, so the school number and total come from the same
    // snapshot as the datasets.
    Query q(&report.transaction());
    q.setSql(QStringLiteral("select okulno from ogrenci where id = :id"));
    q.param(QStringLiteral("id")) = student;
    q.exec();
    const QString schoolNo = q.value(0).toString();
    QVariant total;
    if (history) {
        const ReportQuery sum = Q::contractTotal(student, term);
        q.setSql(sum.sql);
        q.setParams(sum.params);
        q.exec();
        // The Decimal sum is handed to the template as a double; on Listele-2, total stays an
        // invalid QVariant.
        total = q.value(0).value<Decimal>().toDouble();
        if (!report.open(QStringLiteral("rpListe"), Q::paymentHistory(student, term), this))
            return;
    } else if (!report.open(QStringLiteral("rpKasa"), Q::otherCashRows(student, term), this)
               || !report.open(QStringLiteral("rpSenet"), Q::openNotes(student, term), this)) {
        return;
    }
    if (!report.open(QStringLiteral("rpEgitim"), Q::enrolments(student, term), this))
        return;
    // The current enrolment line: the newest.
    Dataset *lines = report.dataset(QStringLiteral("rpEgitim"));
    const bool hasLine = lines->rowCount() > 0;
    // When the student has no enrolment row, the class and state become empty strings.
    const QString className = hasLine ? lines->value(0, lines->fieldIndex(QStringLiteral("SINIFADI"))).toString() : QString();
    const QString state = hasLine ? lines->value(0, lines->fieldIndex(QStringLiteral("DURUMU"))).toString() : QString();
    const QString name = cmbOgrenci->currentText();
    // Listele uses bakiyeraporu2 over rpListe, and Listele-2 uses bakiyeraporu over rpKasa and
    // rpSenet; both templates also get rpEgitim.
    report.show(history ? QStringLiteral("bakiyeraporu2") : QStringLiteral("bakiyeraporu"), windowTitle(),
                [=](const QString &variable) -> std::optional<QVariant> {
                    if (variable == QLatin1String("isim"))
                        return name;
                    if (variable == QLatin1String("numara"))
                        return schoolNo;
                    if (variable == QLatin1String("sinifbilgi"))
                        return className;
                    if (variable == QLatin1String("kayitdurumu"))
                        return state;
                    // The isValid test makes toplam resolve only on Listele; on Listele-2 it falls
                    // through to nullopt like any unknown name.
                    if (variable == QLatin1String("toplam") && total.isValid())
                        return total;
                    return std::nullopt;
                },
                this);
}
