/*
 * Checks the outline the report engine builds while preparing a report: each entry has a text, a
 * level, a page and a top. Each test builds a template from band XML with templateFrom and
 * pageXml, fills a ReportListCursor with rows, and registers it under the dataset name the bands
 * use. It then calls prepare and reads report.outline. The nested test expects one entry for each
 * group, at a level that follows the nesting. It also expects each entry to point at the spot
 * where its header was drawn, even after page breaks. The other tests cover OutlineText naming the
 * entries, and an empty outline when there are no group headers.
 */
#include "ReportFixtures.h"
#include "TestMain.h"

#include "platform/report/ReportEngine.h"

namespace {

// Outer groups by class print their text; inner groups by branch print only a
// line, so their entries carry the branch's value.
const char *const kNestedGroups = R"(
<TfrxPageFooter Name="PF" Height="20" Top="400" Width="718">
  <TfrxMemoView Name="PN" Left="500" Top="0" Width="200" Height="18" Text="[Page#] / [TotalPages#]"/>
</TfrxPageFooter>
<TfrxMasterData Name="MasterData1" Height="18" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
<TfrxGroupHeader Name="GSube" Height="20" Top="120" Width="718" Condition="rpOgrenci.&#34;SUBE&#34;">
  <TfrxLineView Name="L" Left="0" Top="0" Width="500" Height="0"/>
</TfrxGroupHeader>
<TfrxGroupHeader Name="GSinif" Height="20" Top="100" Width="718" Condition="rpOgrenci.&#34;SINIF&#34;" ReprintOnNewPage="True">
  <TfrxMemoView Name="GH" Left="0" Top="0" Width="300" Height="18" Text="Sınıf: [rpOgrenci.&#34;SINIF&#34;]"/>
</TfrxGroupHeader>)";

// True when any line primitive on the page starts within 0.01 of top; only the start point's y is
// compared, so the branch header's horizontal line matches at its band's top.
bool hasLineAt(const PreparedPage &page, double top)
{
    return std::any_of(page.items.begin(), page.items.end(), [top](const ReportPrimitive &p) {
        const auto *line = std::get_if<ReportLineItem>(&p);
        return line && qAbs(line->from.y() - top) < 0.01;
    });
}

// True when a text primitive carries exactly this text and its rectangle's top lies within 0.01 of
// top; the class header's entries are checked this way because that header prints its text.
bool hasTextAt(const PreparedPage &page, const QString &text, double top)
{
    return std::any_of(page.items.begin(), page.items.end(), [&](const ReportPrimitive &p) {
        const auto *item = std::get_if<ReportTextItem>(&p);
        return item && item->text == text && qAbs(item->rect.top() - top) < 0.01;
    });
}

} // namespace

class TestReportOutline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nestedGroupsAcrossPages();
    void outlineTextNamesTheEntry();
    void noGroupsNoOutline();
};

void TestReportOutline::nestedGroupsAcrossPages()
{
    // The short 148 mm page holds few rows, so the 36 rows and 15 headers built below must spread
    // over several pages.
    const ReportTemplate t = templateFrom(pageXml(QString::fromUtf8(kNestedGroups),
                                                  QStringLiteral(R"(PaperWidth="210" PaperHeight="148")")));
    // The column order SINIF, SUBE, ADI matches the value order of each addRow call below: class
    // letter, branch number, student text.
    ReportListCursor rows({QStringLiteral("SINIF"), QStringLiteral("SUBE"), QStringLiteral("ADI")});
    QList<std::pair<QString, int>> expected;
    // The rows are generated already sorted by class, then branch, so groups change exactly where
    // the expected list does. Each class adds one level 0 entry carrying the printed "Sınıf: X"
    // text, followed by four level 1 entries whose text is the bare branch number.
    for (const QString &cls : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        expected.append({QStringLiteral("Sınıf: ") + cls, 0});
        for (int branch = 1; branch <= 4; ++branch) {
            expected.append({QString::number(branch), 1});
            for (int i = 0; i < 3; ++i)
                rows.addRow({cls, branch, QStringLiteral("%1/%2 öğrenci %3").arg(cls).arg(branch).arg(i + 1)});
        }
    }
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    // At least three pages, so that the position checks below really cross page breaks.
    QVERIFY(report.pageCount() >= 3);

    // One entry a group, none for the class header repeated on later pages.
    QList<std::pair<QString, int>> got;
    for (const ReportOutlineEntry &e : report.outline)
        got.append({e.text, e.level});
    QCOMPARE(got, expected);

    // The content area is taken to begin 10 mm down the page. A branch header drawn right under a
    // class header reprinted at the top of a page therefore sits 20 px lower, which is the class
    // header's height.
    const double contentTop = 10 * kReportPxPerMm;
    bool movedToNextPage = false;
    int lastPage = 0;
    for (const ReportOutlineEntry &e : report.outline) {
        // Entries must come in non-decreasing page order, and each page must be in range before it
        // is used to index pages through size_t.
        QVERIFY(e.page >= lastPage && e.page < report.pageCount());
        lastPage = e.page;
        const PreparedPage &page = report.pages[size_t(e.page)];
        // The entry points where its header was actually drawn, also after a page break.
        QVERIFY2(e.level == 0 ? hasTextAt(page, e.text, e.top) : hasLineAt(page, e.top),
                 qPrintable(QStringLiteral("%1 page %2 top %3").arg(e.text).arg(e.page).arg(e.top)));
        // Set once any branch entry on a later page sits exactly below the reprinted class header
        // (GSinif has ReprintOnNewPage). This proves the entry follows its header onto the new
        // page.
        movedToNextPage |= e.page > 0 && e.level == 1 && qAbs(e.top - (contentTop + 20)) < 0.01;
    }
    // At least one entry lies beyond the first page.
    QVERIFY(lastPage > 0);
    QVERIFY2(movedToNextPage, "no branch header opened a page under the repeated class header");
}

// A header's OutlineText names its entry, whatever the header prints.
void TestReportOutline::outlineTextNamesTheEntry()
{
    // The &#60; and &#62; entities decode to angle brackets, so OutlineText is the expression
    // 'Grup ' + <rpOgrenci."SINIF">. The entries must read "Grup A" and "Grup B" even though the
    // header itself prints "Başlık".
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="18" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>
<TfrxGroupHeader Name="G" Height="20" Top="100" Width="718" Condition="rpOgrenci.&#34;SINIF&#34;" OutlineText="'Grup ' + &#60;rpOgrenci.&#34;SINIF&#34;&#62;">
  <TfrxMemoView Name="GH" Left="0" Top="0" Width="300" Height="18" Text="Başlık"/>
</TfrxGroupHeader>)")));
    ReportListCursor rows;
    // Two groups, A then B, must give exactly two entries in that order.
    fillGroups(rows, {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    QStringList texts;
    for (const ReportOutlineEntry &e : report.outline)
        texts << e.text;
    QCOMPARE(texts, (QStringList{QStringLiteral("Grup A"), QStringLiteral("Grup B")}));
}

void TestReportOutline::noGroupsNoOutline()
{
    const ReportTemplate t = templateFrom(pageXml(QStringLiteral(R"(
<TfrxMasterData Name="MasterData1" Height="18" Top="150" Width="718" DataSetName="rpOgrenci">
  <TfrxMemoView Name="R" Left="0" Top="0" Width="300" Height="18" Text="[rpOgrenci.&#34;ADI&#34;]"/>
</TfrxMasterData>)")));
    ReportListCursor rows;
    // Forty rows under a single master band, with no group header at all, still produce at least
    // one page but no outline entries.
    fillGroups(rows, {{QStringLiteral("A"), 40}});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpOgrenci"), &rows);
    const PreparedReport report = engine.prepare(t);
    QVERIFY(report.pageCount() >= 1);
    QVERIFY(report.outline.empty());
}

KURS_REGISTER_TEST(TestReportOutline)
#include "tst_report_outline.moc"
