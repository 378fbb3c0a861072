#pragma once

#include "ReportNode.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

// A handle to a page, band or object of a template with typed access to its
// attributes. Positions and sizes are pixels at 96 dpi, as in the file;
// numbers are read with either decimal separator and written with the one
// of the template the item belongs to. Attributes the engine does not know
// stay untouched.
class ReportItem {
public:
    enum class Kind {
        Report, Page, DataPage,
        ReportTitle, PageHeader, PageFooter, ColumnHeader, Header, Footer,
        MasterData, DetailData, SubdetailData, GroupHeader, GroupFooter, ReportSummary, Child,
        Memo, SysMemo, Line, Shape, Picture, Gradient, Barcode, Barcode2D, Subreport, Table,
        Other
    };

    ReportItem() = default;
    ReportItem(ReportNode *node, QChar decimalSeparator);

    bool isNull() const { return m_node == nullptr; }
    ReportNode *node() const { return m_node; }
    QChar decimalSeparator() const { return m_separator; }
    bool operator==(const ReportItem &other) const { return m_node == other.m_node; }

    static Kind kindOf(const QString &tag);
    static QString tagOf(Kind kind);
    Kind kind() const;
    bool isBand() const;
    bool isObject() const;
    bool isDataBand() const;
    QString tag() const;
    QString name() const;
    void setName(const QString &name);

    QString attribute(const QString &name, const QString &fallback = {}) const;
    bool hasAttribute(const QString &name) const;
    void setAttribute(const QString &name, const QString &value);
    void removeAttribute(const QString &name);
    double number(const QString &name, double fallback = 0) const;
    void setNumber(const QString &name, double value);
    bool flag(const QString &name, bool fallback) const;
    void setFlag(const QString &name, bool value);
    // Colours are stored as BGR integers; negative (system) colours read as the fallback.
    QColor color(const QString &name, const QColor &fallback) const;
    void setColor(const QString &name, const QColor &color);

    QRectF rect() const;                 // Left, Top, Width, Height
    void setRect(const QRectF &rect);
    QString text() const;                // memo Text
    void setText(const QString &text);
    QFont font() const;                  // Font.Name/Height/Style; pixel sized
    void setFont(const QFont &font);

    ReportItem parent() const;
    QList<ReportItem> children() const;
    QList<ReportItem> bands() const;     // band children of a page
    QList<ReportItem> objects() const;   // object children of a page or band
    ReportItem child(const QString &name) const;   // by Name, searched in depth
    ReportItem addChild(Kind kind, int index = -1);
    ReportItem addChild(const QString &tag, int index = -1);
    void remove();                       // detaches this item from its parent; the handle dies

    static double parseNumber(const QString &text, double fallback = 0, bool *ok = nullptr);
    static QString formatNumber(double value, QChar decimalSeparator);

private:
    ReportNode *m_node = nullptr;
    QChar m_separator = QLatin1Char('.');
};
