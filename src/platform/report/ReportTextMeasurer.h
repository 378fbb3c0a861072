#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

// Breaks text into lines. Every output shows the lines found here, so the
// measuring happens once, on a fixed 96 dpi device with unhinted fonts,
// whatever the printer, PDF or screen later draws on.
class ReportTextMeasurer {
public:
    ReportTextMeasurer();
    ~ReportTextMeasurer();

    // The font as every output must use it.
    static QFont layoutFont(QFont font);

    int fontIndex(const QFont &font);
    double lineHeight(int font) const;
    double ascent(int font) const;
    // Lines of text within width; without wrapping only explicit line breaks count.
    // softBreaks gets bit i set when line i was broken by wrapping, not by the text.
    QStringList breakLines(int font, const QString &text, double width, bool wrap,
                           quint64 *softBreaks = nullptr);

private:
    struct Entry {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        double maxCharWidth = 0;
        QHash<QString, double> words;
    };
    void breakParagraph(Entry &e, const QString &paragraph, double width, QStringList &lines);
    double wordWidth(Entry &e, const QString &word);

    QImage m_device;
    std::vector<Entry> m_fonts;
};
