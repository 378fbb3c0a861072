// bench_import [ROWS]: the spreadsheet import of ROWS students (default 5,000)
// from an .xlsx workbook into a new database: reading the sheet with its
// preview checks, then writing every row (student, mother, father, membership)
// as a unit of work of its own. The last line holds rows per second.
#include "BenchDatabase.h"

#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "session/Oturum.h"
#include "student_import/ImportPreview.h"
#include "student_import/StudentImporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Row r takes its first name from index r % 10 and its last name from index r % 8, and gets r
// appended to the first name, so every row's first name is distinct: row 13 becomes "Işıl13" with
// "Kılıç".
const char *const kFirst[] = {"Ayşe", "Çağrı", "İpek", "Işıl", "Ömer", "Şule", "Güneş", "Ümit", "Deniz", "Emre"};
const char *const kLast[] = {"Yılmaz", "Öztürk", "Şahin", "Çelik", "Doğan", "Kılıç", "Aydın", "Güler"};

// Writes the header into writer row 0 and students into rows 1 to rows. main's mapping starts at
// row 2 and puts the first name in column 1, so it counts from one where the writer counts from
// zero.
void writeSheet(const QString &path, int rows)
{
    XlsxWriter writer(path);
    const QStringList header{QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("TC Kimlik No"),
                             QStringLiteral("Doğum Tarihi"), QStringLiteral("Cep Telefonu"), QStringLiteral("Anne İsim"),
                             QStringLiteral("Baba İsim"), QStringLiteral("Baba Tel.")};
    for (int c = 0; c < header.size(); ++c)
        writer.writeText(0, c, header.at(c));
    for (int r = 1; r <= rows; ++r) {
        const QString last = QString::fromUtf8(kLast[r % 8]);
        writer.writeText(r, 0, QString::fromUtf8(kFirst[r % 10]) + QString::number(r));
        writer.writeText(r, 1, last);
        // Gives an 11-digit number unique to each row, for example row 7 gives "10000000007".
        writer.writeText(r, 2, QStringLiteral("%1").arg(10000000000LL + r, 11, 10, QLatin1Char('0')));
        // Birth dates cycle over 1,500 days from 1 January 2018, so row 1500 wraps back to that
        // date.
        writer.writeDate(r, 3, QDate(2018, 1, 1).addDays(r % 1500));
        // Gives "0532" followed by r padded to seven digits, so row 42 gives "05320000042". The
        // father's phone in column 7 follows the same pattern with "0533".
        writer.writeText(r, 4, QStringLiteral("0532%1").arg(r, 7, 10, QLatin1Char('0')));
        writer.writeText(r, 5, QStringLiteral("Anne ") + last);
        writer.writeText(r, 6, QStringLiteral("Baba ") + last);
        writer.writeText(r, 7, QStringLiteral("0533%1").arg(r, 7, 10, QLatin1Char('0')));
    }
    // The workbook must be closed before SheetReader opens the same path.
    writer.close();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerDecimalType();
    // A ROWS argument that is not a number converts to 0.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("import.fdb"));
    makeBenchDatabase(database);
    const QString sheetPath = dir.filePath(QStringLiteral("ogrenciler.xlsx"));
    writeSheet(sheetPath, rows);

    // The data modules must exist before dModulKres is used. The session fields are set before any
    // reading or writing starts.
    createDataModules();
    dModulKres->db.connect(database, QStringLiteral("SYSDBA"), QString());
    Oturum.userName = QStringLiteral("admin");
    Oturum.branchNo = QStringLiteral("1");
    Oturum.termId = 1;

    ImportMapping mapping;
    mapping.startRow = 2;
    const QList<QPair<ImportField, int>> columns{{ImportField::Adi, 1},     {ImportField::Soyadi, 2},
                                                  {ImportField::TcKimlikNo, 3}, {ImportField::DogumTarihi, 4},
                                                  {ImportField::CepTel, 5},  {ImportField::AnneAdi, 6},
                                                  {ImportField::BabaAdi, 7}, {ImportField::BabaTel, 8}};
    for (const auto &[field, column] : columns)
        mapping.columns.insert(field, column);

    QElapsedTimer clock;
    clock.start();
    SheetReader sheet;
    if (!sheet.open(sheetPath)) {
        std::fprintf(stderr, "%s\n", qPrintable(sheet.errorText()));
        return 1;
    }
    // readMs covers opening the sheet as well as building the checked preview.
    const QVector<ImportRow> preview = ImportPreview::read(sheet, mapping, &dModulKres->trOku);
    const double readMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    const StudentImporter::Result result = StudentImporter::run(&dModulKres->db, preview);
    const double writeMs = double(clock.nsecsElapsed()) / 1e6;

    Query count(&dModulKres->tr);
    count.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI"));
    count.exec();
    const int stored = count.value(0).toInt();
    count.close();
    // The data modules are torn down after the count and before the check, so this happens on both
    // the success and the failure path.
    destroyDataModules();
    // Both the stored count and the importer's own count must equal ROWS. For example, 5,000 rows
    // read in 1,000 ms and written in 4,000 ms print 1,000 rows/s overall and 1,250 rows/s
    // writing.
    if (stored != rows || result.imported != rows) {
        std::fprintf(stderr, "expected %d students, stored %d\n", rows, stored);
        return 1;
    }
    std::printf("read and checked %d rows in %.0f ms; wrote them in %.0f ms\n", rows, readMs, writeMs);
    std::printf("import: %d rows, %.0f rows/s overall (%.0f rows/s writing)\n", rows,
                rows / ((readMs + writeMs) / 1000.0), rows / (writeMs / 1000.0));
    return 0;
}
