#pragma once

#include "PreparedReport.h"
#include "ReportDisplayFormat.h"
#include "ReportExpression.h"
#include "ReportItem.h"
#include "ReportTextMeasurer.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

class ReportTemplate;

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
    QString name;
    QRectF rect;                           // horizontal alignment already applied
    Align align = Align::None;
    bool shifts = true;                    // moves down when an object above it grows

    // frame shadow, right and below the object
    double shadowWidth = 0;                // 0: none
    QColor shadowColor = Qt::black;

    // text; barcodes take their value from these parts too
    std::vector<ReportMemoPart> parts;
    bool constant = true;                  // no [ ] parts: lines known at compile time
    ReportTextLines constantLines;
    ReportDisplayFormat format;
    int style = 0;
    int font = 0;
    bool wrap = true;
    bool justify = false;
    bool hideZeros = false;
    bool html = false;                     // AllowHTMLTags: b, i, u, s, font color
    int rotation = 0;                      // degrees counter-clockwise
    Stretch stretch = Stretch::None;
    double lineHeight = 0;                 // with the memo's line spacing
    double textHeight = 0;                 // of one line's glyphs
    double gapX = 2;
    double gapY = 1;

    // line, shape, gradient
    bool diagonal = false;
    ReportPen pen;
    QColor fill;
    ReportShape shape = ReportShape::Rectangle;
    double radius = 0;
    ReportGradient gradient = ReportGradient::None;
    QColor fillEnd;

    // picture; a barcode's value may come from a field too
    QImage image;
    QString imageDataset;
    QString imageField;
    bool stretchImage = true;
    bool keepAspect = true;
    bool centerImage = false;

    // barcode
    int symbology = 0;
    bool showText = true;
    ReportExpression barcodeExpression;

    // subreport: the page it prints
    QString subreportName;
    int subreportPage = -1;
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
    int level = 0;                         // data bands: 1 master, 2 detail, 3 subdetail
    ReportExpression filter;               // rows for which it is false do not print
    int columns = 1;                       // rows run across this many columns, then down
    double columnWidth = 0;
    double columnGap = 0;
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
    bool keepTogether = false;             // a row with its details, a group whole, on one page
    bool keepChild = false;                // with its child band on one page
    bool keepFooter = false;               // the footer not alone at the top of a page

    std::vector<int> feeds;                // aggregates fed by each row of this data band
    std::vector<int> resets;               // aggregates shown here, restarted after printing
    bool showsAggregates = false;
    QList<std::pair<QString, QString>> footerFields;  // kept from the last row for the footers
};

struct ReportCompiledPage {
    QString name;
    QSizeF paperMm;
    QRectF area;                           // printable area in px from the paper corner
    bool titleBeforeHeader = true;
    bool subreport = false;                // printed only inside the band of a subreport object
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

// The lines a memo shows of a text in a box of the given size, the box turned with the memo.
ReportTextLines breakMemoText(ReportTextMeasurer &measurer, const ReportCompiledObject &memo, const QString &text,
                              QSizeF box);

class ReportCompiler {
public:
    explicit ReportCompiler(ReportTextMeasurer &measurer) : m_measurer(measurer) {}
    ReportCompiledReport compile(const ReportTemplate &report);

private:
    void compilePage(const ReportItem &page, ReportCompiledPage &out);
    std::unique_ptr<ReportCompiledBand> compileBand(const ReportItem &item, const ReportCompiledPage &page);
    void compileObjects(const ReportItem &parent, ReportCompiledBand *band, double width,
                        std::vector<ReportCompiledObject> &out);
    void linkChildren(const ReportItem &page, ReportCompiledPage &out);
    void linkBands(ReportCompiledPage &page);
    void linkSubreports();
    void resolveAggregates();
    ReportCompiledObject compileObject(const ReportItem &item, ReportCompiledBand *band);
    void compileTable(const ReportItem &table, ReportCompiledBand *band, std::vector<ReportCompiledObject> &out);
    std::unique_ptr<ReportNode> withInherited(const ReportItem &item) const;
    void compileText(const ReportItem &item, ReportCompiledObject &obj, ReportCompiledBand *band);
    void compileBarcode(const ReportItem &item, ReportCompiledObject &obj, ReportCompiledBand *band);
    std::vector<ReportMemoPart> compileParts(const QString &text, ReportCompiledBand *band);
    ReportExpression parseExpression(const QString &text, ReportCompiledBand *band);
    int styleIndex(const ReportTextStyle &style);
    void warnUnknown(const QString &tag);

    ReportTextMeasurer &m_measurer;
    ReportCompiledReport m_report;
    struct AggregateHome {
        int id;
        ReportCompiledBand *band;          // where it is shown; null on the page itself
        size_t page;
    };
    std::vector<AggregateHome> m_aggregateHomes;
    size_t m_page = 0;                     // being compiled
    QHash<QString, const ReportNode *> m_styles;                          // Styles items by name
    QSet<QString> m_unknownTags;
};
