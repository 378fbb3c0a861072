#pragma once

#include <QRectF>
#include <QString>
#include <vector>

// Bar codes of templates, encoded by the zint library: the bars (or the
// modules of a two-dimensional code) as rectangles in the symbol's own units.
class ReportBarcode {
public:
    struct Symbol {
        std::vector<QRectF> bars;
        QSizeF size;                 // of the whole symbol, in the units of the bars
        QString text;                // what is printed under a linear code
        QString error;               // empty when the data could be encoded
    };

    // The zint symbology of a template's BarType (bcCode128, bcCodeEAN13, bcCodeQR, ...); 0 when unknown.
    static int symbologyOf(const QString &barType);
    // rotation: 0, 90, 180 or 270 degrees clockwise.
    static Symbol encode(int symbology, const QString &data, int rotation = 0);
};
