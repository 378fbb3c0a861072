// RTF written by the program and by other word processors, read into a document.
#include "TestMain.h"
#include "platform/text/RichText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::StringLiterals;

namespace {

// Lower- and upper-case Turkish letters. The round trip and the truncation test both use them, so
// both cover characters beyond 7-bit ASCII that toRtf has to escape.
const QString turkish = u"ğ ü ş ı ö ç İ Ğ Ü Ş Ö Ç"_s;

// The formatting of one run of text, as the toolbar sets it.
struct Run {
    // Text of one fragment. Adjacent text with an equal format merges into one fragment, so each
    // Run marks a formatting boundary.
    QString text;
    QString family;
    // Size in points; fractional sizes such as 11.5 are part of the round trip.
    qreal points = 0;
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Turns a Run into the format the cursor inserts with: a single font family, and bold as weight
// Bold or Normal.
QTextCharFormat formatOf(const Run &run)
{
    QTextCharFormat format;
    format.setFontFamilies({run.family});
    format.setFontPointSize(run.points);
    format.setForeground(run.color);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    return format;
}

// Reads back one Run per fragment of the block. The family is the first one listed or empty. Bold
// means a weight of at least Bold, so a heavier weight also counts.
QList<Run> runsOf(const QTextBlock &block)
{
    QList<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        runs << Run{it.fragment().text(), f.fontFamilies().toStringList().value(0), f.fontPointSize(),
                    f.foreground().color(), f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline()};
    }
    return runs;
}

// The document is parented to the caller's object and is deleted along with it.
QTextDocument *read(const QByteArray &rtf, QObject *parent)
{
    auto *document = new QTextDocument(parent);
    RichText::fromRtf(rtf, document);
    return document;
}

} // namespace

class RichTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toolbarFormattingSurvivesTheRoundTrip();
    void foreignRtfReadsAsItsText_data();
    void foreignRtfReadsAsItsText();
    void foreignFormattingAndLists();
    void malformedInputEnds_data();
    void malformedInputEnds();
    void everyTruncationOfADocumentReadsAPrefix();
};

// Builds a document with the toolbar's kinds of formatting, writes it as RTF and reads it back. It
// compares text, block count, alignment, list style and every run, and a second write of the copy
// must give the same bytes.
void RichTextTest::toolbarFormattingSurvivesTheRoundTrip()
{
    const Run title{u"Başlık "_s + turkish, u"DejaVu Serif"_s, 16, QColor(200, 0, 0), true, false, false};
    // Braces and a backslash are RTF syntax, so the writer has to escape them for this text to
    // survive.
    const Run plain{u"Düz {metin} \\ yol"_s, u"MS Sans Serif"_s, 8, QColor(0, 0, 0)};
    const Run slanted{u"eğik ve altı çizili"_s, u"Liberation Sans"_s, 11.5, QColor(0, 0, 255), false, true, true};
    const Run bulletA{u"Boyama: Ağaç"_s, u"MS Sans Serif"_s, 10, QColor(0, 128, 0), true, true, true};
    const Run bulletB{u"Şarkı"_s, u"MS Sans Serif"_s, 10, QColor(0, 0, 0)};
    const Run numbered{u"Oyun"_s, u"MS Sans Serif"_s, 10, QColor(0, 0, 0)};

    QTextDocument source;
    QTextCursor cursor(&source);
    // The first call reuses the document's existing block. Later calls insert a block, which
    // copies the previous block's format including its list, so only alignment is set here.
    auto paragraph = [&](Qt::Alignment align, const QList<Run> &runs, bool first = false) {
        if (!first)
            cursor.insertBlock();
        QTextBlockFormat block = cursor.blockFormat();  // a new paragraph stays in its list
        block.setAlignment(align);
        cursor.setBlockFormat(block);
        for (const Run &run : runs)
            cursor.insertText(run.text, formatOf(run));
    };
    paragraph(Qt::AlignHCenter, {title}, true);
    paragraph(Qt::AlignRight, {plain, slanted});
    paragraph(Qt::AlignLeft, {bulletA});
    // Makes the bulletA block a disc list. bulletB then inherits it, and so does the first
    // numbered block until the next createList.
    cursor.createList(QTextListFormat::ListDisc);
    paragraph(Qt::AlignLeft, {bulletB});
    paragraph(Qt::AlignLeft, {numbered});
    // Moves the first numbered block into a new decimal list; the next numbered block and the
    // empty last one inherit it.
    cursor.createList(QTextListFormat::ListDecimal);
    paragraph(Qt::AlignLeft, {numbered});
    paragraph(Qt::AlignLeft, {});  // an empty last paragraph stays

    const QByteArray rtf = RichText::toRtf(source);
    // Every byte must be below 0x80, so the Turkish letters can only appear as escapes.
    for (const char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF is 7-bit text");
    QVERIFY(RichText::isRtf(rtf));

    QTextDocument copy;
    RichText::fromRtf(rtf, &copy);
    QCOMPARE(copy.toPlainText(), source.toPlainText());
    QCOMPARE(copy.blockCount(), source.blockCount());
    const QList<Qt::Alignment> alignments = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft,
                                             Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft};
    // Expected style per block, 0 for none: blocks 2 and 3 are disc, and blocks 4 to 6 are
    // decimal, the empty last paragraph included.
    const QList<int> listStyles = {0, 0, QTextListFormat::ListDisc, QTextListFormat::ListDisc,
                                   QTextListFormat::ListDecimal, QTextListFormat::ListDecimal,
                                   QTextListFormat::ListDecimal};
    QTextBlock a = source.begin();
    QTextBlock b = copy.begin();
    for (int i = 0; a.isValid(); ++i, a = a.next(), b = b.next()) {
        // Only the horizontal bits are compared, since the alignment may also carry vertical bits.
        QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignments.at(i));
        // The source is checked as well, so the table describes what the cursor built and not only
        // what the reader returned.
        QCOMPARE(a.textList() ? int(a.textList()->format().style()) : 0, listStyles.at(i));
        QCOMPARE(b.textList() ? int(b.textList()->format().style()) : 0, listStyles.at(i));
        const QList<Run> expected = runsOf(a);
        const QList<Run> got = runsOf(b);
        QCOMPARE(got.size(), expected.size());
        for (int r = 0; r < got.size(); ++r) {
            QCOMPARE(got[r].text, expected[r].text);
            QCOMPARE(got[r].family, expected[r].family);
            QCOMPARE(got[r].points, expected[r].points);
            QCOMPARE(got[r].color, expected[r].color);
            QCOMPARE(got[r].bold, expected[r].bold);
            QCOMPARE(got[r].italic, expected[r].italic);
            QCOMPARE(got[r].underline, expected[r].underline);
        }
    }
    // The two bullets form one list, the numbered items after them another.
    QCOMPARE(copy.findBlockByNumber(2).textList(), copy.findBlockByNumber(3).textList());
    // itemNumber counts from 0, so 1 means block 5 is the second item of a list that starts at
    // block 4, not the fifth item of a list shared with the bullets.
    QCOMPARE(copy.findBlockByNumber(5).textList()->itemNumber(copy.findBlockByNumber(5)), 1);
    // Writing the copy again gives the same source.
    QCOMPARE(RichText::toRtf(copy), rtf);
}

// Each row pairs RTF, much of it written the way other programs write it, with the plain text it
// must read as.
void RichTextTest::foreignRtfReadsAsItsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("code page 1254 escapes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1254 \\'f0\\'fc\\'fe\\'fd\\'f6\\'e7 \\'dd\\'d0\\'dc\\'de\\'d6\\'c7}")
        << u"ğüşıöç İĞÜŞÖÇ"_s;
    QTest::newRow("unicode with one fallback")
        << QByteArray("{\\rtf1\\uc1 \\u287?\\u305\\'fd a\\u-3988?}") << u"ğı a\uF06C"_s;
    QTest::newRow("unicode without fallback") << QByteArray("{\\rtf1\\uc0 \\u350 \\u304 x}") << u"Şİx"_s;
    QTest::newRow("two fallback characters, an escape among them")
        << QByteArray("{\\rtf1\\uc2 \\u351\\'fe?z}") << u"şz"_s;
    QTest::newRow("skip count is the group's")
        << QByteArray("{\\rtf1\\uc1 {\\uc3 \\u231abc}\\u246?d}") << u"çöd"_s;
    // Groups starting with \* are dropped whole, nested groups included, and unknown control words
    // are dropped too; \~ reads as a space.
    QTest::newRow("unknown words and ignorable destinations")
        << QByteArray("{\\rtf1\\ansi\\deflang1055\\viewkind4{\\*\\generator Writer 9;}{\\*\\unknown {nested} x}"
                      "\\newfancyword12 Merhaba{\\*\\bkmkstart a}\\~d\\'fcnya}")
        << u"Merhaba dünya"_s;  // a non-breaking space is a space in plain text
    // The font, colour, style and info tables produce no text; only the body word remains.
    QTest::newRow("tables of fonts, colours, styles and info")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset162{\\*\\panose 020b0604}Arial;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s1 Heading;}}"
                      "{\\info{\\title Belge}{\\author Ay\\'fee}}\\f0 Metin}")
        << u"Metin"_s;
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << u"a{b}c\\d"_s;
    QTest::newRow("paragraphs, line break and tab")
        << QByteArray("{\\rtf1 bir\\par iki\\line \\'fc\\tab d\\par\n}") << u"bir\niki\nü\td"_s;
    // The \*\fldinst instruction is ignored, while the \fldrslt result is read as text.
    QTest::newRow("field result kept, instruction dropped")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Ba\\'f0lant\\'fd}}}")
        << u"Bağlantı"_s;
    // Input without the RTF header reads back unchanged.
    QTest::newRow("not RTF at all") << QByteArray("Düz metin") << u"Düz metin"_s;
}

void RichTextTest::foreignRtfReadsAsItsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RichText::plainText(rtf), text);
}

// Reads a document shaped like another word processor's output. It checks alignment, run
// formatting, list membership and style, and that list marker text stays out of the document.
void RichTextTest::foreignFormattingAndLists()
{
    // As a current word processor writes it: a Word 97 list with its marker
    // text, a colour table with its empty first entry, groups restoring formats.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\froman\\fcharset162 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset162 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid7}}"
        "\\pard\\qc\\f1\\fs28 {\\b Kal\\'fdn} ince {\\cf1\\i mavi}\\par"
        "{\\listtext\\pard\\plain\\f0 1.\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 Bir\\par"
        "{\\listtext\\pard\\plain\\f0 2.\\tab}\\pard\\ls1\\ilvl0 \\'ddki\\par"
        "{\\listtext\\pard\\plain\\f0 \\'b7\\tab}\\pard\\ls2 Madde\\par"
        "\\pard\\qr\\ul Sa\\'f0\\ulnone  d\\'fcz\\par}";
    QObject owner;
    QTextDocument *doc = read(rtf, &owner);
    // The listtext groups hold markers such as 1. followed by a tab, and none of that appears in
    // the text.
    QCOMPARE(doc->toPlainText(), u"Kalın ince mavi\nBir\nİki\nMadde\nSağ düz"_s);
    // The \par just before the closing brace leaves no empty sixth block.
    QCOMPARE(doc->blockCount(), 5);

    const QTextBlock first = doc->begin();
    QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QList<Run> runs = runsOf(first);
    // The three runs are the bold group, the text after it and the coloured italic group; closing
    // a group restores the format in force before it.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[0].text, u"Kalın"_s);
    QVERIFY(runs[0].bold);
    QCOMPARE(runs[0].family, u"Arial"_s);
    // \fs counts half-points, so \fs28 gives 14 points.
    QCOMPARE(runs[0].points, 14.0);
    QVERIFY(!runs[1].bold);
    // \cf1 is the second colour table entry, because the first entry is the empty one before the
    // first semicolon.
    QCOMPARE(runs[2].color, QColor(0, 0, 255));
    QVERIFY(runs[2].italic);

    const QTextBlock one = first.next();
    QVERIFY(one.textList());
    QCOMPARE(one.textList()->format().style(), QTextListFormat::ListDecimal);
    // Both \ls1 paragraphs share one list object.
    QCOMPARE(one.next().textList(), one.textList());
    const QTextBlock bullet = one.next().next();
    QCOMPARE(bullet.textList()->format().style(), QTextListFormat::ListDisc);
    const QTextBlock last = bullet.next();
    QVERIFY(!last.textList());
    QCOMPARE(last.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(runsOf(last).first().underline);
    QVERIFY(!runsOf(last).last().underline);
}

// Garbage may read as anything, as long as the reading ends.
const QString anything = u"*"_s;

// Broken input must still finish reading. Where a row gives text, everything readable before the
// damage must come out.
void RichTextTest::malformedInputEnds_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("only the header") << QByteArray("{\\rtf1") << u""_s;
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {\\b kal{\\i \\'fdn") << u"kalın"_s;
    QTest::newRow("escape cut off") << QByteArray("{\\rtf1 a\\'") << u"a"_s;
    QTest::newRow("escape not hex") << QByteArray("{\\rtf1 a\\'zzb}") << u"ab"_s;
    QTest::newRow("unicode without number") << QByteArray("{\\rtf1 a\\u-\\u}") << u"a"_s;
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << u"a"_s;
    // The brace that closes the outer group ends the document, so nothing after it is read, the a
    // included.
    QTest::newRow("closing braces first") << QByteArray("{\\rtf1 }}}} a}") << u""_s;
    // Parameters beyond the integer range, a negative colour and an unknown font still let b be
    // read.
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999999999\\cf-99999999999\\f77\\uc999999 b}")
                                  << u"b"_s;
    QTest::newRow("colour beyond the table") << QByteArray("{\\rtf1{\\colortbl;}\\cf5 c}") << u"c"_s;
    // A control word of 100000 letters is consumed, and the d after it still reads.
    QTest::newRow("very long control word")
        << (QByteArray("{\\rtf1 \\") + QByteArray(100000, 'x') + " d}") << u"d"_s;
    // 200000 groups opened and never closed must still yield e.
    QTest::newRow("deep nesting") << (QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "e") << u"e"_s;
    // The explicit length 18 covers every byte of the literal, high bytes included; any text is
    // accepted.
    QTest::newRow("binary noise") << QByteArray("{\\rtf1 \x01\xff\\\xfe{\x80}\\'\xff\xff", 18) << anything;
}

void RichTextTest::malformedInputEnds()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const QString read = RichText::plainText(rtf);
    // For this row only the return of plainText is checked, not what it read.
    if (text != anything)
        QCOMPARE(read, text);
}

// Writes a small two-paragraph document and reads every prefix of its RTF, from the six header
// bytes up. Each reading must be the start of the full text.
void RichTextTest::everyTruncationOfADocumentReadsAPrefix()
{
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"Ağaç "_s);
    cursor.insertText(turkish, bold);
    cursor.insertBlock();
    // After insertBlock, createList makes only the second paragraph a bullet item.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(u"Çiçek"_s);
    const QByteArray rtf = RichText::toRtf(source);
    const QString full = source.toPlainText();
    // Shorter than "{\rtf1" it is plain text.
    for (qsizetype length = 6; length <= rtf.size(); ++length) {
        // The last character is dropped before comparing, and only when there is one.
        const QString read = RichText::plainText(rtf.left(length));
        // A \uN cut inside its number reads as another letter; all before it stays.
        QVERIFY2(full.startsWith(read.chopped(read.isEmpty() ? 0 : 1)),
                 qPrintable(u"%1: %2"_s.arg(length).arg(read)));
    }
}

KURS_REGISTER_TEST(RichTextTest)
#include "RichTextTest.moc"
