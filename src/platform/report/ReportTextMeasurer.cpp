/*
 * Measures report text and breaks it into lines, using font metrics taken on a 96 dpi image so
 * that widths are in report pixels whatever the screen. fontIndex registers a font once and
 * returns the index the other methods take; each entry keeps its metrics, its widest glyph and a
 * cache of word widths. breakLines normalises line ends and hands the text to breakText, which
 * splits it into paragraphs at '\n' and wraps each one with wrapParagraph. Stretch widths come
 * from PlainWidths (one font, cached words) or RichWidths (a font per character), and the rich
 * variant then moves its spans onto the broken lines.
 */
#include "ReportTextMeasurer.h"

#include <limits>

namespace {
constexpr int kDotsPerMeter96 = 3780;   // 96 dpi
// Once one font's word cache grows past this, it is emptied whole rather than trimmed.
constexpr int kWordCacheLimit = 50000;
constexpr double kTolerance = 0.01;     // px a line may exceed its box by rounding alone
}

ReportTextMeasurer::ReportTextMeasurer() : m_device(1, 1, QImage::Format_RGB32)
{
    m_device.setDotsPerMeterX(kDotsPerMeter96);
    m_device.setDotsPerMeterY(kDotsPerMeter96);
}

ReportTextMeasurer::~ReportTextMeasurer() = default;

QFont ReportTextMeasurer::layoutFont(QFont font)
{
    // Kerning is off so that a line measures close to the sum of its separately measured words and
    // spaces, which the word cache relies on.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QFont ReportTextMeasurer::styled(QFont font, int fontStyle)
{
    if (fontStyle & 1) font.setBold(true);
    if (fontStyle & 2) font.setItalic(true);
    if (fontStyle & 4) font.setUnderline(true);
    if (fontStyle & 8) font.setStrikeOut(true);
    return font;
}

int ReportTextMeasurer::fontIndex(const QFont &font)
{
    // Fonts are compared after layoutFont, so fonts that differ only in hinting or kerning share
    // one entry; the search is linear over every font seen.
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

// font must be an index returned by fontIndex; it is not checked.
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

// Greedy breaking at spaces; a word wider than the box breaks between characters.
// widthOf(from, to) measures the paragraph's characters [from, to).
template<typename WidthOf>
void ReportTextMeasurer::wrapParagraph(qsizetype length, double width, const WidthOf &widthOf,
                                       std::vector<Range> &lines)
{
    // lineStart -1 means no line has begun yet. lineEnd is the end of the last word placed, so the
    // space at a break belongs to neither line.
    qsizetype lineStart = -1, lineEnd = 0;
    double lineWidth = 0;
    // Each pass takes one word [i, j) up to the next space; i reaches length when the text ends in
    // a space, which gives an empty last word.
    for (qsizetype i = 0; i <= length;) {
        qsizetype j = i;
        while (j < length && widthOf.charAt(j) != QLatin1Char(' '))
            ++j;
        const double w = widthOf(i, j);
        if (lineStart >= 0) {
            const double space = widthOf(i - 1, i);
            // With width 50, a space of 5 and words of 20, "ab" and "cd" make 45 and share a line.
            // Adding "ef" would make 70, so [0, 5) is emitted and "ef" starts the next line.
            if (lineWidth + space + w <= width) {
                lineEnd = j;
                lineWidth += space + w;
                i = j + 1;
                continue;
            }
            lines.emplace_back(lineStart, lineEnd);
        }
        lineStart = i;
        lineEnd = j;
        lineWidth = w;
        if (w > width) {
            // k starts at i + 2 so that each piece keeps at least one character, and a piece ends
            // just before the character that makes it too wide.
            for (qsizetype k = i + 2; k <= j; ++k) {
                if (widthOf(lineStart, k) > width) {
                    lines.emplace_back(lineStart, k - 1);
                    lineStart = k - 1;
                }
            }
            // The word's last piece stays open as the current line, so the next word may still
            // join it.
            lineWidth = widthOf(lineStart, j);
        }
        i = j + 1;
    }
    // The open line is always emitted, so an empty paragraph yields one empty line.
    lines.emplace_back(lineStart, lineEnd);
}

template<typename WidthOf>
ReportTextLines ReportTextMeasurer::breakText(const QString &text, double width, bool wrap, double maxCharWidth,
                                              const WidthOf &widthOf, std::vector<Range> *ranges)
{
    ReportTextLines out;
    std::vector<Range> found;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const qsizetype length = end - start;
        // Most texts are short: no measuring when even the widest glyphs fit.
        const bool fits = double(length) * maxCharWidth <= width;
        if (fits || !wrap) {
            found.emplace_back(0, length);
            // Without wrapping the paragraph stays one line; it is measured only when the quick
            // check failed, and only to report an overflow.
            out.overflows = out.overflows || (!fits && widthOf.paragraph(start, end) > width + kTolerance);
        } else {
            const size_t first = found.size();
            const auto local = widthOf.shifted(start);
            // A paragraph that fits when measured whole is not broken, even though the quick check
            // failed.
            if (local.paragraph(start, end) <= width)
                found.emplace_back(0, length);
            else
                wrapParagraph(length, width, local, found);
            // Every line but the paragraph's last ended in a wrap, and its bit is its index among
            // all lines so far; lines from 64 on get none. If a paragraph gave one line and the
            // next wraps into three, bits 1 and 2 are set.
            for (size_t i = first; i + 1 < found.size() && out.lines.size() + qsizetype(i - first) < 64; ++i)
                out.softBreaks |= quint64(1) << (out.lines.size() + qsizetype(i - first));
            // Longer lines fit by construction: only a single character wider than the box sticks out.
            for (size_t i = first; i < found.size(); ++i)
                if (found[i].second - found[i].first == 1)
                    out.overflows = out.overflows || local(found[i].first, found[i].second) > width + kTolerance;
        }
        for (Range &r : found) {
            // Ranges are made absolute by adding the paragraph start, so they index the text
            // itself.
            out.lines.append(text.mid(start + r.first, r.second - r.first));
            if (ranges)
                ranges->emplace_back(start + r.first, start + r.second);
        }
        found.clear();
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return out;
}

namespace {

// Widths of stretches of one text in one font, words taken from a cache.
template<typename Measure>
struct PlainWidths {
    const QString &text;
    qsizetype offset;
    const Measure &measure;

    QChar charAt(qsizetype i) const { return text[offset + i]; }
    // Positions here are relative to offset and go through the word cache, while paragraph takes
    // positions in the whole text; that is why breakText passes it start and end unshifted.
    double operator()(qsizetype from, qsizetype to) const { return measure(text.mid(offset + from, to - from), false); }
    double paragraph(qsizetype from, qsizetype to) const { return measure(text.mid(from, to - from), true); }
    PlainWidths shifted(qsizetype by) const { return {text, by, measure}; }
};

// Widths of stretches of rich text: each character measured in the font of its span.
template<typename Measure>
struct RichWidths {
    const QString &text;
    const std::vector<int> &fontOf;     // by character
    qsizetype offset;
    const Measure &measure;

    QChar charAt(qsizetype i) const { return text[offset + i]; }
    double operator()(qsizetype from, qsizetype to) const { return paragraph(offset + from, offset + to); }
    double paragraph(qsizetype from, qsizetype to) const
    {
        double w = 0;
        for (qsizetype i = from; i < to;) {
            qsizetype j = i + 1;
            // A run of characters in one font is measured in one call.
            while (j < to && fontOf[size_t(j)] == fontOf[size_t(i)])
                ++j;
            w += measure(fontOf[size_t(i)], QStringView(text).mid(i, j - i));
            i = j;
        }
        return w;
    }
    RichWidths shifted(qsizetype by) const { return {text, fontOf, by, measure}; }
};

} // namespace

ReportTextLines ReportTextMeasurer::breakLines(int font, const QString &text, double width, bool wrap)
{
    Entry &e = m_fonts[size_t(font)];
    const auto measure = [this, &e](const QString &part, bool whole) {
        return whole ? e.metrics->horizontalAdvance(part) : wordWidth(e, part);
    };
    QString normal = text;
    // \r\n and lone \r both become \n, so every line end starts a new paragraph.
    if (normal.contains(QLatin1Char('\r'))) {
        normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return breakText(normal, width, wrap, e.maxCharWidth, PlainWidths<decltype(measure)>{normal, 0, measure}, nullptr);
}

ReportTextLines ReportTextMeasurer::breakLines(int font, const ReportRichText &rich, double width, bool wrap)
{
    // Each span's font is a font of its own; characters outside spans use the base font.
    std::vector<int> fontOf(size_t(rich.text.size()), font);
    // The base font is copied and m_fonts is indexed afresh inside measure, since fontIndex may
    // add entries while the spans are resolved.
    const QFont base = m_fonts[size_t(font)].font;
    for (const ReportTextSpan &span : rich.spans) {
        const int styledFont = fontIndex(styled(base, span.fontStyle));
        for (int i = span.start; i < span.start + span.length && i < rich.text.size(); ++i)
            fontOf[size_t(i)] = styledFont;
    }
    const auto measure = [this](int f, QStringView part) { return m_fonts[size_t(f)].metrics->horizontalAdvance(part.toString()); };
    std::vector<Range> ranges;
    // Infinity as the widest glyph turns off the quick fit check, because character widths differ
    // by font; every non-empty paragraph is measured.
    ReportTextLines out = breakText(rich.text, width, wrap, std::numeric_limits<double>::infinity(),
                                    RichWidths<decltype(measure)>{rich.text, fontOf, 0, measure}, &ranges);
    // Spans follow their characters onto the lines, which are joined by one '\n' each.
    std::vector<int> at(size_t(rich.text.size()), -1);
    // at maps each source character to its position in the lines joined by '\n'; characters
    // dropped at a break stay at -1.
    int joined = 0;
    for (const Range &r : ranges) {
        for (qsizetype i = r.first; i < r.second; ++i)
            at[size_t(i)] = joined + int(i - r.first);
        joined += int(r.second - r.first) + 1;
    }
    // For "ab cd" with one span over all five characters, broken into "ab" and "cd", at is 0, 1,
    // -1, 3, 4, and the span becomes two pieces: start 0 length 2 and start 3 length 2.
    for (const ReportTextSpan &span : rich.spans) {
        ReportTextSpan piece = span;
        piece.length = 0;
        for (int i = span.start; i < span.start + span.length && i < rich.text.size(); ++i) {
            const int to = at[size_t(i)];
            // A character extends the current piece only when it lands right after it; a break or
            // a dropped character closes the piece and starts another.
            if (to >= 0 && piece.length > 0 && to == piece.start + piece.length) {
                ++piece.length;
                continue;
            }
            if (piece.length > 0)
                out.spans.push_back(piece);
            piece.start = to;
            piece.length = to >= 0 ? 1 : 0;
        }
        if (piece.length > 0)
            out.spans.push_back(piece);
    }
    return out;
}
