/*
 * Lays out one person's editors in a group box with two equal columns. The left column holds name,
 * identity, birth date, occupation, education and working hours. The right column holds an
 * "İletişim Bilgileri" group with phones, the e-mail address with its mail button, and two
 * addresses. Each editor is bound to a field of `person` through the FieldRows that adds it. The
 * captions decide the optional rows: the relationship row, and the alive/own boxes together with
 * the copy link.
 */
#include "students/StudentPersonGroup.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/MailTo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void StudentPersonGroup::build(LayoutBuilder &page, Dataset *person, const Captions &captions)
{
    QWidget *host = page.layout()->parentWidget();
    QGroupBox *box = page.groupBox(captions.group);
    auto *columns = new QHBoxLayout(box);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    FieldRows rows = LayoutBuilder(left).rows(person);
    // Creates a line edit, adds it as a labelled row bound to the field, and returns the editor.
    const auto text = [&rows, host](const QString &label, const QString &field) {
        return rows.add(label, new QLineEdit(host), field);
    };
    edtAdiSoyadi = text(QStringLiteral("Adı Soyadı"), QStringLiteral("ADISOYADI"));
    // Only a group that asks for the relationship gets this row; otherwise edtYakinligi stays
    // null.
    if (captions.relationship)
        edtYakinligi = text(QStringLiteral("Yakınlığı"), QStringLiteral("YAKINLIGI"));
    edtTcKimlikNo = text(QStringLiteral("TC Kimlik No"), QStringLiteral("TCKIMLIKNO"));
    edtDogumTarihi = rows.add(QStringLiteral("Doğum Tarihi"), new DateEdit(host), QStringLiteral("DOGUMTARIHI"));
    edtMeslegi = text(QStringLiteral("Mesleği"), QStringLiteral("MESLEGI"));
    edtEgitimDurumu = text(QStringLiteral("Eğitim Durumu"), QStringLiteral("MEZUNIYETDURUMU"));
    edtCalismaSaatleri = text(QStringLiteral("Çalışma Saatleri"), QStringLiteral("CALISMASAATLERI"));
    // An empty alive caption leaves chkSag and chkOz null, and the same test below leaves the copy
    // link null, so users of these pointers must check them.
    if (!captions.alive.isEmpty()) {
        chkSag = rows.addWide(new QCheckBox(captions.alive, host), QStringLiteral("SAGMI"));
        chkOz = rows.addWide(new QCheckBox(captions.own, host), QStringLiteral("OZMU"));
    }

    LayoutBuilder contact(right);
    FieldRows reach = contact.group(QStringLiteral("İletişim Bilgileri"), person);
    edtEvTelefonu = reach.add(QStringLiteral("Ev Telefonu"), new QLineEdit(host), QStringLiteral("EVTELEFONU"));
    edtIsTelefonu = reach.add(QStringLiteral("İş Telefonu"), new QLineEdit(host), QStringLiteral("ISTELEFONU"));
    edtCepTelefonu = reach.add(QStringLiteral("Cep Telefonu"), new QLineEdit(host), QStringLiteral("CEPTELEFONU"));
    // The address editor shares one line with its button, so it is bound through bindField rather
    // than add().
    edtEmail = new QLineEdit(host);
    btnMail = new QPushButton(QStringLiteral("@"), host);
    btnMail->setToolTip(QStringLiteral("Mail Gönder"));
    btnMail->setMaximumWidth(32);
    reach.addLine(QStringLiteral("E-Mail Adresi"), {edtEmail, btnMail});
    reach.bindField(edtEmail, QStringLiteral("EMAILADRESI"), QStringLiteral("E-Mail Adresi"));
    memEvAdresi = reach.add(QStringLiteral("Ev Adresi"), new QPlainTextEdit(host), QStringLiteral("EVADRESI"));
    memIsAdresi = reach.add(QStringLiteral("İş Adresi"), new QPlainTextEdit(host), QStringLiteral("ISADRESI"));
    for (QPlainTextEdit *memo : {memEvAdresi, memIsAdresi})
        memo->setMaximumHeight(48);
    if (!captions.alive.isEmpty()) {
        btnOgrenciBilgilerindenAl = reach.addWide(new QPushButton(QStringLiteral("Öğrenci Bilgilerinden Al"), host));
        btnOgrenciBilgilerindenAl->setFlat(true);
        btnOgrenciBilgilerindenAl->setCursor(Qt::PointingHandCursor);
        // The flat button is styled with a colour and underline to look like a link.
        btnOgrenciBilgilerindenAl->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    }
    // The handler captures the editor pointer rather than the struct, so it does not depend on
    // this StudentPersonGroup staying where it is.
    QLineEdit *email = edtEmail;
    connectHandler(btnMail, &QPushButton::clicked, btnMail, [email] { openMailTo(email->text()); });
}
