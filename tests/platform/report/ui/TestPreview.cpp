/*
 * Qt Test cases that drive ReportPreview the way a user would: they build a prepared report, show
 * the preview, send it keys, wheel events or action triggers, and compare the page, zoom, search,
 * status and export results. Save dialogs, page setup and modal forms are replaced through static
 * hooks, which each test installs and then restores to the previous one, so that files land in
 * temporary folders. PDF output is checked with the external pdfinfo and pdftotext tools. init
 * wipes the stored preview settings before every test, because zoom is remembered from one preview
 * to the next. The mail test redirects settings to a temporary folder and sends to a local SMTP
 * listener.
 */
#include "SmtpListener.h"
#include "TestMain.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportListCursor.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPaper.h"
#include "platform/report/ReportPreviewMailDialog.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three A4 pages; the searched texts sit on the second and third.
PreparedReport threePages()
{
    // Builds the three-page report. Each page holds two texts in style 0, so page-relative
    // coordinates are predictable: the first text's rect starts at y 40 and the second at y 440.
    PreparedReport report;
    ReportTextStyle style;
    style.font = QFont(QStringLiteral("Arial"));
    style.font.setPixelSize(13);
    report.styles.push_back(style);
    // One-based page 2 has mixed and upper-case Turkish letters (İ, ı, ş), which the
    // case-insensitive search tests match against other cases.
    const QStringList texts[] = {
        {QStringLiteral("Öğrenci Listesi"), QStringLiteral("Sayfa 1")},
        {QStringLiteral("Ali Yılmaz"), QStringLiteral("İKİNCİ SAYFA")},
        {QStringLiteral("Ayşe Işık"), QStringLiteral("Toplam: 3")},
    };
    for (const QStringList &page : texts) {
        PreparedPage p;
        p.sizeMm = QSizeF(210, 297);
        double top = 40;
        for (const QString &text : page) {
            p.items.emplace_back(ReportTextItem{QRectF(40, top, 300, 18), text, 0});
            // Starting at 40, the second text lands at 40 + 400 = 440, the rect that
            // findNextWrapsAround expects for "Sayfa 1".
            top += 400;
        }
        report.pages.push_back(p);
    }
    return report;
}

// Runs an external tool and returns its stdout as UTF-8. It returns an empty string if the tool
// cannot finish within 30 s or exits non-zero, so a caller's contains() check then fails and
// prints the empty output.
QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Qt Test runs each private slot as a test case, runs init before each one, and feeds a slot the
// rows of the slot with the same name plus _data.
class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void opensOnFirstPage();
    void keysAndWheelTurnPages_data();
    void keysAndWheelTurnPages();
    void zoomFollowsKeysAndIsRemembered();
    void showsTheEngineWarnings();
    void findJumpsToPage_data();
    void findJumpsToPage();
    void findNextWrapsAround();
    void captionNamesWindowAndPdf();
    void exportWritesChosenFile();
    void exportFormatsHaveOneNameEach();
    void pageSetupLaysTheReportOutAgain();
    void printsTheChosenPageRange();
    void mailSendsPdfAndKeepsPasswordOutOfStore();
};

void TestPreview::init()
{
    // Clears the preview's stored settings so that a zoom remembered by an earlier test cannot
    // change the zoom that later tests open with.
    Settings(QStringLiteral("raporonizleme")).qsettings().clear();
}

// What the engine could not print is named in the status bar; a clean report shows none.
void TestPreview::showsTheEngineWarnings()
{
    ReportPreview clean(threePages(), QStringLiteral("liste"));
    // With no warnings the label must not exist at all, not merely be empty.
    QVERIFY(!clean.findChild<QLabel *>(QStringLiteral("lblUyarilar")));
    PreparedReport report = threePages();
    report.warnings = QStringList{QStringLiteral("Desteklenmeyen nesne türü basılmadı: TfrxChartView")};
    ReportPreview preview(std::move(report), QStringLiteral("liste"));
    const QLabel *label = preview.findChild<QLabel *>(QStringLiteral("lblUyarilar"));
    QVERIFY(label);
    // Each warning is shown with the "Uyarı: " prefix in front of the engine's text.
    QCOMPARE(label->text(), QStringLiteral("Uyarı: Desteklenmeyen nesne türü basılmadı: TfrxChartView"));
}

void TestPreview::opensOnFirstPage()
{
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Opened at page width: the page spans the viewport from the first show.
    const QScrollArea *scroll = preview.findChild<QScrollArea *>();
    // The 9/10 margin allows for the viewport's frame and page margins while still telling
    // page-width zoom apart from whole-page or 100 % zoom.
    QVERIFY2(scroll->widget()->width() > scroll->viewport()->width() * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width())));
    // The caption and the spin box count pages from one, while currentPage() counts from zero.
    QCOMPARE(preview.pageCaption(), QStringLiteral("Sayfa 1 / 3"));
    QCOMPARE(preview.findChild<QSpinBox *>(QStringLiteral("spnSayfa"))->value(), 1);
    QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("lblSayfa"))->text().trimmed(), QStringLiteral("/ 3"));

    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 1);
    // Asking for a page past the end clamps to the last page, so the caption reads 3 of 3 rather
    // than failing.
    preview.showPage(10);
    QCOMPARE(preview.pageCaption(), QStringLiteral("Sayfa 3 / 3"));

    preview.setZoomPercent(200);
    QCOMPARE(preview.zoomScale(), 2.0);
    preview.zoomWholePage();
    const double whole = preview.zoomScale();
    preview.zoomToWidth();
    // For a portrait page, fitting the width gives a scale at least as large as fitting the whole
    // page, because the whole page must also fit the viewport's height.
    QVERIFY(preview.zoomScale() >= whole);
}

void TestPreview::keysAndWheelTurnPages_data()
{
    QTest::addColumn<int>("start");
    // A key of 0 selects the wheel branch of the test, and the wheel column is then used.
    QTest::addColumn<int>("key");           // 0: the wheel
    QTest::addColumn<int>("wheel");         // wheel steps, + up, - down
    QTest::addColumn<int>("page");
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 0 << 1;
    QTest::newRow("Page Down on the last") << 2 << int(Qt::Key_PageDown) << 0 << 2;
    QTest::newRow("Page Up") << 2 << int(Qt::Key_PageUp) << 0 << 1;
    QTest::newRow("Page Up on the first") << 0 << int(Qt::Key_PageUp) << 0 << 0;
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0 << 0;
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 0 << 2;
    // Starting on page 0 and scrolling down past the bottom moves to page 1; Page Down on the last
    // page and Page Up on the first stay put.
    QTest::newRow("wheel down past the page's end") << 0 << 0 << -1 << 1;
    QTest::newRow("wheel up past the page's top") << 2 << 0 << 1 << 1;
}

// As a user works: the page has the keys from the start, the wheel scrolls and then turns.
void TestPreview::keysAndWheelTurnPages()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, wheel);
    QFETCH(int, page);
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    auto *scroll = preview.findChild<QScrollArea *>();
    // The scroll area must hold focus right after the window is shown, so the keys work without
    // the user clicking into the page first.
    QCOMPARE(QApplication::focusWidget(), scroll);
    preview.showPage(start);
    if (key != 0) {
        QTest::keyClick(scroll, Qt::Key(key));
    } else {
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // The first turn of the wheel scrolls within the page, the next one turns it.
        bar->setValue(wheel < 0 ? bar->maximum() - 10 : 10);
        const auto turn = [&] {
            const QPointF at(scroll->viewport()->rect().center());
            // Sends one wheel notch of 120 units, positive for up. It is sent straight to the
            // viewport, which is where the scroll area receives wheel input.
            QWheelEvent event(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * wheel), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &event);
        };
        turn();
        QCOMPARE(preview.currentPage(), start);
        turn();
        // When scrolling up into the previous page, the view must open at that page's bottom so
        // that reading continues upward.
        if (wheel > 0)   // arriving from below, the previous page shows its end
            QCOMPARE(bar->value(), bar->maximum());
    }
    QCOMPARE(preview.currentPage(), page);
}

void TestPreview::zoomFollowsKeysAndIsRemembered()
{
    {
        ReportPreview preview(threePages(), QStringLiteral("liste"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto *scroll = preview.findChild<QScrollArea *>();
        // Zoom moves through fixed steps rather than by a constant factor: from 100 %, Plus gives
        // 150 %, and two Minus presses give 100 % and then 75 %.
        preview.setZoomPercent(100);
        QTest::keyClick(scroll, Qt::Key_Plus);
        QCOMPARE(preview.zoomScale(), 1.5);
        QTest::keyClick(scroll, Qt::Key_Minus);
        QTest::keyClick(scroll, Qt::Key_Minus);
        QCOMPARE(preview.zoomScale(), 0.75);
        const QPointF at(scroll->viewport()->rect().center());
        QWheelEvent ctrlWheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &ctrlWheel);
        // Ctrl with an upward wheel notch zooms one step, from 75 % to 100 %, instead of
        // scrolling, so the current page must not change.
        QCOMPARE(preview.zoomScale(), 1.0);
        QCOMPARE(preview.currentPage(), 0);
        // This leaves the zoom at 150 %, which is the value the next preview has to restore.
        QTest::keyClick(scroll, Qt::Key_Plus);
        // "Kapat" closes, and the zoom stays for the next report.
        preview.findChild<QAction *>(QStringLiteral("actKapat"))->trigger();
        QVERIFY(!preview.isVisible());
    }
    // The first preview was destroyed at the end of the block, so the zoom can only reach this one
    // through the stored settings.
    ReportPreview next(threePages(), QStringLiteral("liste"));
    next.show();
    QCOMPARE(next.zoomScale(), 1.5);
    QCOMPARE(next.findChild<QComboBox *>(QStringLiteral("cmbYakinlastir"))->currentText(), QStringLiteral("%150"));
}

void TestPreview::findJumpsToPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::newRow("exact") << "Ali Yılmaz" << 1;
    // Lower-case "ikinci" must match the dotted capital İ, and upper-case "AYŞE IŞIK" must match
    // the dotless ı, which needs Turkish case rules rather than plain ASCII folding.
    QTest::newRow("other case, Turkish letters") << "ikinci sayfa" << 1;
    QTest::newRow("dotless ı upper") << "AYŞE IŞIK" << 2;
    // A page of -1 marks a miss: find returns false, the view stays on page 0 and the status bar
    // reports the text as not found.
    QTest::newRow("nowhere") << "Veli" << -1;
}

void TestPreview::findJumpsToPage()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    QCOMPARE(preview.find(text), page >= 0);
    // On a miss the preview stays on the page it opened on, page 0.
    QCOMPARE(preview.currentPage(), qMax(page, 0));
    QCOMPARE(preview.currentMatch().page, page);
    // A successful search leaves the status text empty.
    QCOMPARE(preview.statusText(), page >= 0 ? QString() : QStringLiteral("\"%1\" bulunamadı.").arg(text));
}

void TestPreview::findNextWrapsAround()
{
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    preview.showPage(1);
    // The search starts from the current page, so the first hit is "İKİNCİ SAYFA" on page index 1,
    // not the earlier "Sayfa 1".
    QVERIFY(preview.find(QStringLiteral("sayfa")));   // "Sayfa 1" on page 1 lies behind
    QCOMPARE(preview.currentPage(), 1);
    // Page 2 holds no match, so findNext wraps past the end to page 0. There "Sayfa 1" is the
    // second text, at rect (40, 440, 300, 18).
    QVERIFY(preview.findNext());
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.currentMatch().rect, QRectF(40, 440, 300, 18));
}

// The report's caption, not its file name, names the window, the mail and the PDF.
void TestPreview::captionNamesWindowAndPdf()
{
    QTemporaryDir folder;
    QString suggested;
    // The hook stands in for the save dialog. It records the file name the preview suggests and
    // answers with a fixed path in the temporary folder.
    const auto previous = ReportPreview::setSaveFileHook(
        [&](QWidget *, const QString &, const QString &fileName, const QString &) {
            suggested = fileName;
            return folder.filePath(QStringLiteral("liste.pdf"));
        });
    ReportPreview preview(threePages(), QStringLiteral("Sınıf Listesi"));
    QCOMPARE(preview.windowTitle(), QStringLiteral("Önizleme - Sınıf Listesi"));
    QVERIFY(preview.exportTo(ReportExporter::Format::Pdf));
    ReportPreview::setSaveFileHook(previous);
    // The suggested name is the caption, a space and today's date as dd.MM.yyyy, for example
    // "Sınıf Listesi 01.02.2024.pdf".
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("Sınıf Listesi %1.pdf")
                                                  .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // pdfinfo prints a "Title:" line taken from the PDF's metadata, which must carry the caption.
    const QString info = runTool(QStringLiteral("pdfinfo"), {folder.filePath(QStringLiteral("liste.pdf"))});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Sınıf Listesi\n"))), qPrintable(info));
}

void TestPreview::exportWritesChosenFile()
{
    QTemporaryDir folder;
    QString asked;
    const auto previous = ReportPreview::setSaveFileHook(
        [&](QWidget *, const QString &, const QString &suggested, const QString &) {
            asked = suggested;
            // The answered path has no suffix, so the check on cikti.csv shows that the export
            // adds the format's suffix itself.
            return folder.filePath(QStringLiteral("cikti"));
        });
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    QVERIFY(preview.exportTo(ReportExporter::Format::Csv));
    QVERIFY(QFileInfo(asked).fileName().startsWith(QStringLiteral("liste ")) && asked.endsWith(QStringLiteral(".csv")));
    QFile csv(folder.filePath(QStringLiteral("cikti.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("Ayşe Işık")));

    // An empty answer stands for a cancelled dialog: exportTo must return false and write no file.
    ReportPreview::setSaveFileHook([](QWidget *, const QString &, const QString &, const QString &) {
        return QString();
    });
    QVERIFY(!preview.exportTo(ReportExporter::Format::Pdf));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("cikti.pdf"))));
    ReportPreview::setSaveFileHook(previous);
}

// A format has one name wherever the user meets it: the preview's "Dışa Aktar"
// menu, its save dialog, and the save dialog of a list's "Excel'e Aktar".
void TestPreview::exportFormatsHaveOneNameEach()
{
    QHash<QString, QString> nameOfSuffix;
    QStringList clashes;
    // Splits a dialog filter such as "PDF Belgesi (*.pdf)" into the name "PDF Belgesi" and the
    // suffix "pdf". A filter clashes when its suffix was seen before under another name, or when
    // it differs from the name shown elsewhere. The first time a suffix is seen, the lookup
    // defaults to the name itself, so it cannot clash.
    const auto note = [&](const QString &filter, const QString &shownElsewhere = {}) {
        const QRegularExpressionMatch parts =
            QRegularExpression(QStringLiteral("^(.+?) ?\\(\\*\\.(\\w+)\\)$")).match(filter);
        QVERIFY2(parts.hasMatch(), qPrintable(filter));
        const QString name = parts.captured(1);
        const QString known = nameOfSuffix.value(parts.captured(2), name);
        if (known != name || (!shownElsewhere.isEmpty() && shownElsewhere != name))
            clashes << filter + QStringLiteral(" / ") + known + QLatin1Char(' ') + shownElsewhere;
        nameOfSuffix.insert(parts.captured(2), name);
    };

    QString askedFilter;
    const auto previous = ReportPreview::setSaveFileHook(
        [&](QWidget *, const QString &, const QString &, const QString &filter) {
            askedFilter = filter;
            // Returning an empty path cancels each export, so triggering every menu action only
            // collects the filters and writes nothing.
            return QString();
        });
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    QToolButton *exportButton = nullptr;
    for (QToolButton *button : preview.findChildren<QToolButton *>())
        if (button->text() == QStringLiteral("Dışa Aktar"))
            exportButton = button;
    QVERIFY(exportButton && exportButton->menu());
    // The menu offers exactly one action per exporter format.
    QCOMPARE(exportButton->menu()->actions().size(), ReportExporter::formats().size());
    for (QAction *action : exportButton->menu()->actions()) {
        askedFilter.clear();
        action->trigger();
        note(askedFilter, action->text());
    }
    ReportPreview::setSaveFileHook(previous);
    // The list export's filters go into the same table, so a suffix named one way in the preview
    // and another way in the list export is reported as a clash.
    for (const GridExport::Format format :
         {GridExport::Format::Xls, GridExport::Format::Txt, GridExport::Format::Html, GridExport::Format::Xml})
        note(GridExport::dialogFilter(format));
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    QCOMPARE(nameOfSuffix.value(QStringLiteral("xlsx")), QStringLiteral("Microsoft Excel Belgesi"));
}

// "Sayfa Yapısı" lays the report out again on the paper chosen, not only the printer's page.
void TestPreview::pageSetupLaysTheReportOutAgain()
{
    ReportTemplate report;
    QVERIFY(report.load(QStringLiteral(KURS_REPORT_UI_DATA "/liste.fr3")));
    // Eighty rows fill more than one page, so a shorter paper is bound to add pages.
    ReportListCursor rows({QStringLiteral("ADI")});
    for (int i = 0; i < 80; ++i)
        rows.addRow({QStringLiteral("Öğrenci %1").arg(i + 1)});
    ReportEngine engine;
    engine.addDataset(QStringLiteral("rpListe"), &rows);
    ReportPreview preview(engine.prepare(report), QStringLiteral("liste"));
    const int portraitPages = preview.pageCount();
    QCOMPARE(preview.report().pages.front().sizeMm, QSizeF(210, 297));
    QPageLayout offered;
    // The relayout callback receives the chosen layout, writes it into the template captured by
    // reference, and prepares the report again. That template is therefore the one the band-width
    // check reads at the end.
    preview.setRelayout(ReportPreviewPaper::layoutOf(report), [&](const QPageLayout &layout) {
        ReportPreviewPaper::apply(report, layout);
        return std::optional(engine.prepare(report));
    });
    // Records the layout the dialog is offered and answers as the user would, with A5 landscape
    // and 15 mm margins on every side.
    const auto previous = ReportPreview::setPageSetupHook([&](QWidget *, QPageLayout &layout) {
        offered = layout;
        layout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                             QPageLayout::Millimeter);
        return true;
    });
    preview.showPage(1);
    preview.pageSetup();
    ReportPreview::setPageSetupHook(previous);

    // The dialog is offered the template's own paper, A4 with 10 mm margins, rather than a printer
    // default.
    QCOMPARE(offered.pageSize().id(), QPageSize::A4);
    QCOMPARE(offered.margins(), QMarginsF(10, 10, 10, 10));
    // A5 landscape is 210 mm wide and 148 mm tall, so the same rows need more pages than the 297
    // mm portrait layout.
    QCOMPARE(preview.report().pages.front().sizeMm, QSizeF(210, 148));
    QVERIFY2(preview.pageCount() > portraitPages, qPrintable(QString::number(preview.pageCount())));
    // The prepared report keeps the preview's caption as its title, and the page the user was on
    // is kept after the relayout.
    QCOMPARE(preview.report().title, QStringLiteral("liste"));
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("lblSayfa"))->text().trimmed(),
             QStringLiteral("/ %1").arg(preview.pageCount()));
    // The bands span the new printable width: 210 - 30 mm.
    QVERIFY(qAbs(report.root().child(QStringLiteral("MasterData1")).rect().width() - 180 * kReportPxPerMm) < 0.01);
}

void TestPreview::printsTheChosenPageRange()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("aralik.pdf"));
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    // The print dialog as a user fills it: to a PDF file, pages 2 to 3.
    QTimer::singleShot(0, &preview, [&path] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("printers"))->setCurrentIndex(0);
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(path);
        dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(3);
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
        static_cast<QDialog *>(dialog)->accept();
    });
    preview.print();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0, "pdftotext (poppler-utils) failed");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two form feeds mean exactly pages 2 and 3 were
    // printed.
    QCOMPARE(text.count(QLatin1Char('\f')), 2);
    QVERIFY2(!text.contains(QStringLiteral("Öğrenci Listesi")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ali Yılmaz")) && text.contains(QStringLiteral("Ayşe Işık")), qPrintable(text));
}

void TestPreview::mailSendsPdfAndKeepsPasswordOutOfStore()
{
    QTemporaryDir settingsFolder;
    const QString previousFolder = Settings::folder();
    // Moves the settings into a temporary folder so the mail store this test writes and reads
    // leaves the user's settings alone. forgetPasswords then clears any password kept from earlier
    // in the run.
    Settings::setFolder(settingsFolder.path());
    ReportPreviewMailDialog::forgetPasswords();
    SmtpListener server;
    MessageRecorder messages;
    const QString password = QStringLiteral("gizli-Şifre-42");

    ReportPreview preview(threePages(), QStringLiteral("Öğrenci Listesi"));
    // Fills the dialog and sends; a user name asks the server for a login.
    const auto sendAs = [&](const QString &user) {
        bool sent = false;
        ModalHookScope hook([&](Form *form) {
            auto *dialog = qobject_cast<ReportPreviewMailDialog *>(form);
            QVERIFY(dialog);
            QCOMPARE(dialog->edtKonu->text(), QStringLiteral("Öğrenci Listesi"));
            QVERIFY2(dialog->lblEk->text().startsWith(QStringLiteral("Öğrenci Listesi.pdf (PDF Belgesi, ")),
                     qPrintable(dialog->lblEk->text()));
            dialog->edtKime->setText(QStringLiteral("veli@example.com"));
            dialog->edtSunucu->setText(QStringLiteral("127.0.0.1"));
            dialog->spnPort->setValue(server.port());
            dialog->edtGonderen->setText(QStringLiteral("okul@example.com"));
            dialog->edtKullanici->setText(user);
            dialog->edtSifre->setText(password);
            // This server offers no TLS: only with encryption turned off, and a warning shown.
            dialog->cmbGuvenlik->setCurrentIndex(int(SmtpSettings::Security::Plain));
            // Choosing plain transport must show the warning label at once.
            QVERIFY(dialog->lblGuvenlikUyari->isVisibleTo(dialog));
            sent = dialog->send();
        });
        preview.sendMail();
        return sent;
    };

    {
        ReportPreviewMailDialog fresh(QByteArray("%PDF"), QStringLiteral("x"));
        // A fresh dialog starts on port 25 with STARTTLS. Picking implicit TLS moves the port to
        // 465, and going back to STARTTLS moves it to 587.
        QCOMPARE(fresh.spnPort->value(), 25);
        QCOMPARE(fresh.spnZamanAsimi->value(), 60);
        QCOMPARE(fresh.edtSifre->echoMode(), QLineEdit::Password);
        QCOMPARE(fresh.cmbGuvenlik->currentIndex(), int(SmtpSettings::Security::StartTls));
        QVERIFY(!fresh.lblGuvenlikUyari->isVisibleTo(&fresh));
        fresh.cmbGuvenlik->setCurrentIndex(int(SmtpSettings::Security::ImplicitTls));
        QCOMPARE(fresh.spnPort->value(), 465);
        fresh.cmbGuvenlik->setCurrentIndex(int(SmtpSettings::Security::StartTls));
        QCOMPARE(fresh.spnPort->value(), 587);
    }

    // With no user name no login is attempted, so the plain server accepts the mail. Any recorded
    // messages are printed if it fails.
    QVERIFY2(sendAs(QString()), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(messages.last().text, QStringLiteral("E-posta gönderildi."));
    QVERIFY(server.commands.contains("RCPT TO:<veli@example.com>"));
    QVERIFY(server.data.contains("application/pdf"));
    // Four base64 characters encode exactly three bytes. The base64 attachment, which starts with
    // the PDF's "%PDF" bytes, must therefore contain these first four characters.
    QVERIFY(server.data.contains(QByteArray("%PDF").toBase64().left(4)));

    // This server offers no TLS, so a login with the password is refused before it is sent.
    const int mailsBefore = int(server.commands.count("MAIL FROM:<okul@example.com>"));
    QVERIFY(!sendAs(QStringLiteral("okul")));
    QVERIFY(messages.last().text.startsWith(QStringLiteral("E-posta gönderilemedi.")));
    QCOMPARE(int(server.commands.count("MAIL FROM:<okul@example.com>")), mailsBefore);

    QFile store(Settings(SmtpSettings::storeName()).fileName());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    QVERIFY(stored.contains("127.0.0.1"));
    // The password must appear in the store neither as UTF-8 nor percent-encoded.
    QVERIFY(!stored.contains(password.toUtf8()));
    QVERIFY(!stored.contains(QUrl::toPercentEncoding(password)));

    // The next dialog of this run knows the server, and no password that was never used.
    ReportPreviewMailDialog again(QByteArray("%PDF"), QStringLiteral("x"));
    QCOMPARE(again.edtSunucu->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(again.spnPort->value(), int(server.port()));
    QVERIFY(again.edtSifre->text().isEmpty());
    QCOMPARE(again.cmbGuvenlik->currentIndex(), int(SmtpSettings::Security::Plain));
    QVERIFY(again.lblGuvenlikUyari->isVisibleTo(&again));
    Settings::setFolder(previousFolder);
}

KURS_REGISTER_TEST(TestPreview)
#include "TestPreview.moc"
