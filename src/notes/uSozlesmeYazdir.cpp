/*
 * Prints a contract from values typed on this screen and the contract's enrolment rows. The
 * constructor prepares a read-only query of the enrolments, builds editors registered by template
 * variable name in m_variables, and offers eight templates. reportField answers the template from
 * that map, and each print rereads the enrolments and hands them over as rpEgitim. The issue date
 * starts at today and the person at the guardian name given by the caller.
 */
#include "notes/uSozlesmeYazdir.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

TfrmSozlesmeYazdir::TfrmSozlesmeYazdir(const QVariant &contractId, const QString &guardian, QWidget *parent)
    : Form(parent), m_tr(new Transaction(&dModulKres->db, Transaction::Access::ReadOnly, this)),
      m_tblEgitimler(new Dataset(m_tr, this))
{
    setObjectName(QStringLiteral("frmSozlesmeYazdir"));
    setWindowTitle(QStringLiteral("Sözleşme Yazdır"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    // LEFT JOINs keep an enrolment whose learning form, class or course is missing, with nulls in
    // those columns; ORDER BY E.ID prints the enrolments in id order.
    m_tblEgitimler->setSelectSql(QStringLiteral(
        "SELECT E.TARIH, O.OGRENIMSEKLI, E.BASLAMATARIHI, E.BITISTARIHI, E.TOPLAMSEANS, E.TOPLAMHAFTA,"
        " S.SINIFADI, K.KUR FROM EGITIMLER E LEFT JOIN OGRENIMSEKLI O ON O.ID = E.OGRENIMSEKLI"
        " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI LEFT JOIN KUR K ON K.ID = S.KURS"
        " WHERE E.SOZLESMENO = :sozid ORDER BY E.ID"));
    m_tblEgitimler->setParam(QStringLiteral("sozid"), contractId);

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    // Each helper adds a labelled editor and records it under its template variable; QHash::insert
    // replaces an earlier entry of the same name, so each variable name must be used once.
    const auto text = [this, &rows](const QString &label, const char *variable) {
        auto *edit = rows.add(label, new QLineEdit(this));
        m_variables.insert(QLatin1String(variable), edit);
        return edit;
    };
    const auto date = [this, &rows](const QString &label, const char *variable) {
        auto *edit = rows.add(label, new DateEdit(this));
        m_variables.insert(QLatin1String(variable), edit);
        return edit;
    };
    const auto money = [this, &rows](const QString &label, const char *variable) {
        auto *edit = rows.add(label, new MoneyEdit(this));
        edit->setCurrency(TurkishFormat::Currency::TL);
        m_variables.insert(QLatin1String(variable), edit);
        return edit;
    };
    edtBaslama = date(QStringLiteral("Sözleşme Başlama Tarihi"), "baslamatar");
    edtBitis = date(QStringLiteral("Bitiş Tarihi"), "bitistar");
    edtTamGun = money(QStringLiteral("Tam Gün İçin Aylık Ücret"), "tamgunucret");
    edtYarimGun = money(QStringLiteral("Yarım Gün İçin Aylık Ücret"), "yarimgunucret");
    edtDuzenleme = date(QStringLiteral("Düzenleme Tarihi"), "duzenlemetarihi");
    edtDuzenleme->setDate(QDate::currentDate());
    edtKisi = text(QStringLiteral("Sözleşmenin Düzenlendiği Kişi"), "duzenlenenkisi");
    edtKisi->setText(guardian);
    edtHizmet = text(QStringLiteral("Hizmet Adı"), "hizmetadi");
    edtSure = text(QStringLiteral("Süre"), "sure");
    edtDiger = text(QStringLiteral("Diğer Bilgiler"), "digerbilgi");
    edtOdemeSekli = text(QStringLiteral("Ödeme Şekli"), "odemesekli");

    rgSablon = page.add(new RadioGroup(QStringLiteral("Sözleşme Yazdırma  Şablonları :"), this));
    // Item values 1 to 8 become sozlesme1 to sozlesme8 in templateName, e.g. Şablon-3 gives
    // sozlesme3; the screen opens with Şablon-1 chosen.
    for (int i = 1; i <= 8; ++i)
        rgSablon->addItem(QStringLiteral("Şablon-%1").arg(i), i);
    rgSablon->setValue(1);

    ButtonBar bar = page.buttonBar();
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmSozlesmeYazdir::btnYazdirClick);
    btnTasarla = bar.add(QStringLiteral("btnTasarla"), QStringLiteral("Tasarla"), this, &TfrmSozlesmeYazdir::btnTasarlaClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}


QVariant TfrmSozlesmeYazdir::reportField(const QString &name) const
{
    // An unknown name gets a null widget from value(), qobject_cast of null is null, and the
    // template gets an empty QVariant; a known name such as sure returns edtSure's text.
    const QWidget *editor = m_variables.value(name);
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();  // date and money editors are line edits too: their text as shown
    return {};
}

QString TfrmSozlesmeYazdir::templateName() const
{
    return QStringLiteral("sozlesme%1").arg(rgSablon->value().toInt());
}

void TfrmSozlesmeYazdir::btnYazdirClick()
{
    // Closing and reopening rereads the enrolments on every print, so a change made since the last
    // read is included.
    m_tblEgitimler->close();
    m_tblEgitimler->open();
    DatasetCursor lines(m_tblEgitimler);
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpEgitim"), &lines);
    ReportService::showReport(templateName(), data, this);
}

void TfrmSozlesmeYazdir::btnTasarlaClick()
{
    ReportService::designTemplate(templateName(), this);
}
