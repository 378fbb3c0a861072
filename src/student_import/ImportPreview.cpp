/*
 * Turns sheet rows into ImportRow records for the preview. Each mapped cell is trimmed, and the
 * birth date is taken from a date cell or parsed from text. Blocking problems unset keep: an empty
 * first name, an unreadable date, or a service value other than 1 or 0. A name already registered,
 * or one that appears in an earlier row of the file, only unsets keep. A TC number that is not
 * eleven digits is only reported.
 */
#include "student_import/ImportPreview.h"

#include "platform/sheet/SheetReader.h"
#include "students/DuplicateNameCheck.h"

#include <QRegularExpression>
#include <QSet>

namespace {

QString nameKey(const QString &first, const QString &last)
{
    // Turkish uppercasing turns "i" into "İ", so "ali" and "ALİ" give the same key. The newline
    // separator keeps "Ab"+"C" apart from "A"+"Bc".
    const QLocale turkish(QLocale::Turkish);
    return turkish.toUpper(first) + QChar(u'\n') + turkish.toUpper(last);
}

} // namespace

QDate ImportPreview::parseDate(const QString &text)
{
    // "5.3.2010" and "05/03/2010" are read day first as 5 March 2010, and "2010-03-05" matches the
    // year-first pattern. A pattern match with an impossible day, such as 31.02.2010, yields an
    // invalid QDate, which read reports as a problem.
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = text.trimmed();
    if (const auto m = dayFirst.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = yearFirst.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QVector<ImportRow> ImportPreview::read(const SheetReader &sheet, const ImportMapping &mapping, Transaction *tr)
{
    QVector<ImportRow> rows;
    const DuplicateNameCheck registered(tr);
    QSet<QString> namesAbove;
    static const QRegularExpression elevenDigits(QStringLiteral("^\\d{11}$"));
    // startRow is 1-based while sheet rows are 0-based, so startRow 2 starts at index 1, and
    // sheetRow stores r + 1 again.
    for (int r = mapping.startRow - 1; r < sheet.rowCount(); ++r) {
        ImportRow row;
        row.sheetRow = r + 1;
        bool anyValue = false;
        for (const ImportFieldDef &def : importFields()) {
            const int column = mapping.column(def.field);
            if (column <= 0)
                continue;
            const QString text = sheet.text(r, column - 1).trimmed();
            anyValue = anyValue || !text.isEmpty();
            row.values.insert(def.field, text);
            if (def.field == ImportField::DogumTarihi && !text.isEmpty()) {
                const QDate cellDate = sheet.date(r, column - 1);
                row.birthDate = cellDate.isValid() ? cellDate : parseDate(text);
            }
        }
        // The first row with no mapped value ends the read, so rows below a blank row are never
        // seen.
        if (!anyValue)
            break;

        const auto block = [&row](const QString &problem) {
            row.problems << problem;
            row.blocked = true;
        };
        const QString first = row.value(ImportField::Adi);
        const QString last = row.value(ImportField::Soyadi);
        if (first.isEmpty())
            block(QStringLiteral("Adı boş"));
        if (!row.value(ImportField::DogumTarihi).isEmpty() && !row.birthDate.isValid())
            block(QStringLiteral("Doğum tarihi geçersiz: %1").arg(row.value(ImportField::DogumTarihi)));
        const QString service = row.value(ImportField::Servis);
        if (!service.isEmpty() && service != u"1" && service != u"0")
            block(QStringLiteral("Servis kullanımı 1 ya da 0 olmalı"));
        const QString tc = row.value(ImportField::TcKimlikNo);
        if (!tc.isEmpty() && !elevenDigits.match(tc).hasMatch())
            row.problems << QStringLiteral("TC Kimlik No 11 haneli değil");
        if (!first.isEmpty()) {
            const QString key = nameKey(first, last);
            // The registered-student check comes first; only a name not yet registered is checked
            // against earlier rows. Every named row adds its key, blocked or not, so the second of
            // two identical rows is unticked even when the first was blocked.
            if (registered.exists(first, last, {})) {
                row.problems << QStringLiteral("Bu isimde kayıtlı öğrenci var");
                row.keep = false;
            } else if (namesAbove.contains(key)) {
                row.problems << QStringLiteral("Bu isim dosyada daha önce geçiyor");
                row.keep = false;
            }
            namesAbove.insert(key);
        }
        // Blocking overrides everything else: keep is forced to false after the duplicate checks,
        // whatever they decided.
        if (row.blocked)
            row.keep = false;
        rows << row;
    }
    return rows;
}
