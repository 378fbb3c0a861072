/*
 * Exercises ReportService end to end against a per-test fixture database. It covers how a template
 * name becomes a path under the design folder, and what the report module prepares with or without
 * a template. It also covers previewing and designing through modal forms intercepted by
 * ModalHookScope, and scoped dataset registrations. init and cleanup give each test its own
 * fixture, data directory and "taslak" folder. Several tests check that dmodulRapor is null again
 * once ReportService returns.
 */
#include "NewDatabase.h"
#include "ReportFixture.h"
#include "TestMain.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDesignerProperties.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/MessageRecorder.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportService.h"
#include "reports/ReportSources.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <QtTest>

namespace {

// Produces the bytes of a 16×16 red PNG, written into memory through a QBuffer, to store as the
// institution logo.
QByteArray pngLogo()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString allText(const PreparedReport &report)
{
    QStringList texts;
    for (int page = 0; page < report.pageCount(); ++page)
        texts << report.texts(page);
    return texts.join(u'\n');
}

// Only image items that actually hold a picture are counted, so an image item left empty adds
// nothing.
int imageCount(const PreparedPage &page)
{
    int n = 0;
    for (const ReportPrimitive &p : page.items)
        if (const auto *image = std::get_if<ReportImageItem>(&p); image && !image->image.isNull())
            ++n;
    return n;
}

// Writes a one-page template whose ReportTitle band holds a memo named "Memo1". The title band
// prints once, and the designer tests select the memo by that name.
void writeTemplate(const QString &path, const QString &memoText)
{
    ReportTemplate report = ReportDesigner::newTemplate();
    ReportItem band = report.pages().first().addChild(ReportItem::Kind::ReportTitle);
    band.setName(QStringLiteral("ReportTitle1"));
    band.setRect(QRectF(0, 0, 718, 40));
    ReportItem memo = band.addChild(ReportItem::Kind::Memo);
    memo.setName(QStringLiteral("Memo1"));
    memo.setRect(QRectF(0, 0, 600, 20));
    memo.setText(memoText);
    QVERIFY(report.save(path));
}

} // namespace

class TestReportService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void templatePath_data();
    void templatePath();
    void templateNamesIgnoreCase_data();
    void templateNamesIgnoreCase();
    void missingTemplateShowsBuiltInPage();
    void templateVariablesReachThePage();
    void letterheadShowsInstitution();
    void letterheadShowsActiveBranch_data();
    void letterheadShowsActiveBranch();
    void registeredDatasetListsEveryRow();
    void sameNameFromTwoScreensKeepsTheEarlierOne();
    void showReportPreviewsAndDropsModule();
    void refusedNameShowsNoPreview();
    void designTemplateSavesToSameFile();
    void missingTemplateStartsANewOne();
    void pickersNameEveryDatasetAndVariable();
    void designerPreviewShowsTheUnsavedTemplate();
    void unreadableTemplateIsNotOverwritten();

private:
    std::unique_ptr<ReportFixture> m_fixture;
    QString m_designFolder;
};

void TestReportService::init()
{
    m_fixture = std::make_unique<ReportFixture>();
    // KURS_DATA_DIR points at the fixture folder, and the relative design folder "taslak" resolves
    // under it.
    qputenv("KURS_DATA_DIR", m_fixture->folder().toLocal8Bit());
    Oturum.designFolder = QStringLiteral("taslak");
    m_designFolder = m_fixture->folder() + QStringLiteral("/taslak");
    QVERIFY(QDir().mkpath(m_designFolder));
}

void TestReportService::cleanup()
{
    m_fixture.reset();
}

void TestReportService::templatePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // A relative folder is joined to the data directory. An absolute one is used as is, without
    // doubling its trailing slash.
    QTest::newRow("relative to the data folder") << "taslak" << "/okul/program" << "senetbasim"
                                       << "/okul/program/taslak/senetbasim.fr3";
    QTest::newRow("absolute folder") << "/srv/sablon/" << "/okul/program" << "makbuz" << "/srv/sablon/makbuz.fr3";
    // Backslashes in the folder become forward slashes.
    QTest::newRow("backslash folder") << "Raporlar\\Taslak" << "/okul" << "antet" << "/okul/Raporlar/Taslak/antet.fr3";
    // Names that could leave the folder, through "..", a slash or a backslash, and the empty name
    // are refused with an empty path.
    QTest::newRow("parent folder in name") << "taslak" << "/okul" << "../gizli" << "";
    QTest::newRow("separator in name") << "taslak" << "/okul" << "alt/senet" << "";
    QTest::newRow("backslash in name") << "taslak" << "/okul" << "..\\senet" << "";
    QTest::newRow("empty name") << "taslak" << "/okul" << "" << "";
    // With no folder set, "taslak" under the data directory is used.
    QTest::newRow("no folder given") << "" << "/okul/program" << "antet" << "/okul/program/taslak/antet.fr3";
}

void TestReportService::templatePath()
{
    QFETCH(QString, folder);
    QFETCH(QString, data);
    QFETCH(QString, name);
    QFETCH(QString, path);
    Oturum.designFolder = folder;
    qputenv("KURS_DATA_DIR", data.toLocal8Bit());
    const QString cwd = QDir::currentPath();
    QString error;
    QCOMPARE(ReportService::templatePath(name, &error), path);
    // An error text is filled in exactly when the path is refused.
    QCOMPARE(error.isEmpty(), !path.isEmpty());
    // Resolving a path must not change the process's working directory.
    QCOMPARE(QDir::currentPath(), cwd);
}

void TestReportService::templateNamesIgnoreCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("lower case asked, mixed on disk") << "ogrenciaile" << "ogrenciAile.fr3";
    QTest::newRow("mixed case asked, other mix on disk") << "Kimlikcoklu" << "KimlikCoklu.fr3";
    QTest::newRow("upper-case extension") << "velidilekce" << "VELIDILEKCE.FR3";
    // When both "Antet.fr3" and "antet.fr3" exist, each exact spelling picks its own file. Other
    // names match whatever case is on disk.
    QTest::newRow("exact spelling wins") << "Antet" << "Antet.fr3";
    QTest::newRow("the other spelling, exact too") << "antet" << "antet.fr3";
    // A name with no file on disk comes back as given, with ".fr3" appended.
    QTest::newRow("missing: the name as given") << "YeniSablon" << "YeniSablon.fr3";
}

void TestReportService::templateNamesIgnoreCase()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    // The same five files are written for every row, so each row sees the same folder.
    for (const char *onDisk : {"ogrenciAile.fr3", "KimlikCoklu.fr3", "VELIDILEKCE.FR3", "Antet.fr3", "antet.fr3"})
        writeTemplate(m_designFolder + u'/' + QLatin1String(onDisk), QStringLiteral("x"));
    QCOMPARE(ReportService::templatePath(name), m_designFolder + u'/' + file);
}

void TestReportService::missingTemplateShowsBuiltInPage()
{
    ReportFixture::addInstitution(QStringLiteral("Bağdat Cad. No: 12 Kadıköy"), pngLogo());
    // ensureDmodulRapor creates the module and stores it in dmodulRapor.
    TdmodulRapor *rapor = ensureDmodulRapor();
    QCOMPARE(dmodulRapor, rapor);
    // loadTemplate fails for a missing file, yet prepare still yields one built-in page carrying
    // the institution's address, phone, e-mail and logo.
    QVERIFY(!rapor->loadTemplate(ReportService::templatePath(QStringLiteral("olmayan"))));
    const PreparedReport pages = rapor->prepare();
    QCOMPARE(pages.pageCount(), 1);
    const QString text = allText(pages);
    QVERIFY2(text.contains(QStringLiteral("Adres: Bağdat Cad. No: 12 Kadıköy")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Telefon: 0216 555 12 34")));
    QVERIFY(text.contains(QStringLiteral("E-Mail: bilgi@papatya.example")));
    QCOMPARE(imageCount(pages.pages.front()), 1);
    delete rapor;
    // The check after delete shows that deleting the module resets dmodulRapor itself.
    QCOMPARE(dmodulRapor, nullptr);
}

void TestReportService::templateVariablesReachThePage()
{
    ReportFixture::addInstitution(QStringLiteral("Adres"));
    writeTemplate(m_designFolder + QStringLiteral("/liste.fr3"),
                  QStringLiteral("[kurum.\"SIRKETADI\"] / [kullanici] /[bilinmeyen]/"));
    TdmodulRapor *rapor = ensureDmodulRapor();
    QVERIFY(rapor->loadTemplate(ReportService::templatePath(QStringLiteral("liste"))));
    const QString text = allText(rapor->prepare());
    QVERIFY2(text.contains(QStringLiteral("Papatya Anaokulu / Ayşe Öğretmen //")), qPrintable(text));
}

void TestReportService::letterheadShowsInstitution()
{
    ReportFixture::addInstitution(QStringLiteral("Bağdat Cad. No: 12 Kadıköy"), pngLogo());
    // The shipped letterhead template is copied into the design folder, so the real file is what
    // gets tested.
    QVERIFY(QFile::copy(projectSourceDir() + QStringLiteral("/templates/antet.fr3"),
                        m_designFolder + QStringLiteral("/antet.fr3")));
    TdmodulRapor *rapor = ensureDmodulRapor();
    QVERIFY(rapor->loadTemplate(ReportService::templatePath(QStringLiteral("antet"))));
    const PreparedReport pages = rapor->prepare();
    // With no warnings, every expression in the shipped template resolved against the data.
    QVERIFY2(rapor->warnings().isEmpty(), qPrintable(rapor->warnings().join(u'\n')));
    const QString text = allText(pages);
    for (const QString &expected : {QStringLiteral("Papatya Anaokulu"), QStringLiteral("Adres: Bağdat Cad. No: 12 Kadıköy"),
                                    QStringLiteral("Telefon: 0216 555 12 34"), QStringLiteral("E-Mail: bilgi@papatya.example"),
                                    QStringLiteral("1 / 1"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    QCOMPARE(imageCount(pages.pages.front()), 1);
}

// The letterhead is the active branch's, wherever the institution screen left
// tblKurum: on another branch or on a new, empty row.
void TestReportService::letterheadShowsActiveBranch_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::newRow("tblKurum on another branch") << false;
    QTest::newRow("tblKurum on a new row") << true;
}

void TestReportService::letterheadShowsActiveBranch()
{
    QFETCH(bool, newRow);
    ReportFixture::addInstitution(QStringLiteral("Bağdat Cad. No: 12 Kadıköy"));
    // A second branch's row gives tblKurum somewhere else to stand.
    ReportFixture::exec(QStringLiteral("insert into KURUM (SUBENO, SIRKETADI, ADRES) values ('2', 'Başka Şube', 'Uzak')"));
    Dataset &kurum = dModulKres->tblKurum;
    kurum.reopen();
    if (newRow)
        kurum.append();
    else
        QVERIFY(kurum.locate(QStringLiteral("SUBENO"), QStringLiteral("2")));
    TdmodulRapor *rapor = ensureDmodulRapor();  // no template: the built-in page
    const QString text = allText(rapor->prepare());
    QVERIFY2(text.contains(QStringLiteral("Papatya Anaokulu")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Adres: Bağdat Cad. No: 12 Kadıköy")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Başka Şube")));
    // The appended row or the position is dropped, so nothing is written back from tblKurum.
    kurum.cancel();
}

void TestReportService::registeredDatasetListsEveryRow()
{
    for (const char *amount : {"500.00", "250.50", "1000.25"})
        ReportFixture::exec(QStringLiteral("insert into SENETLER (VADEMIKTARI, SUBENO) values (:tutar, '1')"),
                            {{QStringLiteral("tutar"), QString::fromLatin1(amount)}});
    Dataset notes(&dModulKres->tr);
    notes.setSelectSql(QStringLiteral("select * from SENETLER order by ID"));
    notes.open();
    // The registration exposes notes as "rpSenetler" for this scope only.
    const ReportDatasetRegistration registration(QStringLiteral("rpSenetler"), &notes);

    ReportTemplate report = ReportDesigner::newTemplate();
    ReportItem page = report.pages().first();
    ReportItem rows = page.addChild(ReportItem::Kind::MasterData);
    rows.setName(QStringLiteral("MasterData1"));
    rows.setAttribute(QStringLiteral("DataSetName"), QStringLiteral("rpSenetler"));
    rows.setRect(QRectF(0, 0, 718, 20));
    ReportItem summary = page.addChild(ReportItem::Kind::ReportSummary);
    summary.setRect(QRectF(0, 40, 718, 20));
    const QList<std::pair<ReportItem, QString>> memos = {
        {rows, QStringLiteral("[rpSenetler.\"VADEMIKTARI\"]")},
        {summary, QStringLiteral("Toplam: [SUM(<rpSenetler.\"VADEMIKTARI\">, MasterData1)]")}};
    for (auto [band, text] : memos) {
        ReportItem memo = band.addChild(ReportItem::Kind::Memo);
        memo.setRect(QRectF(0, 0, 300, 18));
        memo.setText(text);
        memo.setAttribute(QStringLiteral("DisplayFormat.Kind"), QStringLiteral("fkNumeric"));
        // With "#,##0.00", the shown output uses "." for thousands and "," for decimals. 1000.25
        // prints as "1.000,25", and the sum 500 + 250,50 + 1000,25 prints as "Toplam: 1.750,75".
        memo.setAttribute(QStringLiteral("DisplayFormat.FormatStr"), QStringLiteral("#,##0.00"));
    }
    TdmodulRapor *rapor = ensureDmodulRapor();
    // The template is assigned directly, without loading a file.
    rapor->Rapor = report;
    // The dataset's field list is read from the registered rows, so VADEMIKTARI must appear in it.
    QVERIFY(rapor->datasetFields().value(QStringLiteral("rpSenetler")).contains(QStringLiteral("VADEMIKTARI")));
    const QStringList texts = rapor->prepare().texts(0);
    QCOMPARE(texts, QStringList({QStringLiteral("500,00"), QStringLiteral("250,50"), QStringLiteral("1.000,25"),
                                 QStringLiteral("Toplam: 1.750,75")}));
}

void TestReportService::sameNameFromTwoScreensKeepsTheEarlierOne()
{
    const QString name = QStringLiteral("rpSenetler");
    Dataset first(&dModulKres->tr);
    Dataset second(&dModulKres->tr);
    const ReportSources &sources = ReportSources::instance();
    {
        const ReportDatasetRegistration card(name, &first);
        const ReportCursor *ofCard = sources.cursor(name);
        QVERIFY(ofCard);
        {
            const ReportDatasetRegistration printScreen(name, &second);
            // While both registrations live, the later one answers for the name.
            QVERIFY(sources.cursor(name) != ofCard);
        }
        QCOMPARE(sources.cursor(name), ofCard);  // the card is still open
    }
    // Once both scopes end, the name has no cursor at all.
    QVERIFY(!sources.cursor(name));
}

void TestReportService::showReportPreviewsAndDropsModule()
{
    ReportFixture::addInstitution(QStringLiteral("Bağdat Cad. No: 12 Kadıköy"));
    QString caption;
    bool moduleAlive = false;
    {
        // The hook runs while showReport is still inside. Its checks show the module exists during
        // the preview, with one page that contains the address.
        ModalHookScope hook([&](Form *form) {
            auto *preview = qobject_cast<ReportPreview *>(form);
            QVERIFY(preview);
            caption = preview->pageCaption();
            moduleAlive = dmodulRapor != nullptr;
            QVERIFY(preview->find(QStringLiteral("Kadıköy")));
            preview->accept();
        });
        ReportService::showReport(QStringLiteral("olmayan"));
    }
    QCOMPARE(caption, QStringLiteral("Sayfa 1 / 1"));
    QVERIFY(moduleAlive);
    // The module is gone again once showReport has returned.
    QCOMPARE(dmodulRapor, nullptr);

    // The window names the report as the user knows it, not by its file.
    QString title;
    {
        // With a caption set, the preview title uses the caption rather than the template name.
        ModalHookScope hook([&](Form *form) { title = form->windowTitle(); });
        ReportScreenData letterhead;
        letterhead.caption = QStringLiteral("Antetli Form");
        ReportService::showReport(QStringLiteral("olmayan"), letterhead);
    }
    QCOMPARE(title, QStringLiteral("Önizleme - Antetli Form"));
}

void TestReportService::refusedNameShowsNoPreview()
{
    MessageRecorder messages;
    bool previewed = false;
    ModalHookScope hook([&](Form *) { previewed = true; });
    // A name containing ".." is refused before any module is created: only a message is shown, and
    // no preview opens.
    ReportService::showReport(QStringLiteral("../senet"));
    QVERIFY(!previewed);
    QCOMPARE(messages.last().text, QStringLiteral("Geçersiz rapor adı: ../senet"));
    QCOMPARE(dmodulRapor, nullptr);
}

void TestReportService::designTemplateSavesToSameFile()
{
    ReportFixture::addInstitution(QStringLiteral("Adres"));
    const QString path = m_designFolder + QStringLiteral("/liste.fr3");
    writeTemplate(path, QStringLiteral("eski"));
    QStringList offered;
    {
        // The designer is driven as a user would: select Memo1, change its text, apply, save,
        // close.
        ModalHookScope hook([&](Form *form) {
            auto *designer = qobject_cast<ReportDesigner *>(form);
            QVERIFY(designer);
            QVERIFY(designer->select(QStringLiteral("Memo1")));
            designer->properties()->memMetin->setPlainText(QStringLiteral("yeni [kullanici]"));
            designer->applyProperties();
            QVERIFY(designer->save());
            designer->accept();
        });
        ReportService::designTemplate(QStringLiteral("liste"));
    }
    QCOMPARE(dmodulRapor, nullptr);
    ReportTemplate saved;
    QVERIFY(saved.load(path));
    // Reloading from the same path proves the save went to the file that was opened.
    QCOMPARE(saved.root().child(QStringLiteral("Memo1")).text(), QStringLiteral("yeni [kullanici]"));
}

void TestReportService::missingTemplateStartsANewOne()
{
    ReportFixture::addInstitution(QStringLiteral("Adres"));
    MessageRecorder messages;
    bool designed = false;
    {
        ModalHookScope hook([&](Form *form) {
            designed = qobject_cast<ReportDesigner *>(form) != nullptr;
            form->accept();
        });
        ReportService::designTemplate(QStringLiteral("yenisablon"));
    }
    QVERIFY(designed);
    // The single message names the missing template and ends with its native-separator path, and
    // the designer still opens.
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.last().text.startsWith(QStringLiteral("yenisablon şablonu henüz yok; yeni bir şablon başlatılıyor.")),
             qPrintable(messages.last().text));
    QVERIFY(messages.last().text.endsWith(QDir::toNativeSeparators(m_designFolder + QStringLiteral("/yenisablon.fr3"))));
}

// With no student card open the picker still lists the card's datasets with
// their fields, and every variable the program answers under a caption and its screen.
void TestReportService::pickersNameEveryDatasetAndVariable()
{
    // An empty first argument means no screen has registered a dataset, so every dataset listed
    // comes from the catalog alone.
    const ReportDesignerSources sources = ReportCatalog::designerSources({}, TdmodulRapor::variableNames());
    const auto dataset = [&](const QString &name) {
        for (const ReportDesignerDataset &d : sources.datasets)
            if (d.name == name)
                return d;
        // An unknown name yields an empty dataset, so the checks that follow fail rather than
        // crash.
        return ReportDesignerDataset{};
    };
    const ReportDesignerDataset student = dataset(QStringLiteral("rpOgrenci"));
    QCOMPARE(student.caption, QStringLiteral("Öğrenci"));
    QCOMPARE(student.source, QStringLiteral("Öğrenci Kartı"));
    bool nameField = false;
    for (const ReportDesignerField &field : student.fields)
        nameField = nameField || (field.name == QStringLiteral("ADI") && field.caption == QStringLiteral("Adı"));
    QVERIFY(nameField);
    QVERIFY(!dataset(QStringLiteral("kurum")).fields.isEmpty());
    // The count check together with the membership check means every variable name is listed
    // exactly once, each with a caption and a source screen.
    QCOMPARE(sources.variables.size(), TdmodulRapor::variableNames().size());
    for (const ReportDesignerVariable &variable : sources.variables) {
        QVERIFY2(TdmodulRapor::variableNames().contains(variable.name), qPrintable(variable.name));
        QVERIFY2(!variable.caption.isEmpty() && !variable.source.isEmpty(), qPrintable(variable.name));
    }
}

// F5 in the designer shows the template as it stands over live data; a paper chosen
// in that preview lays out a copy and leaves the design alone.
void TestReportService::designerPreviewShowsTheUnsavedTemplate()
{
    ReportFixture::addInstitution(QStringLiteral("Adres"));
    const QString path = m_designFolder + QStringLiteral("/liste.fr3");
    writeTemplate(path, QStringLiteral("eski"));
    QString previewTitle, previewText;
    QSizeF paperAfterSetup;
    double designedHeight = 0;
    // The page-setup dialog is replaced by a hook that picks A5 landscape with 10 mm margins. The
    // previous hook is kept so it can be put back afterwards.
    const auto previousSetup = ReportPreview::setPageSetupHook([](QWidget *, QPageLayout &layout) {
        layout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
        return true;
    });
    {
        ModalHookScope hook([&](Form *form) {
            // The preview opens on top of the designer, so the same hook is called twice and tells
            // the two forms apart.
            if (auto *preview = qobject_cast<ReportPreview *>(form)) {
                previewTitle = preview->windowTitle();
                previewText = allText(preview->report());
                preview->pageSetup();
                // The prepared copy now has A5 landscape paper, 210 × 148 mm.
                paperAfterSetup = preview->report().pages.front().sizeMm;
                return;
            }
            auto *designer = qobject_cast<ReportDesigner *>(form);
            QVERIFY(designer);
            QVERIFY(designer->select(QStringLiteral("Memo1")));
            designer->properties()->memMetin->setPlainText(QStringLiteral("Kullanıcı: [kullanici]"));
            designer->preview();
            // Read after the preview, the module's template must still carry the design's paper
            // height of 297.
            designedHeight = dmodulRapor->Rapor.pages().first().number(QStringLiteral("PaperHeight"));
            // The edits are marked clean before accepting. The file checks below show the old text
            // and paper are still on disk.
            designer->undoStack()->setClean();
            designer->accept();
        });
        // Changing the user name just before designing proves the preview reads live session
        // values.
        Oturum.userName = QStringLiteral("ayse");
        ReportService::designTemplate(QStringLiteral("liste"));
    }
    ReportPreview::setPageSetupHook(previousSetup);
    QCOMPARE(previewTitle, QStringLiteral("Önizleme - liste"));
    QVERIFY2(previewText.contains(QStringLiteral("Kullanıcı: ayse")), qPrintable(previewText));
    QCOMPARE(paperAfterSetup, QSizeF(210, 148));
    QCOMPARE(designedHeight, 297.0);   // the design keeps its paper
    ReportTemplate saved;
    QVERIFY(saved.load(path));
    QCOMPARE(saved.root().child(QStringLiteral("Memo1")).text(), QStringLiteral("eski"));   // nothing saved
    QCOMPARE(saved.pages().first().number(QStringLiteral("PaperHeight")), 297.0);
}

KURS_REGISTER_TEST(TestReportService)
// A file the reader cannot take must not be replaced by the built-in page on save.
void TestReportService::unreadableTemplateIsNotOverwritten()
{
    const QString path = m_designFolder + QStringLiteral("/bozuk.fr3");
    // This text is cut off partway through, so the template reader cannot take it.
    const QByteArray broken = "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxMemoView Text=\"yarım";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(broken) == broken.size());
    file.close();
    MessageRecorder messages;
    bool designed = false;
    {
        ModalHookScope hook([&](Form *form) {
            designed = true;
            if (auto *designer = qobject_cast<ReportDesigner *>(form))
                designer->save();
            form->accept();
        });
        ReportService::designTemplate(QStringLiteral("bozuk"));
    }
    // The designer never opens, so there is nothing it could save over the file.
    QVERIFY(!designed);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Rapor şablonu okunamadı")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file still holds exactly the bytes written above.
    QCOMPARE(file.readAll(), broken);
    QCOMPARE(dmodulRapor, nullptr);
}

#include "TestReportService.moc"
