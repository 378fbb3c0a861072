#pragma once

#include "PreparedReport.h"

class QPainter;

// Draws one prepared page; preview, printer, PDF and images all come here.
// scale is device pixels per report pixel (1.0 draws at 96 dpi).
class PageRenderer {
public:
    static void draw(QPainter &painter, const PreparedReport &report, int page, double scale);
};
