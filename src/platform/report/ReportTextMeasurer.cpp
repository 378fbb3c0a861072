#include "ReportTextMeasurer.h"

namespace {
constexpr int kDotsPerMeter96 = 3780;   // 96 dpi
constexpr int kWordCacheLimit = 50000;
}

ReportTextMeasurer::ReportTextMeasurer() : m_device(1, 1, QImage::Format_RGB32)
{
    m_device.setDotsPerMeterX(kDotsPerMeter96);
    m_device.setDotsPerMeterY(kDotsPerMeter96);
}

ReportTextMeasurer::~ReportTextMeasurer() = default;

QFont ReportTextMeasurer::layoutFont(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

int ReportTextMeasurer::fontIndex(const QFont &font)
{
    const QFont f = layoutFont(font);
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].font == f)
            return int(i);
    Entry e;
    e.font = f;
    e.metrics = std::make_unique<QFontMetricsF>(f, &m_device);
    e.maxCharWidth = e.metrics->maxWidth();
    m_fonts.push_back(std::move(e));
    return int(m_fonts.size() - 1);
}

double ReportTextMeasurer::lineHeight(int font) const { return m_fonts[size_t(font)].metrics->height(); }
double ReportTextMeasurer::ascent(int font) const { return m_fonts[size_t(font)].metrics->ascent(); }

double ReportTextMeasurer::wordWidth(Entry &e, const QString &word)
{
    const auto it = e.words.constFind(word);
    if (it != e.words.constEnd())
        return *it;
    if (e.words.size() > kWordCacheLimit)
        e.words.clear();
    const double w = e.metrics->horizontalAdvance(word);
    e.words.insert(word, w);
    return w;
}

QStringList ReportTextMeasurer::breakLines(int font, const QString &text, double width, bool wrap,
                                           quint64 *softBreaks)
{
    QStringList lines;
    Entry &e = m_fonts[size_t(font)];
    if (softBreaks)
        *softBreaks = 0;
    const auto addParagraph = [&](const QString &paragraph) {
        // Most texts are short: no measuring when even the widest glyphs fit.
        if (!wrap || paragraph.size() * e.maxCharWidth <= width) {
            lines.append(paragraph);
            return;
        }
        const qsizetype first = lines.size();
        breakParagraph(e, paragraph, width, lines);
        for (qsizetype i = first; softBreaks && i + 1 < lines.size() && i < 64; ++i)
            *softBreaks |= quint64(1) << i;
    };
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        addParagraph(text);
        return lines;
    }
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normal.split(QLatin1Char('\n')))
        addParagraph(paragraph);
    return lines;
}

void ReportTextMeasurer::breakParagraph(Entry &e, const QString &paragraph, double width, QStringList &lines)
{
    if (e.metrics->horizontalAdvance(paragraph) <= width) {
        lines.append(paragraph);
        return;
    }
    const double space = wordWidth(e, QStringLiteral(" "));
    QString line;
    double lineWidth = 0;
    for (const QString &word : paragraph.split(QLatin1Char(' '))) {
        double w = wordWidth(e, word);
        if (!line.isEmpty() && lineWidth + space + w <= width) {
            line += QLatin1Char(' ') + word;
            lineWidth += space + w;
            continue;
        }
        if (line.isEmpty() && w <= width) {
            line = word;
            lineWidth = w;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line.clear();
        lineWidth = 0;
        if (w <= width) {
            line = word;
            lineWidth = w;
            continue;
        }
        // A word wider than the box breaks between characters.
        QString part;
        for (const QChar c : word) {
            if (!part.isEmpty() && e.metrics->horizontalAdvance(part + c) > width) {
                lines.append(part);
                part.clear();
            }
            part += c;
        }
        line = part;
        lineWidth = e.metrics->horizontalAdvance(part);
    }
    lines.append(line);
}
