/*
 * Checks the report code end to end: reading and writing saved templates, laying out bands on
 * pages, parsing and evaluating expressions, display formats, and the exporters and printer. Most
 * slots build a template with pageXml, fill ReportListCursor rows, call prepare and compare the
 * texts and rectangles on the resulting pages. The export slots write files into the shared
 * temporary directory. They read those files back directly or through the poppler command-line
 * tools.
 */
#include "ReportFixtures.h"
#include "TestMain.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportDisplayFormat.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportPrinter.h"
#include "platform/sheet/ZipEntry.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Keeps the page's text primitives in stored order. Several checks read this order as the flow of
// the report, so image and line items are left out.
QList<const ReportTextItem *> textItems(const PreparedReport &report, int page)
{
    QList<const ReportTextItem *> list;
    for (const ReportPrimitive &p : report.pages[size_t(page)].items)
        if (const auto *t = std::get_if<ReportTextItem>(&p))
            list.append(t);
    return list;
}

// Returns the first exact match on the page, or nullptr when no item has that text.
const ReportTextItem *findText(const PreparedReport &report, int page, const QString &text)
{
    for (const ReportTextItem *t : textItems(report, page))
        if (t->text == text)
            return t;
    return nullptr;
}

// Elements with attributes sorted by name and whitespace dropped, as XML canonical form has it.
void canonical(const QDomElement &e, QString &out)
{
    // Builds one string for documents that differ only in attribute order or indentation.
    // Attributes are sorted as name="value" strings, and text nodes of only whitespace are
    // skipped. For <a y="1" x="2"> it writes <a x="2" y="1">.
    QStringList attrs;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attrs.append(map.item(i).nodeName() + QLatin1String("=\"") + map.item(i).nodeValue() + QLatin1Char('"'));
    attrs.sort();
    out += QLatin1Char('<') + e.tagName() + QLatin1Char(' ') + attrs.join(QLatin1Char(' ')) + QLatin1Char('>');
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            canonical(n.toElement(), out);
        else if (n.isText() && !n.nodeValue().trimmed().isEmpty())
            out += n.nodeValue();
    }
    out += QLatin1String("</") + e.tagName() + QLatin1Char('>');
}

// Unparsable input gives a fixed marker string instead of an empty one.
QString canonicalForm(const QByteArray &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QStringLiteral("<unparsable>");
    QString out;
    canonical(doc.documentElement(), out);
    return out;
}

// A saved file with the quirks the loader must keep through a save. It has comma decimals,
// including a comma exponent, and entity-escaped quotes, line breaks and markup. It also has a
// variable item without a value, a style list, a data page, and a text-holding element inside a
// barcode.
const QByteArray kRoundTrip = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="4.9" DotMatrixReport="False" PreviewOptions.Buttons="4095" ReportOptions.CreateDate="39000,5" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;&#13;&#10;end.">
  <Datasets>
    <item DataSet="tblOgrenci" DataSetName="rpOgrenci"/>
  </Datasets>
  <Variables>
    <item Name=" Genel"/>
    <item Name="baslik" Value="'Liste &#34;A&#34;'"/>
  </Variables>
  <Styles Name="Ortak"><item Name="Baslik" Font.Height="-16"/></Styles>
  <TfrxDataPage Name="Data" Height="1000" Width="1000"/>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" ColumnWidth="0" HGuides.Text="">
    <TfrxMasterData Name="MasterData1" Height="18,89765" Top="120,94496" Width="718,1107" DataSetName="rpOgrenci" RowCount="0">
      <TfrxMemoView Name="Memo1" Left="-2,685E-5" Top="0" Width="200" Height="18,89765" Font.Charset="162" Text="[rpOgrenci.&#34;ADI&#34;]&#13;&#10;ğüşıöçİ &#60;&amp;&#62;"/>
      <TfrxBarCodeView Name="BarCode1" Left="300" Top="0" Width="80" Height="18" Rotation="0" Expression="">
        <Extra Kind="x">metin</Extra>
      </TfrxBarCodeView>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";

// Expressions evaluated on their own, without a report around them.
struct NoData : ReportEvaluationContext {
    // Every lookup answers empty, so only expressions built from literals and operators evaluate
    // to a value.
    QVariant field(const QString &, const QString &) override { return {}; }
    std::optional<QVariant> variable(const QString &) override { return std::nullopt; }
    QVariant builtin(Builtin) override { return {}; }
    QVariant aggregate(int) override { return {}; }
};

// On a 30-second timeout or a non-zero exit, the result is a marker carrying the tool's error
// output. The content checks that follow then fail and print it.
QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves the whole class; each slot writes its own file names into it.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void savedTemplateLoadsBackIdentical();
    void readingIsTolerant();
    // Each _data slot supplies the rows with which QtTest runs the slot of the same name.
    void numbersOfEitherSeparator_data();
    void numbersOfEitherSeparator();
    void sampleTemplateLaysOutTextWhereExpected();
    void groupSumsAndPageNumbersAcrossPages();
    void groupStartsNewPage();
    void variablesResolveInOrder();
    void pageObjectsDrawOnEveryPage();
    void stretchingTextGrowsTheBand();
    void justifiedTextFillsWrappedLines();
    void masterDetailChildAndRepeatedHeader();
    void picturesFromTemplateAndField();
    void expressions_data();
    void expressions();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void longFlatChainsAreNotNesting();
    void childBandLoopIsCut();
    void displayFormats_data();
    void displayFormats();
    void arialIsLiberationSans();
    void pdfTextReadsBack();
    void printingHonoursThePageRange();
    void exportsWriteTheSamePages();
    void exportsEscapeMarkup();
};

void TestReportEngine::savedTemplateLoadsBackIdentical()
{
    ReportTemplate first = templateFrom(kRoundTrip);
    // The separator is taken from the file's numbers, which here use commas.
    QCOMPARE(first.decimalSeparator(), QLatin1Char(','));
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.fr3"));
    QVERIFY(first.save(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Compared in canonical form, because saving may reorder attributes and change indentation
    // without changing content.
    QCOMPARE(canonicalForm(bytes), canonicalForm(kRoundTrip));

    ReportTemplate second;
    QVERIFY(second.load(path));
    // The file loaded from the save has the same node tree, and saving it gives the same bytes
    // again.
    QVERIFY(*second.root().node() == *first.root().node());
    QCOMPARE(second.toXml(), bytes);

    // A changed position is written with the file's own separator.
    ReportItem memo = second.root().child(QStringLiteral("Memo1"));
    // 1.5 and 200.25 are written as 1,5 and 200,25, in the separator the file came with.
    memo.setRect(QRectF(1.5, 2, 200.25, 18));
    QCOMPARE(memo.attribute(QStringLiteral("Left")), QStringLiteral("1,5"));
    QCOMPARE(memo.attribute(QStringLiteral("Width")), QStringLiteral("200,25"));
    // A control character typed into a text cannot break the file.
    memo.setText(QStringLiteral("a\x01" "b\r\nc"));
    ReportTemplate third;
    QVERIFY(third.loadData(second.toXml()));
    QCOMPARE(third.root().child(QStringLiteral("Memo1")).text(), QStringLiteral("ab\r\nc"));
    // The " Genel" item is not counted; only baslik is, and its entity-escaped quotes read back as
    // plain quotes.
    QCOMPARE(second.variables().size(), 1);
    QCOMPARE(second.variables().front().expression, QStringLiteral("'Liste \"A\"'"));
}

void TestReportEngine::readingIsTolerant()
{
    // 0xFD is 'ı' in the Turkish code page; 0xC3 does not start a valid sequence before 'A'.
    QByteArray xml = pageXml(QStringLiteral(
        R"(<TfrxPageHeader Name="H" Height="20" Top="1.5E1" Width="700"><TfrxMemoView Name="M" Width="300" Height="20" Text="Kızıl XA"/></TfrxPageHeader>)"));
    xml.replace("Kızıl", "K\xFDz\xFDl");
    xml.replace("XA", "\xC3" "A");
    ReportTemplate t;
    QVERIFY(t.loadData(xml));
    // The file's one number, 1.5E1, uses a point, so the point becomes the separator; 1.5E1 reads
    // as 15.
    QCOMPARE(t.decimalSeparator(), QLatin1Char('.'));
    const ReportItem band = t.pages().front().bands().front();
    QCOMPARE(band.rect().top(), 15.0);
    // Both lone bytes come back as single characters, ı and Ã, instead of failing the load.
    QCOMPARE(band.objects().front().text(), QString::fromUtf8("Kızıl ÃA"));

    // A stray control byte is dropped; namespace declarations survive a save.
    QByteArray withControl = xml;
    // \x01 is followed by K, not a hex digit, so the escape stays one byte.
    withControl.replace("Text=\"K", "Text=\"\x01K");
    ReportTemplate controlled;
    QVERIFY(controlled.loadData(withControl));
    QCOMPARE(controlled.pages().front().bands().front().objects().front().text(), QString::fromUtf8("Kızıl ÃA"));
    ReportTemplate spaced;
    QVERIFY(spaced.loadData(R"(<TfrxReport xmlns:x="urn:ek" x:Not="1"><TfrxReportPage Name="P"/></TfrxReport>)"));
    // The namespace declaration is written back, and the saved text loads again.
    QVERIFY(spaced.toXml().contains("xmlns:x=\"urn:ek\""));
    QVERIFY(ReportTemplate().loadData(spaced.toXml()));
    // A file nested absurdly deep is refused, not a stack overflow.
    QString error;
    // 100000 nested elements exceed the loader's depth limit, so loadData returns false and fills
    // error with the message.
    QVERIFY(!ReportTemplate().loadData("<TfrxReport>" + QByteArray("<a>").repeated(100000)
                                           + QByteArray("</a>").repeated(100000) + "</TfrxReport>", &error));
    QCOMPARE(error, QStringLiteral("Şablon çok derin iç içe"));

    QVERIFY(!t.load(m_dir.filePath(QStringLiteral("yok.fr3"))));
    QCOMPARE(t.pages().size(), 1);   // a missing file leaves the template as it was
    // An unclosed tag fails the load.
    QVERIFY(!t.loadData("<TfrxReport><kapanmayan"));
}

void TestReportEngine::numbersOfEitherSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The comma and point rows show that either separator gives the same value. The last four rows
    // are not finite numbers, or no number at all, and yield the fallback 7.
    QTest::newRow("comma") << "18,89765" << 18.89765;
    QTest::newRow("point") << "18.89765" << 18.89765;
    QTest::newRow("exponent") << "-2,685E-5" << -2.685e-5;
    QTest::newRow("not a number") << "nan" << 7.0;
    QTest::newRow("infinite") << "inf" << 7.0;
    QTest::newRow("beyond a double") << "1e400" << 7.0;
    QTest::newRow("text") << "ftLeft" << 7.0;
}

// What does not read as a finite number falls back, so that no size becomes NaN.
void TestReportEngine::numbersOfEitherSeparator()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The second argument is what comes back when the text does not read as a finite number.
    QCOMPARE(ReportItem::parseNumber(text, 7), value);
}

void TestReportEngine::sampleTemplateLaysOutTextWhereExpected()
{
    // Bands out of order, comma decimals and a script with code in it.
    QByteArray xml = pageXml(QStringLiteral(R"(
<TfrxPageFooter Name="PageFooter1" Height="22,67718" Top="264,5671" Width="718,1107">
  <TfrxMemoView Name="Memo9" Left="600" Top="0" Width="100" Height="18,89765" HAlign="haRight" Text="Sayfa [Page#]"/>
</TfrxPageFooter>
<TfrxMasterData Name="MasterData1" Height="18,89765" Top="120,94496" Width="718,1107" DataSetName="rpOgrenci" RowCount="0">
  <TfrxMemoView Name="Memo3" Left="0" Top="0" Width="200" Height="18,89765" DataSetName="rpOgrenci" DataField="ADI" Text="[Line#]. [rpOgrenci.&#34;ADI&#34;]"/>
  <TfrxMemoView Name="Memo4" Left="200" Top="0" Width="120" Height="18,89765" HAlign="haRight" DisplayFormat.FormatStr="%2.2n" DisplayFormat.Kind="fkNumeric" Text="[rpOgrenci.&#34;TUTAR&#34;]"/>
</TfrxMasterData>
<TfrxReportTitle Name="ReportTitle1" Height="30,23624" Top="18,89765" Width="718,1107" Font.Name="Arial" Font.Height="-16" Font.Style="1">
  <TfrxMemoView Name="Memo1" Left="0" Top="3,77953" Width="400" Height="22,67718" Style="Baslik" Text="[baslik] - [kullanici]"/>
</TfrxReportTitle>
<TfrxFooter Name="Footer1" Height="22" Top="166,29932" Width="718,1107">
  <TfrxMemoView Name="Memo5" Left="200" Top="0" Width="120" Height="18" HAlign="haRight" DisplayFormat.DecimalSeparator="," DisplayFormat.FormatStr="#,##0.00" DisplayFormat.Kind="fkNumeric" Text="[SUM(&#60;rpOgrenci.&#34;TUTAR&#34;&#62;,MasterData1)]"/>
</TfrxFooter>
<TfrxHeader Name="Header1" Height="22" Top="75,5906" Width="718,1107">
  <TfrxMemoView Name="Memo2" Left="0" Top="0" Width="200" Height="18" Text="Adı"/>
</TfrxHeader>)"));
    // The script now holds a statement hiding Memo1. The title text is still expected below, so
    // the statement is not carried out; loading leaves a warning instead.
    xml.replace("begin&#13;&#10;&#13;&#10;end.", "begin&#13;&#10;  Memo1.Visible := False;&#13;&#10;end.");
    // Adds the template variable baslik and the named style Baslik that Memo1 refers to.
    xml.replace("<Datasets>", "<Variables><item Name=\" Genel\"/><item Name=\"baslik\" Value=\"'Öğrenci Listesi'\"/></Variables>"
                       "<Styles Name=\"Ortak\"><item Name=\"Baslik\" Fill.BackColor=\"255\" Font.Color=\"16711680\"/></Styles><Datasets>");
    const ReportTemplate t = templateFrom(xml);
    QVERIFY(!t.warnings().isEmpty());

    ReportListCursor rows({QStringLiteral("ADI"), QStringLiteral("TUTAR")});
    rows.addRow({QStringLiteral("Ayşe"), 1234.5});
    rows.addRow({QStringLiteral("İsmail"), 0.07});
    rows.addRow({QStringLiteral("Çağla"), 1000000});
    ReportEngine engine;
    // The resolver answers kullanici, which the template does not declare.
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    engine.setResolver([](const QString &name) -> std::optional<QVariant> {
        if (name == QLatin1String("kullanici"))
            return QStringLiteral("sekreter");
        return std::nullopt;
    });
    const PreparedReport report = engine.prepare(t);
    QCOMPARE(report.pageCount(), 1);

    // The page's 10 mm margins, converted to report units, give the origin of everything printed.
    const double left = 10 * kReportPxPerMm, top = 10 * kReportPxPerMm;
    struct Expected { QString text; double x; double y; };
    // Bands are stacked by kind, not by their Top attributes: the title (30.23624 high), then the
    // header (22), then data rows 18.89765 high each. The first row thus starts 52.23624 below the
    // top margin.
    const double firstRow = top + 30.23624 + 22;
    // The sum row follows the three data rows: 1234.5 + 0.07 + 1000000 = 1001234.57, grouped with
    // points and a comma decimal. The page footer sits at the bottom margin, (297 - 10) mm less
    // its 22.67718 height.
    const QList<Expected> expected{
        {QStringLiteral("Öğrenci Listesi - sekreter"), left, top + 3.77953},
        {QStringLiteral("Adı"), left, top + 30.23624},
        {QStringLiteral("1. Ayşe"), left, firstRow},
        {QStringLiteral("1.234,50"), left + 200, firstRow},
        {QStringLiteral("2. İsmail"), left, firstRow + 18.89765},
        {QStringLiteral("0,07"), left + 200, firstRow + 18.89765},
        {QStringLiteral("3. Çağla"), left, firstRow + 2 * 18.89765},
        {QStringLiteral("1.000.000,00"), left + 200, firstRow + 2 * 18.89765},
        {QStringLiteral("1.001.234,57"), left + 200, firstRow + 3 * 18.89765},
        {QStringLiteral("Sayfa 1"), left + 600, (297 - 10) * kReportPxPerMm - 22.67718},
    };
    for (const Expected &e : expected) {
        const ReportTextItem *item = findText(report, 0, e.text);
        // On a miss, the message lists every text the page does hold.
        QVERIFY2(item, qPrintable(e.text + QLatin1String(" missing; page has: ")
                                  + report.texts(0).join(QLatin1String(" | "))));
        QVERIFY2(qAbs(item->rect.left() - e.x) < 0.01 && qAbs(item->rect.top() - e.y) < 0.01,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(e.text).arg(item->rect.left()).arg(item->rect.top())));
    }
    // No text beyond the expected ones is drawn.
    QCOMPARE(textItems(report, 0).size(), expected.size());
    // A memo with no font of its own gets a 13-pixel font.
    QCOMPARE(report.style(findText(report, 0, QStringLiteral("Adı"))->style).font.pixelSize(), 13);
    // The title memo takes its font from its band and its colours from its named style.
    const ReportTextStyle &title = report.style(findText(report, 0, expected.front().text)->style);
    QVERIFY(title.font.bold());
    QCOMPARE(title.font.pixelSize(), 16);
    // Fill.BackColor 255 comes out red and Font.Color 16711680 blue, so colour values keep red in
    // their low byte.
    QCOMPARE(title.fill, QColor(Qt::red));
    QCOMPARE(title.color, QColor(Qt::blue));
}

void TestReportEngine::groupSumsAndPageNumbersAcrossPages()
{
    // A5-high pages force breaks inside groups; sums of 0,10 are exact only in cents.
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxGroupFooter Name="GroupFooter1" Height="20" Top="200" Width="718">
  <TfrxMemoView Name="GF" Left="0" Top="0" Width="400" Height="18" Text="[rpOgrenci.&#34;SINIF&#34;] toplam: [FormatFloat('#,##0.00', SUM(&#60;rpOgrenci.&#34;TUTAR&#34;&#62;, MasterData1))] [COUNT(MasterData1)] [IIF(SUM(&#60;rpOgrenci.&#34;TUTAR&#34;&#62;, MasterData1) = 3, 'tam', 'kayık')]"/>
</TfrxGroupFooter>
<TfrxPageFooter Name="PF" Height="20" Top="400" Width="718">
  <TfrxMemoView Name="PN" Left="500" Top="0" Width="200" Height="18" Text="[Page#] / [TotalPages#]"/>
</TfrxPageFooter>
<TfrxMasterData Name="MasterData1" Height="18" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
<TfrxGroupHeader Name="GroupHeader1" Height="20" Top="100" Width="718" Condition="rpOgrenci.&#34;SINIF&#34;" ReprintOnNewPage="True">
  <TfrxMemoView Name="GH" Left="0" Top="0" Width="300" Height="18" Text="Sınıf: [rpOgrenci.&#34;SINIF&#34;]"/>
</TfrxGroupHeader>
<TfrxReportSummary Name="S" Height="20" Top="300" Width="718">
  <TfrxMemoView Name="ST" Left="0" Top="0" Width="300" Height="18" Text="Genel: [SUM(&#60;rpOgrenci.&#34;TUTAR&#34;&#62;, MasterData1)]"/>
</TfrxReportSummary>)"), QStringLiteral(R"(PaperWidth="210" PaperHeight="148")")));
    ReportListCursor rows;
    // 30 + 25 + 30 = 85 rows, each with an amount of 0.1.
    fillGroups(rows, {{QStringLiteral("A"), 30}, {QStringLiteral("B"), 25}, {QStringLiteral("C"), 30}});
    ReportEngine engine;
    // Registered as RPOGRENCI while the template says rpOgrenci, so dataset names match regardless
    // of case.
    engine.addDataset(QStringLiteral("RPOGRENCI"), &rows);
    const PreparedReport report = engine.prepare(t);
    const int pages = report.pageCount();
    QVERIFY(pages >= 4);

    QStringList flow;
    // Page footers stand at the bottom margin: (148 - 10) mm less their 20 height.
    const double footerTop = (148 - 10) * kReportPxPerMm - 20;
    for (int p = 0; p < pages; ++p) {
        const QString number = QStringLiteral("%1 / %2").arg(p + 1).arg(pages);
        const ReportTextItem *pageNumber = findText(report, p, number);
        QVERIFY2(pageNumber, qPrintable(number));
        // The page number is checked on each page by its full "n / total" text, so TotalPages#
        // must already know the final count.
        QVERIFY(qAbs(pageNumber->rect.top() - footerTop) < 0.01);
        for (const ReportTextItem *item : textItems(report, p)) {
            if (item != pageNumber) {
                // Nothing else reaches into the page footer's area.
                QVERIFY2(item->rect.bottom() <= footerTop + 0.01, qPrintable(item->text));
                flow.append(item->text);
            }
        }
    }
    // SUM of thirty 0.1 values must equal 3 exactly for IIF to print tam. With 25 rows the sum is
    // 2.5, so B prints kayık. COUNT gives each group's row count.
    const QStringList expectedFooters{QStringLiteral("A toplam: 3,00 30 tam"),
                                      QStringLiteral("B toplam: 2,50 25 kayık"),
                                      QStringLiteral("C toplam: 3,00 30 tam")};
    for (const QString &footer : expectedFooters)
        QVERIFY2(flow.contains(footer), qPrintable(flow.join(QLatin1String(" | "))));
    // A's footer comes after its last row, and B's header follows A's footer directly.
    QVERIFY(flow.indexOf(QStringLiteral("A öğrenci 30")) < flow.indexOf(expectedFooters[0]));
    QCOMPARE(flow.indexOf(expectedFooters[0]) + 1, flow.indexOf(QStringLiteral("Sınıf: B")));
    // The summary comes last; with no format, 8.5 prints as 8,5 without trailing zeros.
    QCOMPARE(flow.last(), QStringLiteral("Genel: 8,5"));
    // All 85 rows appear once. Reprinted headers contain no "öğrenci", so they do not add to the
    // count.
    QCOMPARE(flow.filter(QStringLiteral("öğrenci")).size(), 85);
    // Every page after the first opens with the header of the group it continues, once.
    for (int p = 1; p < pages; ++p) {
        const QStringList texts = report.texts(p);
        QVERIFY2(texts[0].startsWith(QStringLiteral("Sınıf: ")) && !texts[1].startsWith(QStringLiteral("Sınıf: ")),
                 qPrintable(texts.join(QLatin1String(" | "))));
        // mid(7) drops the seven characters of "Sınıf: ", leaving the group name. The next text on
        // the page must then belong to that group, such as "B öğrenci 7" or "B toplam: ...".
        const QString group = texts[0].mid(7);
        QVERIFY2(texts[1].startsWith(group + QLatin1Char(' ')), qPrintable(texts[1]));
    }
}

void TestReportEngine::groupStartsNewPage()
{
    // The condition is written here in angle brackets, the other form the group tests use.
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxGroupHeader Name="G" Height="20" Top="100" Width="718" StartNewPage="True" Condition="&#60;rpOgrenci.&#34;SINIF&#34;&#62;">
  <TfrxMemoView Name="GH" Left="0" Top="0" Width="300" Height="18" Text="Sınıf: [rpOgrenci.&#34;SINIF&#34;]"/>
</TfrxGroupHeader>
<TfrxMasterData Name="MasterData1" Height="18" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>)")));
    ReportListCursor rows;
    fillGroups(rows, {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 1}});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    // Groups of 2, 3 and 1 rows each start a page, giving three pages. The second page holds B's
    // header and its three rows.
    QCOMPARE(report.pageCount(), 3);
    QCOMPARE(report.texts(1), (QStringList{QStringLiteral("Sınıf: B"), QStringLiteral("B öğrenci 1"),
                                          QStringLiteral("B öğrenci 2"), QStringLiteral("B öğrenci 3")}));
}

void TestReportEngine::variablesResolveInOrder()
{
    QByteArray xml = pageXml(QStringLiteral(R"(
<TfrxReportTitle Name="T" Height="100" Top="10" Width="700">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="700" Height="20" Text="a[yok]b|[kendi]|[kullanici]|[&#60;bos&#62;]|[IIF(&#60;cinsiyet&#62; = 'kızım', 'Kız', 'Erkek')]"/>
</TfrxReportTitle>)"));
    // kendi gets a template value, and bos gets a template entry with an empty value.
    xml.replace("<Datasets>", "<Variables><item Name=\"kendi\" Value=\"'şablon'\"/><item Name=\"bos\" Value=\"\"/></Variables><Datasets>");
    QStringList asked;
    ReportEngine engine;
    engine.setResolver([&asked](const QString &name) -> std::optional<QVariant> {
        asked.append(name);
        if (name == QLatin1String("kullanici")) return QStringLiteral("ayşe");
        if (name == QLatin1String("kendi")) return QStringLiteral("program");
        if (name == QLatin1String("bos")) return QStringLiteral("programdan");
        if (name == QLatin1String("cinsiyet")) return QStringLiteral("kızım");
        return std::nullopt;
    });
    const PreparedReport report = engine.prepare(templateFrom(xml));
    // yok is known to nobody and prints nothing. kendi takes its template value although the
    // resolver has one, while bos, empty in the template, falls to the resolver. The variable
    // inside IIF is resolved the same way.
    QCOMPARE(report.texts(0), QStringList{QStringLiteral("ab|şablon|ayşe|programdan|Kız")});
    QVERIFY(asked.contains(QStringLiteral("yok")));
    // The resolver is asked about yok but never about kendi, so a template value is used without
    // consulting the resolver.
    QVERIFY(!asked.contains(QStringLiteral("kendi")));
}

void TestReportEngine::pageObjectsDrawOnEveryPage()
{
    // A promissory note form: the printed frame stands on the page, one note a page.
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMemoView Name="Senet" Left="100" Top="50" Width="300" Height="20" Text="BONO [Page#]"/>
<TfrxLineView Name="Cizgi" Left="0" Top="80" Width="500" Height="0"/>
<TfrxMasterData Name="MasterData1" Height="30" Top="150" Width="718" DataSetName="rpOgrenci" StartNewPage="True">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>)")));
    ReportListCursor rows;
    fillGroups(rows, {{QStringLiteral("A"), 3}});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    // Three rows, with StartNewPage on the data band, give three pages.
    QCOMPARE(report.pageCount(), 3);
    const QPointF origin(10 * kReportPxPerMm, 10 * kReportPxPerMm);
    for (int p = 0; p < report.pageCount(); ++p) {
        // Each page lists its one row first, then the page memo with that page's number.
        QCOMPARE(report.texts(p), (QStringList{QStringLiteral("A öğrenci %1").arg(p + 1),
                                              QStringLiteral("BONO %1").arg(p + 1)}));
        // Page objects stand at their own coordinates from the margin origin, independent of the
        // bands.
        QCOMPARE(findText(report, p, QStringLiteral("BONO %1").arg(p + 1))->rect.topLeft(), origin + QPointF(100, 50));
        const auto &items = report.pages[size_t(p)].items;
        const auto lines = std::count_if(items.begin(), items.end(),
                                         [](const ReportPrimitive &i) { return std::holds_alternative<ReportLineItem>(i); });
        // The page's line is drawn once on every page.
        QCOMPARE(lines, 1);
    }
}

void TestReportEngine::stretchingTextGrowsTheBand()
{
    // Three copies of this sentence cannot fit on one line of a memo 150 units wide.
    const QString longText = QStringLiteral("Öğrencinin velisi okul kurallarını okuduğunu ve kabul ettiğini beyan eder ");
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="42" Top="150" Width="718" DataSetName="rpOgrenci" Stretched="True">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="150" Height="18" StretchMode="smActualHeight" Text="[rpOgrenci.&#34;ADI&#34;]"/>
  <TfrxMemoView Name="K" Left="150" Top="0" Width="150" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
  <TfrxMemoView Name="Alt" Left="0" Top="22" Width="100" Height="18" Text="altında"/>
  <TfrxMemoView Name="Sabit" Left="100" Top="22" Width="100" Height="18" ShiftMode="smDontShift" Text="yerinde"/>
</TfrxMasterData>)")));
    ReportListCursor rows({QStringLiteral("ADI")});
    rows.addRow({longText.repeated(3)});
    rows.addRow({QStringLiteral("kısa")});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    const QList<const ReportTextItem *> items = textItems(report, 0);
    // There are four memos for each of two rows: items 0 to 3 are the first row and 4 to 7 the
    // second.
    QCOMPARE(items.size(), 8);
    const ReportTextItem *grown = items[0], *fixed = items[1], *below = items[2], *pinned = items[3];
    const int lines = int(grown->text.count(QLatin1Char('\n'))) + 1;
    QVERIFY(lines >= 6);
    // Wrapping only turns spaces into line breaks, so no word is lost or changed.
    QCOMPARE(QString(grown->text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(),
             longText.repeated(3).simplified());
    QVERIFY(grown->rect.height() > 18 * 5);
    QCOMPARE(fixed->text.count(QLatin1Char('\n')), 0);   // the fixed box keeps what fits
    // Alt keeps its 4-unit gap (22 - 18) below R and moves down with it.
    QCOMPARE(below->rect.top(), grown->rect.bottom() + 4);
    // Sabit, marked smDontShift, stays 22 below the row top.
    QCOMPARE(pinned->rect.top(), grown->rect.top() + 22);
    // Alt is the band's lowest object, so its bottom is where the grown band ends.
    QCOMPARE(items[4]->rect.top(), below->rect.bottom());  // the next row starts under the band
    // In the second row Alt again sits 4 below R.
    QCOMPARE(items[6]->rect.top(), items[4]->rect.bottom() + 4);
    QVERIFY(items[4]->rect.height() < 19);                    // a short text hardly grows
}

void TestReportEngine::justifiedTextFillsWrappedLines()
{
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxReportTitle Name="T" Height="200" Top="0" Width="718">
  <TfrxMemoView Name="J" Left="0" Top="0" Width="300" Height="200" HAlign="haBlock" Text="Veli, öğrencinin derslere düzenli katılmasını sağlamayı ve ödemeleri zamanında yapmayı kabul eder.&#13;&#10;Kısa satır."/>
</TfrxReportTitle>)")));
    ReportEngine engine;
    const PreparedReport report = engine.prepare(t);
    const ReportTextItem *item = textItems(report, 0).front();
    const QStringList lines = item->text.split(QLatin1Char('\n'));
    // The first paragraph wraps into at least two lines, and the CR LF starts the short second
    // paragraph.
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.last(), QStringLiteral("Kısa satır."));
    // Wrapped lines spread to the right edge; the last line of each paragraph does not.
    const quint64 wrapped = (quint64(1) << (lines.size() - 2)) - 1;
    QCOMPARE(item->softBreaks, wrapped);

    const QImage page = ReportExporter::pageImage(report, 0, 96);
    // Scans columns from the right edge and returns the first x with a dark pixel between top and
    // bottom, or -1 if none.
    const auto rightmostInk = [&page](int top, int bottom) {
        for (int x = page.width() - 1; x >= 0; --x)
            for (int y = top; y < bottom; ++y)
                if (page.pixelColor(x, y).lightness() < 128)
                    return x;
        return -1;
    };
    const QRectF box = item->rect;
    const double lineHeight = report.style(item->style).lineHeight;
    // The box coordinates are used directly as pixel positions on the 96 dpi image. firstTop and
    // lastTop are the tops of the first and last line.
    const int firstTop = qRound(box.top() + 1), lastTop = qRound(box.top() + 1 + lineHeight * double(lines.size() - 1));
    const double natural = QFontMetricsF(report.style(item->style).font).horizontalAdvance(lines.first());
    // The first line's natural width leaves more than 15 units free, so spreading it is
    // measurable.
    QVERIFY(box.left() + 2 + natural < box.right() - 15);   // so that spreading shows
    // Ink on the first wrapped line must reach within 5 of the right padding. The paragraph's last
    // line must stop at least 40 short of the edge.
    QVERIFY(rightmostInk(firstTop, firstTop + int(lineHeight)) >= qRound(box.right() - 2 - 5));
    QVERIFY(rightmostInk(lastTop, lastTop + int(lineHeight)) < qRound(box.right() - 40));
}

void TestReportEngine::masterDetailChildAndRepeatedHeader()
{
    // Each class row is followed by its child Alt1, then a header, the class's students and a
    // footer. After all classes come Footer2 and then MasterData2, which has no dataset and prints
    // RowCount rows.
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="20" Top="100" Width="718" DataSetName="rpSinif" Child="Alt1">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="300" Height="18" Text="Sınıf [rpSinif.&#34;SINIF&#34;]"/>
</TfrxMasterData>
<TfrxFooter Name="Footer2" Height="20" Top="260" Width="718">
  <TfrxMemoView Name="F2" Left="0" Top="0" Width="300" Height="18" Text="Sınıflar bitti: [COUNT(MasterData1)]"/>
</TfrxFooter>
<TfrxDetailData Name="DetailData1" Height="18" Top="180" Width="718" DataSetName="rpOgr">
  <TfrxMemoView Name="D" Left="20" Top="0" Width="300" Height="18" Text="[rpOgr.&#34;ADI&#34;]"/>
</TfrxDetailData>
<TfrxChild Name="Alt1" Height="20" Top="400" Width="718">
  <TfrxMemoView Name="C" Left="0" Top="0" Width="300" Height="18" Text="alt bant"/>
</TfrxChild>
<TfrxHeader Name="Header1" Height="20" Top="150" Width="718" ReprintOnNewPage="True">
  <TfrxMemoView Name="H" Left="20" Top="0" Width="300" Height="18" Text="Öğrenciler"/>
</TfrxHeader>
<TfrxFooter Name="Footer1" Height="20" Top="210" Width="718">
  <TfrxMemoView Name="F1" Left="20" Top="0" Width="400" Height="18" Text="[COUNT(DetailData1)] öğrenci, son: [rpOgr.&#34;ADI&#34;]"/>
</TfrxFooter>
<TfrxMasterData Name="MasterData2" Height="20" Top="300" Width="718" RowCount="3">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="Boş satır [Line#]"/>
</TfrxMasterData>)"), QStringLiteral(R"(PaperWidth="210" PaperHeight="148")")));
    ReportListCursor classes({QStringLiteral("SINIF")});
    for (const char *c : {"A", "B", "C"})
        classes.addRow({QString::fromLatin1(c)});
    // students matches SINIF in both cursors and rebuilds its rows from all whenever the engine
    // calls first for a new class.
    DetailCursor students(classes, QStringLiteral("SINIF"), QStringLiteral("SINIF"));
    students.all.setFields({QStringLiteral("SINIF"), QStringLiteral("ADI")});
    students.all.addRow({QStringLiteral("A"), QStringLiteral("A1")});
    students.all.addRow({QStringLiteral("A"), QStringLiteral("A2")});
    students.all.addRow({QStringLiteral("B"), QStringLiteral("B1")});
    // Forty rows for C push the listing past one short page.
    for (int i = 1; i <= 40; ++i)
        students.all.addRow({QStringLiteral("C"), QStringLiteral("C%1").arg(i)});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpSinif"), &classes);
    engine.addDataset(QStringLiteral("rpOgr"), &students);
    const PreparedReport report = engine.prepare(t);
    QVERIFY(report.pageCount() >= 3);

    QStringList flow;
    for (int p = 0; p < report.pageCount(); ++p) {
        const QStringList texts = report.texts(p);
        // Later pages open with the reprinted header. It is checked there and then left out, so
        // the flow compares as one listing.
        if (p > 0) {
            QCOMPARE(texts.front(), QStringLiteral("Öğrenciler"));   // the header comes again
            flow += texts.mid(1);
        } else {
            flow += texts;
        }
    }
    // Footer1 prints its count and the last student of the group (son: A2), read after the detail
    // rows have ended. Footer2 counts the three classes.
    QStringList expected{"Sınıf A", "alt bant", "Öğrenciler", "A1", "A2", "2 öğrenci, son: A2",
                         "Sınıf B", "alt bant", "Öğrenciler", "B1", "1 öğrenci, son: B1",
                         "Sınıf C", "alt bant", "Öğrenciler"};
    for (int i = 1; i <= 40; ++i)
        expected.append(QStringLiteral("C%1").arg(i));
    expected += QStringList{"40 öğrenci, son: C40", "Sınıflar bitti: 3", "Boş satır 1", "Boş satır 2", "Boş satır 3"};
    QCOMPARE(flow, expected);
}

void TestReportEngine::picturesFromTemplateAndField()
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // The template stores the picture as the prefix bytes followed by the PNG, written as
    // uppercase hex.
    const QString propData = QString::fromLatin1((QByteArray("\x0ATPngObject") + png).toHex().toUpper());
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxReportTitle Name="T" Height="60" Top="10" Width="718">
  <TfrxPictureView Name="Logo" Left="0" Top="0" Width="100" Height="50" Picture.PropData="%1"/>
</TfrxReportTitle>
<TfrxMasterData Name="MasterData1" Height="60" Top="100" Width="718" DataSetName="rpOgrenci">
  <TfrxPictureView Name="Foto" Left="200" Top="0" Width="40" Height="40" Center="True" KeepAspectRatio="False" DataSetName="rpOgrenci" DataField="RESIM"/>
</TfrxMasterData>)").arg(propData)));
    ReportListCursor rows({QStringLiteral("RESIM")});
    rows.addRow({png});
    rows.addRow({QByteArray("resim değil")});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    QList<const ReportImageItem *> images;
    for (const ReportPrimitive &p : report.pages.front().items)
        if (const auto *i = std::get_if<ReportImageItem>(&p))
            images.append(i);
    QCOMPARE(images.size(), 2);   // the row without a picture draws nothing
    const QPointF origin(10 * kReportPxPerMm, 10 * kReportPxPerMm);
    // In a 100 x 50 box, scaling the 4 x 4 picture to the height gives 50 x 50.
    QCOMPARE(images[0]->rect, QRectF(origin, QSizeF(50, 50)));          // kept square, at the left
    // With KeepAspectRatio off, the picture fills the 40 x 40 box. It sits 200 across and 60 down,
    // directly below the 60-high title band.
    QCOMPARE(images[1]->rect, QRectF(origin + QPointF(200, 60), QSizeF(40, 40)));
    const QImage page = ReportExporter::pageImage(report, 0, 96);
    QCOMPARE(page.pixelColor((origin + QPointF(25, 25)).toPoint()), QColor(Qt::red));
    // At x 75, inside the logo box but right of the 50-wide picture, the page is white.
    QCOMPARE(page.pixelColor((origin + QPointF(75, 25)).toPoint()), QColor(Qt::white));
}

void TestReportEngine::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("concatenation") << "['a' + 'b' + 1]" << "ab1";
    // 2 + 12 - 2.5 = 11.5, so / gives a fraction even between integers.
    QTest::newRow("arithmetic") << "[2 + 3 * 4 - 10 / 4]" << "11,5";
    // In binary floating point, 0.3 - 0.1 is not exactly 0.2, so eşit shows the literals are
    // computed exactly.
    QTest::newRow("money difference exact") << "[IIF(0.3 - 0.1 = 0.2, 'eşit', 'farklı')]" << "eşit";
    QTest::newRow("comparison chain") << "[IIF((1 < 2) and not (3 <= 2) or false, 'evet', 'hayır')]" << "evet";
    QTest::newRow("quote in literal") << "[IIF(1 <> 1, '', 'O''nun')]" << "O'nun";
    QTest::newRow("format float") << "[FormatFloat('#,##0.00', 1234567.891)]" << "1.234.567,89";
    // tarih comes from the resolver as 5 March 2026 14:07, and nn stands for minutes.
    QTest::newRow("format date") << "[FormatDateTime('dd.mm.yyyy hh:nn', <tarih>)]" << "05.03.2026 14:07";
    // Date takes the day set with setNow and prints it as dd.mm.yyyy.
    QTest::newRow("date default") << "[Date]" << "16.12.2026";
    // Adding 30 to a date counts days: 5 March + 30 = 4 April.
    QTest::newRow("date plus days") << "[<tarih> + 30]" << "04.04.2026";
    QTest::newRow("field in angle brackets") << "[<ds.\"AD\"> + ' ' + ds.\"SOYAD\"]" << "Ali Yılmaz";
    // An unclosed bracket, like an expression that does not parse, is printed as written.
    QTest::newRow("unclosed bracket stays text") << "a [b" << "a [b";
    QTest::newRow("bad expression stays text") << "[1 +]" << "[1 +]";
    QTest::newRow("uppercase turkish") << "[UpperCase('ışık')]" << "IŞIK";
    // Division, div and mod by zero each print nothing.
    QTest::newRow("no answer by zero") << "a[1 / 0][1 div 0][1 mod 0]b" << "ab";
    // 1e22 lies outside the 64-bit integer range, so div and mod by -1 print nothing rather than a
    // wrapped value.
    QTest::newRow("div beyond 64 bits") << "a[10000000000000000000000.0 div -1][10000000000000000000000.0 mod -1]b" << "ab";
    QTest::newRow("unknown function") << "a[Bilinmeyen(1, 'x')]b" << "ab";
    // 9223372036854775807 is the largest 64-bit integer, and adding 1 or doubling it must not wrap
    // to a negative number.
    QTest::newRow("whole-number overflow stays positive")
        << "[IIF((9223372036854775807 + 1 > 0) and (9223372036854775807 * 2 > 0), 'doğru', 'taştı')]" << "doğru";
}

void TestReportEngine::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(<TfrxReportTitle Name="T" Height="40" Top="0" Width="700"/>)")));
    // The memo is added in code, so each expression is its only text.
    ReportItem memo = t.pages().front().bands().front().addChild(ReportItem::Kind::Memo);
    memo.setRect(QRectF(0, 0, 700, 20));
    memo.setText(text);
    ReportListCursor ds({QStringLiteral("AD"), QStringLiteral("SOYAD")});
    ds.addRow({QStringLiteral("Ali"), QStringLiteral("Yılmaz")});
    // ds is placed on its row here, since no data band moves it.
    ds.first();
    ReportEngine engine;
    engine.addDataset(QStringLiteral("ds"), &ds);
    // setNow fixes the date that Date reads.
    engine.setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    engine.setResolver([](const QString &name) -> std::optional<QVariant> {
        if (name == QLatin1String("tarih"))
            return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
        return std::nullopt;
    });
    const PreparedReport report = engine.prepare(t);
    QCOMPARE(report.texts(0), QStringList{expected});
}

void TestReportEngine::deepNestingIsRefused_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("between");
    // The rows give four ways to nest. At depth 3 they read (((1))), ---1, not not not 1, and
    // IIF(true, IIF(true, IIF(true, 1, 0), 0), 0); between is empty in every row.
    QTest::newRow("brackets") << "(" << ")" << "";
    QTest::newRow("signs") << "-" << "" << "";
    QTest::newRow("not") << "not " << "" << "";
    QTest::newRow("calls") << "IIF(true, " << ", 0)" << "";
}

// A malformed template nested thousands deep is refused, not a stack overflow.
void TestReportEngine::deepNestingIsRefused()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(QString, between);
    const auto nested = [&](int depth) {
        return open.repeated(depth) + QLatin1Char('1') + between.repeated(depth) + close.repeated(depth);
    };
    NoData context;

    QString error;
    const ReportExpression usual = ReportExpression::parse(nested(50), {}, &error);
    QVERIFY2(usual.isValid(), qPrintable(error));
    // Fifty levels parse and evaluate to a value against NoData.
    QVERIFY(usual.evaluate(context).isValid());

    const ReportExpression deep = ReportExpression::parse(nested(100000), {}, &error);
    QVERIFY(!deep.isValid());
    // 100000 levels are refused with this message instead of being parsed.
    QCOMPARE(error, QStringLiteral("ifade çok derin"));
}

// Only real nesting counts: a long run of one operator level is flat, however many terms.
void TestReportEngine::longFlatChainsAreNotNesting()
{
    NoData context;
    struct Case { QString text; QVariant expected; };
    // 0 plus 250 ones is 250. Each "+1-1+2" adds 2, so 100000 of them give 200000. 1 * 2^10 =
    // 1024, div 4 gives 256, mod 100 gives 56. 10 - 2 - 3 + 1 must group from the left, ((10 - 2)
    // - 3) + 1 = 6, where grouping from the right would give 12.
    const QList<Case> cases{
        {QStringLiteral("0") + QStringLiteral("+1").repeated(250), qint64(250)},
        {QStringLiteral("0") + QStringLiteral("+1-1+2").repeated(100000), qint64(200000)},
        {QStringLiteral("1") + QStringLiteral("*2").repeated(10) + QStringLiteral(" div 4 mod 100"), qint64(56)},
        {QStringLiteral("(1 = 1)") + QStringLiteral(" and (2 > 1)").repeated(300), true},
        {QStringLiteral("(1 = 2)") + QStringLiteral(" or (2 < 1)").repeated(300) + QStringLiteral(" or (3 = 3)"), true},
        {QStringLiteral("10 - 2 - 3 + 1"), qint64(6)},
    };
    for (const Case &c : cases) {
        QString error;
        const ReportExpression e = ReportExpression::parse(c.text, {}, &error);
        QVERIFY2(e.isValid(), qPrintable(c.text.left(40) + QLatin1String(": ") + error));
        // Integer results come back as qint64 and logical ones as bool.
        QCOMPARE(e.evaluate(context), c.expected);
    }
}

void TestReportEngine::childBandLoopIsCut()
{
    // C1 names C2 as its child and C2 names C1, forming a loop.
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="D" Height="20" Top="100" Width="718" RowCount="2" Child="C1">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="300" Height="18" Text="satır [Line#]"/>
</TfrxMasterData>
<TfrxChild Name="C1" Height="20" Top="130" Width="718" Child="C2">
  <TfrxMemoView Name="M1" Left="0" Top="0" Width="300" Height="18" Text="ek 1"/>
</TfrxChild>
<TfrxChild Name="C2" Height="20" Top="160" Width="718" Child="C1">
  <TfrxMemoView Name="M2" Left="0" Top="0" Width="300" Height="18" Text="ek 2"/>
</TfrxChild>)")));
    ReportEngine engine;
    const PreparedReport report = engine.prepare(t);
    // D has no dataset and prints two rows. After each row the chain C1, C2 prints once and stops
    // where it would return to C1.
    QCOMPARE(report.texts(0), (QStringList{QStringLiteral("satır 1"), QStringLiteral("ek 1"), QStringLiteral("ek 2"),
                                          QStringLiteral("satır 2"), QStringLiteral("ek 1"), QStringLiteral("ek 2")}));
    // The cut is reported as a warning naming C2.
    QVERIFY2(engine.warnings().contains(QStringLiteral("C2: alt bant döngüsü")), qPrintable(engine.warnings().join(u'|')));
}

void TestReportEngine::displayFormats_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // %2.2f prints two decimals without grouping. %2.2n adds point grouping, and -1234567.125
    // rounds away from zero to ,13.
    QTest::newRow("%2.2f") << "fkNumeric" << "%2.2f" << QVariant(1234.5) << "1234,50";
    QTest::newRow("%2.2n") << "fkNumeric" << "%2.2n" << QVariant(-1234567.125) << "-1.234.567,13";
    // %m appends TL.
    QTest::newRow("%2.2m") << "fkNumeric" << "%2.2m" << QVariant(1500) << "1.500,00 TL";
    // %d rounds 12.6 to 13.
    QTest::newRow("%d") << "fkNumeric" << "%d" << QVariant(12.6) << "13";
    QTest::newRow("picture") << "fkNumeric" << "###,###,##0.00" << QVariant(0.5) << "0,50";
    QTest::newRow("picture optional decimals") << "fkNumeric" << "#,##0.##" << QVariant(1000.1) << "1.000,1";
    // Text holding a number with a comma is formatted like a number.
    QTest::newRow("picture text number") << "fkNumeric" << "#,##0.00" << QVariant(QStringLiteral("12,5")) << "12,50";
    // Sections are positive;negative;zero: -3 takes the bracketed form and 0 the quoted text.
    QTest::newRow("picture sections") << "fkNumeric" << "#,##0.00;(#,##0.00);'yok'" << QVariant(-3) << "(3,00)";
    QTest::newRow("picture zero section") << "fkNumeric" << "#,##0.00;(#,##0.00);'yok'" << QVariant(0) << "yok";
    // Text that is not a number is printed unchanged.
    QTest::newRow("not a number") << "fkNumeric" << "%2.2f" << QVariant(QStringLiteral("peşin")) << "peşin";
    QTest::newRow("date") << "fkDateTime" << "dd.mm.yyyy" << QVariant(QDate(2026, 1, 9)) << "09.01.2026";
    QTest::newRow("month name") << "fkDateTime" << "d mmmm yyyy dddd" << QVariant(QDate(2026, 8, 3)) << "3 Ağustos 2026 Pazartesi";
    QTest::newRow("time") << "fkDateTime" << "hh:mm" << QVariant(QDateTime(QDate(2026, 1, 9), QTime(8, 5))) << "08:05";
    QTest::newRow("null") << "fkNumeric" << "%2.2f" << QVariant() << "";
    // A mistyped width or precision must not ask for gigabytes.
    QTest::newRow("huge precision") << "fkNumeric" << "%2.1000000000f" << QVariant(1.5)
                                    << QStringLiteral("1,5") + QString(254, QLatin1Char('0'));
    // Both are capped at 255 characters. 1,5 followed by 254 zeros is a precision of 255, and 254
    // spaces before 7 make a width of 255.
    QTest::newRow("huge width") << "fkNumeric" << "%2000000000d" << QVariant(7) << QString(254, QLatin1Char(' ')) + QLatin1Char('7');
}

void TestReportEngine::displayFormats()
{
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // A bare memo node with a comma separator, outside any template.
    ReportNode node(QStringLiteral("TfrxMemoView"));
    ReportItem memo(&node, QLatin1Char(','));
    memo.setAttribute(QStringLiteral("DisplayFormat.Kind"), kind);
    memo.setAttribute(QStringLiteral("DisplayFormat.FormatStr"), format);
    QCOMPARE(ReportDisplayFormat::fromItem(memo).apply(value), expected);
}

void TestReportEngine::arialIsLiberationSans()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    // Arial requested by name must resolve to Liberation Sans on the test machine.
    QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
}

void TestReportEngine::pdfTextReadsBack()
{
    // A missing pdftotext fails the test instead of skipping it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext missing: scripts/setup installs poppler-utils");
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="100" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="400" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
  <TfrxMemoView Name="B" Left="400" Top="0" Width="300" Height="18" Font.Style="1" Font.Name="Times New Roman" Text="KALIN ğüşıöçİ"/>
</TfrxMasterData>)")));
    ReportListCursor rows({QStringLiteral("ADI")});
    for (int i = 0; i < 30; ++i)
        rows.addRow({QStringLiteral("Satır %1 ğüşıöçİ ĞÜŞÖÇ").arg(i + 1)});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    PreparedReport report = engine.prepare(t);
    QVERIFY(report.pageCount() > 1);
    report.title = QStringLiteral("Öğrenci Listesi");
    const QString pdf = m_dir.filePath(QStringLiteral("liste.pdf"));
    QString error;
    QVERIFY2(ReportExporter::writePdf(report, pdf, &error), qPrintable(error));

    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Satır 1 ğüşıöçİ ĞÜŞÖÇ")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("Satır 30 ğüşıöçİ ĞÜŞÖÇ")));
    // The bold memo stands on each of the 30 rows, so its text occurs 30 times.
    QCOMPARE(text.count(QStringLiteral("KALIN ğüşıöçİ")), 30);
    // pdftotext ends every page with a form feed, so the count equals the page count.
    QCOMPARE(text.count(QLatin1Char('\f')), report.pageCount());
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Öğrenci Listesi\n"))), qPrintable(info));

    // Each font is embedded once for the whole document, not once per page.
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // pdffonts prints two header lines, which mid(2) drops. The rest must be exactly two fonts,
    // both Liberation and embedded.
    QCOMPARE(fonts.size(), 2);
    for (const QString &line : fonts)
        QVERIFY2(line.contains(QLatin1String("Liberation")) && line.contains(QLatin1String(" yes ")), qPrintable(line));
}

void TestReportEngine::printingHonoursThePageRange()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext missing: scripts/setup installs poppler-utils");
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="200" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="400" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>)"), QStringLiteral(R"(PaperWidth="297" PaperHeight="210" Orientation="poLandscape")")));
    ReportListCursor rows;
    fillGroups(rows, {{QStringLiteral("Ş"), 8}});   // three rows a page
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    // Eight rows at three a page give three pages.
    QCOMPARE(report.pageCount(), 3);

    const QString path = m_dir.filePath(QStringLiteral("yazici.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Only pages 2 and 3 are printed, so rows 4 to 8 appear and row 3 does not.
    printer.setFromTo(2, 3);
    QVERIFY(printReport(report, printer));
    const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QCOMPARE(text.count(QLatin1Char('\f')), 2);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY(!lines.contains(QStringLiteral("Ş öğrenci 3")));
    QVERIFY(lines.contains(QStringLiteral("Ş öğrenci 4")));
    QVERIFY(lines.contains(QStringLiteral("Ş öğrenci 8")));
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // Landscape A4 in points: 297 / 25.4 * 72 ≈ 841.9 and 210 / 25.4 * 72 ≈ 595.3, so the width
    // reads 841 or 842.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12]\\S* x 595"))), qPrintable(info));
}

void TestReportEngine::exportsWriteTheSamePages()
{
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="20" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="A" Left="0" Top="0" Width="200" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
  <TfrxMemoView Name="S" Left="200" Top="0" Width="100" Height="18" Text="[rpOgrenci.&#34;SINIF&#34;]"/>
  <TfrxMemoView Name="T" Left="300" Top="0" Width="100" Height="18" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2f" Text="[rpOgrenci.&#34;TUTAR&#34;]"/>
</TfrxMasterData>)")));
    ReportListCursor rows;
    // The group name contains ;, the CSV separator.
    fillGroups(rows, {{QStringLiteral("Şube;1"), 2}});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    const auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QString error;
    const QString csv = m_dir.filePath(QStringLiteral("r.csv"));
    QVERIFY(ReportExporter::write(ReportExporter::Format::Csv, report, csv, &error));
    QVERIFY(read(csv).startsWith("\xEF\xBB\xBF"));   // so spreadsheets read it as UTF-8
    // Text fields are quoted because of the ;, amounts use %2.2f with a comma, and every row ends
    // with CR LF.
    QCOMPARE(QString::fromUtf8(read(csv)), QStringLiteral("\"Şube;1 öğrenci 1\";\"Şube;1\";0,10\r\n\"Şube;1 öğrenci 2\";\"Şube;1\";0,10\r\n"));

    const QString html = m_dir.filePath(QStringLiteral("r.html"));
    QVERIFY(ReportExporter::write(ReportExporter::Format::Html, report, html, &error));
    QVERIFY(QString::fromUtf8(read(html)).contains(QStringLiteral(">Şube;1 öğrenci 2</div>")));

    const QString rtf = m_dir.filePath(QStringLiteral("r.rtf"));
    QVERIFY(ReportExporter::write(ReportExporter::Format::Rtf, report, rtf, &error));
    QVERIFY(read(rtf).startsWith("{\\rtf1"));
    QVERIFY(read(rtf).contains("\\u350?ube;1 \\u246?\\u287?renci 2"));

    const QString xlsx = m_dir.filePath(QStringLiteral("r.xlsx"));
    QVERIFY2(ReportExporter::write(ReportExporter::Format::Xlsx, report, xlsx, &error), qPrintable(error));
    QVERIFY(read(xlsx).startsWith("PK"));
    const QString sheet = QString::fromUtf8(readZipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY2(sheet.contains(QStringLiteral("Şube;1 öğrenci 2")), qPrintable(sheet));
    // Amounts arrive as numbers in the third column of both rows.
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C1\"[^>]*><v>0.1</v>"))), qPrintable(sheet));
    // Cells hold the number with a point, 0.1, not the formatted text.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>0.1</v>"))));

    const QString png = m_dir.filePath(QStringLiteral("r.png"));
    QVERIFY(ReportExporter::write(ReportExporter::Format::Png, report, png, &error));
    const QImage image(png);
    QCOMPARE(image.size(), ReportExporter::pageImage(report, 0).size());
    // The PNG is written at 150 dpi: 210 / 25.4 * 150 = 1240.2, rounded to 1240 pixels wide.
    QCOMPARE(image.width(), qRound(210 / 25.4 * 150));
    // Ink where the first text stands, none in the empty lower half.
    const double k = 150.0 / 96.0;
    // k scales report units, which are drawn at 96 dpi, to the 150 dpi image.
    const QRectF first = textItems(report, 0).front()->rect;
    const auto inked = [&image](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    QVERIFY(inked(QRectF(first.topLeft() * k, first.size() * k).toRect()));
    // Only two rows are printed, so the lower half of the page has no dark pixel.
    QVERIFY(!inked(QRect(0, image.height() / 2, image.width(), image.height() / 2 - 1)));

    const QString tif = m_dir.filePath(QStringLiteral("r.tif"));
    QVERIFY(ReportExporter::write(ReportExporter::Format::Tiff, report, tif, &error));
    const QByteArray tiff = read(tif);
    // II* opens a little-endian TIFF.
    QVERIFY(tiff.startsWith("II*"));
    // The expected size is fixed header and directory bytes plus three bytes per pixel, so the
    // pixels are stored uncompressed as RGB.
    QCOMPARE(tiff.size(), 8 + 2 + 12 * 12 + 4 + 22 + image.width() * image.height() * 3);
}

// Texts and a font name from a template or the database must stay text in every export.
void TestReportEngine::exportsEscapeMarkup()
{
    const QString text = QStringLiteral("<b>Ali & \"Şükrü\"</b> {\\par}");
    // The report is built by hand, without a template, so the text and font reach the exporters
    // exactly as given.
    PreparedReport report;
    ReportTextStyle style;
    // The font family itself carries markup, so escaping of names is checked too.
    style.font = QFont(QStringLiteral("Arial'}</style><script>x()</script>"));
    style.font.setPixelSize(13);
    report.styles.push_back(style);
    PreparedPage page;
    page.sizeMm = QSizeF(210, 297);
    page.items.emplace_back(ReportTextItem{QRectF(40, 40, 300, 18), text, 0});
    report.pages.push_back(page);
    const auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    const QString html = m_dir.filePath(QStringLiteral("isaret.html"));
    QVERIFY(ReportExporter::writeHtml(report, html));
    const QString page1 = QString::fromUtf8(read(html));
    // Neither the text's tags nor the font name's survive as markup, and the text appears
    // HTML-escaped.
    QVERIFY2(!page1.contains(QStringLiteral("<script>")) && !page1.contains(QStringLiteral("<b>")), qPrintable(page1));
    QVERIFY(page1.contains(text.toHtmlEscaped()));

    const QString rtf = m_dir.filePath(QStringLiteral("isaret.rtf"));
    QVERIFY(ReportExporter::writeRtf(report, rtf));
    QVERIFY2(read(rtf).contains("<b>Ali & \"\\u350?\\u252?kr\\u252?\"</b> \\{\\\\par\\}"), read(rtf).constData());

    const QString xlsx = m_dir.filePath(QStringLiteral("isaret.xlsx"));
    QVERIFY(ReportExporter::writeXlsx(report, xlsx));
    QDomDocument sheet;
    QVERIFY(sheet.setContent(readZipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"))));
    // Once the XML is parsed, the first t element holds the original text unchanged.
    QCOMPARE(sheet.elementsByTagName(QStringLiteral("t")).item(0).toElement().text(), text);
}

KURS_REGISTER_TEST(TestReportEngine)
#include "tst_report_engine.moc"
