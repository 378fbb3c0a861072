/*
 * Shows in a small dialog the creation date, time and user of the given dataset's current row. The
 * values are read once, while the dialog is built, and Escape or "Tamam" closes it.
 */
#include "students/uBilgi.h"

#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/TurkishFormat.h"

TfrmBilgi::TfrmBilgi(const Dataset *record, QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmBilgi"));
    setWindowTitle(QStringLiteral(" "));
    setEscapeCloses(true);

    // A column the dataset lacks gives a null value rather than an error, so the dialog works on
    // any dataset. A null date or time is then formatted like any other value.
    const auto field = [record](const char *name) {
        const QString column = QString::fromLatin1(name);
        return record->fieldIndex(column) >= 0 ? record->value(column) : QVariant();
    };
    const QString created = QStringLiteral("%1 %2").arg(TurkishFormat::date(field("KAYITTARIHI").toDate()),
                                                         TurkishFormat::time(field("KAYITSAATI").toTime()));
    LayoutBuilder page(this);
    FieldRows rows = page.group(QStringLiteral("Oluşturma Bilgisi"));
    // trimmed() removes the joining space when either half formats to empty text.
    lblOlusturulmaTarihi = rows.add(QStringLiteral("Oluşturulma Tarihi"), new QLabel(created.trimmed(), this));
    lblOlusturanKullanici =
        rows.add(QStringLiteral("Oluşturan Kullanıcı"), new QLabel(field("KAYDIALAN").toString(), this));
    ButtonBar bar = page.buttonBar();
    btnTamam = bar.add(QStringLiteral("btnTamam"), QStringLiteral("&Tamam"), this, &QDialog::accept);
    setDefaultButton(btnTamam);
}
