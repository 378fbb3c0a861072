#pragma once

#include "platform/report/PreparedReport.h"

#include <QRectF>
#include <QWidget>

// One prepared page drawn at a zoom, with the found text marked.
class ReportPreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreviewPage(const PreparedReport &report, QWidget *parent = nullptr);

    void setPage(int page);
    int page() const { return m_page; }
    void setScale(double scale);     // screen pixels per report pixel
    double scale() const { return m_scale; }
    void setHighlight(const QRectF &rect);  // in report pixels; null clears
    QRect highlightOnScreen() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreparedReport &m_report;
    int m_page = 0;
    double m_scale = 1.0;
    QRectF m_highlight;
};
