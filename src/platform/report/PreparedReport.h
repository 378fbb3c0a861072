#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

// What layout produces and every output draws. Coordinates are pixels at
// 96 dpi from the top-left corner of the paper.
constexpr double kReportPxPerMm = 3.77953;

// Shared look of text items; text items refer to it by index.
struct ReportTextStyle {
    QFont font;                  // pixel sized
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor fill;                 // invalid: transparent
    int frameSides = 0;          // 1 left, 2 right, 4 top, 8 bottom
    double frameWidth = 1;
    QColor frameColor = Qt::black;
    double gapX = 2;
    double gapY = 1;
    double lineHeight = 0;       // distance of lines, measured at layout
    double ascent = 0;

    bool operator==(const ReportTextStyle &o) const;
};

// Text already broken into lines ('\n') by layout, so that every output
// shows the same lines.
struct ReportTextItem {
    QRectF rect;
    QString text;
    int style = 0;
    quint64 softBreaks = 0;      // bit i: line i was wrapped, so justified text spreads it
};

struct ReportLineItem {
    QPointF from;
    QPointF to;
    double width = 1;
    QColor color = Qt::black;
};

struct ReportBoxItem {
    QRectF rect;
    QColor fill;                 // invalid: transparent
    QColor border = Qt::black;   // invalid: no border
    double width = 1;
    bool ellipse = false;
};

struct ReportImageItem {
    QRectF rect;                 // where the image is drawn, aspect already applied
    QImage image;
};

using ReportPrimitive = std::variant<ReportTextItem, ReportLineItem, ReportBoxItem, ReportImageItem>;

struct PreparedPage {
    QSizeF sizeMm;
    std::vector<ReportPrimitive> items;

    QSizeF sizePx() const { return sizeMm * kReportPxPerMm; }
};

// A printed group header, for jumping to it: its first text (or the group's value
// when it prints none), how deep its group is nested (0 outermost) and where it was printed.
struct ReportOutlineEntry {
    QString text;
    int level = 0;
    int page = 0;                // from 0
    double top = 0;
};

struct PreparedReport {
    QString title;                             // the report's caption: window, mail subject, PDF title
    std::vector<PreparedPage> pages;
    std::vector<ReportTextStyle> styles;
    std::vector<ReportOutlineEntry> outline;   // in printing order

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
    const ReportTextStyle &style(int index) const { return styles[size_t(index)]; }
    // The page's texts, top to bottom, for searching.
    QStringList texts(int page) const;
};
