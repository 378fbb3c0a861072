/*
 * Builds small report templates in memory, runs them through ReportEngine and checks the
 * primitives on the prepared pages: text, line, box and image items with their rectangles, clips,
 * pens, spans and warnings. Each feature case is a band fragment plus a checker lambda.
 * features_data lists the cases by index, and features turns each one into a full template with
 * reportXml, binds the test datasets, prepares it and collects every mismatch in a Check before a
 * single assertion. The remaining slots load templates directly and cover trailing designer
 * settings, template inheritance from files, spooling of pages to disk and the engine's limits on
 * runaway row counts.
 */
#include "ReportFixtures.h"
#include "TestMain.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// One small template per feature of saved templates, checked by the
// primitives of the prepared pages: positions, clip rectangles, pen styles.

namespace {

// Every expected rectangle in the cases is written in band coordinates and shifted by this point,
// because the top-left of the printable area sits 10 mm in from both page edges.
const QPointF kOrigin(10 * kReportPxPerMm, 10 * kReportPxPerMm);   // inside 10 mm margins
// A landscape A5 sheet, used by the cases that need a short page so that bands spill onto a second
// or third page.
const QString kA5 = QString::fromUtf8(R"(PaperWidth="210" PaperHeight="148")");

// Wraps band XML in a one-page template with 10 mm margins: %1 takes the paper attributes, %2 the
// bands and %3 any extra pages placed after Page1. An empty paper string falls back to 210 × 297
// mm.
QByteArray reportXml(const QString &bands, const QString &paper, const QString &morePages)
{
    return QString::fromUtf8(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0">
<TfrxReportPage Name="Page1" %1 LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
%2
</TfrxReportPage>
%3
</TfrxReport>
)").arg(paper.isEmpty() ? QString::fromUtf8(R"(PaperWidth="210" PaperHeight="297")") : paper, bands, morePages).toUtf8();
}

// Returns the primitives of one alternative type from a page, keeping their order on the page, so
// a checker can index them, for example boxes[0] for the first box drawn.
template<typename T>
std::vector<T> itemsOf(const PreparedReport &report, int page)
{
    // The items are copied, so the result stays usable however the page's storage behaves
    // afterwards.
    std::vector<T> list;
    for (const ReportPrimitive &p : report.pages[size_t(page)].items)
        if (const auto *t = std::get_if<T>(&p))
            list.push_back(*t);
    return list;
}

// Finds the first text item whose text equals the given string exactly. Callers therefore look up
// the final, evaluated text, such as "Sınıf: B", and not the template expression.
std::optional<ReportTextItem> textNamed(const PreparedReport &report, int page, const QString &text)
{
    for (const ReportTextItem &t : itemsOf<ReportTextItem>(report, page))
        if (t.text == text)
            return t;
    // A missing text is not an error at this point. Check::rect turns the empty optional into a
    // "nowhere" failure message.
    return std::nullopt;
}

// Positions are in pixels converted from millimetres, so values are compared within a hundredth of
// a pixel rather than exactly.
bool near(double a, double b) { return std::abs(a - b) < 0.01; }
// Compares left, top, width and height, each within the same 0.01 tolerance, instead of comparing
// the two corners.
bool near(const QRectF &a, const QRectF &b)
{
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

// Prints the position relative to kOrigin, so failure messages use the same band coordinates as
// the expected rectangles in the cases.
QString describe(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.left() - kOrigin.x()).arg(r.top() - kOrigin.y()).arg(r.width()).arg(r.height());
}

// Collects what does not hold; empty when the case passes.
struct Check {
    QStringList failures;
    // Records the message only when the condition is false. The message is built in either case,
    // so it must be cheap and must not dereference an empty optional.
    void that(bool ok, const QString &what)
    {
        if (!ok)
            failures.append(what);
    }
    // Passes only when the item exists and its rectangle matches the expected band rectangle after
    // the shift by kOrigin. The message gives both positions, or "nowhere" when the text was not
    // printed.
    void rect(const std::optional<ReportTextItem> &item, const QString &text, const QRectF &expected)
    {
        that(item && near(item->rect, expected.translated(kOrigin)),
             QStringLiteral("'%1' at %2, not %3").arg(text, item ? describe(item->rect) : QStringLiteral("nowhere"),
                                                      describe(expected.translated(kOrigin))));
    }
};

using Checker = std::function<void(const PreparedReport &, Check &)>;

// Describes one feature case in the data-driven test. The bands and paper feed reportXml, rows
// sets how many rpOgrenci rows are generated, and check inspects the prepared report.
struct FeatureCase {
    const char *name;
    // XML fragment placed inside Page1.
    QString bands;
    // An empty value selects A4 in reportXml.
    QString paper;
    int rows;                 // of rpOgrenci: ADI "Öğrenci n", SINIF A for the first half else B, TUTAR n
    // Receives the prepared report and a Check to fill, and never asserts directly.
    Checker check;
    // Extra top-level pages, which only the subreport case needs.
    QString morePages = {};
};

// The list is rebuilt on every call, and features picks one entry from it by the index stored in
// the data row.
QList<FeatureCase> featureCases()
{
    return {
        {"text wider than its box is clipped",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="40" Top="10" Width="718">
  <TfrxMemoView Name="Uzun" Left="0" Top="0" Width="60" Height="18" WordWrap="False" Text="Çok uzun bir metin kutusundan taşar"/>
  <TfrxMemoView Name="Kisa" Left="100" Top="0" Width="200" Height="18" WordWrap="False" Text="Kısa"/>
  <TfrxMemoView Name="Sarili" Left="300" Top="0" Width="200" Height="40" Text="[rpOgrenci.&#34;ADI&#34;] sarılır ve kutusuna sığar"/>
</TfrxReportTitle>)"), {}, 1,
         [](const PreparedReport &r, Check &c) {
             // The Uzun memo is 60 px wide and does not wrap, so its long text cannot fit. The
             // case expects the box to stay at 0,0 60×18 and the clip to equal that box.
             const auto wide = textNamed(r, 0, QStringLiteral("Çok uzun bir metin kutusundan taşar"));
             c.rect(wide, QStringLiteral("Uzun"), QRectF(0, 0, 60, 18));
             c.that(wide && near(wide->clip, wide->rect), QStringLiteral("the wide text is not clipped to its box"));
             // When the text fits, the case expects a null clip, so no clipping is applied at all.
             const auto fits = textNamed(r, 0, QStringLiteral("Kısa"));
             c.that(fits && fits->clip.isNull(), QStringLiteral("a text that fits is clipped"));
             // This relies on the wrapped memo producing the last text item on the page. With one
             // rpOgrenci row, its text begins with "Öğrenci 1" and it should contain a line break
             // but no clip.
             const auto wrapped = itemsOf<ReportTextItem>(r, 0).back();
             c.that(wrapped.text.contains(u'\n') && wrapped.clip.isNull(), QStringLiteral("wrapped text: ") + wrapped.text);
         }},
        {"dotted, dashed and double frame lines",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="60" Top="10" Width="718">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="100" Height="20" Frame.Typ="15" Frame.Style="fsDash" Frame.Width="2" Frame.BottomLine.Style="fsDouble" Frame.BottomLine.Color="255" Text="çerçeve"/>
  <TfrxLineView Name="L" Left="0" Top="30" Width="200" Height="0" Frame.Style="fsDot" Frame.Width="1,5"/>
  <TfrxLineView Name="L2" Left="0" Top="40" Width="200" Height="0" Frame.Style="fsDashDotDot"/>
  <TfrxShapeView Name="S" Left="300" Top="0" Width="50" Height="50" Frame.Style="fsDashDot"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // Frame.Typ 15 is expected back unchanged as frameSides. Frame.Width 2 and the dash
             // style apply to every side, and only the bottom side takes the double style and
             // colour 255, which the case expects to be red.
             const auto memo = textNamed(r, 0, QStringLiteral("çerçeve"));
             c.that(bool(memo), QStringLiteral("no framed text"));
             if (memo) {
                 const ReportTextStyle &s = r.style(memo->style);
                 c.that(s.frameSides == 15, QStringLiteral("frame sides %1").arg(s.frameSides));
                 c.that(s.frame[ReportTextStyle::Left] == ReportPen{2, Qt::black, ReportLineStyle::Dash},
                        QStringLiteral("left side not a 2 px black dash"));
                 c.that(s.frame[ReportTextStyle::Bottom] == ReportPen{2, Qt::red, ReportLineStyle::Double},
                        QStringLiteral("bottom side not a red double line"));
             }
             const auto lines = itemsOf<ReportLineItem>(r, 0);
             // Frame.Width="1,5" uses a decimal comma and is expected to be read as 1.5. The
             // second line has no width, so only its style is checked.
             c.that(lines.size() == 2 && lines[0].style == ReportLineStyle::Dot && near(lines[0].width, 1.5)
                        && lines[1].style == ReportLineStyle::DashDotDot,
                    QStringLiteral("line styles"));
             const auto boxes = itemsOf<ReportBoxItem>(r, 0);
             // A shape's frame style becomes the box's borderStyle.
             c.that(boxes.size() == 1 && boxes[0].borderStyle == ReportLineStyle::DashDot, QStringLiteral("shape border"));
         }},
        {"gradient objects",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="40" Top="10" Width="718">
  <TfrxGradientView Name="G" Left="10" Top="0" Width="100" Height="30" BeginColor="255" EndColor="16711680" Style="gsVertical"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // One gradient object should produce exactly one box item.
             const auto boxes = itemsOf<ReportBoxItem>(r, 0);
             c.that(boxes.size() == 1, QStringLiteral("%1 boxes").arg(boxes.size()));
             if (boxes.size() == 1) {
                 const ReportBoxItem &g = boxes[0];
                 c.that(near(g.rect, QRectF(10, 0, 100, 30).translated(kOrigin)), describe(g.rect));
                 // BeginColor 255 is expected as red and EndColor 16711680 as blue, so these
                 // integers are read with red in the low byte. The gsVertical style maps to
                 // ReportGradient::Vertical.
                 c.that(g.gradient == ReportGradient::Vertical && g.fill == QColor(Qt::red) && g.fillEnd == QColor(Qt::blue),
                        QStringLiteral("gradient colours or direction"));
                 // A gradient is drawn without an outline, so the case expects an invalid border
                 // pen.
                 c.that(!g.border.isValid(), QStringLiteral("gradient has a border"));
             }
         }},
        {"KeepTogether moves a whole group",
         QString::fromUtf8(R"(<TfrxGroupHeader Name="G" Height="20" Top="100" Width="718" KeepTogether="True" Condition="rpOgrenci.&#34;SINIF&#34;">
  <TfrxMemoView Name="GH" Left="0" Top="0" Width="300" Height="18" Text="Sınıf: [rpOgrenci.&#34;SINIF&#34;]"/>
</TfrxGroupHeader>
<TfrxMasterData Name="D" Height="18" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
<TfrxGroupFooter Name="GF" Height="20" Top="200" Width="718">
  <TfrxMemoView Name="F" Left="0" Top="0" Width="300" Height="18" Text="son [rpOgrenci.&#34;SINIF&#34;]"/>
</TfrxGroupFooter>)"), kA5, 30,
         [](const PreparedReport &r, Check &c) {
             // There are 30 rows, so rows 1 to 15 are class A and 16 to 30 are class B. The A
             // group fills page 1. With KeepTogether, the whole B group is expected to move to
             // page 2 instead of being split.
             c.that(r.pageCount() == 2, QStringLiteral("%1 pages").arg(r.pageCount()));
             if (r.pageCount() != 2)
                 return;
             // Page 1 must end with the A group's footer.
             c.that(r.texts(0).last() == QStringLiteral("son A"), r.texts(0).join(u'|'));
             // Page 2 should hold 17 texts: the B header, the 15 B rows and the B footer, with the
             // header first.
             c.that(r.texts(1).first() == QStringLiteral("Sınıf: B") && r.texts(1).size() == 17, r.texts(1).join(u'|'));
             // The moved group header should start right at the top of the printable area of page
             // 2.
             c.rect(textNamed(r, 1, QStringLiteral("Sınıf: B")), QStringLiteral("Sınıf: B"), QRectF(0, 0, 300, 18));
             // Each group adds an outline entry. The second entry has to follow the group to page
             // 2, which is index 1, at the top margin.
             c.that(r.outline.size() == 2 && r.outline[1].page == 1 && near(r.outline[1].top, kOrigin.y()),
                    QStringLiteral("outline entry of the moved group"));
         }},
        {"KeepChild and KeepFooter take the band along",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="440" Top="10" Width="718"/>
<TfrxMasterData Name="D" Height="18" Top="450" Width="718" RowCount="2" KeepFooter="True">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="satır [Line#]"/>
</TfrxMasterData>
<TfrxFooter Name="F" Height="20" Top="500" Width="718">
  <TfrxMemoView Name="FM" Left="0" Top="0" Width="300" Height="18" Text="alt"/>
</TfrxFooter>
<TfrxMasterData Name="D2" Height="30" Top="550" Width="718" RowCount="1" KeepChild="True" Child="C">
  <TfrxMemoView Name="R2" Left="0" Top="0" Width="300" Height="18" Text="ikinci"/>
</TfrxMasterData>
<TfrxChild Name="C" Height="450" Top="600" Width="718">
  <TfrxMemoView Name="CM" Left="0" Top="0" Width="300" Height="18" Text="ek"/>
</TfrxChild>)"), kA5, 0,
         [](const PreparedReport &r, Check &c) {
             // Title 440 + two rows fit the 483.8 px page; the footer does not and takes row 2 along.
             c.that(r.pageCount() == 3, QStringLiteral("%1 pages").arg(r.pageCount()));
             // The remaining checks index pages 1 and 2, so the case stops here when the page
             // count is wrong.
             if (r.pageCount() != 3)
                 return;
             // Page 1 holds the 440 px title and row 1 only. Row 2 has been taken to page 2
             // together with the footer.
             c.that(r.texts(0) == QStringList{QStringLiteral("satır 1")}, r.texts(0).join(u'|'));
             c.that(r.texts(1) == (QStringList{QStringLiteral("satır 2"), QStringLiteral("alt")}), r.texts(1).join(u'|'));
             // Row 2 should open page 2 at the very top.
             c.rect(textNamed(r, 1, QStringLiteral("satır 2")), QStringLiteral("satır 2"), QRectF(0, 0, 300, 18));
             // The band and its child, too tall for what is left of page 2, start page 3 together.
             c.that(r.texts(2) == (QStringList{QStringLiteral("ikinci"), QStringLiteral("ek")}), r.texts(2).join(u'|'));
         }},
        {"rounded rectangle, triangle, diamond and ellipse shapes",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="60" Top="10" Width="718">
  <TfrxShapeView Name="S1" Left="0" Top="0" Width="50" Height="40" Shape="skRoundRectangle" Curve="5"/>
  <TfrxShapeView Name="S2" Left="60" Top="0" Width="50" Height="40" Shape="skTriangle" Fill.BackColor="255"/>
  <TfrxShapeView Name="S3" Left="120" Top="0" Width="50" Height="40" Shape="skDiamond"/>
  <TfrxShapeView Name="S4" Left="180" Top="0" Width="50" Height="40" Shape="skEllipse"/>
  <TfrxShapeView Name="S5" Left="240" Top="0" Width="40" Height="40" Shape="skRoundRectangle"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // Boxes are expected in template order, and each shape is placed 60 px to the right
             // of the one before it.
             const auto boxes = itemsOf<ReportBoxItem>(r, 0);
             const std::vector<ReportShape> shapes{ReportShape::RoundRectangle, ReportShape::Triangle, ReportShape::Diamond,
                                                   ReportShape::Ellipse, ReportShape::RoundRectangle};
             c.that(boxes.size() == shapes.size(), QStringLiteral("%1 shapes").arg(boxes.size()));
             // Loops over the shorter of the two lists, so a missing shape is reported by the
             // count check above instead of by reading past the end.
             for (size_t i = 0; i < std::min(boxes.size(), shapes.size()); ++i) {
                 c.that(boxes[i].shape == shapes[i], QStringLiteral("shape %1").arg(i + 1));
                 c.that(near(boxes[i].rect.left(), kOrigin.x() + 60 * double(i)), describe(boxes[i].rect));
             }
             if (boxes.size() == shapes.size()) {
                 // S1 takes its radius from Curve="5". S5 has no Curve, and the case expects a
                 // radius of 10 for it.
                 c.that(near(boxes[0].radius, 5) && near(boxes[4].radius, 10), QStringLiteral("corner radii"));
                 // Fill.BackColor 255 is expected as red, as with the frame colours.
                 c.that(boxes[1].fill == QColor(Qt::red), QStringLiteral("triangle fill"));
             }
         }},
        {"objects aligned to the band",
         QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="40" Top="100" Width="718" RowCount="1">
  <TfrxMemoView Name="L2" Left="300" Top="0" Width="50" Height="18" Align="baLeft" Text="ikinci"/>
  <TfrxMemoView Name="L1" Left="100" Top="0" Width="60" Height="18" Align="baLeft" Text="birinci"/>
  <TfrxMemoView Name="R1" Left="600" Top="0" Width="80" Height="18" Align="baRight" Text="sağ"/>
  <TfrxMemoView Name="W" Left="0" Top="20" Width="10" Height="18" Align="baWidth" Text="geniş"/>
  <TfrxMemoView Name="K" Left="0" Top="5" Width="10" Height="10" Align="baClient" Text="tüm"/>
  <TfrxMemoView Name="C" Left="200" Top="0" Width="100" Height="18" Align="baCenter" Text="orta"/>
  <TfrxMemoView Name="B" Left="400" Top="0" Width="50" Height="10" Align="baBottom" Text="alt"/>
</TfrxMasterData>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // baLeft objects are packed from the left in the order of their Left values, not
             // their order in the XML. birinci (Left 100) gets 0 to 60, then ikinci (Left 300)
             // gets 60 to 110.
             c.rect(textNamed(r, 0, QStringLiteral("birinci")), QStringLiteral("birinci"), QRectF(0, 0, 60, 18));
             c.rect(textNamed(r, 0, QStringLiteral("ikinci")), QStringLiteral("ikinci"), QRectF(60, 0, 50, 18));
             // baRight puts the object flush with the band's right edge: 718 − 80 = 638.
             c.rect(textNamed(r, 0, QStringLiteral("sağ")), QStringLiteral("sağ"), QRectF(638, 0, 80, 18));
             // baWidth stretches the object across the space the left and right objects leave: 638
             // − 110 = 528. Its own top of 20 is kept.
             c.rect(textNamed(r, 0, QStringLiteral("geniş")), QStringLiteral("geniş"), QRectF(110, 20, 528, 18));
             // baClient takes the same 528 px span and also the band's full 40 px height, so its
             // own Top of 5 and Height of 10 are replaced.
             c.rect(textNamed(r, 0, QStringLiteral("tüm")), QStringLiteral("tüm"), QRectF(110, 0, 528, 40));
             // baCenter centres the object in the band: (718 − 100) / 2 = 309.
             c.rect(textNamed(r, 0, QStringLiteral("orta")), QStringLiteral("orta"), QRectF(309, 0, 100, 18));
             // baBottom keeps x and sets top = 40 − 10 = 30.
             c.rect(textNamed(r, 0, QStringLiteral("alt")), QStringLiteral("alt"), QRectF(400, 30, 50, 10));
         }},
        {"a data band's filter",
         QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="18" Top="100" Width="718" DataSetName="rpOgrenci" Filter="&#60;rpOgrenci.&#34;TUTAR&#34;&#62; &#62; 2">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[Line#]:[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
<TfrxFooter Name="F" Height="20" Top="200" Width="718">
  <TfrxMemoView Name="FM" Left="0" Top="0" Width="300" Height="18" Text="[SUM(&#60;rpOgrenci.&#34;TUTAR&#34;&#62;, D)] [COUNT(D)]"/>
</TfrxFooter>)"), {}, 5,
         [](const PreparedReport &r, Check &c) {
             // TUTAR equals the row number, so the filter TUTAR > 2 keeps rows 3, 4 and 5. Line#
             // counts only the printed rows, giving 1 to 3. The footer sums 3 + 4 + 5 = 12 and
             // counts 3 rows.
             const QStringList expected{QStringLiteral("1:Öğrenci 3"), QStringLiteral("2:Öğrenci 4"),
                                        QStringLiteral("3:Öğrenci 5"), QStringLiteral("12 3")};
             c.that(r.texts(0) == expected, r.texts(0).join(u'|'));
         }},
        {"HTML tags in a memo",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="40" Top="10" Width="718">
  <TfrxMemoView Name="H" Left="0" Top="0" Width="400" Height="18" AllowHTMLTags="True" Text="Ad: &#60;b&#62;Ali&#60;/b&#62; &#60;font color=&#34;#ff0000&#34;&#62;kırmızı&#60;/font&#62; &#38;amp; &#60;i&#62;&#60;u&#62;x&#60;/u&#62;&#60;/i&#62;"/>
  <TfrxMemoView Name="P" Left="0" Top="20" Width="400" Height="18" Text="&#60;b&#62;düz&#60;/b&#62;"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // With AllowHTMLTags, the tags are removed and &amp; becomes a plain "&", so the
             // printed text is plain and the formatting is kept in spans.
             const auto html = textNamed(r, 0, QStringLiteral("Ad: Ali kırmızı & x"));
             c.that(bool(html), r.texts(0).join(u'|'));
             // Each span is start, length, a format value and a colour. "Ali" is at 4 with length
             // 3, "kırmızı" at 8 with length 7 in red, and "x" at 18 with length 1. The bold run
             // has format value 1, the italic and underlined run has 6, and the colour-only run
             // has 0.
             if (html)
                 c.that(html->spans == std::vector<ReportTextSpan>{{4, 3, 1, QColor()}, {8, 7, 0, QColor(Qt::red)},
                                                                   {18, 1, 6, QColor()}},
                        QStringLiteral("%1 spans").arg(html->spans.size()));
             // Without the flag, the same tags are printed literally.
             c.that(bool(textNamed(r, 0, QStringLiteral("<b>düz</b>"))), QStringLiteral("tags without AllowHTMLTags"));
         }},
        {"frame shadow and turned text",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="220" Top="10" Width="718">
  <TfrxMemoView Name="M" Left="10" Top="0" Width="100" Height="20" Frame.Typ="15" Frame.DropShadow="True" Frame.ShadowWidth="3" Frame.ShadowColor="8421504" Text="gölgeli"/>
  <TfrxMemoView Name="V" Left="200" Top="0" Width="20" Height="200" Rotation="90" Text="Dikey yazılmış başlık"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // The drop shadow is drawn as two filled strips, one to the right and one below the
             // frame, each 3 px thick.
             const auto boxes = itemsOf<ReportBoxItem>(r, 0);
             c.that(boxes.size() == 2, QStringLiteral("%1 shadow boxes").arg(boxes.size()));
             if (boxes.size() == 2) {
                 // The right strip sits at x 10 + 100 = 110, starts 3 px down and is as tall as
                 // the memo.
                 c.that(near(boxes[0].rect, QRectF(110, 3, 3, 20).translated(kOrigin)), describe(boxes[0].rect));
                 // The bottom strip sits at y 20, starts 3 px in from the memo's left at 13, and
                 // is 100 − 3 = 97 wide.
                 c.that(near(boxes[1].rect, QRectF(13, 20, 97, 3).translated(kOrigin)), describe(boxes[1].rect));
                 // ShadowColor 8421504 is expected as mid grey (128, 128, 128), and the strips
                 // have no outline.
                 c.that(boxes[0].fill == QColor(128, 128, 128) && !boxes[0].border.isValid(), QStringLiteral("shadow colour"));
             }
             const auto turned = textNamed(r, 0, QStringLiteral("Dikey yazılmış başlık"));
             // The 20 × 200 box is narrow but tall. At 90° the text runs along the height, so it
             // is expected as one unclipped item instead of being broken up to fit the 20 px
             // width.
             c.that(turned && r.style(turned->style).rotation == 90 && turned->clip.isNull(),
                    QStringLiteral("the turned text is broken along its height: ") + r.texts(0).join(u'|'));
         }},
        {"a data band with columns",
         QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="18" Top="100" Width="718" DataSetName="rpOgrenci" Columns="3" ColumnWidth="200" ColumnGap="10">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="190" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
<TfrxFooter Name="F" Height="20" Top="200" Width="718">
  <TfrxMemoView Name="FM" Left="0" Top="0" Width="300" Height="18" Text="son"/>
</TfrxFooter>)"), {}, 7,
         [](const PreparedReport &r, Check &c) {
             // Rows fill the three columns left to right before moving down. The step is
             // ColumnWidth + ColumnGap = 210, so row i sits at x (i % 3) × 210 and y (i / 3) × 18.
             // Row 7 therefore lands at 0, 36.
             for (int i = 0; i < 7; ++i) {
                 const QString name = QStringLiteral("Öğrenci %1").arg(i + 1);
                 c.rect(textNamed(r, 0, name), name, QRectF((i % 3) * 210, (i / 3) * 18, 190, 18));
             }
             // The footer goes below the last line of columns: three lines × 18 = 54.
             c.rect(textNamed(r, 0, QStringLiteral("son")), QStringLiteral("son"), QRectF(0, 54, 300, 18));
         }},
        {"bar codes",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="200" Top="10" Width="718">
  <TfrxBarCodeView Name="B" Left="0" Top="0" Width="200" Height="60" BarType="bcCode128" Expression="'12345'"/>
  <TfrxBarcode2DView Name="Q" Left="300" Top="0" Width="80" Height="100" BarType="bcCodeQR" Text="Kurs [1+1]"/>
  <TfrxBarCodeView Name="E" Left="0" Top="120" Width="200" Height="60" BarType="bcCodeEAN13" Text="ABC"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // The bar and module boxes are split by position. Boxes left of x 250 in band
             // coordinates belong to the linear code and the others to the QR code, and each group
             // is merged into one bounding rectangle.
             const auto boxes = itemsOf<ReportBoxItem>(r, 0);
             QRectF linear, square;
             for (const ReportBoxItem &b : boxes)
                 (b.rect.left() < kOrigin.x() + 250 ? linear : square) |= b.rect;
             // The linear code prints its value, the quoted Expression '12345', as text under the
             // bars.
             const auto text = textNamed(r, 0, QStringLiteral("12345"));
             c.that(bool(text), QStringLiteral("no text under the bars: ") + r.texts(0).join(u'|'));
             // A missing text falls back to 0, and the bottom check then fails and is reported.
             const double textTop = text ? text->rect.top() : 0;
             // The bars should span the full 200 px width and reach from the band top down to
             // where the text begins.
             c.that(near(linear.left(), kOrigin.x()) && near(linear.right(), kOrigin.x() + 200)
                        && near(linear.top(), kOrigin.y()) && near(linear.bottom(), textTop),
                    QStringLiteral("bars over ") + describe(linear));
             // The QR code must be square, at most the 80 px width of its box, top-aligned and
             // centred horizontally at 300 + 80 / 2 = 340.
             c.that(near(square.width(), square.height()) && square.width() <= 80.01 && near(square.top(), kOrigin.y())
                        && near(square.center().x(), kOrigin.x() + 340),
                    QStringLiteral("QR modules over ") + describe(square));
             // "ABC" cannot be printed as EAN-13. The case expects exactly one warning naming
             // object E.
             c.that(r.warnings.filter(QStringLiteral("Barkod basılamadı (E)")).size() == 1, r.warnings.join(u'|'));
         }},
        {"third-level detail bands",
         QString::fromUtf8(R"(<TfrxMasterData Name="M" Height="18" Top="100" Width="718" DataSetName="rpSinif">
  <TfrxMemoView Name="MM" Left="0" Top="0" Width="300" Height="18" Text="[rpSinif.&#34;SINIF&#34;]"/>
</TfrxMasterData>
<TfrxDetailData Name="DD" Height="18" Top="130" Width="718" DataSetName="rpOgr">
  <TfrxMemoView Name="DM" Left="20" Top="0" Width="300" Height="18" Text="[rpOgr.&#34;ADI&#34;]"/>
</TfrxDetailData>
<TfrxSubdetailData Name="SD" Height="18" Top="160" Width="718" DataSetName="rpNot">
  <TfrxMemoView Name="SM" Left="40" Top="0" Width="300" Height="18" Text="[rpNot.&#34;NOT&#34;]"/>
</TfrxSubdetailData>
<TfrxReportSummary Name="S" Height="20" Top="300" Width="718">
  <TfrxMemoView Name="ST" Left="0" Top="0" Width="300" Height="18" Text="[SUM(&#60;rpNot.&#34;NOT&#34;&#62;, SD)]"/>
</TfrxReportSummary>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // Each class is followed by its students, and each student by their marks. The
             // summary totals all marks: 10 + 20 + 30 + 40 = 100.
             const QStringList expected{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("10"), QStringLiteral("20"),
                                        QStringLiteral("A2"), QStringLiteral("30"), QStringLiteral("B"), QStringLiteral("B1"),
                                        QStringLiteral("40"), QStringLiteral("100")};
             c.that(r.texts(0) == expected, r.texts(0).join(u'|'));
             // "20" is the fourth band printed (after A, A1 and 10), so it lands at y 3 × 18 = 54,
             // indented by SM's Left of 40.
             c.rect(textNamed(r, 0, QStringLiteral("20")), QStringLiteral("20"), QRectF(40, 54, 300, 18));
         }},
        {"subreports",
         QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="30" Top="100" Width="718" RowCount="1">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="40" Height="18" Text="ana"/>
  <TfrxSubreport Name="Alt" Left="50" Top="10" Width="300" Height="20" Page="Page2"/>
</TfrxMasterData>
<TfrxReportSummary Name="S" Height="20" Top="300" Width="718">
  <TfrxMemoView Name="ST" Left="0" Top="0" Width="300" Height="18" Text="toplam [SUM(&#60;rpOgrenci.&#34;TUTAR&#34;&#62;, SD)]"/>
</TfrxReportSummary>)"), {}, 3,
         [](const PreparedReport &r, Check &c) {
             // Page2 is reached only through the subreport, so the case expects it not to be
             // printed as a page of its own.
             c.that(r.pageCount() == 1, QStringLiteral("the subreport's page printed on its own"));
             for (int i = 0; i < 3; ++i) {
                 const QString name = QStringLiteral("Öğrenci %1").arg(i + 1);
                 // The subreport's rows are placed inside the master band at the subreport's Left
                 // of 50 and Top of 10, one 18 px row after another.
                 c.rect(textNamed(r, 0, name), name, QRectF(50, 10 + 18 * i, 200, 18));
             }
             // The band grows to 10 + 3 × 18 = 64 to hold the subreport, so the summary follows at
             // 64. SD is the subreport's band, and its sum is 1 + 2 + 3 = 6.
             c.rect(textNamed(r, 0, QStringLiteral("toplam 6")), QStringLiteral("toplam 6"), QRectF(0, 64, 300, 18));
         },
         QString::fromUtf8(R"(<TfrxReportPage Name="Page2" PaperWidth="210" PaperHeight="297">
<TfrxMasterData Name="SD" Height="18" Top="10" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="SM" Left="0" Top="0" Width="200" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
</TfrxReportPage>)")},
        {"table objects",
         QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="40" Top="100" Width="718" DataSetName="rpOgrenci" Font.Style="1">
  <TfrxTableObject Name="Tablo" Left="10" Top="0" Width="300" Height="40">
    <TfrxTableColumn Name="K1" Width="100"/>
    <TfrxTableColumn Name="K2" Width="200"/>
    <TfrxTableRow Name="S1" Height="20">
      <TfrxTableCell Name="H1" ColSpan="2" Frame.Typ="15" Text="Başlık"/>
      <TfrxTableCell Name="H2" Text="gizli"/>
    </TfrxTableRow>
    <TfrxTableRow Name="S2" Height="20">
      <TfrxTableCell Name="A" Text="[1+1]"/>
      <TfrxTableCell Name="B" Text="[rpOgrenci.&#34;ADI&#34;]"/>
    </TfrxTableRow>
  </TfrxTableObject>
</TfrxMasterData>)"), {}, 1,
         [](const PreparedReport &r, Check &c) {
             // The header cell spans both columns, so it should be 100 + 200 = 300 wide at the
             // table's Left of 10.
             const auto title = textNamed(r, 0, QStringLiteral("Başlık"));
             c.rect(title, QStringLiteral("Başlık"), QRectF(10, 0, 300, 20));
             // The cell's frame comes from the cell, while its bold font is expected to come from
             // the band's Font.Style.
             c.that(title && r.style(title->style).frameSides == 15 && r.style(title->style).font.bold(),
                    QStringLiteral("cell frame or font from the band"));
             // H2 lies under the spanning cell and must not be printed.
             c.that(!textNamed(r, 0, QStringLiteral("gizli")), QStringLiteral("a covered cell printed"));
             // Cell expressions are evaluated, so [1+1] prints as "2" in the first 100 px column
             // of the second row.
             c.rect(textNamed(r, 0, QStringLiteral("2")), QStringLiteral("2"), QRectF(10, 20, 100, 20));
             c.rect(textNamed(r, 0, QStringLiteral("Öğrenci 1")), QStringLiteral("Öğrenci 1"), QRectF(110, 20, 200, 20));
         }},
        {"object types not supported are named once",
         QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="40" Top="10" Width="718">
  <TfrxChartView Name="C1" Left="0" Top="0" Width="100" Height="30"/>
  <TfrxMemoView Name="M" Left="100" Top="0" Width="100" Height="18" Text="görünür"/>
  <TfrxChartView Name="C2" Left="200" Top="0" Width="100" Height="30"/>
  <TfrxRichView Name="R" Left="300" Top="0" Width="100" Height="30"/>
  <TfrxBarCodeView Name="B" Left="400" Top="0" Width="100" Height="30" BarType="bcBilinmeyen" Text="1"/>
</TfrxReportTitle>)"), {}, 0,
         [](const PreparedReport &r, Check &c) {
             // Only the memo produces text. The charts, the rich text object and the barcode with
             // an unknown type print nothing.
             c.that(r.texts(0) == QStringList{QStringLiteral("görünür")}, r.texts(0).join(u'|'));
             // Both charts give a single warning between them, and the warnings keep the order of
             // first appearance. The unknown bar type is named next to the object type.
             c.that(r.warnings == (QStringList{QStringLiteral("Desteklenmeyen nesne türü basılmadı: TfrxChartView"),
                                               QStringLiteral("Desteklenmeyen nesne türü basılmadı: TfrxRichView"),
                                               QStringLiteral("Desteklenmeyen nesne türü basılmadı: TfrxBarCodeView (bcBilinmeyen)")}),
                    r.warnings.join(u'|'));
         }},
    };
}

// Classes, their students and the students' marks, for bands three levels deep.
struct Nested {
    // Members are initialised in declaration order, and classes is declared first, so it is
    // constructed before students receives it. In the same way, students exists before marks is
    // built from it.
    Nested()
        : students(classes, QStringLiteral("SINIF"), QStringLiteral("SINIF")),
          marks(students, QStringLiteral("ADI"), QStringLiteral("ADI"))
    {
        // The class list drives the top-level band. The detail cursors link each level to the one
        // above through the SINIF and ADI fields given to their constructors.
        classes.setFields({QStringLiteral("SINIF")});
        classes.addRow({QStringLiteral("A")});
        classes.addRow({QStringLiteral("B")});
        students.all.setFields({QStringLiteral("SINIF"), QStringLiteral("ADI")});
        // Each entry splits into a class letter and a student name: "A A1" gives SINIF "A" and ADI
        // "A1".
        for (const char *row : {"A A1", "A A2", "B B1"})
            students.all.addRow({QString::fromLatin1(row).left(1), QString::fromLatin1(row).mid(2)});
        marks.all.setFields({QStringLiteral("ADI"), QStringLiteral("NOT")});
        // A1 has two marks, and the other students have one each, so the marks total 100.
        marks.all.addRow({QStringLiteral("A1"), 10});
        marks.all.addRow({QStringLiteral("A1"), 20});
        marks.all.addRow({QStringLiteral("A2"), 30});
        marks.all.addRow({QStringLiteral("B1"), 40});
    }
    ReportListCursor classes;
    DetailCursor students;
    DetailCursor marks;
};

} // namespace

class TestReportFeatures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void features_data();
    void features();
    void settingsAfterTheRootAreKept();
    void inheritedTemplates();
    void longReportsAreSpooled();
    void endlessRowCountsStop();
};

void TestReportFeatures::features_data()
{
    QTest::addColumn<int>("index");
    const QList<FeatureCase> cases = featureCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i;
}

void TestReportFeatures::features()
{
    // index points into featureCases(), which is rebuilt here because the data function can store
    // only plain values in its rows.
    QFETCH(int, index);
    const FeatureCase feature = featureCases()[index];
    ReportTemplate t;
    QString error;
    // A parse failure stops the case and shows the loader's error text.
    QVERIFY2(t.loadData(reportXml(feature.bands, feature.paper, feature.morePages), &error), qPrintable(error));
    ReportListCursor rows({QStringLiteral("ADI"), QStringLiteral("SINIF"), QStringLiteral("TUTAR")});
    // The first rows / 2 rows are class A and the rest are class B, with TUTAR equal to the row
    // number. For rows = 5, rows 1 and 2 are A. For rows = 1, the single row is B.
    for (int i = 1; i <= feature.rows; ++i)
        rows.addRow({QStringLiteral("Öğrenci %1").arg(i), i <= feature.rows / 2 ? QStringLiteral("A") : QStringLiteral("B"), i});
    // The nested datasets are registered for every case, although only the detail-band case reads
    // them.
    Nested nested;
    ReportEngine engine;
    // The engine is given pointers, so rows and nested must stay alive until prepare has returned.
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    engine.addDataset(QStringLiteral("rpSinif"), &nested.classes);
    engine.addDataset(QStringLiteral("rpOgr"), &nested.students);
    engine.addDataset(QStringLiteral("rpNot"), &nested.marks);
    const PreparedReport report = engine.prepare(t);
    // Every case needs at least one page, because the checkers read page 0 without testing for it.
    QVERIFY(report.pageCount() > 0);
    Check check;
    feature.check(report, check);
    // All the failures of the case are joined into a single failure message.
    QVERIFY2(check.failures.isEmpty(), qPrintable(check.failures.join(QLatin1String("; "))));
}

// The designer of the format writes its settings after the root's end tag.
void TestReportFeatures::settingsAfterTheRootAreKept()
{
    // This text comes after the closing root tag and must survive a load and save unchanged.
    const QByteArray tail = "\n<designer><Ayar Izgara=\"4\"/></designer>\n";
    const QByteArray xml = reportXml(QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="40" Top="10" Width="718">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="100" Height="18" Text="ayarlı"/></TfrxReportTitle>)"), {}, {});
    ReportTemplate t;
    QString error;
    QVERIFY2(t.loadData(xml + tail, &error), qPrintable(error));
    // The trailing settings must not disturb the report itself.
    QCOMPARE(ReportEngine().prepare(t).texts(0), QStringList{QStringLiteral("ayarlı")});
    QVERIFY(t.toXml().endsWith(tail));
    ReportTemplate again;
    // A second load and save gives the same XML, so the tail is kept once and not appended again.
    QVERIFY(again.loadData(t.toXml()));
    QCOMPARE(again.toXml(), t.toXml());
    // What follows the root is kept, not read: a second root there does not count.
    QVERIFY(t.loadData(reportXml({}, {}, {}) + "<TfrxReport><kapanmayan"));
}

// A derived template changes attributes of its parent's objects and adds its own.
void TestReportFeatures::inheritedTemplates()
{
    QTemporaryDir dir;
    // The lambda's QVERIFY returns from the lambda only, so a failed open does not stop the test
    // function.
    const auto write = [&dir](const QString &name, const QByteArray &data) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    write(QStringLiteral("antet.fr3"), reportXml(QString::fromUtf8(R"(<TfrxReportTitle Name="T" Height="60" Top="10" Width="718">
  <TfrxMemoView Name="Baslik" Left="0" Top="0" Width="300" Height="18" Text="Kurum"/>
  <TfrxMemoView Name="Tarih" Left="400" Top="0" Width="100" Height="18" Text="tarih"/>
</TfrxReportTitle>)"), {}, {}));
    // The parent path names another folder, yet the test expects it to resolve. Only the file name
    // is then used, found next to the child file.
    write(QStringLiteral("ara.fr3"), R"(<?xml version="1.0" encoding="utf-8"?>
<inherited ParentReport="C:\Program Files\Kurs\taslak\antet.fr3">
  <inherited Name="Page1">
    <inherited Name="T"><inherited Name="Baslik" Text="Makbuz" Left="20"/></inherited>
  </inherited>
</inherited>)");
    // This is the second level of inheritance: it adds a memo to band T and sets a report option,
    // on top of ara.fr3's changes.
    write(QStringLiteral("makbuz.fr3"), R"(<?xml version="1.0" encoding="utf-8"?>
<inherited ParentReport="ara.fr3" ReportOptions.Name="Makbuz">
  <inherited Name="Page1">
    <inherited Name="T">
      <TfrxMemoView Name="Yeni" Left="0" Top="20" Width="300" Height="18" Text="eklenen"/>
    </inherited>
  </inherited>
</inherited>)");
    ReportTemplate t;
    QString error;
    QVERIFY2(t.load(dir.filePath(QStringLiteral("makbuz.fr3")), &error), qPrintable(error));
    const PreparedReport report = ReportEngine().prepare(t);
    // The inherited title keeps the parent's Tarih memo, shows ara.fr3's new text and ends with
    // the memo added by the last level.
    QCOMPARE(report.texts(0), (QStringList{QStringLiteral("Makbuz"), QStringLiteral("tarih"), QStringLiteral("eklenen")}));
    // ara.fr3 changed only the Left attribute of Baslik, to 20, so the first text item moves by
    // exactly that amount.
    QCOMPARE(itemsOf<ReportTextItem>(report, 0).front().rect.left(), kOrigin.x() + 20);
    QCOMPARE(t.root().attribute(QStringLiteral("ReportOptions.Name")), QStringLiteral("Makbuz"));

    // A parent that is missing or a chain that loops is refused, naming the parent.
    write(QStringLiteral("yetim.fr3"), R"(<inherited ParentReport="yok.fr3"/>)");
    QVERIFY(!t.load(dir.filePath(QStringLiteral("yetim.fr3")), &error));
    QCOMPARE(error, QStringLiteral("Ana şablon bulunamadı: yok.fr3"));
    write(QStringLiteral("dongu.fr3"), R"(<inherited ParentReport="dongu.fr3"/>)");
    QVERIFY(!t.load(dir.filePath(QStringLiteral("dongu.fr3")), &error));
    QCOMPARE(error, QStringLiteral("Şablonlar birbirinden türetilmiş, döngü var: dongu.fr3"));
    // A failed load leaves the template that was loaded before in place.
    QCOMPARE(t.pages().size(), 1);   // still the template loaded before
}

// Pages beyond the memory threshold come back from the file exactly as they were made.
void TestReportFeatures::longReportsAreSpooled()
{
    // A solid image is used so that a spooled copy can be compared exactly with QCOMPARE.
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(Qt::darkCyan);
    ReportTemplate t;
    const QByteArray xml = reportXml(QString::fromUtf8(R"(<TfrxPageHeader Name="H" Height="30" Top="10" Width="718">
  <TfrxPictureView Name="Logo" Left="0" Top="0" Width="40" Height="20" DataSetName="kurum" DataField="LOGO"/>
  <TfrxMemoView Name="P" Left="500" Top="0" Width="200" Height="18" HAlign="haRight" AllowHTMLTags="True" Text="&#60;b&#62;Sayfa&#60;/b&#62; [Page#]"/>
</TfrxPageHeader>
<TfrxMasterData Name="D" Height="18" Top="100" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="60" Height="18" WordWrap="False" Frame.Typ="8" Frame.Style="fsDot" Text="[rpOgrenci.&#34;ADI&#34;] uzun metin"/>
  <TfrxShapeView Name="S" Left="100" Top="0" Width="10" Height="10" Shape="skDiamond"/>
  <TfrxLineView Name="L" Left="120" Top="5" Width="100" Height="0" Frame.Style="fsDouble"/>
</TfrxMasterData>)"), {}, {});
    QVERIFY(t.loadData(xml));
    ReportListCursor kurum({QStringLiteral("LOGO")});
    kurum.addRow({logo});
    ReportListCursor rows({QStringLiteral("ADI")});
    for (int i = 0; i < 400; ++i)
        rows.addRow({QStringLiteral("Öğrenci %1").arg(i + 1)});
    // The same template and datasets are prepared twice, once with every page held in memory and
    // once with only two.
    const auto prepare = [&](int memoryPages) {
        ReportEngine engine;
        engine.addDataset(QStringLiteral("kurum"), &kurum);
        engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
        engine.setMemoryPages(memoryPages);
        return engine.prepare(t);
    };
    const PreparedReport inMemory = prepare(1000);
    const PreparedReport spooled = prepare(2);
    // 400 rows of 18 px need at least eight pages, so most of them are spooled.
    QVERIFY(spooled.pageCount() >= 8);
    QCOMPARE(spooled.pageCount(), inMemory.pageCount());
    QCOMPARE(inMemory.pages.spooledPages(), 0);
    // The first two pages stay in memory, and every later page goes to the file.
    QCOMPARE(spooled.pages.spooledPages(), spooled.pageCount() - 2);
    for (int p = 0; p < spooled.pageCount(); ++p) {
        const PreparedPage &a = inMemory.pages[size_t(p)];
        const PreparedPage &b = spooled.pages[size_t(p)];
        QCOMPARE(b.sizeMm, a.sizeMm);
        QCOMPARE(b.items.size(), a.items.size());
        for (size_t i = 0; i < a.items.size(); ++i) {
            // Each item must come back as the same variant alternative, in the same order.
            QCOMPARE(b.items[i].index(), a.items[i].index());
            if (const auto *t = std::get_if<ReportTextItem>(&a.items[i])) {
                const auto &u = std::get<ReportTextItem>(b.items[i]);
                QCOMPARE(u.text, t->text);
                QCOMPARE(u.rect, t->rect);
                QCOMPARE(u.clip, t->clip);
                QCOMPARE(u.spans, t->spans);
            } else if (const auto *l = std::get_if<ReportLineItem>(&a.items[i])) {
                const auto &m = std::get<ReportLineItem>(b.items[i]);
                QVERIFY(m.from == l->from && m.to == l->to && m.style == l->style);
            } else if (const auto *x = std::get_if<ReportBoxItem>(&a.items[i])) {
                const auto &y = std::get<ReportBoxItem>(b.items[i]);
                QVERIFY(y.rect == x->rect && y.shape == x->shape);
            } else {
                // Any item that is not text, line or box is expected to be the logo image. It is
                // converted back to ARGB32 before the comparison with the source image.
                const auto &image = std::get<ReportImageItem>(b.items[i]).image;
                QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), logo);
            }
        }
    }
    // A copy shares the file and reads the same pages.
    const PreparedReport copy = spooled;
    QCOMPARE(copy.texts(spooled.pageCount() - 1), inMemory.texts(inMemory.pageCount() - 1));
}

// A RowCount of billions on a band without a dataset stops at the limits, with a warning.
void TestReportFeatures::endlessRowCountsStop()
{
    // Each case pairs a band with the warning it is expected to trigger.
    struct Case { QString band; QString warning; };
    // A 300 px band fills pages quickly and hits the page limit. A 0 px band without objects never
    // fills a page and hits the row limit. A 0 px band with a memo piles every object onto one
    // page and hits the per-page object limit.
    const QList<Case> cases{
        {QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="300" Top="100" Width="718" RowCount="2000000000"/>)"),
         QStringLiteral("Rapor çok uzun: 20.000 sayfadan sonrası hazırlanmadı.")},
        {QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="0" Top="100" Width="718" RowCount="2000000000"/>)"),
         QStringLiteral("Rapor çok uzun: 1.000.000 satırdan sonrası hazırlanmadı.")},
        {QString::fromUtf8(R"(<TfrxMasterData Name="D" Height="0" Top="100" Width="718" RowCount="2000000000">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="100" Height="18" Text="[Line#]"/></TfrxMasterData>)"),
         QStringLiteral("Rapor bir sayfaya 200.000 nesneden fazlasını koyuyor; bu sayfadan sonrası hazırlanmadı.")},
    };
    for (const Case &c : cases) {
        ReportTemplate t;
        QVERIFY(t.loadData(reportXml(c.band, {}, {})));
        ReportEngine engine;
        const PreparedReport report = engine.prepare(t);
        QVERIFY2(report.warnings.contains(c.warning), qPrintable(report.warnings.join(u'|')));
        // However the run stopped, the report must not exceed the layout's page maximum.
        QVERIFY(report.pageCount() <= ReportLayout::kMaxPages);
    }
}

// Registers the test class with the shared test runner from TestMain.h.
KURS_REGISTER_TEST(TestReportFeatures)
#include "tst_report_features.moc"
