/*
 * Builds the grouped SQL of each distribution chart and of the monthly table, runs it on the given
 * transaction and turns its rows into chart slices or monthly cells. slices maps guardian flags to
 * captions and folds birth-date groups into ages. monthly sums enrolments by status and month,
 * makes the running count cumulative and lists months from December down; fillMonthlyModel copies
 * the cells into a four-column model for the pivot table.
 */
#include "statistics/Statistics.h"

#include "platform/db/Query.h"

#include <QHash>
#include <QMap>
#include <QStandardItemModel>
#include <array>

namespace {

using Statistics::Chart;

// The status texts compared with E.DURUMU; cancelled is bound as :iptal by both slices and
// monthly.
const QString running = QStringLiteral("Devam Ediyor");
const QString cancelled = QStringLiteral("İptal");

// Registered students with a membership of the term, as the first four charts
// count them; an empty text is no value, so it joins the students without one.
QString termMembersSql(const QString &column, bool text)
{
    // For text columns NULLIF turns '' into NULL, so empty and missing values form one group, and
    // COUNT of that same expression skips NULLs, giving that group a count of 0.
    const QString value = text ? QStringLiteral("NULLIF(O.%1, '')").arg(column) : QStringLiteral("O.%1").arg(column);
    // GROUP BY 1 groups by the first selected expression, the NULLIF form included; only :donem is
    // bound.
    return QStringLiteral("SELECT %1, COUNT(%1) FROM OGRENCI O"
                          " JOIN DONEMOGRENCI DO ON DO.OGRENCIID = O.ID"
                          " JOIN DONEM DN ON DN.ID = DO.DONEM"
                          " WHERE O.KAYITTURU = 1 AND DO.DONEM = :donem"
                          " GROUP BY 1")
        .arg(value);
}

// Registered students once per enrolment that is not cancelled, with a parent row.
QString parentSql(const QString &table, const QString &column)
{
    // COUNT(*) counts joined rows, so a student with two enrolments that are not cancelled counts
    // twice under the same value.
    return QStringLiteral("SELECT P.%2, COUNT(*) FROM OGRENCI O"
                          " JOIN EGITIMLER E ON E.OGRENCIID = O.ID"
                          " JOIN %1 P ON P.OGRENCIID = O.ID"
                          " WHERE O.KAYITTURU = 1 AND E.DURUMU <> :iptal"
                          " GROUP BY P.%2")
        .arg(table, column);
}

QString sqlOfChart(Chart chart)
{
    switch (chart) {
    case Chart::Gender: return termMembersSql(QStringLiteral("CINSIYETI"), true);
    case Chart::Age: return termMembersSql(QStringLiteral("DOGUMTARIHI"), false);
    case Chart::School: return termMembersSql(QStringLiteral("OKULU"), true);
    case Chart::Reference: return termMembersSql(QStringLiteral("REFERANSI"), true);
    case Chart::MotherEducation: return parentSql(QStringLiteral("ANNEBILGISI"), QStringLiteral("MEZUNIYETDURUMU"));
    case Chart::FatherEducation: return parentSql(QStringLiteral("BABABILGISI"), QStringLiteral("MEZUNIYETDURUMU"));
    case Chart::FatherProfession: return parentSql(QStringLiteral("BABABILGISI"), QStringLiteral("MESLEGI"));
    case Chart::MotherProfession: return parentSql(QStringLiteral("ANNEBILGISI"), QStringLiteral("MESLEGI"));
    case Chart::Guardian:
        return QStringLiteral("SELECT O.VELIANNEMI, COUNT(*) FROM OGRENCI O"
                              " JOIN EGITIMLER E ON E.OGRENCIID = O.ID"
                              " WHERE O.KAYITTURU = 1 AND E.DURUMU <> :iptal"
                              " GROUP BY O.VELIANNEMI");
    case Chart::LeavingReasons:
        // A NULL reason fails the <> '' test as well, so only enrolments of the term with a
        // written reason are counted.
        return QStringLiteral("SELECT E.AYRILISNEDENI, COUNT(E.AYRILISNEDENI) FROM EGITIMLER E"
                              " WHERE E.DONEMI = :donem AND E.AYRILISNEDENI <> ''"
                              " GROUP BY E.AYRILISNEDENI");
    }
    return {};
}

QString guardianLabel(const QVariant &value)
{
    // A null flag and any number other than 1 or 0 give an empty label.
    if (value.isNull())
        return {};
    switch (value.toInt()) {
    case 1: return QStringLiteral("Öğrenci Velisi Anne");
    case 0: return QStringLiteral("Öğrenci Velisi Baba");
    default: return {};
    }
}

// Distinct birth dates grouped into ages; students without a birth date are one
// empty slice of 0, like the other term charts' empty values.
QList<ChartSlice> agesOf(const QList<ChartSlice> &byBirthDate, const QList<QDate> &births, const QDate &today)
{
    // byBirthDate and births are parallel lists, one entry per query row; the QMap keeps ages
    // ascending. For today 2024-06-01, birth dates 2010-05-01 (3) and 2010-09-01 (2) give "13
    // Yaşında" 2 then "14 Yaşında" 3.
    QMap<int, int> ages;
    QList<ChartSlice> result;
    for (int i = 0; i < births.size(); ++i) {
        if (births[i].isValid())
            ages[Statistics::ageInYears(births[i], today)] += byBirthDate[i].count;
        else
            result << ChartSlice{QString(), 0};
    }
    for (auto it = ages.cbegin(); it != ages.cend(); ++it)
        result << ChartSlice{QStringLiteral("%1 Yaşında").arg(it.key()), it.value()};
    return result;
}

} // namespace

namespace Statistics {

QString chartSql(Chart chart)
{
    return sqlOfChart(chart);
}

QString monthlySql()
{
    return QStringLiteral(
        "SELECT DURUMU, KAYITAYI, AYRILISAYI, COUNT(*) FROM ("
        " SELECT E.DURUMU,"
        "  CASE WHEN E.KAYITTARIHI < :ilk THEN 1"
        "       WHEN E.KAYITTARIHI <= :son THEN EXTRACT(MONTH FROM E.KAYITTARIHI) END KAYITAYI,"
        "  IIF(E.AYRILISTARIHI BETWEEN :ilk AND :son, EXTRACT(MONTH FROM E.AYRILISTARIHI), NULL) AYRILISAYI"
        " FROM EGITIMLER E"
        " WHERE E.SUBENO = :sube AND E.DONEMI = :donem AND E.DURUMU IN (:devam, :iptal, :tamam, :dondu))"
        " GROUP BY DURUMU, KAYITAYI, AYRILISAYI");
}

QString caption(Chart chart)
{
    switch (chart) {
    case Chart::Gender: return QStringLiteral("Cinsiyet Dağılımı");
    case Chart::Age: return QStringLiteral("Yaş Dağılımı");
    case Chart::MotherEducation: return QStringLiteral("Anne Eğitim Durumu");
    case Chart::FatherEducation: return QStringLiteral("Baba Egitim Durumu");
    case Chart::FatherProfession: return QStringLiteral("Mesleklere Göre Dağılım (Baba)");
    case Chart::MotherProfession: return QStringLiteral("Mesleklere Göre Dağılım (Anne)");
    case Chart::Guardian: return QStringLiteral("Öğrenci Velisi Kim");
    case Chart::School: return QStringLiteral("Okul Dağılımı");
    case Chart::Reference: return QStringLiteral("Referans Dağılımı");
    case Chart::LeavingReasons: return QStringLiteral("Öğrenci Ayrılış Sebepleri");
    }
    return {};
}

QList<Chart> generalCharts()
{
    return {Chart::Gender, Chart::Age, Chart::MotherEducation, Chart::FatherEducation, Chart::FatherProfession,
            Chart::MotherProfession, Chart::Guardian, Chart::School, Chart::Reference};
}

QStringList monthNames()
{
    return {QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
            QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
            QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"), QStringLiteral("Aralık")};
}

int ageInYears(const QDate &birth, const QDate &today)
{
    // month*120+day turns a date within the year into one number that orders like the date, since
    // a day never reaches 120. Birth 29 February is 269; 28 February (268) is before the birthday,
    // 1 March (361) after it. Birth 2015-03-10, today 2024-03-09 gives 8.
    const bool beforeBirthday = today.month() * 120 + today.day() < birth.month() * 120 + birth.day();
    return today.year() - birth.year() - (beforeBirthday ? 1 : 0);
}

QList<ChartSlice> slices(Transaction &tr, Chart chart, int termId, const QDate &today)
{
    Query q(&tr);
    q.setSql(chartSql(chart));
    // Only the parent and guardian charts use :iptal; every other statement, LeavingReasons
    // included, uses :donem.
    if (chart == Chart::Guardian || chart == Chart::MotherEducation || chart == Chart::FatherEducation
        || chart == Chart::MotherProfession || chart == Chart::FatherProfession)
        q.setParam(QStringLiteral("iptal"), cancelled);
    else
        q.setParam(QStringLiteral("donem"), termId);
    QList<ChartSlice> result;
    QList<QDate> births;
    for (q.exec(); !q.isEof(); q.next()) {
        const QVariant label = q.value(0);
        const int count = q.value(1).toInt();
        // For Age the raw date is collected at the same index as its slice, which agesOf relies
        // on.
        if (chart == Chart::Age)
            births << label.toDate();
        result << ChartSlice{chart == Chart::Guardian ? guardianLabel(label) : label.toString(), count};
    }
    return chart == Chart::Age ? agesOf(result, births, today) : result;
}

QList<MonthlyCell> monthly(Transaction &tr, const QString &branchNo, int termId, int year)
{
    // These bounds become :ilk and :son: an enrolment recorded before :ilk counts in month 1, one
    // recorded after :son gets a NULL month and is skipped, and a leaving month is set only for a
    // leaving date within the year.
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    // Each enrolment falls into the first month whose end it was recorded by
    // (earlier years count from January) and into the month it left in.
    Query q(&tr);
    q.setSql(monthlySql());
    q.setParams({{QStringLiteral("ilk"), first},
                 {QStringLiteral("son"), last},
                 {QStringLiteral("sube"), branchNo},
                 {QStringLiteral("donem"), termId},
                 {QStringLiteral("devam"), running},
                 {QStringLiteral("iptal"), cancelled},
                 {QStringLiteral("tamam"), QStringLiteral("Tamamladı")},
                 {QStringLiteral("dondu"), QStringLiteral("Dondurdu")}});
    // Indexes 1 to 12 are the months and index 0 is unused, so a month number from the query
    // indexes directly.
    std::array<int, 13> recordedIn{};  // running enrolments by the month they first count in
    QHash<QString, std::array<int, 13>> left;
    for (const QString &status : {cancelled, QStringLiteral("Tamamladı"), QStringLiteral("Dondurdu")})
        left.insert(status, {});
    for (q.exec(); !q.isEof(); q.next()) {
        const QString status = q.value(0).toString();
        const int count = q.value(3).toInt();
        // Running enrolments count only by recording month and the other statuses only by leaving
        // month; the query returns just these four statuses.
        if (status == running) {
            if (!q.value(1).isNull())
                recordedIn[size_t(q.value(1).toInt())] += count;
        } else if (!q.value(2).isNull()) {
            left[status][size_t(q.value(2).toInt())] += count;
        }
    }

    const QStringList names = monthNames();
    QList<MonthlyCell> cells;
    // Running totals accumulate over the months: recorded counts 5 in month 1 and 2 in month 3
    // give 5 for January and February and 7 from March to December.
    int runningSoFar = 0;
    std::array<int, 13> runningBy{};
    for (int month = 1; month <= 12; ++month) {
        runningSoFar += recordedIn[size_t(month)];
        runningBy[size_t(month)] = runningSoFar;
    }
    // Months run from 12 down to 1; a running cell appears only above 0, the three leaving cells
    // always, so each month yields three or four cells.
    for (int month = 12; month >= 1; --month) {
        const QString &name = names[month - 1];
        if (runningBy[size_t(month)] > 0)
            cells << MonthlyCell{month, name, QStringLiteral("Devam Edenler"), runningBy[size_t(month)]};
        for (const QString &status : {cancelled, QStringLiteral("Tamamladı"), QStringLiteral("Dondurdu")})
            cells << MonthlyCell{month, name, status, left[status][size_t(month)]};
    }
    return cells;
}

void fillMonthlyModel(QStandardItemModel &model, const QList<MonthlyCell> &cells)
{
    // clear removes earlier rows and headers; the header labels are the names the pivot table's
    // fields are bound to.
    model.clear();
    model.setHorizontalHeaderLabels(
        {QStringLiteral("aysayi"), QStringLiteral("ay"), QStringLiteral("durum"), QStringLiteral("sayisi")});
    for (const MonthlyCell &cell : cells) {
        QList<QStandardItem *> row;
        for (const QVariant &value : {QVariant(cell.month), QVariant(cell.monthName), QVariant(cell.status),
                                      QVariant(cell.count)}) {
            auto *item = new QStandardItem;
            item->setData(value, Qt::EditRole);
            row << item;
        }
        model.appendRow(row);
    }
}

}
