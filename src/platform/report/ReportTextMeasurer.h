#pragma once

#include "ReportPrimitive.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

// Text with stretches in other font styles or colours: plain text and spans of it.
struct ReportRichText {
    QString text;
    std::vector<ReportTextSpan> spans;
};

// A text broken into the lines of its box.
struct ReportTextLines {
    QStringList lines;
    quint64 softBreaks = 0;       // bit i: line i was broken by wrapping, not by the text
    bool overflows = false;       // a line is wider than the box (text that does not wrap)
    std::vector<ReportTextSpan> spans;   // of rich text, on the lines joined by '\n'
};

// Breaks text into lines. Every output shows the lines found here, so the
// measuring happens once, on a fixed 96 dpi device with unhinted fonts,
// whatever the printer, PDF or screen later draws on.
class ReportTextMeasurer {
public:
    ReportTextMeasurer();
    ~ReportTextMeasurer();

    // The font as every output must use it.
    static QFont layoutFont(QFont font);
    // The font with a span's style bits (1 bold, 2 italic, 4 underline, 8 strike-out) added.
    static QFont styled(QFont font, int fontStyle);

    int fontIndex(const QFont &font);
    double lineHeight(int font) const;
    double ascent(int font) const;
    // Lines of text within width; without wrapping only explicit line breaks count.
    ReportTextLines breakLines(int font, const QString &text, double width, bool wrap);
    ReportTextLines breakLines(int font, const ReportRichText &text, double width, bool wrap);

private:
    struct Entry {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        double maxCharWidth = 0;
        QHash<QString, double> words;
    };
    using Range = std::pair<qsizetype, qsizetype>;
    template<typename WidthOf>
    static void wrapParagraph(qsizetype length, double width, const WidthOf &widthOf, std::vector<Range> &lines);
    template<typename WidthOf>
    ReportTextLines breakText(const QString &text, double width, bool wrap, double maxCharWidth,
                              const WidthOf &widthOf, std::vector<Range> *ranges);
    double wordWidth(Entry &e, const QString &word);

    QImage m_device;
    std::vector<Entry> m_fonts;
};
