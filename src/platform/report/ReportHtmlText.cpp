/*
 * Converts a small HTML subset into plain text plus style spans: entities are decoded, CR and CRLF
 * become LF, br gives a line break, and b/strong, i/em, u, s/strike and font color tags set the
 * look of the text that follows. Looks live on a stack whose bottom entry is the unstyled default;
 * text gathers in plain and is flushed under the current look before any tag changes the stack.
 * Other tags are dropped while their text is kept.
 */
#include "ReportHtmlText.h"

#include <QColor>
#include <vector>

namespace {

struct Look {
    int fontStyle = 0;
    QColor color;
    QString tag;      // the tag that opened it
};

int styleOfTag(const QString &tag)
{
    if (tag == QLatin1String("b") || tag == QLatin1String("strong")) return 1;
    if (tag == QLatin1String("i") || tag == QLatin1String("em")) return 2;
    if (tag == QLatin1String("u")) return 4;
    if (tag == QLatin1String("s") || tag == QLatin1String("strike")) return 8;
    return 0;
}

QColor colorOf(const QString &attributes)
{
    // Takes the first "color" and the first '=' after it; the value is quoted or runs to the next
    // space, and an unparsable value gives an invalid colour so the look keeps the one it
    // inherited.
    const qsizetype at = attributes.indexOf(QLatin1String("color"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    qsizetype i = attributes.indexOf(QLatin1Char('='), at);
    if (i < 0)
        return {};
    QString value = attributes.mid(i + 1).trimmed();
    if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) {
        const qsizetype end = value.indexOf(value[0], 1);
        value = value.mid(1, end < 0 ? -1 : end - 1);
    } else {
        value = value.section(QLatin1Char(' '), 0, 0);
    }
    const QColor c = QColor::fromString(value.trimmed());
    return c.isValid() ? c : QColor();
}

QString entity(const QString &name)
{
    if (name == QLatin1String("amp")) return QStringLiteral("&");
    if (name == QLatin1String("lt")) return QStringLiteral("<");
    if (name == QLatin1String("gt")) return QStringLiteral(">");
    if (name == QLatin1String("quot")) return QStringLiteral("\"");
    if (name == QLatin1String("apos")) return QStringLiteral("'");
    if (name == QLatin1String("nbsp")) return QString(QChar(0xA0));
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                     : name.mid(1).toUInt(&ok);
        // Numeric references decode only to Unicode scalar values: zero, surrogate halves and
        // anything above U+10FFFF give an empty string.
        if (ok && code > 0 && code < 0x110000 && !QChar::isSurrogate(code))
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
    }
    return {};
}

} // namespace

ReportRichText ReportHtmlText::parse(const QString &html)
{
    ReportRichText out;
    std::vector<Look> stack{Look{}};
    const auto append = [&out, &stack](const QString &text) {
        const Look &look = stack.back();
        // Unstyled text gets no span; styled text extends the previous span when contiguous and
        // identical, so "<b>a</b><b>b</b>" yields one span of length 2.
        if (look.fontStyle || look.color.isValid()) {
            const int start = int(out.text.size());
            ReportTextSpan *last = out.spans.empty() ? nullptr : &out.spans.back();
            if (last && last->start + last->length == start && last->fontStyle == look.fontStyle
                && last->color == look.color)
                last->length += int(text.size());
            else
                out.spans.push_back({start, int(text.size()), look.fontStyle, look.color});
        }
        out.text += text;
    };
    QString plain;
    const auto flush = [&] {
        if (!plain.isEmpty())
            append(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == QLatin1Char('&')) {
            const qsizetype end = html.indexOf(QLatin1Char(';'), i);
            // Only a ';' within ten characters counts; an unknown or over-long entity decodes to
            // empty and the '&' falls through as a literal character.
            const QString decoded = end > i && end - i <= 10 ? entity(html.mid(i + 1, end - i - 1)) : QString();
            if (!decoded.isEmpty()) {
                plain += decoded;
                i = end;
                continue;
            }
        }
        if (c == QLatin1Char('\r')) {
            plain += QLatin1Char('\n');
            if (i + 1 < html.size() && html[i + 1] == QLatin1Char('\n'))
                ++i;
            continue;
        }
        // A '<' with no later '>' is kept as text like any other character.
        const qsizetype end = c == QLatin1Char('<') ? html.indexOf(QLatin1Char('>'), i) : -1;
        if (end < 0) {
            plain += c;
            continue;
        }
        // A tag: <name attributes> or </name>.
        const QString inside = html.mid(i + 1, end - i - 1).trimmed();
        i = end;
        const bool closing = inside.startsWith(QLatin1Char('/'));
        const QString body = closing ? inside.mid(1).trimmed() : inside;
        // Slashes are stripped from the name so forms such as <br/> and <br /> match.
        const QString name = body.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('/')).toLower();
        if (name == QLatin1String("br")) {
            plain += QLatin1Char('\n');
            continue;
        }
        const int fontStyle = styleOfTag(name);
        if (!fontStyle && name != QLatin1String("font"))
            continue;
        flush();
        if (closing) {
            // Closes the innermost look the same tag opened, with whatever was opened inside it.
            for (size_t k = stack.size(); k-- > 1;)
                if (stack[k].tag == name) {
                    stack.resize(k);
                    break;
                }
            continue;
        }
        // A new look starts from the current one, so nested tags combine: b inside i gives bits
        // 2|1.
        Look look = stack.back();
        look.tag = name;
        look.fontStyle |= fontStyle;
        if (name == QLatin1String("font")) {
            const QColor color = colorOf(body.mid(4));
            if (color.isValid())
                look.color = color;
        }
        // Nesting is capped at 64 looks; deeper opening tags change nothing.
        if (stack.size() < 64)
            stack.push_back(look);
    }
    flush();
    return out;
}
