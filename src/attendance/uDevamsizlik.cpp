/*
 * Builds the absence screen for one student over the shared tblDevamsizlik: an editable grid that
 * can append rows, a summary box of counts per kind, and buttons that add, save, delete, export or
 * open the bulk entry screen. openForCurrentStudent opens the dataset before the form, so the grid
 * and the counts both see that student's rows. firstShow fills the counts from the student of the
 * first listed row. Appending, saving and deleting all act on the same dataset the grid shows, and
 * the bulk screen writes into it too.
 */
#include "attendance/uDevamsizlik.h"

#include "attendance/AbsenceRules.h"
#include "attendance/uDevamsizlikCoklu.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TfrmDevamsizlik::TfrmDevamsizlik(QWidget *parent) : Form(parent)
{
    Dataset *tbl = &dModulKres->tblDevamsizlik;
    setObjectName(QStringLiteral("frmDevamsizlik"));
    setWindowTitle(QStringLiteral("Devamsızlık Giriş Ekranı"));
    setEscapeCloses(true);
    watchDataset(tbl);
    resize(720, 480);

    LayoutBuilder page(this);
    auto *header = page.add(new QLabel(QStringLiteral("Devamsızlık Giriş Ekranı :"), this));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto *hint = page.add(new QLabel(
        QStringLiteral("Öğrenci birden fazla günde gelmeyecekse (örneğin rapor alarak) tek tek giriş yerine "
                       "\"Toplu Devamsızlık Gir\" butonuna tıklayarak yapabilirsiniz."),
        this));
    hint->setWordWrap(true);

    grdDevamsizlik = page.grid(tbl, QStringLiteral("grdDevamsizlik"));
    grdDevamsizlik->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90, ColumnKind::Date);
    grdDevamsizlik->addColumn(QStringLiteral("DEVAMSIZLIKSEBEBI"), QStringLiteral("Devamsızlık Sebebi"), 260);
    grdDevamsizlik->addColumn(QStringLiteral("SAAT"), QStringLiteral("Saat"), 60, ColumnKind::Number).format(QStringLiteral("0.##"));
    grdDevamsizlik->addColumn(QStringLiteral("DEVAMSIZLIKTURU"), QStringLiteral("Devamsızlık Türü"), 120)
        .choices(AbsenceKind::all());
    grdDevamsizlik->setReadOnly(false);
    // New absences can be appended from the grid itself as well as through btnYeni.
    grdDevamsizlik->setAppendRows(true);

    QGroupBox *summary = page.groupBox(QStringLiteral("Devamsızlık Özeti"), QStringLiteral("grpOzet"));
    // The four labels share one row of the summary box. showCounts rewrites their texts.
    auto *counts = new QGridLayout(summary);
    lblRaporlu = new QLabel(QStringLiteral("Raporlu :"), summary);
    lblIzinli = new QLabel(QStringLiteral("İzinli :"), summary);
    lblMazeretsiz = new QLabel(QStringLiteral("Mazeretsiz :"), summary);
    lblToplam = new QLabel(QStringLiteral("Toplam :"), summary);
    counts->addWidget(lblRaporlu, 0, 0);
    counts->addWidget(lblIzinli, 0, 1);
    counts->addWidget(lblMazeretsiz, 0, 2);
    counts->addWidget(lblToplam, 0, 3);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &TfrmDevamsizlik::btnYeniClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmDevamsizlik::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmDevamsizlik::btnSilClick);
    btnToplu = bar.add(QStringLiteral("btnToplu"), QStringLiteral("Toplu Devamsızlık Gir"), this,
                       &TfrmDevamsizlik::btnTopluClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdDevamsizlik); });
    // Kapat and Escape both close through reject, not acceptSaved.
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDevamsizlik::openForCurrentStudent(QWidget *parent)
{
    // The dataset is opened first because the constructor binds the grid to tblDevamsizlik and
    // firstShow counts from its rows.
    dModulKres->openDevamsizlik();
    Form::openModal<TfrmDevamsizlik>(parent);
}

void TfrmDevamsizlik::firstShow()
{
    // Counts are worked out here, on first show, from what tblDevamsizlik lists at that moment.
    showCounts();
    grdDevamsizlik->setFocus();
}

void TfrmDevamsizlik::showCounts()
{
    // The student of the first listed row: with nothing listed in the term no
    // count is found and the labels keep their texts.
    Dataset &tbl = dModulKres->tblDevamsizlik;
    // The column is found by name, so the dataset's column order does not matter.
    const int studentId = tbl.isEmpty() ? 0 : tbl.value(0, tbl.fieldIndex(QStringLiteral("OGRENCIID"))).toInt();
    const AbsenceCounts counts = Absences::countsOf(dModulKres->tr, studentId);
    const auto show = [](QLabel *label, const QString &caption, int days) {
        // A kind with zero days keeps its constructor text, e.g. "Raporlu :". Three days make the
        // label the kind's caption followed by " : 3".
        if (days > 0)
            label->setText(QStringLiteral("%1 : %2").arg(caption).arg(days));
    };
    show(lblIzinli, AbsenceKind::izinli, counts.izinli);
    show(lblMazeretsiz, AbsenceKind::mazeretsiz, counts.mazeretsiz);
    show(lblRaporlu, AbsenceKind::raporlu, counts.raporlu);
    // Unlike the per-kind labels, the total is written even when it is 0.
    lblToplam->setText(QStringLiteral("Toplam : %1").arg(counts.total()));
}

void TfrmDevamsizlik::btnYeniClick()
{
    // Adds a blank row to the shared dataset and moves focus to the grid, so the row can be typed
    // into at once.
    dModulKres->tblDevamsizlik.append();
    grdDevamsizlik->setFocus();
}

void TfrmDevamsizlik::btnKaydetClick()
{
    Dataset &tbl = dModulKres->tblDevamsizlik;
    // Nothing typed on an empty list: no blank absence is stored.
    if (tbl.isEditing() || !tbl.isEmpty())
        Records::save(tbl);
    // acceptSaved runs in both cases, so Kaydet on an empty list ends the same way as a save.
    acceptSaved();
}

void TfrmDevamsizlik::btnSilClick()
{
    Records::remove(dModulKres->tblDevamsizlik);
}

void TfrmDevamsizlik::btnTopluClick()
{
    // The bulk screen writes through the same tblDevamsizlik, so its new rows go into the dataset
    // this grid shows.
    Form::openModal<TfrmDevamsizlikCoklu>(this);
}
