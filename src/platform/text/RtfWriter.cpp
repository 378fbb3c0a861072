/*
 * Turns a QTextDocument into RTF text in the Turkish ANSI code page. Each block becomes one
 * paragraph with its alignment and optional list marker. Each text fragment becomes a braced group
 * with its font, size, colour and style. The font and colour tables are filled while the
 * paragraphs are written, so the header can only be put together after the body.
 */
#include "platform/text/CodePage1254.h"
#include "platform/text/RichText.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace RichText {

namespace {

// Single-use writer: m_fonts and m_colors only grow during one write() call and give the indexes
// that \f and \cf refer to.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument &document) : m_document(document) {}

    QByteArray write()
    {
        // The body must be written first, because writing it is what fills m_fonts and m_colors,
        // which the header lists.
        QByteArray body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            writeParagraph(block, body);
            body += "\\par\n";
        }
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset162 " + escaped(m_fonts.at(i)) + ";}";
        // The lone semicolon makes colour entry 0 empty, which is why colorIndex adds one.
        rtf += "}\n{\\colortbl ;";
        for (const QColor &color : std::as_const(m_colors))
            rtf += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ";";
        rtf += "}\n" + body + "}\n";
        return rtf;
    }

private:
    void writeParagraph(const QTextBlock &block, QByteArray &out)
    {
        out += "\\pard";
        // The checks run in this order, so a value that sets more than one horizontal flag is
        // written as centred first, then right, then justified; anything else is left-aligned.
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out += "\\qc";
        else if (align & Qt::AlignRight)
            out += "\\qr";
        else if (align & Qt::AlignJustify)
            out += "\\qj";
        else
            out += "\\ql";
        if (QTextList *list = block.textList())
            writeListMarker(list, block, out);
        // Each fragment gets its own braced group, so its \plain and style switches end with the
        // group and do not carry into the next run.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            out += '{' + charFormat(fragment.charFormat()) + ' ' + escaped(fragment.text()) + '}';
        }
    }

    // Word 95 paragraph numbering: every reader since knows it, and {\pntext}
    // shows the marker to those that do not.
    static void writeListMarker(QTextList *list, const QTextBlock &block, QByteArray &out)
    {
        // Only ListDecimal is numbered; every other list style gets a bullet.
        const bool numbered = list->format().style() == QTextListFormat::ListDecimal;
        out += "\\fi-360\\li720";
        if (numbered) {
            // itemNumber is zero-based, so the first item is written as "1.".
            const QByteArray number = QByteArray::number(list->itemNumber(block) + 1);
            out += "{\\pntext " + number + ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}";
        } else {
            out += "{\\pntext \\u8226\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb \\u8226\\'95}}";
        }
    }

    QByteArray charFormat(const QTextCharFormat &format)
    {
        QByteArray out = "\\plain\\f" + QByteArray::number(fontIndex(family(format)));
        // \fs counts half-points: 10.5 pt gives qRound(21.0) = 21. A size that is zero or below
        // writes no \fs.
        const qreal points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                            : m_document.defaultFont().pointSizeF();
        if (points > 0)
            out += "\\fs" + QByteArray::number(qRound(points * 2));
        // Colour is written only when the run sets its own foreground brush, so default-coloured
        // text gets no \cf.
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
        if (format.fontWeight() >= QFont::Bold)
            out += "\\b";
        if (format.fontItalic())
            out += "\\i";
        if (format.fontUnderline())
            out += "\\ul";
        return out;
    }

    QString family(const QTextCharFormat &format) const
    {
        const QStringList families = format.fontFamilies().toStringList();
        // The first family listed is used; an empty list or an empty first name falls back to the
        // document's default font.
        return families.isEmpty() || families.first().isEmpty() ? m_document.defaultFont().family()
                                                                 : families.first();
    }

    int fontIndex(const QString &family)
    {
        // Same family, same index: fonts are numbered in the order they are first met, and the
        // comparison is case-sensitive.
        int index = static_cast<int>(m_fonts.indexOf(family));
        if (index < 0) {
            index = static_cast<int>(m_fonts.size());
            m_fonts << family;
        }
        return index;
    }

    int colorIndex(const QColor &color)
    {
        // Converting to RGB first makes the same colour given in another colour spec compare equal
        // and share one table entry.
        const QColor rgb = color.toRgb();
        int index = static_cast<int>(m_colors.indexOf(rgb));
        if (index < 0) {
            index = static_cast<int>(m_colors.size());
            m_colors << rgb;
        }
        return index + 1;  // entry 0 is the reader's default colour
    }

    static QByteArray escaped(const QString &text)
    {
        QByteArray out;
        for (const QChar ch : text) {
            const char16_t code = ch.unicode();
            // RTF's three control characters get a backslash; tab and line breaks become control
            // words. Other characters below 0x20 write nothing.
            if (code == u'\\' || code == u'{' || code == u'}') {
                out += '\\';
                out += static_cast<char>(code);
            } else if (code == u'\t') {
                out += "\\tab ";
            } else if (code == QChar::LineSeparator || code == u'\n') {
                out += "\\line ";
            } else if (code == QChar::Nbsp) {
                out += "\\~";
            } else if (code >= 0x20 && code < 0x7F) {
                out += static_cast<char>(code);
            } else if (code >= 0x20) {
                out += "\\u" + QByteArray::number(static_cast<qint16>(code));
                const unsigned char fallback = CodePage1254::fromUnicode(ch);
                out += fallback ? "\\'" + QByteArray::number(fallback, 16).rightJustified(2, '0') : QByteArray("?");
            }
        }
        return out;
    }

    const QTextDocument &m_document;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray toRtf(const QTextDocument &document)
{
    return RtfWriter(document).write();
}

bool isRtf(const QByteArray &text)
{
    // Leading whitespace is ignored; only the opening group and control word are checked, not the
    // rest of the text.
    return text.trimmed().startsWith("{\\rtf");
}

} // namespace RichText
