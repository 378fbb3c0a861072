/*
 * Draws height and weight as two point-marked lines sharing one date axis, height on a left scale
 * and weight on a right one. The constructor builds the chart once; showRows rebuilds it from a
 * growth dataset. points turns one numeric column into date-ordered points, fitScale pads each
 * value scale, and the date axis covers the earliest to the latest point of either line plus
 * fifteen days on each side.
 */
#include "development/GrowthChart.h"

#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLocale>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// Returns an unowned series; the constructor hands it to the chart with addSeries.
QLineSeries *makeSeries(const QString &name)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPointsVisible(true);
    return series;
}

// A scale with some room around the values, so the lines do not touch the frame.
void fitScale(QValueAxis *axis, const QList<QPointF> &points)
{
    // With no points the scale still needs a valid range, so it falls back to 0 to 1.
    if (points.isEmpty()) {
        axis->setRange(0, 1);
        return;
    }
    const auto [low, high] = std::minmax_element(points.cbegin(), points.cend(),
                                                 [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    // The padding is 15% of the spread, but at least 1. Heights 100 to 110 give a margin of 1.5
    // and a range of 98 to 112; a single weight of 16.5 gives a margin of 1 and a range of 15 to
    // 18. The lower end is never below 0.
    const double margin = std::max(1.0, (high->y() - low->y()) * 0.15);
    axis->setRange(std::max(0.0, std::floor(low->y() - margin)), std::ceil(high->y() + margin));
}

double numberOf(const QVariant &value)
{
    return value.userType() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toDouble() : value.toDouble();
}

} // namespace

GrowthChart::GrowthChart(QWidget *parent)
    : QChartView(parent),
      m_height(makeSeries(QStringLiteral("Boy (cm)"))),
      m_weight(makeSeries(QStringLiteral("Kilo (kg)"))),
      m_dates(new QDateTimeAxis),
      m_heightAxis(new QValueAxis),
      m_weightAxis(new QValueAxis)
{
    setObjectName(QStringLiteral("chtGelisim"));
    setRenderHint(QPainter::Antialiasing);
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Boy ve Kilo Gelişimi"));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocale(QLocale(QLocale::Turkish));  // "16,5 kg", as everywhere else
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Series and axes must be added to the chart before attachAxis can link them, so the chart
    // takes them here and the attach calls follow.
    chart->addSeries(m_height);
    chart->addSeries(m_weight);
    m_dates->setFormat(QStringLiteral("dd.MM.yyyy"));
    m_dates->setTitleText(QStringLiteral("Tarih"));
    m_heightAxis->setTitleText(QStringLiteral("Boy (cm)"));
    m_heightAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_weightAxis->setTitleText(QStringLiteral("Kilo (kg)"));
    m_weightAxis->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(m_dates, Qt::AlignBottom);
    chart->addAxis(m_heightAxis, Qt::AlignLeft);
    chart->addAxis(m_weightAxis, Qt::AlignRight);
    m_height->attachAxis(m_dates);
    m_height->attachAxis(m_heightAxis);
    m_weight->attachAxis(m_dates);
    m_weight->attachAxis(m_weightAxis);
    setChart(chart);
}

QList<QPointF> GrowthChart::points(const Dataset &rows, const QString &field)
{
    const int date = rows.fieldIndex(QStringLiteral("TARIH"));
    const int column = rows.fieldIndex(field);
    QList<QPointF> found;
    // If either the TARIH column or the requested column is missing, the result is empty instead
    // of an error.
    if (date < 0 || column < 0)
        return found;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QDate day = rows.value(row, date).toDate();
        const QVariant value = rows.value(row, column);
        if (!day.isValid() || value.isNull())
            continue;
        // x is local midnight of the day in milliseconds, which is the unit QDateTimeAxis ranges
        // are set in.
        found << QPointF(double(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch()), numberOf(value));
    }
    // The stable sort keeps dataset order between measurements taken on the same day, so each line
    // is drawn left to right.
    std::stable_sort(found.begin(), found.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    return found;
}

void GrowthChart::showRows(const Dataset &rows)
{
    const QList<QPointF> heights = points(rows, QStringLiteral("BOY"));
    const QList<QPointF> weights = points(rows, QStringLiteral("KILO"));
    // replace() swaps in all points at once, so rows deleted since the last redraw disappear from
    // the lines.
    m_height->replace(heights);
    m_weight->replace(weights);
    fitScale(m_heightAxis, heights);
    fitScale(m_weightAxis, weights);

    QList<QPointF> all = heights + weights;
    // With no measurements at all, the date axis is centred on today.
    QDate first = QDate::currentDate();
    QDate last = first;
    if (!all.isEmpty()) {
        const auto [low, high] = std::minmax_element(all.cbegin(), all.cend(),
                                                     [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
        first = QDateTime::fromMSecsSinceEpoch(qint64(low->x())).date();
        last = QDateTime::fromMSecsSinceEpoch(qint64(high->x())).date();
    }
    // A fortnight on each side, so a single measurement still has a span to stand in.
    m_dates->setRange(QDateTime(first.addDays(-15), QTime(0, 0)), QDateTime(last.addDays(15), QTime(0, 0)));
}
