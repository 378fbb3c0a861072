#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

class Dataset;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// A child's height and weight over time: two lines over one date axis, height
// on the left scale and weight on the right, drawn from the growth list's rows.
class GrowthChart : public QChartView {
    Q_OBJECT
public:
    explicit GrowthChart(QWidget *parent = nullptr);

    // Redraws from the rows of the growth list (TARIH, BOY, KILO).
    void showRows(const Dataset &rows);

    // The measurements of one field as chart points, oldest first: x is the day
    // (milliseconds since the epoch), rows without a date or a value are left out.
    static QList<QPointF> points(const Dataset &rows, const QString &field);

    QLineSeries *heightSeries() const { return m_height; }
    QLineSeries *weightSeries() const { return m_weight; }

private:
    QLineSeries *m_height;
    QLineSeries *m_weight;
    QDateTimeAxis *m_dates;
    QValueAxis *m_heightAxis;
    QValueAxis *m_weightAxis;
};
