#include "TestMain.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewFile.h"
#include "platform/ui/MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two pages with one of each primitive, the logo on both, and an outline.
PreparedReport sample()
{
    PreparedReport report;
    report.title = QStringLiteral("Sınıf Listesi");
    ReportTextStyle plain;
    plain.font = QFont(QStringLiteral("Arial"));
    plain.font.setPixelSize(13);
    ReportTextStyle heading = plain;
    heading.font.setBold(true);
    heading.color = QColor(200, 0, 0);
    heading.alignment = Qt::AlignRight | Qt::AlignVCenter;
    heading.fill = QColor(240, 240, 200);
    heading.frameSides = 15;
    heading.frameWidth = 1.5;
    heading.lineHeight = 15.2;
    heading.ascent = 11.9;
    report.styles = {plain, heading};
    QImage logo(20, 10, QImage::Format_ARGB32);
    logo.fill(QColor(0, 120, 200, 128));
    for (int i = 0; i < 2; ++i) {
        PreparedPage page;
        page.sizeMm = i == 0 ? QSizeF(210, 297) : QSizeF(297, 210);
        page.items.emplace_back(ReportTextItem{QRectF(40, 40, 300, 18.5), QStringLiteral("Başlık %1\nİkinci satır").arg(i + 1), 1, 1});
        page.items.emplace_back(ReportLineItem{QPointF(40, 60), QPointF(700, 60.5), 1.5, QColor(10, 20, 30)});
        page.items.emplace_back(ReportBoxItem{QRectF(40, 80, 100, 50), QColor(), QColor(0, 0, 255), 2, i == 1});
        page.items.emplace_back(ReportImageItem{QRectF(600, 10, 40, 20), logo});
        page.items.emplace_back(ReportTextItem{QRectF(40, 140, 300, 18), QStringLiteral("Ayşe Işık"), 0, 0});
        report.pages.push_back(page);
    }
    report.outline = {{QStringLiteral("Sınıf: A"), 0, 0, 40}, {QStringLiteral("Şube 1"), 1, 1, 140.5}};
    return report;
}

QString differenceOf(const PreparedReport &a, const PreparedReport &b)
{
    if (a.title != b.title || a.pageCount() != b.pageCount() || a.styles.size() != b.styles.size()
        || a.outline.size() != b.outline.size())
        return QStringLiteral("title, pages, styles or outline");
    for (size_t i = 0; i < a.styles.size(); ++i)
        if (!(a.styles[i] == b.styles[i]))
            return QStringLiteral("style %1").arg(i);
    for (size_t i = 0; i < a.outline.size(); ++i) {
        const ReportOutlineEntry &x = a.outline[i], &y = b.outline[i];
        if (x.text != y.text || x.level != y.level || x.page != y.page || x.top != y.top)
            return QStringLiteral("outline %1").arg(i);
    }
    for (int p = 0; p < a.pageCount(); ++p) {
        const PreparedPage &x = a.pages[size_t(p)], &y = b.pages[size_t(p)];
        if (x.sizeMm != y.sizeMm || x.items.size() != y.items.size())
            return QStringLiteral("page %1").arg(p);
        for (size_t i = 0; i < x.items.size(); ++i) {
            const auto &u = x.items[i], &v = y.items[i];
            bool same = u.index() == v.index();
            if (same && u.index() == 0) {
                const auto &s = std::get<ReportTextItem>(u), &t = std::get<ReportTextItem>(v);
                same = s.rect == t.rect && s.text == t.text && s.style == t.style && s.softBreaks == t.softBreaks;
            } else if (same && u.index() == 1) {
                const auto &s = std::get<ReportLineItem>(u), &t = std::get<ReportLineItem>(v);
                same = s.from == t.from && s.to == t.to && s.width == t.width && s.color == t.color;
            } else if (same && u.index() == 2) {
                const auto &s = std::get<ReportBoxItem>(u), &t = std::get<ReportBoxItem>(v);
                same = s.rect == t.rect && s.fill == t.fill && s.border == t.border && s.width == t.width
                       && s.ellipse == t.ellipse;
            } else if (same) {
                const auto &s = std::get<ReportImageItem>(u), &t = std::get<ReportImageItem>(v);
                same = s.rect == t.rect && s.image == t.image;
            }
            if (!same)
                return QStringLiteral("page %1 item %2").arg(p).arg(i);
        }
    }
    return QString();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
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
            return filter == ReportPreviewFile::fileFilter() ? path : QString();
        });
    const auto previousOpen = ReportPreview::setOpenFileHook(
        [&](QWidget *, const QString &, const QString &, const QString &) { return path + QStringLiteral(".krp"); });
    {
        ReportPreview saving(sample(), QString());
        QVERIFY(saving.saveReport());
        QVERIFY(saving.statusText().startsWith(QStringLiteral("Rapor kaydedildi: ")));
    }
    PreparedReport other;
    other.pages.resize(1);
    other.pages.front().sizeMm = QSizeF(210, 297);
    ReportPreview opening(other, QStringLiteral("başka"));
    QVERIFY(opening.openReport());
    ReportPreview::setSaveFileHook(previousSave);
    ReportPreview::setOpenFileHook(previousOpen);

    QCOMPARE(differenceOf(opening.report(), sample()), QString());
    QCOMPARE(opening.windowTitle(), QStringLiteral("Önizleme - Sınıf Listesi"));
    QCOMPARE(opening.pageCount(), 2);
    QVERIFY(opening.find(QStringLiteral("ayşe ışık")));
    QVERIFY(bytesOf(path + QStringLiteral(".krp")).startsWith("KRSRAPOR"));
}

void TestPreviewFile::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    const QString notReport = QStringLiteral("Bu dosya kaydedilmiş bir rapor değil.");
    const QString broken = QStringLiteral("Rapor dosyası bozuk.");
    QTest::newRow("empty") << "empty" << notReport;
    QTest::newRow("a template, not a report") << "template" << notReport;
    QTest::newRow("cut short") << "cut" << broken;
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
    PreparedReport source = sample();
    if (damage == QLatin1String("style"))
        std::get<ReportTextItem>(source.pages.back().items.back()).style = 7;
    QVERIFY(ReportPreviewFile::save(source, path));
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
    write(path, bytesOf(path).left(40));
    const auto previous = ReportPreview::setOpenFileHook(
        [&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    MessageRecorder messages;
    PreparedReport one;
    one.pages.resize(1);
    one.pages.front().sizeMm = QSizeF(210, 297);
    ReportPreview preview(one, QStringLiteral("liste"));
    QVERIFY(!preview.openReport());
    ReportPreview::setOpenFileHook(previous);
    QCOMPARE(messages.last().text, QStringLiteral("Rapor açılamadı.\nRapor dosyası bozuk."));
    QCOMPARE(preview.pageCount(), 1);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Önizleme - liste"));
}

KURS_REGISTER_TEST(TestPreviewFile)
#include "TestPreviewFile.moc"
