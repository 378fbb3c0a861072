#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <memory>

// Turns text into positioned glyphs without the full text shaper: report
// text is Latin script with kerning off, so a glyph and an advance per
// character is all it takes, and printing a long list stays fast.
class ReportGlyphCache {
public:
    struct Run {
        QGlyphRun glyphs;
        double width = 0;
        bool complete = true;     // false: some character needs a fallback font
    };

    class Font {
    public:
        Font(const QFont &font, double pixelSize);
        // With spreadTo wider than the text, spaces grow until the text fills it.
        Run shape(QStringView text, double spreadTo = 0);

    private:
        struct Glyph {
            quint32 index = 0;
            double advance = 0;
            bool known = false;
        };
        const Glyph &glyph(char16_t c);

        QRawFont m_raw;
        QFont m_font;
        std::array<Glyph, 0x180> m_latin;
        QHash<char16_t, Glyph> m_other;
    };

    // The glyphs of a font at a device pixel size; kept for the thread's lifetime.
    static Font &font(const QFont &font, double pixelSize);
};
