/*
 * Maps each UTF-16 code unit to one glyph index and advance from a QRawFont, caching per
 * character, and lays a string out as a single QGlyphRun, optionally stretching spaces for
 * justified lines. font() hands out one Font per exact (QFont, pixel size) pair from a
 * thread-local list, and callers shape text through that Font.
 */
#include "ReportGlyphCache.h"

#include <QList>
#include <QPointF>
#include <vector>

namespace {
constexpr int kFontLimit = 64;
}

ReportGlyphCache::Font::Font(const QFont &font, double pixelSize) : m_font(font)
{
    m_raw = QRawFont::fromFont(font);
    m_raw.setPixelSize(pixelSize);
}

const ReportGlyphCache::Font::Glyph &ReportGlyphCache::Font::glyph(char16_t c)
{
    Glyph *g = nullptr;
    if (c < m_latin.size())
        g = &m_latin[c];
    else
        g = &m_other[c];
    // Each character is resolved once; one the font cannot map, or a lone surrogate half, is still
    // marked known with index 0 and zero advance, so it is not looked up again.
    if (!g->known) {
        const QChar ch(c);
        quint32 index = 0;
        int count = 1;
        if (!ch.isSurrogate() && m_raw.glyphIndexesForChars(&ch, 1, &index, &count) && count == 1) {
            QPointF advance;
            m_raw.advancesForGlyphIndexes(&index, &advance, 1);
            g->index = index;
            g->advance = advance.x();
        }
        g->known = true;
    }
    return *g;
}

ReportGlyphCache::Run ReportGlyphCache::Font::shape(QStringView text, double spreadTo)
{
    Run run;
    QList<quint32> indexes(text.size());
    QList<QPointF> positions(text.size());
    double x = 0;
    qsizetype spaces = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph &g = glyph(text[i].unicode());
        if (g.index == 0 && !text[i].isSpace())
            run.complete = false;
        spaces += text[i] == QLatin1Char(' ') ? 1 : 0;
        indexes[i] = g.index;
        positions[i] = QPointF(x, 0);
        x += g.advance;
    }
    // Only plain spaces take the slack, each an equal share. Example: "a b c" at 5px per glyph is
    // 25px; spreadTo 35 gives 5px per space, so b lands at 15, c at 30, width 35.
    if (spreadTo > x && spaces > 0) {
        const double extra = (spreadTo - x) / double(spaces);
        double shift = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            positions[i].rx() += shift;
            if (text[i] == QLatin1Char(' '))
                shift += extra;
        }
        x = spreadTo;
    }
    run.width = x;
    run.glyphs.setRawFont(m_raw);
    run.glyphs.setGlyphIndexes(indexes);
    run.glyphs.setPositions(positions);
    run.glyphs.setUnderline(m_font.underline());
    run.glyphs.setStrikeOut(m_font.strikeOut());
    return run;
}

ReportGlyphCache::Font &ReportGlyphCache::font(const QFont &font, double pixelSize)
{
    struct Entry {
        QFont font;
        double pixelSize;
        std::unique_ptr<Font> glyphs;
    };
    thread_local std::vector<Entry> cache;
    for (Entry &e : cache)
        if (e.pixelSize == pixelSize && e.font == font)
            return *e.glyphs;
    // Fonts sit behind unique_ptr so their addresses survive vector growth; a reference from an
    // earlier call stays valid only until this clear destroys it.
    if (cache.size() >= kFontLimit)
        cache.clear();
    cache.push_back({font, pixelSize, std::make_unique<Font>(font, pixelSize)});
    return *cache.back().glyphs;
}
