/*
 * Builds the screen for entering a class's absences in one go: class, education type and date
 * filters over an editable grid bound to the ClassAttendance working table. Listing refills that
 * table for the chosen date through dModulKres->tr. Saving hands the whole table to
 * ClassAttendance::save. Until then, edits stay in the table the grid shows.
 */
#include "attendance/uDevamsizlikSinif.h"

#include "attendance/AbsenceRules.h"
#include "attendance/ClassAttendance.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"

#include <QPushButton>
#include <QStandardItemModel>

TfrmDevamsizlikSinif::TfrmDevamsizlikSinif(QWidget *parent)
    : Form(parent), m_table(ClassAttendance::newTable(this))
{
    setObjectName(QStringLiteral("frmDevamsizlikSinif"));
    setWindowTitle(QStringLiteral("Toplu Öğrenci Devamsızlık Girişi"));
    setEscapeCloses(true);
    resize(900, 560);

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    cmbSinif = rows.add(QStringLiteral("Sınıf"), new LookupCombo(this));
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    // The combo can be left clear. A null classId in the filter stands for every class.
    cmbSinif->setClearable(true);
    cmbOgrenimSekli = rows.add(QStringLiteral("Öğrenim Şekli"), new LookupCombo(this));
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    cmbOgrenimSekli->setClearable(true);
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this));
    edtTarih->setDate(QDate::currentDate());

    grdOgrenciler = page.add(new DataGrid(this), 1);
    grdOgrenciler->setObjectName(QStringLiteral("grdOgrenciler"));
    grdOgrenciler->setModel(m_table);
    grdOgrenciler->addColumn(QStringLiteral("okulno"), QStringLiteral("Öğrenci No"), 80);
    grdOgrenciler->addColumn(QStringLiteral("sinifi"), QStringLiteral("Sınıfı"), 110);
    grdOgrenciler->addColumn(QStringLiteral("adi"), QStringLiteral("Adı"), 110);
    grdOgrenciler->addColumn(QStringLiteral("soyadi"), QStringLiteral("Soyadı"), 110);
    grdOgrenciler->addColumn(QStringLiteral("tarih"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grdOgrenciler->addColumn(QStringLiteral("devamsizliksebebi"), QStringLiteral("Devamsızlık Sebebi"), 200);
    grdOgrenciler->addColumn(QStringLiteral("saat"), QStringLiteral("Saat"), 50, ColumnKind::Number)
        .format(QStringLiteral("0.##"));
    grdOgrenciler->addColumn(QStringLiteral("devamsizlikturu"), QStringLiteral("Devamsızlık Türü"), 110)
        .choices(AbsenceKind::all());
    // Editable, so the date, reason, hours and kind cells can be typed in place for save to read
    // back.
    grdOgrenciler->setReadOnly(false);
    grdOgrenciler->setFilterRowVisible(true);

    ButtonBar bar = page.buttonBar();
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                         &TfrmDevamsizlikSinif::btnListeleClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this,
                        &TfrmDevamsizlikSinif::btnKaydetClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdOgrenciler); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDevamsizlikSinif::firstShow()
{
    dModulKres->openClassLookups();
    cmbSinif->setFocus();
}

void TfrmDevamsizlikSinif::btnListeleClick()
{
    // A date is required because both the listed absences and the stored ones belong to that one
    // day.
    if (!edtTarih->date().isValid()) {
        Messages::warning(QStringLiteral("Tarih Seçmediniz!"));
        return;
    }
    // The Progress object stays up until the listing returns.
    Progress progress(this, QStringLiteral("Öğrenciler listeleniyor..."));
    ClassAttendance::list(dModulKres->tr, *m_table, {edtTarih->date(), cmbSinif->key(), cmbOgrenimSekli->key()});
}

void TfrmDevamsizlikSinif::btnKaydetClick()
{
    // With nothing listed, Kaydet saves nothing and shows no message.
    if (m_table->rowCount() == 0)
        return;
    ClassAttendance::save(dModulKres->tr, *m_table);
    // The message follows every save that runs, including one that stored no row.
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
}
