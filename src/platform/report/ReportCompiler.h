#pragma once

#include "PreparedReport.h"
#include "ReportDisplayFormat.h"
#include "ReportExpression.h"
#include "ReportItem.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

class ReportTemplate;
class ReportTextMeasurer;

// A template turned into what layout walks: bands in order with their
// headers, footers and groups, expressions parsed once, text styles shared.

struct ReportMemoPart {
    QString literal;
    ReportExpression expression;   // invalid: the part is literal text
};

struct ReportCompiledObject {
    enum class Stretch { None, ActualHeight, MaxHeight };
    enum class Align { None, Width, Left, Right, Center, Bottom, Client };

    ReportItem::Kind kind = ReportItem::Kind::Memo;
    QRectF rect;
    Align align = Align::None;
    bool shifts = true;                    // moves down when an object above it grows

    // text
    std::vector<ReportMemoPart> parts;
    bool constant = true;                  // no [ ] parts: lines known at compile time
    QStringList constantLines;
    quint64 constantSoftBreaks = 0;
    ReportDisplayFormat format;
    int style = 0;
    int font = 0;
    bool wrap = true;
    bool justify = false;
    bool hideZeros = false;
    Stretch stretch = Stretch::None;
    double lineHeight = 0;                 // with the memo's line spacing
    double gapX = 2;
    double gapY = 1;

    // line, shape
    bool diagonal = false;
    double lineWidth = 1;
    QColor lineColor = Qt::black;
    QColor fill;
    bool ellipse = false;

    // picture
    QImage image;
    QString imageDataset;
    QString imageField;
    bool stretchImage = true;
    bool keepAspect = true;
    bool centerImage = false;
};

struct ReportCompiledBand {
    ReportItem::Kind kind = ReportItem::Kind::MasterData;
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool stretched = false;
    bool visible = true;
    std::vector<ReportCompiledObject> objects;

    QString dataset;                       // upper case
    int rowCount = 0;
    ReportCompiledBand *header = nullptr;
    ReportCompiledBand *footer = nullptr;
    ReportCompiledBand *child = nullptr;
    ReportCompiledBand *owner = nullptr;   // for headers and footers: their data band
    std::vector<ReportCompiledBand *> groups;        // group headers, outermost first
    std::vector<ReportCompiledBand *> groupFooters;  // same order; null when missing
    std::vector<ReportCompiledBand *> details;
    ReportExpression condition;
    ReportExpression outlineText;          // group headers: the outline's entry; invalid: the first text
    bool startNewPage = false;
    bool reprintOnNewPage = false;
    bool printOnFirstPage = true;

    std::vector<int> feeds;                // aggregates fed by each row of this data band
    std::vector<int> resets;               // aggregates shown here, restarted after printing
    bool showsAggregates = false;
    QList<std::pair<QString, QString>> footerFields;  // kept from the last row for the footers
};

struct ReportCompiledPage {
    QSizeF paperMm;
    QRectF area;                           // printable area in px from the paper corner
    bool titleBeforeHeader = true;
    std::vector<std::unique_ptr<ReportCompiledBand>> bands;
    ReportCompiledBand *title = nullptr;
    ReportCompiledBand *pageHeader = nullptr;
    ReportCompiledBand *pageFooter = nullptr;
    ReportCompiledBand *columnHeader = nullptr;
    ReportCompiledBand *summary = nullptr;
    std::vector<ReportCompiledBand *> masters;
    std::vector<ReportCompiledObject> pageObjects;
};

struct ReportCompiledAggregate {
    ReportAggregateCall call;
    ReportCompiledBand *dataBand = nullptr;
};

struct ReportCompiledReport {
    std::vector<ReportCompiledPage> pages;
    std::vector<ReportCompiledAggregate> aggregates;
    QHash<QString, ReportExpression> variables;
    std::vector<ReportTextStyle> styles;
    bool usesTotalPages = false;
    QStringList warnings;
};

class ReportCompiler {
public:
    explicit ReportCompiler(ReportTextMeasurer &measurer) : m_measurer(measurer) {}
    ReportCompiledReport compile(const ReportTemplate &report);

private:
    void compilePage(const ReportItem &page, ReportCompiledPage &out);
    void linkBands(ReportCompiledPage &page);
    void resolveAggregates(ReportCompiledPage &page, size_t firstAggregate);
    ReportCompiledObject compileObject(const ReportItem &item, ReportCompiledBand *band, double bandWidth);
    std::unique_ptr<ReportNode> withInherited(const ReportItem &item) const;
    void compileMemo(const ReportItem &item, ReportCompiledObject &obj, ReportCompiledBand *band);
    ReportExpression parseExpression(const QString &text, ReportCompiledBand *band);
    int styleIndex(const ReportTextStyle &style);

    ReportTextMeasurer &m_measurer;
    ReportCompiledReport m_report;
    std::vector<std::pair<int, ReportCompiledBand *>> m_aggregateHomes;   // id -> band it is shown in
    QHash<QString, const ReportNode *> m_styles;                          // Styles items by name
};
