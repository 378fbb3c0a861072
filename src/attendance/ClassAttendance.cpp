/*
 * Lists and stores one day's absences for the students of a class. studentsOfTheClass builds the
 * shared FROM and WHERE tail, which the attendance chart also uses, and adds its parameters to the
 * caller's map. list fills a table made by newTable with one row per student and that day's
 * absence, if any. save walks the table back and updates or inserts one absence per filled row in
 * one unit of work. The Column enum, fieldNames and the cell order in list must stay in step.
 */
#include "attendance/ClassAttendance.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TurkishFormat.h"
#include "session/Oturum.h"
#include "student_reports/StudentReportQueries.h"

#include <QHash>
#include <QStandardItemModel>

namespace {

// These are the positions of the table's columns, and save reads cells by them.
enum Column { OgrenciId, OkulNo, Sinifi, Adi, Soyadi, Tarih, Sebep, Saat, Turu, ColumnCount };

const QStringList &fieldNames()
{
    static const QStringList names = {
        QStringLiteral("ogrenciid"), QStringLiteral("okulno"), QStringLiteral("sinifi"),
        QStringLiteral("adi"), QStringLiteral("soyadi"), QStringLiteral("tarih"),
        QStringLiteral("devamsizliksebebi"), QStringLiteral("saat"), QStringLiteral("devamsizlikturu")};
    return names;
}

QStandardItem *cell(const QVariant &value, bool editable)
{
    auto *item = new QStandardItem;
    item->setData(value, Qt::EditRole);
    item->setEditable(editable);
    return item;
}

// Blank or whitespace-only text becomes null, so an untouched cell stores NULL rather than an
// empty string.
QVariant orNull(const QVariant &value)
{
    return value.toString().trimmed().isEmpty() ? QVariant() : value;
}

} // namespace

namespace ClassAttendance {

QString studentsOfTheClass(const QString &absenceCondition, const QVariant &classId, const QVariant &typeId,
                           QVariantMap &params)
{
    // Term and branch come from the current session, and the caller's own parameters stay in the
    // map.
    params.insert({{QStringLiteral("donem"), Oturum.termId},
                   {QStringLiteral("sube"), Oturum.branchNo},
                   {QStringLiteral("devam"), QStringLiteral("Devam Ediyor")}});
    return QStringLiteral(
               " FROM OGRENCI O"
               " JOIN DONEMOGRENCI DO ON DO.OGRENCIID = O.ID AND DO.DONEM = :donem"
               " JOIN DONEM DN ON DN.ID = DO.DONEM AND DN.SUBENO = :sube"
               " LEFT JOIN DEVAMSIZLIK D ON D.OGRENCIID = O.ID AND ")
           + absenceCondition
           + QStringLiteral(
               " LEFT JOIN EGITIMLER E ON E.OGRENCIID = O.ID"
               " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI"
               " WHERE O.KAYITTURU = 1 AND O.SUBENO = :sube"
               " AND (E.ID IS NULL OR E.DURUMU IS NULL OR E.DURUMU = '' OR E.DURUMU = :devam)")
           + StudentReports::classAndTypeCondition(classId, typeId, params);
}

QStandardItemModel *newTable(QObject *parent)
{
    auto *table = new QStandardItemModel(0, ColumnCount, parent);
    table->setHorizontalHeaderLabels(fieldNames());
    return table;
}

void list(Transaction &tr, QStandardItemModel &table, const ClassAttendanceFilter &filter)
{
    QVariantMap params{{QStringLiteral("tarih"), filter.date}};
    const QString sql = QStringLiteral("SELECT O.ID, O.OKULNO, S.SINIFADI, O.ADI, O.SOYADI,"
                                       " D.DEVAMSIZLIKSEBEBI, D.SAAT, D.DEVAMSIZLIKTURU")
                        + studentsOfTheClass(QStringLiteral("D.TARIH = :tarih"), filter.classId, filter.typeId, params)
                        + QStringLiteral(" ORDER BY O.ADI COLLATE PXW_TURK, O.SOYADI COLLATE PXW_TURK");

    // Only the rows are removed; the headers set by newTable stay.
    table.removeRows(0, table.rowCount());
    Query q(&tr);
    q.setSql(sql);
    q.setParams(params);
    for (q.exec(); !q.isEof(); q.next()) {
        // The date cell comes from the filter, because a student without an absence that day has a
        // null TARIH. Only reason, hours and kind are editable.
        table.appendRow({cell(q.value(0), false), cell(q.value(1), false), cell(q.value(2), false),
                         cell(q.value(3), false), cell(q.value(4), false), cell(filter.date, false),
                         cell(q.value(5), true), cell(q.value(6), true), cell(q.value(7), true)});
    }
}

int save(Transaction &tr, const QStandardItemModel &table)
{
    const auto at = [&table](int row, Column column) { return table.data(table.index(row, column), Qt::EditRole); };
    int stored = 0;
    // The three statements are prepared once and re-executed for each row within the one unit of
    // work.
    unitOfWork(tr, [&] {
        Query find(&tr);
        find.setSql(QStringLiteral("SELECT FIRST 1 ID FROM DEVAMSIZLIK WHERE OGRENCIID = :oid AND TARIH = :tarih"
                                   " ORDER BY ID"));
        Query update(&tr);
        update.setSql(QStringLiteral(
            "UPDATE DEVAMSIZLIK SET DEVAMSIZLIKSEBEBI = :sebep, DEVAMSIZLIKTURU = :turu, OKULNO = :okulno,"
            " SAAT = :saat, SUBENO = :sube, KAYDIALAN = :kaydialan, DONEM = :donem WHERE ID = :id"));
        Query insert(&tr);
        insert.setSql(QStringLiteral(
            "INSERT INTO DEVAMSIZLIK (OGRENCIID, TARIH, DEVAMSIZLIKSEBEBI, DEVAMSIZLIKTURU, OKULNO, SAAT,"
            " SUBENO, KAYDIALAN, DONEM) VALUES (:oid, :tarih, :sebep, :turu, :okulno, :saat, :sube,"
            " :kaydialan, :donem)"));
        for (int row = 0; row < table.rowCount(); ++row) {
            const QVariant kind = orNull(at(row, Turu));
            const QVariant hours = TurkishFormat::toMoney(orNull(at(row, Saat)));
            // A row with neither kind nor hours is not saved, even if a reason was typed, and any
            // stored absence for it is left as it is.
            if (kind.isNull() && hours.isNull())
                continue;
            const QVariantMap values{{QStringLiteral("sebep"), orNull(at(row, Sebep))},
                                     {QStringLiteral("turu"), kind},
                                     {QStringLiteral("okulno"), orNull(at(row, OkulNo))},
                                     {QStringLiteral("saat"), hours},
                                     {QStringLiteral("sube"), Oturum.branchNo},
                                     {QStringLiteral("kaydialan"), Oturum.userName},
                                     {QStringLiteral("donem"), Oturum.termId}};
            find.setParams({{QStringLiteral("oid"), at(row, OgrenciId)}, {QStringLiteral("tarih"), at(row, Tarih)}});
            find.exec();
            // The lowest-ID absence of the student on that date is updated, and finding none means
            // a new row. find is closed so it can run again for the next row.
            const QVariant existing = find.value(0);
            find.close();
            Query &statement = existing.isNull() ? insert : update;
            statement.setParams(values);
            // The insert also needs the student and the date, while the update needs only the ID
            // found.
            if (existing.isNull())
                insert.setParams({{QStringLiteral("oid"), at(row, OgrenciId)}, {QStringLiteral("tarih"), at(row, Tarih)}});
            else
                update.setParam(QStringLiteral("id"), existing);
            statement.exec();
            // stored counts every row written, whether inserted or updated.
            ++stored;
        }
    });
    return stored;
}

}
