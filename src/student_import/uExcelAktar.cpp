/*
 * Implements the import dialog: one spin box per import field holds that field's sheet column, and
 * a start-row box says where the data begins. Aktar checks these, asks for a workbook and hands it
 * to importFile(). importFile() reads the sheet into rows with ImportPreview and lets the user
 * choose rows in the preview dialog. It then writes the chosen rows with StudentImporter under a
 * progress window and shows the summary. It returns early when the file cannot be opened, yields
 * no rows or the preview is cancelled.
 */
#include "student_import/uExcelAktar.h"

#include "data/uDmodulKres.h"
#include "platform/sheet/SheetReader.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "student_import/ImportPreview.h"
#include "student_import/StudentImporter.h"
#include "student_import/uExcelOnizleme.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QSpinBox>

TfrmExcelAktar::TfrmExcelAktar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmExcelAktar"));
    setWindowTitle(QStringLiteral("Excel'den Öğrenci Aktar"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);

    LayoutBuilder page(this);
    QGroupBox *box = page.groupBox(QStringLiteral("Alanlar"));
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Excel' Sayfasındaki\nsütün numarası"), box), 0, 1);
    int line = 1;
    // Adds one grid line per field, in importFields() order. Each spin box is stored in edtSutun
    // under its field, which is how mapping() and mappingIsUsable() find it.
    for (const ImportFieldDef &def : importFields()) {
        QString caption = def.caption;
        if (def.field == ImportField::Servis)
            caption += QStringLiteral(" (1-0 şeklinde)");
        auto *spin = new QSpinBox(box);
        // The name joins the column with the first letter of the table, so columns with the same
        // name in different tables stay distinct.
        spin->setObjectName(QStringLiteral("edtSutun_") + def.column + QLatin1Char('_') + def.table.left(1));
        spin->setRange(0, 16384);
        // The value 0 shows as blank and means the field is not in the sheet; mapping() leaves
        // such fields out.
        spin->setSpecialValueText(QStringLiteral(" "));
        grid->addWidget(new QLabel(caption, box), line, 0);
        grid->addWidget(spin, line, 1);
        edtSutun.insert(def.field, spin);
        ++line;
    }
    FieldRows start = page.rows();
    edtBaslangicSatiri = start.add(QStringLiteral("Aktarım Başlangıç Satırı"), new QSpinBox(this));
    edtBaslangicSatiri->setRange(0, 1000000);
    edtBaslangicSatiri->setValue(1);

    ButtonBar bar = page.buttonBar();
    btnAktar = bar.add(QStringLiteral("btnAktar"), QStringLiteral("Aktar"), this, &TfrmExcelAktar::btnAktarClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

ImportMapping TfrmExcelAktar::mapping() const
{
    ImportMapping m;
    // Only fields with a column above zero enter the mapping, so an unset field maps to nothing.
    for (auto it = edtSutun.cbegin(); it != edtSutun.cend(); ++it)
        if (it.value()->value() > 0)
            m.columns.insert(it.key(), it.value()->value());
    m.startRow = edtBaslangicSatiri->value();
    return m;
}

bool TfrmExcelAktar::mappingIsUsable()
{
    // The spin box allows 0 but starts at 1, so 0 appears only when the user sets it.
    if (edtBaslangicSatiri->value() == 0) {
        Messages::warning(QStringLiteral("Aktarım Başlangıç Satırını Seçmediniz!"));
        return false;
    }
    // The end of the data is found through the first names.
    if (edtSutun.value(ImportField::Adi)->value() == 0) {
        Messages::warning(QStringLiteral("Adı Sütun Numarasını Girmediniz!"));
        return false;
    }
    return true;
}

void TfrmExcelAktar::btnAktarClick()
{
    if (!mappingIsUsable())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seçin"), QString(),
                                                      QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    if (!path.isEmpty())
        importFile(path);
}

bool TfrmExcelAktar::importFile(const QString &path)
{
    // The check is repeated here because importFile() is public and can be called without going
    // through btnAktarClick().
    if (!mappingIsUsable())
        return false;
    const ImportMapping map = mapping();
    QVector<ImportRow> rows;
    {
        // The reader and its progress window live only in this block, so both are gone before the
        // preview dialog opens.
        Progress reading(this, QStringLiteral("Dosya okunuyor..."));
        reading.setCancellable(false);
        SheetReader sheet;
        if (!sheet.open(path)) {
            Messages::warning(sheet.errorText());
            return false;
        }
        // The rows are read with the module's read transaction, which ImportPreview receives for
        // its database lookups.
        rows = ImportPreview::read(sheet, map, &dModulKres->trOku);
    }
    if (rows.isEmpty()) {
        Messages::warning(QStringLiteral("Dosyada aktarılacak satır bulunamadı."));
        return false;
    }
    TfrmExcelOnizleme preview(rows, map, this);
    if (execModal(&preview) != QDialog::Accepted)
        return false;
    // This copy carries the user's ticks. Rows unticked in the preview have keep false and are
    // counted as skipped by the importer.
    rows = preview.rows();

    StudentImporter::Result result;
    {
        Progress progress(this, QStringLiteral("Öğrenciler aktarılıyor..."));
        // The maximum is the number of kept rows, the same count the importer passes to the step
        // callback as it goes.
        progress.setMaximum(int(std::count_if(rows.cbegin(), rows.cend(), [](const ImportRow &row) { return row.keep; })));
        result = StudentImporter::run(&dModulKres->db, rows, [&progress](int done) { return progress.step(done); });
    }
    // Every written row is committed by now.
    Messages::info(StudentImporter::summary(result));
    // True when at least one row was written, even if other rows failed or the import was
    // cancelled.
    return result.imported > 0;
}
