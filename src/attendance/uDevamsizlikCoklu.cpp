/*
 * Builds the bulk absence screen: a date span, a kind, a reason and one button that passes them to
 * Absences::createBulk for the card's current student. The input is checked before anything is
 * written. createBulk skips days that already have an entry, and only then does the screen list
 * those days in a message.
 */
#include "attendance/uDevamsizlikCoklu.h"

#include "attendance/AbsenceRules.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmDevamsizlikCoklu::TfrmDevamsizlikCoklu(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDevamsizlik_Coklu"));
    setWindowTitle(QStringLiteral("Devamsızlık Oluşturma Ekranı"));
    setEscapeCloses(true);
    // Enter moves to the next field, so the span, kind and reason can be typed one after another.
    setEnterMovesFocus(true);

    LayoutBuilder page(this);
    auto *hint = page.add(new QLabel(QStringLiteral("Öğrenci birden fazla günde gelmeyecekse (örneğin rapor alarak) "
                                                    "tek tek giriş yerine bu ekrandan toplu olarak giriş yapabilirsiniz."),
                                     this));
    hint->setWordWrap(true);
    FieldRows rows = page.rows();
    edtBaslangic = rows.add(QStringLiteral("Başlangıç Tarihi"), new DateEdit(this));
    edtBitis = rows.add(QStringLiteral("Bitiş Tarihi"), new DateEdit(this));
    cmbTuru = rows.add(QStringLiteral("Devamsızlık Türü"), new QComboBox(this));
    // The empty first item is the starting choice. btnOlusturClick does nothing until a real kind
    // is picked.
    cmbTuru->addItems({QString(), AbsenceKind::raporlu, AbsenceKind::izinli, AbsenceKind::mazeretsiz});
    edtSebep = rows.add(QStringLiteral("Devamsızlık Sebebi"), new QLineEdit(this));
    edtSebep->setMaxLength(250);

    ButtonBar bar = page.buttonBar();
    btnOlustur = bar.add(QStringLiteral("btnOlustur"), QStringLiteral("Oluştur"), this,
                         &TfrmDevamsizlikCoklu::btnOlusturClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDevamsizlikCoklu::btnOlusturClick()
{
    const QDate from = edtBaslangic->date();
    const QDate to = edtBitis->date();
    // Missing dates or an empty kind return without a message. Only a reversed span gets a
    // warning.
    if (!from.isValid() || !to.isValid() || cmbTuru->currentText().isEmpty())
        return;
    // Equal dates pass and give a one-day span.
    if (from > to) {
        Messages::warning(Absences::reversedRangeMessage);
        edtBaslangic->setFocus();
        return;
    }
    // With no current student, id 0 is passed on to createBulk.
    const int studentId = dModulKres->currentStudent ? dModulKres->currentStudent().id : 0;
    const BulkResult result = Absences::createBulk(dModulKres->tblDevamsizlik, studentId,
                                                   {from, to, cmbTuru->currentText(), edtSebep->text()});
    edtBaslangic->setDate(to);  // the box shows where the span ended, as it moved day by day
    // The message appears only when some day was skipped. A run with nothing skipped stays silent.
    // result.created is the number of days written.
    if (!result.skipped.isEmpty()) {
        QStringList days;
        for (const QDate &day : result.skipped)
            days << TurkishFormat::date(day);
        Messages::info(QStringLiteral("%1 gün için devamsızlık oluşturuldu.\n"
                                      "Daha önce girilmiş günler atlandı: %2")
                           .arg(result.created)
                           .arg(days.join(QStringLiteral(", "))));
    }
}
