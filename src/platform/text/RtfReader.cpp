/*
 * Parses RTF into a QTextDocument in one pass. step() dispatches braces, control words and plain
 * bytes, and a stack of GroupState copies scopes character formatting and the current destination
 * to each group. Paragraph alignment and list kind live outside the stack until a paragraph ends.
 * Text collects in m_pending while its format stays equal, and flush() inserts it; group
 * boundaries, paragraph ends and format changes all flush first. The font and colour tables fill
 * lookups that currentFormat() reads later, and fromRtf falls back to UTF-8 plain text for input
 * that is not RTF.
 */
#include "platform/text/CodePage1254.h"
#include "platform/text/RichText.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace RichText {

namespace {

// Where text goes: Text into the document, Skip nowhere, the two tables into lookups, ListMarker
// into m_marker; ParagraphNumbering only reads \pn keywords to pick the list kind.
enum class Destination { Text, Skip, FontTable, ColorTable, ListMarker, ParagraphNumbering };

// Character state; RTF scopes it to the enclosing group.
struct GroupState {
    Destination destination = Destination::Text;
    // -1 is never a key in m_fonts (only numbers >= 0 are inserted), so no family is set.
    int font = -1;
    int halfPoints = 0;  // 0: the document's default size
    // Index into m_colors; 0 and indexes past the table leave the foreground unset.
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
};

enum class ListKind { None, Bullet, Numbered };

// Not stacked, so it survives group ends; only \pard resets it.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    ListKind list = ListKind::None;
    bool listFromTable = false;  // \lsN of Word 97 lists: the kind comes from the marker text
};

// Deeper nesting is read as text of the deepest group: nothing real nests so far.
constexpr int maxDepth = 512;

class RtfReader {
public:
    // m_in is a reference, so the byte array must outlive the reader.
    RtfReader(const QByteArray &rtf, QTextDocument *document) : m_in(rtf), m_document(document), m_cursor(document)
    {
    }

    void read()
    {
        m_document->clear();
        m_cursor = QTextCursor(m_document);
        // The base entry starts as Skip so bytes before "{\rtf" are dropped; closeGroup never pops
        // it because it requires more than one entry.
        m_stack.push_back(GroupState{});
        m_stack.back().destination = Destination::Skip;  // until "{\rtf"
        while (m_pos < m_in.size())
            step();
        flush();
        // For example, "{\rtf1 a}" ends here with endParagraph(false), which gives the only block
        // its alignment; "{\rtf1 a\par}" already ended it.
        if (!m_blockPending)  // text after the last "\par", or none at all
            endParagraph(false);
    }

private:
    GroupState &state() { return m_stack.back(); }

    void step()
    {
        const char c = m_in.at(m_pos++);
        switch (c) {
        case '{':
            // Pending text is inserted with its own format before the group changes state.
            flush();
            // Past maxDepth a brace is counted instead of pushed; the matching '}' pays the count
            // back and leaves the stack alone.
            if (static_cast<int>(m_stack.size()) < maxDepth)
                m_stack.push_back(state());
            else
                ++m_overflow;
            m_pendingSkip = 0;
            // Only a brace at the very first byte turns the copied Skip into Text; later groups
            // inherit their parent's destination.
            if (m_stack.size() == 2 && m_pos == 1)
                state().destination = Destination::Text;  // the document group
            break;
        case '}':
            flush();
            m_pendingSkip = 0;
            if (m_overflow > 0)
                --m_overflow;
            else if (m_stack.size() > 1)
                closeGroup();
            break;
        case '\\':
            controlSequence();
            break;
        // Source line breaks are not text; only a backslash before a newline ends a paragraph.
        case '\r':
        case '\n':
            break;
        default:
            character(static_cast<unsigned char>(c));
        }
    }

    void closeGroup()
    {
        const Destination closed = state().destination;
        m_stack.pop_back();
        // Font entries nested in their own groups return to the table and keep the number; it is
        // cleared only when the table itself is left.
        if (closed == Destination::FontTable && state().destination != Destination::FontTable)
            m_fontNumber = -1;
        // Reclassifies a \ls paragraph once its marker text is known, in case the marker group
        // closes after \ls.
        if (closed == Destination::ListMarker) {
            m_markerSeen = true;
            if (m_paragraph.listFromTable)
                m_paragraph.list = markerKind();
        }
    }

    // Word 97 lists name their kind in a table we do not read; the marker it
    // prints before the paragraph tells a number from a bullet.
    ListKind markerKind() const
    {
        // For example, marker "1.\t" gives Numbered, while a bullet glyph or no marker at all
        // gives Bullet.
        const bool numbered = std::any_of(m_marker.cbegin(), m_marker.cend(), [](QChar ch) { return ch.isDigit(); });
        return m_markerSeen && numbered ? ListKind::Numbered : ListKind::Bullet;
    }

    void controlSequence()
    {
        // A backslash at the end of input is dropped.
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isAsciiLetter(m_in.at(m_pos)))
            ++m_pos;
        // The keyword is compared on at most its first 32 letters.
        const QByteArray word = m_in.mid(start, std::min<qsizetype>(m_pos - start, 32));
        std::optional<int> parameter;
        bool negative = false;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in.at(m_pos)))) {
            // Digits beyond the tenth are consumed but not added, so qint64 cannot overflow. For
            // example, \fs99999999999 reads 9999999999, which clamps to 2147483647.
            if (digits++ < 10)
                value = value * 10 + (m_in.at(m_pos) - '0');
            ++m_pos;
        }
        if (digits > 0)
            parameter = static_cast<int>(std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647));
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;  // the delimiter belongs to the word
        if (m_pendingSkip > 0 && word != "u") {
            --m_pendingSkip;
            return;
        }
        controlWord(word, parameter);
    }

    void controlSymbol(char c)
    {
        if (c == '\'') {
            // A short or non-hex pair is consumed but yields no character.
            const QByteArray hex = m_in.mid(m_pos, 2);
            m_pos += hex.size();
            bool ok = hex.size() == 2;
            const int byte = ok ? hex.toInt(&ok, 16) : 0;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                return;
            }
            if (ok)
                text(CodePage1254::toUnicode(static_cast<unsigned char>(byte)));
            return;
        }
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(QChar::fromLatin1(c));
            break;
        case '~':
            text(QChar(QChar::Nbsp));
            break;
        case '_':
            text(QChar(u'-'));
            break;
        case '*':
            m_ignorable = true;  // an unknown destination after it is skipped
            return;
        case '\n':
        case '\r':
            paragraph();
            break;
        default:
            break;  // \- optional hyphen, \| and the rest: nothing to show
        }
        m_ignorable = false;
    }

    void controlWord(const QByteArray &word, std::optional<int> parameter)
    {
        // Takes and clears the \* flag so that it applies to this word only.
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        // A missing parameter reads as 1, so \b turns bold on and \b0 turns it off.
        const int n = parameter.value_or(1);
        GroupState &s = state();
        if (destinationWord(word, ignorable))
            return;
        // Inside a skipped group, every word except destination words is ignored.
        if (s.destination == Destination::Skip)
            return;
        // Components accumulate in m_color until text() sees ';'.
        if (s.destination == Destination::ColorTable) {
            if (word == "red")
                m_color.setRed(std::clamp(n, 0, 255));
            else if (word == "green")
                m_color.setGreen(std::clamp(n, 0, 255));
            else if (word == "blue")
                m_color.setBlue(std::clamp(n, 0, 255));
            return;
        }
        if (s.destination == Destination::FontTable) {
            // The \fN in the table names the entry whose name text() collects.
            if (word == "f")
                m_fontNumber = n;
            return;
        }
        if (s.destination == Destination::ParagraphNumbering) {
            if (word == "pnlvlblt")
                m_paragraph.list = ListKind::Bullet;
            else if (word == "pndec" || word == "pnlcltr" || word == "pnucltr" || word == "pnlcrm" || word == "pnucrm")
                m_paragraph.list = ListKind::Numbered;
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = std::clamp(n, 0, 8);
        } else if (word == "u") {
            if (parameter) {
                text(QChar(static_cast<char16_t>(static_cast<quint16>(*parameter))));
                m_pendingSkip = s.unicodeSkip;
            }
        } else if (word == "par" || word == "row") {
            // \row and \cell flatten tables into paragraphs and tabs.
            paragraph();
        } else if (word == "line") {
            text(QChar(QChar::LineSeparator));
        } else if (word == "tab" || word == "cell") {
            text(QChar(u'\t'));
        } else if (word == "emdash") {
            text(QChar(0x2014));
        } else if (word == "endash") {
            text(QChar(0x2013));
        } else if (word == "bullet") {
            text(QChar(0x2022));
        } else if (word == "lquote" || word == "rquote") {
            text(QChar(word == "lquote" ? 0x2018 : 0x2019));
        } else if (word == "ldblquote" || word == "rdblquote") {
            text(QChar(word == "ldblquote" ? 0x201C : 0x201D));
        } else {
            formatWord(word, parameter);
        }
    }

    // Words that open a destination; true when the word was one.
    bool destinationWord(const QByteArray &word, bool ignorable)
    {
        GroupState &s = state();
        // \rtf is consumed, so its version number does nothing.
        if (word == "rtf")
            return true;
        static const QList<QByteArray> skipped = {
            "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
            "footerl", "footerr", "footerf", "footnote", "annotation", "listtable", "listoverridetable",
            "revtbl", "rsidtbl", "generator", "xmlnstbl", "latentstyles", "themedata", "colorschememapping",
            "datastore", "fldinst", "pntxta", "pntxtb", "filetbl", "mmathPr", "userprops", "docvar",
            "nonshppict", "shp", "template"};
        if (word == "fonttbl") {
            // A table entered from a skipped group stays skipped.
            s.destination = s.destination == Destination::Skip ? Destination::Skip : Destination::FontTable;
        } else if (word == "colortbl") {
            if (s.destination != Destination::Skip) {
                s.destination = Destination::ColorTable;
                m_color = QColor(0, 0, 0);
            }
        } else if (word == "pntext" || word == "listtext") {
            s.destination = s.destination == Destination::Skip ? Destination::Skip : Destination::ListMarker;
            // Each new marker group starts its text afresh.
            m_marker.clear();
        } else if (word == "pn") {
            s.destination = s.destination == Destination::Skip ? Destination::Skip : Destination::ParagraphNumbering;
        } else if (skipped.contains(word) || ignorable) {
            s.destination = Destination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void formatWord(const QByteArray &word, std::optional<int> parameter)
    {
        GroupState &s = state();
        if (s.destination != Destination::Text)
            return;  // a list marker's own \pard and fonts are not the paragraph's
        const int n = parameter.value_or(1);
        if (word == "b") {
            s.bold = n != 0;
        } else if (word == "i") {
            s.italic = n != 0;
        } else if (word == "ul") {
            s.underline = n != 0;
        } else if (word == "ulnone") {
            s.underline = false;
        } else if (word == "f") {
            s.font = n;
        } else if (word == "fs") {
            // Half-points: \fs24 gives 12 pt; the clamp caps sizes at 1638 pt.
            s.halfPoints = std::clamp(n, 0, 3276);
        } else if (word == "cf") {
            s.color = n;
        } else if (word == "plain") {
            const GroupState reset;
            s.font = reset.font;
            s.halfPoints = reset.halfPoints;
            s.color = reset.color;
            s.bold = s.italic = s.underline = false;
        } else if (word == "pard") {
            // \pard clears alignment and list kind.
            m_paragraph = ParagraphState{};
        } else if (word == "ql") {
            m_paragraph.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            m_paragraph.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            m_paragraph.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            m_paragraph.alignment = Qt::AlignJustify;
        } else if (word == "ls") {
            // The list number itself is not read; the kind comes from the marker seen so far and
            // is revised again when a later marker group closes.
            m_paragraph.listFromTable = true;
            m_paragraph.list = markerKind();
        }
    }

    void character(unsigned char c)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        // Any plain byte cancels a pending \*, so \* only acts on a control word that follows it
        // directly.
        m_ignorable = false;
        text(CodePage1254::toUnicode(c));
    }

    void text(QChar ch)
    {
        switch (state().destination) {
        case Destination::Text:
            // The run continues while the format built from the current group equals the run's;
            // any difference inserts the run first, so each insertText call has a single format.
            if (m_pendingFormat != std::optional<QTextCharFormat>(currentFormat())) {
                flush();
                m_pendingFormat = currentFormat();
            }
            m_pending += ch;
            break;
        case Destination::FontTable:
            if (ch == u';') {
                // Font names end at ';'; a name read without an \fN before it is discarded.
                if (m_fontNumber >= 0)
                    m_fonts.insert(m_fontNumber, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += ch;
            }
            break;
        case Destination::ColorTable:
            if (ch == u';') {
                // Every ';' appends a colour, an empty entry as black, so positions stay aligned
                // with \cfN indexes.
                m_colors << m_color;
                m_color = QColor(0, 0, 0);
            }
            break;
        case Destination::ListMarker:
            m_marker += ch;
            break;
        default:
            break;
        }
    }

    QTextCharFormat currentFormat() const
    {
        const GroupState &s = m_stack.back();
        QTextCharFormat format;
        // A font number maps through the font table; a missing or empty name leaves the family
        // unset.
        if (const auto font = m_fonts.constFind(s.font); font != m_fonts.constEnd() && !font->isEmpty())
            format.setFontFamilies({*font});
        if (s.halfPoints > 0)
            format.setFontPointSize(s.halfPoints / 2.0);
        // Entry 0 of the colour table is the reader's default: no colour set.
        if (s.color > 0 && s.color < m_colors.size())
            format.setForeground(m_colors.at(s.color));
        if (s.bold)
            format.setFontWeight(QFont::Bold);
        if (s.italic)
            format.setFontItalic(true);
        if (s.underline)
            format.setFontUnderline(true);
        return format;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // The text may open the block that a previous \par left pending.
        startPendingBlock();
        m_cursor.insertText(m_pending, m_pendingFormat.value_or(QTextCharFormat()));
        m_pending.clear();
    }

    void paragraph()
    {
        // A \par inside a marker, table or skipped group does not end a paragraph.
        if (state().destination != Destination::Text)
            return;
        endParagraph(true);
    }

    // A "\par" opens the next paragraph only once something follows it, so
    // the final "\par" most writers end with adds no empty paragraph.
    void startPendingBlock()
    {
        if (!m_blockPending)
            return;
        m_blockPending = false;
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }

    // Gives the finished paragraph its alignment and list; `more` when another may follow.
    void endParagraph(bool more)
    {
        flush();
        startPendingBlock();
        // Alignment goes on the finished block after its text is in, because \qc and similar words
        // may come anywhere before the \par.
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setAlignment(m_paragraph.alignment);
        m_cursor.setBlockFormat(block);
        if (m_paragraph.list != ListKind::None) {
            const QTextListFormat::Style style =
                m_paragraph.list == ListKind::Numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
            // Consecutive list paragraphs of the same style join one QTextList; a change of style
            // starts a new list.
            if (m_list && m_list->format().style() == style)
                m_list->add(m_cursor.block());
            else
                m_list = m_cursor.createList(style);
        } else {
            // A non-list paragraph ends the list, so a later list starts numbering again.
            m_list = nullptr;
        }
        m_marker.clear();
        m_markerSeen = false;
        // With more false at the end of input, no block is left pending.
        m_blockPending = more;
    }

    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    // Open braces not pushed past maxDepth; closing braces pay these back first.
    int m_overflow = 0;
    int m_pendingSkip = 0;
    bool m_ignorable = false;
    ParagraphState m_paragraph;
    // The list that the previous paragraph joined; the document owns it.
    QTextList *m_list = nullptr;
    bool m_blockPending = false;
    bool m_markerSeen = false;
    QString m_pending;
    // Empty before the first run, so the first character always starts a new run.
    std::optional<QTextCharFormat> m_pendingFormat;
    QHash<int, QString> m_fonts;
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    QColor m_color;
    QString m_marker;
};

} // namespace

void fromRtf(const QByteArray &rtf, QTextDocument *document)
{
    // Non-RTF input is shown as UTF-8 plain text.
    if (!isRtf(rtf)) {
        document->setPlainText(QString::fromUtf8(rtf));
        return;
    }
    // Trimmed so that leading whitespace cannot keep the first '{' off byte 0; the temporary lives
    // until read() returns.
    RtfReader(rtf.trimmed(), document).read();
}

QString plainText(const QByteArray &rtf)
{
    // Renders through a throwaway document, so the text keeps the paragraph breaks the reader
    // builds.
    QTextDocument document;
    fromRtf(rtf, &document);
    return document.toPlainText();
}

} // namespace RichText
