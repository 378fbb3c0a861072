/*
 * Exercises the report designer's layout editing on a copy of the liste.fr3 fixture: where a new
 * band of each kind goes, where a dropped or clicked memo lands, aligning and resizing, copying,
 * pasting and duplicating, editing properties of several objects at once, previewing unsaved
 * edits, and remembering the panel width and zoom. Each test loads the template from the fresh
 * copy made in init and builds a ReportDesigner on it. It then acts through the designer's public
 * calls or its widgets and checks the template's items, the undo stack and the shown widgets. Most
 * tests end by marking the undo stack clean after their checks.
 */
#include "DesignerFixture.h"
#include "TestMain.h"
#include "platform/report/ReportDesignerBands.h"
#include "platform/report/ReportDesignerColorButton.h"
#include "platform/report/ReportDesignerProperties.h"
#include "platform/report/ReportDesignerView.h"
#include "platform/ui/MessageRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QUndoStack>

namespace {

using K = ReportItem::Kind;

// liste.fr3, page 1: ReportTitle1 0-40, PageHeader1 44-74, MasterData1 78-118, PageFooter1 122-147.
QStringList bandOrder(const ReportTemplate &report)
{
    // Collects band names of the template's first page in the order ReportDesignerBands::inOrder
    // gives, so a test can compare the whole vertical sequence at once.
    QStringList names;
    for (const ReportItem &band : ReportDesignerBands::inOrder(report.pages().first()))
        names << band.name();
    return names;
}

} // namespace

// Qt Test case class; each private slot runs as one test, with init called before every one.
class TestDesignerLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row, so no test sees another's edits on disk.
    void init();
    void newBandGoesToItsPlace_data();
    void newBandGoesToItsPlace();
    void fullPageTakesNoBand();
    void droppedObjectLandsWhereDropped_data();
    void droppedObjectLandsWhereDropped();
    void alignAndSameSize();
    void copyPasteAndDuplicate();
    void propertiesOfSeveralObjects();
    void previewShowsTheUnsavedTemplate();
    void panelWidthAndZoomAreRemembered();

private:
    // Temporary folder holding the copied fixture; it is removed with the test object.
    QTemporaryDir m_folder;
    // Path of the fixture copy inside m_folder, set anew by init.
    QString m_path;
};

void TestDesignerLayout::init()
{
    // copyFixture puts liste.fr3 into the temporary folder and returns its path.
    m_path = copyFixture(m_folder, QStringLiteral("liste.fr3"));
}

void TestDesignerLayout::newBandGoesToItsPlace_data()
{
    // The band kind is carried as int because the column holds ReportItem::Kind values cast by the
    // rows and cast back with K(kind).
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("context");   // the selected item
    QTest::addColumn<QStringList>("order");  // "*" is the new band
    const QStringList title{"ReportTitle1"}, header{"PageHeader1"}, data{"MasterData1"}, footer{"PageFooter1"};
    // Joins the named band lists into one expected sequence, so each row reads as the page's band
    // order with the new band "*" in its slot.
    const auto order = [](std::initializer_list<QStringList> parts) {
        QStringList all;
        for (const QStringList &part : parts)
            all += part;
        return all;
    };
    const QStringList fresh{"*"};
    // An empty context means the band is added with nothing selected.
    QTest::newRow("report title") << int(K::ReportTitle) << "" << order({title, fresh, header, data, footer});
    QTest::newRow("page header") << int(K::PageHeader) << "" << order({title, header, fresh, data, footer});
    QTest::newRow("column header") << int(K::ColumnHeader) << "" << order({title, header, fresh, data, footer});
    QTest::newRow("header") << int(K::Header) << "" << order({title, header, fresh, data, footer});
    // With Memo3 selected, a group header still lands between the page header and the data band,
    // not after the data band.
    QTest::newRow("group header") << int(K::GroupHeader) << "Memo3" << order({title, header, fresh, data, footer});
    QTest::newRow("master data") << int(K::MasterData) << "" << order({title, header, data, fresh, footer});
    // Selecting the title does not pull a data band up next to it: the new band still goes after
    // MasterData1.
    QTest::newRow("master data, title selected") << int(K::MasterData) << "ReportTitle1"
                                                 << order({title, header, data, fresh, footer});
    QTest::newRow("detail data") << int(K::DetailData) << "MasterData1" << order({title, header, data, fresh, footer});
    QTest::newRow("subdetail data") << int(K::SubdetailData) << "Memo3" << order({title, header, data, fresh, footer});
    QTest::newRow("group footer") << int(K::GroupFooter) << "" << order({title, header, data, fresh, footer});
    QTest::newRow("footer") << int(K::Footer) << "" << order({title, header, data, fresh, footer});
    QTest::newRow("report summary") << int(K::ReportSummary) << "" << order({title, header, data, fresh, footer});
    // A child band is placed right after the band selected as its parent, here directly below the
    // title.
    QTest::newRow("child of the title") << int(K::Child) << "ReportTitle1" << order({title, fresh, header, data, footer});
    // Only the page footer kind ends up after PageFooter1.
    QTest::newRow("page footer") << int(K::PageFooter) << "" << order({title, header, data, footer, fresh});
}

// Every kind ends inside the printable area, in its place, above the page
// footer, with the bands below moved down so that none overlaps another.
void TestDesignerLayout::newBandGoesToItsPlace()
{
    // Each row supplies one band kind, an optional item to select first, and the expected band
    // order.
    QFETCH(int, kind);
    QFETCH(QString, context);
    QFETCH(QStringList, order);
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    if (!context.isEmpty())
        QVERIFY(designer.select(context));
    // addBand returns the new item; an empty name would mean no band was made.
    const QString name = designer.addBand(K(kind)).name();
    QVERIFY(!name.isEmpty());
    // Swaps the "*" marker for the generated name so the full sequence can be compared.
    order.replace(order.indexOf(QStringLiteral("*")), name);
    QCOMPARE(bandOrder(report), order);

    const ReportItem page = report.pages().first();
    const QSizeF area = ReportDesignerBands::printableSize(page);
    double previousBottom = -1;
    // Walks the bands top to bottom: each must lie inside the printable height with a positive
    // height, and start no higher than the previous band's bottom.
    for (const ReportItem &band : ReportDesignerBands::inOrder(page)) {
        const QRectF r = band.rect();
        QVERIFY2(r.top() >= 0 && r.bottom() <= area.height() && r.height() > 0, qPrintable(describe(r)));
        QVERIFY2(r.top() >= previousBottom, qPrintable(band.name() + u' ' + describe(r)));
        previousBottom = r.bottom();
    }
    // A new band spans the full printable width.
    QCOMPARE(report.root().child(name).rect().width(), area.width());
    if (K(kind) == K::Child)
        QCOMPARE(report.root().child(context).attribute(QStringLiteral("Child")), name);
    // Marks the stack clean so the designer is torn down with no unsaved edits recorded.
    designer.undoStack()->setClean();
}

void TestDesignerLayout::fullPageTakesNoBand()
{
    ReportTemplate report = loaded(m_path);
    // A data band 880 high leaves no vertical room on the page for another band.
    report.root().child(QStringLiteral("MasterData1")).setNumber(QStringLiteral("Height"), 880);
    ReportDesigner designer(report, m_path, {});
    MessageRecorder messages;
    const QByteArray before = report.toXml();
    // With no room, addBand gives back a null item instead of squeezing the band in.
    QVERIFY(designer.addBand(K::MasterData).isNull());
    // The refusal is reported to the user through the message recorder.
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Sayfada yeni bant için yer kalmadı.")));
    // Neither the template's XML nor the undo stack may change on a refused add.
    QCOMPARE(report.toXml(), before);
    QCOMPARE(designer.undoStack()->count(), 0);
}

void TestDesignerLayout::droppedObjectLandsWhereDropped_data()
{
    // byClick arms the memo tool and clicks; otherwise a drag with the memo mime data enters the
    // view and drops.
    QTest::addColumn<bool>("byClick");   // the tool armed, then a click; else a drop from the toolbar
    QTest::addColumn<bool>("snap");
    // Points are relative to the printable area's origin; positions are relative to the container
    // that receives the memo.
    QTest::addColumn<QPointF>("point");  // in the printable area
    QTest::addColumn<QString>("container");
    QTest::addColumn<QPointF>("position");
    // The grid step is 2 mm in report pixels; the memo's default size is 50 by 5 mm.
    const double grid = 2 * kReportPxPerMm;
    const double memoWidth = 50 * kReportPxPerMm, memoHeight = 5 * kReportPxPerMm;
    // MasterData1 spans 78 to 118, so y 83 becomes 5 inside the band while x stays 100.
    QTest::newRow("in the data band") << false << false << QPointF(100, 83) << "MasterData1" << QPointF(100, 5);
    QTest::newRow("clicked in the data band") << true << false << QPointF(100, 83) << "MasterData1" << QPointF(100, 5);
    // With snapping on, the band-relative point (101, 6) is expected at 13 and 1 grid steps.
    QTest::newRow("onto the grid") << false << true << QPointF(101, 84) << "MasterData1" << QPointF(13 * grid, grid);
    QTest::newRow("in the title, not at its corner") << true << true << QPointF(300, 15) << "ReportTitle1"
                                                     << QPointF(40 * grid, 2 * grid);
    // A memo dropped at x 710 would overrun the right side, so it is shifted left until its right
    // edge sits at 718.11.
    QTest::newRow("near the right edge") << false << false << QPointF(710, 83) << "MasterData1"
                                         << QPointF(718.11 - memoWidth, 5);
    // y 116 is 38 inside a 40-high band; the memo is pushed up until its bottom meets the band's
    // bottom at 40.
    QTest::newRow("near the band's bottom") << false << false << QPointF(100, 116) << "MasterData1"
                                            << QPointF(100, 40 - memoHeight);
    // Below every band the memo goes onto the page itself, Page1, at the point as given.
    QTest::newRow("below every band") << true << false << QPointF(100, 600) << "Page1" << QPointF(100, 600);
}

void TestDesignerLayout::droppedObjectLandsWhereDropped()
{
    QFETCH(bool, byClick);
    QFETCH(bool, snap);
    QFETCH(QPointF, point);
    QFETCH(QString, container);
    QFETCH(QPointF, position);
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    // Snapping is switched on the canvas before any placement.
    designer.canvas().snap = snap;
    designer.show();
    // Mouse and drop events need a shown, exposed window for mapFromScene to give real viewport
    // coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    ReportDesignerView *view = designer.view();
    // areaOrigin maps printable-area coordinates into scene coordinates.
    const QPointF scenePoint = designer.areaOrigin() + point;
    // Scrolls the point into view first, or the mapped viewport point could lie outside the
    // viewport.
    view->ensureVisible(QRectF(scenePoint, QSizeF(1, 1)));
    const QPoint at = view->mapFromScene(scenePoint);
    if (byClick) {
        designer.findChild<QAction *>(QStringLiteral("actMemoView"))->trigger();
        // Triggering the memo action arms placement mode for a memo.
        QCOMPARE(view->placing(), std::optional(K::Memo));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // One click places one memo and disarms the tool.
        QVERIFY(!view->placing());
    } else {
        QMimeData data;
        data.setData(ReportDesignerView::mimeType(), "TfrxMemoView");
        // As the toolbar's drag brings it: entering the page, then let go.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        // The enter must be accepted, or the view would not receive the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        QVERIFY(drop.isAccepted());
    }
    // The fixture's memos use names up to Memo4, so the placed memo is expected as Memo5.
    const ReportItem memo = report.root().child(QStringLiteral("Memo5"));
    QVERIFY(!memo.isNull());
    QCOMPARE(memo.parent().name(), container);
    // A mouse point is a whole screen pixel: without the grid, half a pixel either way.
    QVERIFY2(near(memo.rect(), QRectF(position, memo.rect().size()), snap ? 0.05 : 0.6), qPrintable(describe(memo.rect())));
    // The new memo becomes the selection.
    QCOMPARE(designer.selected().name(), QStringLiteral("Memo5"));
    designer.undoStack()->setClean();
}

void TestDesignerLayout::alignAndSameSize()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    // Memo2 (200, 8, 90 x 14) is chosen first: Memo1 (10, 4, 120 x 18) lines up with it.
    QVERIFY(designer.selectNames({QStringLiteral("Memo2"), QStringLiteral("Memo1")}));
    // Tops moves Memo1's top from 4 to Memo2's 8 and keeps its left and size.
    designer.arrangeSelected(ReportArrange::Tops);
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).rect(), QRectF(10, 8, 120, 18));
    // Each arrange step is one undo command with a readable name.
    QCOMPARE(designer.undoStack()->text(0), QStringLiteral("Üste Hizala"));
    designer.arrangeSelected(ReportArrange::Rights);
    // Rights lines up right edges: Memo2 ends at 290, so Memo1's left becomes 290 - 120 = 170.
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).rect(), QRectF(170, 8, 120, 18));
    designer.arrangeSelected(ReportArrange::SameSize);
    // SameSize takes Memo2's 90 x 14 and keeps Memo1's top-left at (170, 8).
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).rect(), QRectF(170, 8, 90, 14));
    QCOMPARE(report.root().child(QStringLiteral("Memo2")).rect(), QRectF(200, 8, 90, 14));

    // One object alone has nothing to line up with.
    QVERIFY(designer.select(QStringLiteral("Memo1")));
    // Lefts with a single selected object adds no undo command, so the count stays at the three
    // above.
    designer.arrangeSelected(ReportArrange::Lefts);
    QCOMPARE(designer.undoStack()->count(), 3);
    designer.undoStack()->setClean();
}

void TestDesignerLayout::copyPasteAndDuplicate()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    QVERIFY(designer.select(QStringLiteral("Memo2")));
    // Memo2 is copied once; both pastes below use that copy.
    designer.copySelected();
    // Into another band: at the same place there.
    QVERIFY(designer.select(QStringLiteral("MasterData1")));
    // Pasting with a band selected puts the copy into that band at Memo2's own coordinates.
    QVERIFY(designer.paste());
    ReportItem copy = report.root().child(QStringLiteral("Memo5"));
    QCOMPARE(copy.parent().name(), QStringLiteral("MasterData1"));
    QCOMPARE(copy.rect(), QRectF(200, 8, 90, 14));
    // The copy keeps the text and font of its source.
    QCOMPARE(copy.text(), QStringLiteral("Soyadı"));
    QCOMPARE(copy.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(designer.selected().name(), QStringLiteral("Memo5"));
    // Over its original: a grid step aside.
    const double grid = designer.canvas().grid;
    QVERIFY(designer.select(QStringLiteral("Memo1")));
    // With Memo1 selected the copy goes into PageHeader1, where it would cover Memo2, so it is
    // offset by one grid step on both axes.
    QVERIFY(designer.paste());
    QCOMPARE(report.root().child(QStringLiteral("Memo6")).parent().name(), QStringLiteral("PageHeader1"));
    QCOMPARE(report.root().child(QStringLiteral("Memo6")).rect().topLeft(), QPointF(200 + grid, 8 + grid));

    QVERIFY(designer.selectNames({QStringLiteral("Memo1"), QStringLiteral("Memo3")}));
    // Duplicate copies each selected object into its own band, giving Memo7 and Memo8.
    designer.duplicateSelected();
    QCOMPARE(report.root().child(QStringLiteral("Memo7")).parent().name(), QStringLiteral("PageHeader1"));
    QCOMPARE(report.root().child(QStringLiteral("Memo8")).parent().name(), QStringLiteral("MasterData1"));
    QCOMPARE(report.root().child(QStringLiteral("Memo8")).text(), QStringLiteral("[rpListe.\"ADI\"]"));
    // Both duplicates end up selected.
    QCOMPARE(designer.selectedItems().size(), 2);
    // A single undo already removes Memo7.
    designer.undoStack()->undo();
    QVERIFY(report.root().child(QStringLiteral("Memo7")).isNull());
    designer.undoStack()->setClean();
}

// Several objects take what the user changed and keep the rest of their own.
void TestDesignerLayout::propertiesOfSeveralObjects()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    // Selecting two memos makes the panel edit both; only fields the user changed are written to
    // each.
    QVERIFY(designer.selectNames({QStringLiteral("Memo1"), QStringLiteral("Memo2")}));
    ReportDesignerProperties *panel = designer.properties();
    // The name editor edtAd is hidden while several objects are selected.
    QVERIFY(panel->edtAd->isHidden());   // one name cannot serve two objects
    panel->chkKalin->setChecked(true);
    panel->btnYaziRengi->choose(QColor(255, 0, 0));
    // An invalid QColor stands for no fill colour.
    panel->btnArkaPlan->choose(QColor());
    panel->spnSol->setValue(20);
    panel->cmbUzama->setCurrentIndex(panel->cmbUzama->findData(QStringLiteral("smActualHeight")));
    panel->chkGorunur->setChecked(false);
    // All panel changes go into one undo command for both memos.
    designer.applyProperties();
    QCOMPARE(designer.undoStack()->count(), 1);
    for (const char *name : {"Memo1", "Memo2"}) {
        const ReportItem memo = report.root().child(QLatin1String(name));
        QVERIFY(memo.font().bold());
        // Colours are stored as BGR integers, so pure red becomes 255.
        QCOMPARE(memo.attribute(QStringLiteral("Font.Color")), QStringLiteral("255"));   // BGR
        QCOMPARE(memo.attribute(QStringLiteral("Fill.BackColor")), QStringLiteral("536870911"));
        // spnSol is in millimetres, stored as 20 * kReportPxPerMm pixels.
        QVERIFY(qAbs(memo.rect().left() - 20 * kReportPxPerMm) < 0.01);
        QCOMPARE(memo.attribute(QStringLiteral("StretchMode")), QStringLiteral("smActualHeight"));
        QVERIFY(!memo.flag(QStringLiteral("Visible"), true));
    }
    // Unchanged settings stay per object: the two font families differ, and Memo2 keeps its top of
    // 8.
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).font().family(), QStringLiteral("Arial"));
    QCOMPARE(report.root().child(QStringLiteral("Memo2")).font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(report.root().child(QStringLiteral("Memo2")).rect().top(), 8.0);

    // A band: its stretch and, for a group, the outline's text.
    QVERIFY(designer.select(QStringLiteral("MasterData1")));
    // A group header is added with MasterData1 selected and then selected itself so the panel
    // shows band fields.
    const QString group = designer.addBand(K::GroupHeader).name();
    QVERIFY(designer.select(group));
    // edtAnaHat is shown for a group header band.
    QVERIFY(!panel->edtAnaHat->isHidden());
    panel->edtKosul->setText(QStringLiteral("rpListe.\"SINIF\""));
    panel->edtAnaHat->setText(QStringLiteral("'Sınıf ' + <rpListe.\"SINIF\">"));
    panel->chkBantUzar->setChecked(true);
    designer.applyProperties();
    const ReportItem band = report.root().child(group);
    QCOMPARE(band.attribute(QStringLiteral("OutlineText")), QStringLiteral("'Sınıf ' + <rpListe.\"SINIF\">"));
    // chkBantUzar maps to the band's Stretched flag.
    QVERIFY(band.flag(QStringLiteral("Stretched"), false));
    designer.undoStack()->setClean();
}

// F5 shows what is on the page now, before it is saved.
void TestDesignerLayout::previewShowsTheUnsavedTemplate()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    QByteArray previewed;
    // The previewer hook receives the template being shown and its parent widget; the test keeps
    // the XML instead of opening a preview.
    designer.setPreviewer([&](const ReportTemplate &shown, QWidget *parent) {
        QCOMPARE(parent, &designer);
        previewed = shown.toXml();
    });
    // Key events need an active window with focus.
    QVERIFY(showActive(designer));
    QVERIFY(designer.select(QStringLiteral("Memo1")));
    // The text is typed into the panel but applyProperties is not called.
    designer.properties()->memMetin->setPlainText(QStringLiteral("Öğrencinin Adı"));   // not applied yet
    designer.view()->setFocus();
    // F5 must push the pending panel edit into the template before previewing.
    QTest::keyClick(designer.view(), Qt::Key_F5);
    QVERIFY(previewed.contains("Öğrencinin Adı"));
    // The file on disk stays unchanged, since preview does not save.
    QVERIFY(!loaded(m_path).toXml().contains("Öğrencinin Adı"));
    designer.undoStack()->setClean();
}

void TestDesignerLayout::panelWidthAndZoomAreRemembered()
{
    ReportTemplate report = loaded(m_path);
    int panelWidth = 0;
    {
        // The first designer lives in its own scope, so its state has to outlive it to reach the
        // second one.
        ReportDesigner designer(report, m_path, {});
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        auto *splitter = designer.findChild<QSplitter *>(QStringLiteral("splTasarim"));
        panelWidth = splitter->sizes().value(1);
        // The property panel starts at least 300 wide.
        QVERIFY2(panelWidth >= 300, qPrintable(QString::number(panelWidth)));   // room for its editors from the start
        // Gives the panel 450 and reads back what the splitter actually applied, in case it
        // adjusted the sizes.
        splitter->setSizes({splitter->width() - 450, 450});
        panelWidth = splitter->sizes().value(1);
        designer.setZoom(1.5);
        // Closes with reject, without saving the template.
        designer.reject();
    }
    ReportDesigner again(report, m_path, {});
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.findChild<QSplitter *>(QStringLiteral("splTasarim"))->sizes().value(1), panelWidth);
    QCOMPARE(again.view()->zoom(), 1.5);
    // The zoom combo box shows the restored zoom as a percentage.
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("cmbYakinlastir"))->currentText(), QStringLiteral("%150"));
}

KURS_REGISTER_TEST(TestDesignerLayout)
#include "TestDesignerLayout.moc"
