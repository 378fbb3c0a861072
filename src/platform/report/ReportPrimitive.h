#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <variant>
#include <vector>

// What layout produces and every output draws. Coordinates are pixels at
// 96 dpi from the top-left corner of the paper.
constexpr double kReportPxPerMm = 3.77953;

enum class ReportLineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double };

struct ReportPen {
    double width = 1;
    QColor color = Qt::black;
    ReportLineStyle style = ReportLineStyle::Solid;

    bool operator==(const ReportPen &o) const = default;
};

// Shared look of text items; text items refer to it by index.
struct ReportTextStyle {
    enum Side { Left, Right, Top, Bottom };

    QFont font;                  // pixel sized
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor fill;                 // invalid: transparent
    int frameSides = 0;          // 1 left, 2 right, 4 top, 8 bottom
    std::array<ReportPen, 4> frame;   // by Side
    double gapX = 2;
    double gapY = 1;
    double lineHeight = 0;       // distance of lines, measured at layout
    double ascent = 0;
    int rotation = 0;            // degrees counter-clockwise; lines run along the turned box

    bool operator==(const ReportTextStyle &o) const = default;
};

// A stretch of a text in its own font style and colour (a template's HTML tags).
struct ReportTextSpan {
    int start = 0;               // in ReportTextItem::text
    int length = 0;
    int fontStyle = 0;           // 1 bold, 2 italic, 4 underline, 8 strike-out
    QColor color{};              // invalid: the style's colour

    bool operator==(const ReportTextSpan &o) const = default;
};

// Text already broken into lines ('\n') by layout, so that every output
// shows the same lines.
struct ReportTextItem {
    QRectF rect;
    QString text;
    int style = 0;
    quint64 softBreaks = 0;      // bit i: line i was wrapped, so justified text spreads it
    QRectF clip{};               // not null: what lies outside is not drawn
    std::vector<ReportTextSpan> spans{};   // empty: the whole text in the style's font
};

struct ReportLineItem {
    QPointF from;
    QPointF to;
    double width = 1;
    QColor color = Qt::black;
    ReportLineStyle style = ReportLineStyle::Solid;
};

enum class ReportShape { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };
enum class ReportGradient { None, Horizontal, Vertical, Elliptic, Rectangle, VertCenter, HorizCenter };

struct ReportBoxItem {
    QRectF rect;
    QColor fill;                 // invalid: transparent
    QColor border = Qt::black;   // invalid: no border
    double width = 1;
    ReportShape shape = ReportShape::Rectangle;
    ReportLineStyle borderStyle = ReportLineStyle::Solid;
    double radius = 0;           // corners of a rounded rectangle
    ReportGradient gradient = ReportGradient::None;
    QColor fillEnd{};            // the gradient's second colour
};

struct ReportImageItem {
    QRectF rect;                 // where the image is drawn, aspect already applied
    QImage image;
    QRectF clip{};               // not null: what lies outside is not drawn
};

using ReportPrimitive = std::variant<ReportTextItem, ReportLineItem, ReportBoxItem, ReportImageItem>;

// Moves a primitive down the page, e.g. when a band kept together goes to the next page.
void translatePrimitive(ReportPrimitive &primitive, double dy);

struct PreparedPage {
    QSizeF sizeMm;
    std::vector<ReportPrimitive> items;

    QSizeF sizePx() const { return sizeMm * kReportPxPerMm; }
};
