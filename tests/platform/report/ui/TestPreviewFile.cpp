/*
 * Tests that a prepared report saved as a .krp file comes back unchanged, both through the
 * preview's save and open commands and directly through ReportPreviewFile::save and load. sample
 * builds a report that uses every primitive and most optional fields, and differenceOf compares
 * two reports field by field and names the first difference found, returning an empty string when
 * they match. The damage tests change the bytes of a freshly saved file, then check the exact
 * error text and that the report passed to load is left untouched. File dialogs are replaced by
 * hooks that each test restores.
 */
#include "TestMain.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewFile.h"
#include "platform/ui/MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pages with one of each primitive and what each may carry, the logo on every
// page, and an outline; `lastStyle` is the style of the last page's last text.
PreparedReport sample(int pages = 2, int lastStyle = 0)
{
    PreparedReport report;
    report.title = QStringLiteral("Sınıf Listesi");
    report.warnings = {QStringLiteral("Desteklenmeyen nesne türü basılmadı: TfrxChartView")};
    ReportTextStyle plain;
    plain.font = QFont(QStringLiteral("Arial"));
    plain.font.setPixelSize(13);
    ReportTextStyle heading = plain;
    heading.font.setBold(true);
    heading.color = QColor(200, 0, 0);
    heading.alignment = Qt::AlignRight | Qt::AlignVCenter;
    heading.fill = QColor(240, 240, 200);
    heading.frameSides = 15;
    heading.frame[ReportTextStyle::Bottom] = ReportPen{1.5, QColor(0, 0, 255), ReportLineStyle::DashDot};
    heading.lineHeight = 15.2;
    heading.ascent = 11.9;
    heading.rotation = 90;
    report.styles = {plain, heading};
    QImage logo(20, 10, QImage::Format_ARGB32);
    logo.fill(QColor(0, 120, 200, 128));
    // Even-indexed pages are A4 portrait and odd-indexed ones A4 landscape, so page size is
    // checked per page. The image keeps a half-transparent fill and a clip narrower than its rect.
    for (int i = 0; i < pages; ++i) {
        PreparedPage page;
        page.sizeMm = i % 2 == 0 ? QSizeF(210, 297) : QSizeF(297, 210);
        ReportTextItem title{QRectF(40, 40, 300, 18.5), QStringLiteral("Başlık %1\nİkinci satır").arg(i + 1), 1, 1};
        title.clip = QRectF(40, 40, 200, 18.5);
        title.spans = {{0, 6, 1, QColor(255, 0, 0)}};
        page.items.emplace_back(title);
        page.items.emplace_back(ReportLineItem{QPointF(40, 60), QPointF(700, 60.5), 1.5, QColor(10, 20, 30), ReportLineStyle::Dot});
        page.items.emplace_back(ReportBoxItem{QRectF(40, 80, 100, 50), QColor(), QColor(0, 0, 255), 2, ReportShape::Diamond,
                                              ReportLineStyle::Dash, 4, ReportGradient::Vertical, QColor(1, 2, 3)});
        page.items.emplace_back(ReportImageItem{QRectF(600, 10, 40, 20), logo, QRectF(600, 10, 30, 20)});
        // Only the last page's second text may use lastStyle. The damage test passes 7 there while
        // just two styles exist, which gives a file with a text that refers to no style.
        page.items.emplace_back(ReportTextItem{QRectF(40, 140, 300, 18), QStringLiteral("Ayşe Işık"), i + 1 == pages ? lastStyle : 0, 0});
        report.pages.push_back(page);
    }
    // The second outline entry points at the last page, so with a spooled report it refers to a
    // page that is not held in memory.
    report.outline = {{QStringLiteral("Sınıf: A"), 0, 0, 40}, {QStringLiteral("Şube 1"), 1, pages - 1, 140.5}};
    return report;
}

// Compares two primitives field by field. The alternative index is checked first, so reading v as
// the same type as u cannot fail. Anything that is not a text, line or box is compared as an
// image.
bool samePrimitive(const ReportPrimitive &u, const ReportPrimitive &v)
{
    if (u.index() != v.index())
        return false;
    if (const auto *s = std::get_if<ReportTextItem>(&u)) {
        const auto &t = std::get<ReportTextItem>(v);
        return s->rect == t.rect && s->text == t.text && s->style == t.style && s->softBreaks == t.softBreaks
               && s->clip == t.clip && s->spans == t.spans;
    }
    if (const auto *s = std::get_if<ReportLineItem>(&u)) {
        const auto &t = std::get<ReportLineItem>(v);
        return s->from == t.from && s->to == t.to && s->width == t.width && s->color == t.color && s->style == t.style;
    }
    if (const auto *s = std::get_if<ReportBoxItem>(&u)) {
        const auto &t = std::get<ReportBoxItem>(v);
        return s->rect == t.rect && s->fill == t.fill && s->border == t.border && s->width == t.width
               && s->shape == t.shape && s->borderStyle == t.borderStyle && s->radius == t.radius
               && s->gradient == t.gradient && s->fillEnd == t.fillEnd;
    }
    const auto &s = std::get<ReportImageItem>(u), &t = std::get<ReportImageItem>(v);
    return s.rect == t.rect && s.image == t.image && s.clip == t.clip;
}

// Checks report-wide fields, then the outline, then page sizes and item counts, then each item in
// order, and returns a label for the first mismatch, such as "page 1 item 3".
QString differenceOf(const PreparedReport &a, const PreparedReport &b)
{
    if (a.title != b.title || a.warnings != b.warnings || a.pageCount() != b.pageCount()
        || a.styles != b.styles || a.outline.size() != b.outline.size())
        return QStringLiteral("title, warnings, pages, styles or outline");
    for (size_t i = 0; i < a.outline.size(); ++i) {
        const ReportOutlineEntry &x = a.outline[i], &y = b.outline[i];
        if (x.text != y.text || x.level != y.level || x.page != y.page || x.top != y.top)
            return QStringLiteral("outline %1").arg(i);
    }
    for (int p = 0; p < a.pageCount(); ++p) {
        const PreparedPage x = a.pages[size_t(p)], y = b.pages[size_t(p)];   // copies: spooled pages are read in turn
        if (x.sizeMm != y.sizeMm || x.items.size() != y.items.size())
            return QStringLiteral("page %1").arg(p);
        for (size_t i = 0; i < x.items.size(); ++i)
            if (!samePrimitive(x.items[i], y.items[i]))
                return QStringLiteral("page %1 item %2").arg(p).arg(i);
    }
    return QString();
}

PreparedReport onePage()
{
    // A single empty A4 page with no title, shown by a preview before a file is opened into it.
    PreparedReport one;
    one.pages.push_back(PreparedPage{QSizeF(210, 297), {}});
    return one;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

} // namespace

class TestPreviewFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedReportOpensAgainAsItWas();
    void longReportComesBackThroughTheSpool();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void refusedFileLeavesThePreviewAsItWas();
};

// "Kaydet" and "Aç" in the preview: the same pages, styles, pictures and outline come back.
void TestPreviewFile::savedReportOpensAgainAsItWas()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liste"));
    const auto previousSave = ReportPreview::setSaveFileHook(
        [&](QWidget *, const QString &, const QString &, const QString &filter) {
            // Only a save offered the preview-file filter gets the path; any other save is
            // cancelled.
            return filter == ReportPreviewFile::fileFilter() ? path : QString();
        });
    const auto previousOpen = ReportPreview::setOpenFileHook(
        [&](QWidget *, const QString &, const QString &, const QString &) { return path + QStringLiteral(".krp"); });
    {
        // The saving preview has an empty caption, yet the reopened window is named after the
        // report's stored title.
        ReportPreview saving(sample(), QString());
        QVERIFY(saving.saveReport());
        QVERIFY(saving.statusText().startsWith(QStringLiteral("Rapor kaydedildi: ")));
    }
    ReportPreview opening(onePage(), QStringLiteral("başka"));
    QVERIFY(opening.openReport());
    ReportPreview::setSaveFileHook(previousSave);
    ReportPreview::setOpenFileHook(previousOpen);

    QCOMPARE(differenceOf(opening.report(), sample()), QString());
    QCOMPARE(opening.windowTitle(), QStringLiteral("Önizleme - Sınıf Listesi"));
    QCOMPARE(opening.pageCount(), 2);
    // Search works on the loaded pages with the same Turkish case rules.
    QVERIFY(opening.find(QStringLiteral("ayşe ışık")));
    // A saved file begins with the KRSRAPOR mark.
    QVERIFY(bytesOf(path + QStringLiteral(".krp")).startsWith("KRSRAPOR"));
}

// More pages than are kept in memory: written from the spool, read back into it.
void TestPreviewFile::longReportComesBackThroughTheSpool()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("uzun.krp"));
    // Fifty pages more than the in-memory limit, so part of the report is spooled both before
    // writing and after reading.
    const PreparedReport written = sample(ReportPages::kDefaultMemoryPages + 50);
    QVERIFY(written.pages.spooledPages() > 0);
    QString error;
    QVERIFY2(ReportPreviewFile::save(written, path, &error), qPrintable(error));
    PreparedReport read;
    QVERIFY2(ReportPreviewFile::load(path, &read, &error), qPrintable(error));
    QVERIFY(read.pages.spooledPages() > 0);
    QCOMPARE(differenceOf(read, written), QString());
}

void TestPreviewFile::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    const QString notReport = QStringLiteral("Bu dosya kaydedilmiş bir rapor değil.");
    const QString broken = QStringLiteral("Rapor dosyası bozuk.");
    // An empty file or an XML template lacks the mark and is not a report at all. Damage after the
    // mark reads as a broken file instead.
    QTest::newRow("empty") << "empty" << notReport;
    QTest::newRow("a template, not a report") << "template" << notReport;
    QTest::newRow("cut short") << "cut" << broken;
    // A single changed byte in the middle must be caught, as must one extra byte after the end.
    QTest::newRow("one byte changed") << "byte" << broken;
    QTest::newRow("bytes after the end") << "tail" << broken;
    QTest::newRow("a text of no style") << "style" << broken;
    QTest::newRow("written by a newer program") << "version"
                                                << QStringLiteral("Bu rapor, programın daha yeni bir sürümüyle kaydedilmiş.");
}

void TestPreviewFile::damagedFileIsRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapor.krp"));
    QVERIFY(ReportPreviewFile::save(sample(2, damage == QLatin1String("style") ? 7 : 0), path));
    QByteArray bytes = bytesOf(path);
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("template"))
        bytes = "<?xml version=\"1.0\"?><TfrxReport/>";
    else if (damage == QLatin1String("cut"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("byte"))
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
    else if (damage == QLatin1String("tail"))
        bytes += "x";
    else if (damage == QLatin1String("version"))
        bytes[11] = 2;   // the version follows the 8 bytes of the mark, big-endian
    write(path, bytes);

    // The report to be loaded into is given a distinct title, so any partial write by a failed
    // load would show.
    PreparedReport read = sample();
    read.title = QStringLiteral("dokunulmadı");
    QString error;
    QVERIFY(!ReportPreviewFile::load(path, &read, &error));
    QCOMPARE(error, reason);
    QCOMPARE(read.title, QStringLiteral("dokunulmadı"));
}

void TestPreviewFile::refusedFileLeavesThePreviewAsItWas()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("yarim.krp"));
    QVERIFY(ReportPreviewFile::save(sample(), path));
    // The first 40 bytes keep the mark, so the refusal reports a broken file rather than a file
    // that is not a report.
    write(path, bytesOf(path).left(40));
    const auto previous = ReportPreview::setOpenFileHook(
        [&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    MessageRecorder messages;
    ReportPreview preview(onePage(), QStringLiteral("liste"));
    QVERIFY(!preview.openReport());
    ReportPreview::setOpenFileHook(previous);
    // The message joins a general failure line and the loader's reason with a newline. The preview
    // keeps its single page and its caption.
    QCOMPARE(messages.last().text, QStringLiteral("Rapor açılamadı.\nRapor dosyası bozuk."));
    QCOMPARE(preview.pageCount(), 1);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Önizleme - liste"));
}

KURS_REGISTER_TEST(TestPreviewFile)
#include "TestPreviewFile.moc"
