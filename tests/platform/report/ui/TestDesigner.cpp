/*
 * Drives the report designer dialog much as a user would. Before each test, init copies mektup.fr3
 * into a temporary folder and clears the designer's settings. The tests cover round-trip saving of
 * property edits and the field picker, adding and deleting objects with undo and redo, and mouse
 * drags and resizes with and without grid snapping. They also cover key nudges and shortcuts, the
 * defaults of new pages, page tabs and the object tree, the save question on closing, and the
 * modified mark. Most tests load the copy into a ReportTemplate that the designer edits in place,
 * then check that template's items directly. Tests that leave edits unsaved mark the undo stack
 * clean at the end.
 */
#include "DesignerFixture.h"
#include "TestMain.h"
#include "platform/report/ReportDesignerProperties.h"
#include "platform/report/ReportDesignerTree.h"
#include "platform/report/ReportDesignerView.h"
#include "platform/ui/MessageRecorder.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

class TestDesigner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init before every test function, so each one starts from an untouched fixture
    // copy.
    void init();
    void savedEditLoadsBackIdentical();
    void addedItemsSaveAndUndo();
    void mouseMovesAndResizes_data();
    void mouseMovesAndResizes();
    void keysNudgeAndDelete();
    void redoShortcuts_data();
    void redoShortcuts();
    void newPagesAreA4PortraitWithArial();
    void everyPageHasItsTabAndTree();
    void closingAsksToSaveChanges();
    void unsavedMarkAndSavedNote();

private:
    // One temporary folder lives as long as the test object; init overwrites the copy in it each
    // time.
    QTemporaryDir m_folder;
    QString m_path;
};

void TestDesigner::init()
{
    m_path = copyFixture(m_folder, QStringLiteral("mektup.fr3"));
}

void TestDesigner::savedEditLoadsBackIdentical()
{
    // The new text mixes a dataset field, a variable and a non-ASCII dash, all of which must
    // survive saving and reloading.
    const QString newText = QStringLiteral("Adres: [kurum.\"ADRES\"] — [kullanici]");
    {
        ReportTemplate report = loaded(m_path);
        // One dataset with a display name and category, one field labelled and one not, plus one
        // variable in the "Program" category. This gives the picker menu both label forms to show.
        ReportDesignerSources sources;
        sources.datasets.append({QStringLiteral("kurum"), QStringLiteral("Kurum Bilgileri"), QStringLiteral("Program"),
                                 {{QStringLiteral("ADRES"), QStringLiteral("Adres")}, {QStringLiteral("SIRKETADI"), QString()}}});
        sources.variables.append({QStringLiteral("kullanici"), QStringLiteral("Kullanıcı adı"), QStringLiteral("Program")});
        ReportDesigner designer(report, m_path, sources);
        QVERIFY(designer.select(QStringLiteral("Memo1")));
        QCOMPARE(designer.properties()->memMetin->toPlainText(), QStringLiteral("Adres: [kurum.\"ADRES\"]"));
        // The picker shows what users know the names by, and writes what the engine reads.
        QMenu *picker = designer.properties()->btnAlanEkle->menu();
        auto *fields = picker->findChild<QMenu *>(QStringLiteral("kurum"));
        QVERIFY(fields);
        QCOMPARE(fields->title(), QStringLiteral("Kurum Bilgileri (kurum) – Program"));
        // A field with a display name reads "label, tab, name", while a field without one shows
        // only its name.
        QCOMPARE(fields->actions().value(0)->text(), QStringLiteral("Adres\tADRES"));
        QCOMPARE(fields->actions().value(1)->text(), QStringLiteral("SIRKETADI"));
        auto *variables = picker->findChild<QMenu *>(QStringLiteral("Değişkenler"));
        QCOMPARE(variables->actions().value(0)->menu()->title(), QStringLiteral("Program"));
        QCOMPARE(variables->actions().value(0)->menu()->actions().value(0)->text(),
                 QStringLiteral("Kullanıcı adı\tkullanici"));
        // With the cursor at the end, triggering SIRKETADI appends the engine's bracket form
        // [kurum."SIRKETADI"], not a display label.
        designer.properties()->memMetin->moveCursor(QTextCursor::End);
        fields->actions().value(1)->trigger();
        QVERIFY(designer.properties()->memMetin->toPlainText().endsWith(QStringLiteral("[kurum.\"SIRKETADI\"]")));
        // The editor text only reaches Memo1 when applyProperties runs.
        designer.properties()->memMetin->setPlainText(newText);
        designer.applyProperties();
        QVERIFY(designer.select(QStringLiteral("Line1")));
        // The expected template below changes only Top, so the other three values must equal
        // Line1's stored ones, or the XML comparison fails.
        designer.setSelectedGeometry(QRectF(0, 40, 718.1107, 0));
        QVERIFY(designer.isModified());
        QVERIFY(designer.save());
        QVERIFY(!designer.isModified());
    }

    // The pristine fixture with the same two edits applied through the template API. Matching both
    // the XML bytes and the node trees proves that saving changed nothing else.
    ReportTemplate expected = loaded(kFixtures + QStringLiteral("/mektup.fr3"));
    expected.root().child(QStringLiteral("Memo1")).setText(newText);
    expected.root().child(QStringLiteral("Line1")).setNumber(QStringLiteral("Top"), 40);
    const ReportTemplate saved = loaded(m_path);
    QCOMPARE(saved.root().child(QStringLiteral("Memo1")).text(), newText);
    QCOMPARE(saved.root().child(QStringLiteral("Line1")).rect().top(), 40.0);
    QCOMPARE(saved.toXml(), expected.toXml());
    QVERIFY(*saved.root().node() == *expected.root().node());
}

void TestDesigner::addedItemsSaveAndUndo()
{
    ReportTemplate report = loaded(m_path);
    const QByteArray original = report.toXml();
    ReportDesigner designer(report, m_path, {});

    // A point inside MasterData1 (Top 102.05): the memo goes there, at that point.
    const ReportItem memo = designer.addObjectAt(ReportItem::Kind::Memo, QPointF(300, 110));
    QCOMPARE(memo.name(), QStringLiteral("Memo3"));
    QCOMPARE(memo.parent().name(), QStringLiteral("MasterData1"));
    QCOMPARE(memo.font().family(), QStringLiteral("Arial"));
    const QString bandName = designer.addBand(ReportItem::Kind::ReportSummary).name();
    // 102.04731 + 22.67718 is MasterData1's bottom edge, so the new summary band must start at or
    // below about 124.72.
    QVERIFY(report.root().child(bandName).rect().top() >= 102.04731 + 22.67718);   // below the last band
    const QPointF inSummary(20, report.root().child(bandName).rect().top() + 2);
    QCOMPARE(designer.addObjectAt(ReportItem::Kind::Shape, inSummary).parent().name(), bandName);
    QVERIFY(designer.select(QStringLiteral("Line1")));
    designer.deleteSelected();
    QVERIFY(report.root().child(QStringLiteral("Line1")).isNull());

    // Four undos reverse the delete, the shape, the band and the memo, in that order, and must
    // restore the original XML byte for byte.
    for (int i = 0; i < 4; ++i)
        designer.undoStack()->undo();
    QCOMPARE(report.toXml(), original);
    // A single redo reapplies only the first command, the memo add, so the saved file has Memo3
    // but not the rest.
    designer.undoStack()->redo();
    QVERIFY(!report.root().child(QStringLiteral("Memo3")).isNull());
    QVERIFY(designer.save());
    QVERIFY(!loaded(m_path).root().child(QStringLiteral("Memo3")).isNull());
}

void TestDesigner::mouseMovesAndResizes_data()
{
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QString>("grab");       // "centre" or a handle
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("undoText");
    // Grid steps are 2 mm in report pixels. The snap rows expect the same drags as the plain rows,
    // rounded to whole grid steps.
    const double grid = 2 * kReportPxPerMm;
    // Memo1 stands at (7.56, 3.78), 400 x 18.9, in ReportTitle1 (Top 18.9).
    QTest::newRow("move") << false << "centre" << QPoint(30, 10) << "ReportTitle1"
                          << QRectF(37.56, 13.78, 400, 18.9) << "Taşı";
    // The unsnapped result (37.56, 13.78) is expected to land on 5 and 2 grid steps.
    QTest::newRow("move onto the grid") << true << "centre" << QPoint(30, 10) << "ReportTitle1"
                                        << QRectF(5 * grid, 2 * grid, 400, 18.9) << "Taşı";
    // The corner handle keeps the position and grows the size: 400 + 20 = 420 wide and 18.9 + 6 =
    // 24.9 high.
    QTest::newRow("resize from the corner") << false << "bottomRight" << QPoint(20, 6) << "ReportTitle1"
                                            << QRectF(7.56, 3.78, 420, 24.9) << "Boyutlandır";
    // The left handle moves only the left edge, from 7.56 - 7 = 0.56, and widens the memo to 407;
    // the 40 px vertical part of the drag is ignored.
    QTest::newRow("resize from the left edge") << false << "left" << QPoint(-7, 40) << "ReportTitle1"
                                               << QRectF(0.56, 3.78, 407, 18.9) << "Boyutlandır";
    // The top edge is pulled down 9 px and snapped to 2 grid steps, while the bottom stays at 3.78
    // + 18.9. The height becomes 22.68 minus 2 grid steps, measured band-relative.
    QTest::newRow("resize from the top onto the grid") << true << "top" << QPoint(0, 9) << "ReportTitle1"
                                                       << QRectF(7.56, grid * 2, 400, 18.9 + 3.78 - grid * 2)
                                                       << "Boyutlandır";
    // The drag carries the top to 18.9 + 3.78 + 90 = 112.68 on the page, which is inside
    // MasterData1. The memo is re-parented there with a band-relative top of 112.68 - 102.05 =
    // 10.63.
    QTest::newRow("into the band below") << false << "centre" << QPoint(0, 90) << "MasterData1"
                                         << QRectF(7.56, 18.9 + 3.78 + 90 - 102.05, 400, 18.9) << "Taşı";
}

void TestDesigner::mouseMovesAndResizes()
{
    QFETCH(bool, snap);
    QFETCH(QString, grab);
    QFETCH(QPoint, drag);
    QFETCH(QString, band);
    QFETCH(QRectF, rect);
    QFETCH(QString, undoText);
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    // Snapping must be set before the drag starts in order to affect it.
    designer.canvas().snap = snap;
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    ReportDesignerItem *memo = designerItem(designer, QStringLiteral("Memo1"));
    QVERIFY(memo);
    // Scrolls the memo into view, so the screen point computed from it falls inside the viewport
    // that receives the mouse events.
    designer.view()->ensureVisible(memo);
    QPointF local = memo->rect().center();
    if (grab != QLatin1String("centre")) {
        QVERIFY(designer.select(QStringLiteral("Memo1")));   // handles show on the selected object
        // The item is looked up again after select, so that the handle geometry comes from the
        // item the scene holds now.
        memo = designerItem(designer, QStringLiteral("Memo1"));
        const auto handle = grab == QLatin1String("left")  ? ReportDesignerItem::Handle::Left
                            : grab == QLatin1String("top") ? ReportDesignerItem::Handle::Top
                                                           : ReportDesignerItem::Handle::BottomRight;
        local = memo->handleRect(handle).center();
    }
    dragOnView(designer.view(), memo->mapToScene(local), drag);

    // The designer takes the drag over once the mouse handler has returned.
    QTRY_COMPARE(designer.undoStack()->count(), 1);
    QCOMPARE(designer.undoStack()->text(0), undoText);
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).parent().name(), band);
    QVERIFY2(near(report.root().child(QStringLiteral("Memo1")).rect(), rect),
             qPrintable(describe(report.root().child(QStringLiteral("Memo1")).rect())));
    // Undo must restore both the parent band and the exact stored left of 7.55906.
    designer.undoStack()->undo();
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).parent().name(), QStringLiteral("ReportTitle1"));
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).rect().left(), 7.55906);
    designer.undoStack()->setClean();
}

void TestDesigner::keysNudgeAndDelete()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    QVERIFY(showActive(designer));
    designer.view()->setFocus();
    QVERIFY(designer.select(QStringLiteral("Memo2")));
    // Shift+Right followed by a plain Down must leave Memo2's top-left at (5, 1).
    QTest::keyClick(designer.view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(designer.view(), Qt::Key_Down);
    QCOMPARE(report.root().child(QStringLiteral("Memo2")).rect().topLeft(), QPointF(5, 1));
    QTest::keyClick(designer.view(), Qt::Key_Delete);
    QVERIFY(report.root().child(QStringLiteral("Memo2")).isNull());
    // Keys typed into a property editor stay there.
    QVERIFY(designer.select(QStringLiteral("Memo1")));
    designer.properties()->memMetin->setFocus();
    // Delete typed into the text editor must edit the text and leave the selected Memo1 in place.
    QTest::keyClick(designer.properties()->memMetin, Qt::Key_Delete);
    QVERIFY(!report.root().child(QStringLiteral("Memo1")).isNull());
    designer.undoStack()->setClean();
}

void TestDesigner::redoShortcuts_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TestDesigner::redoShortcuts()
{
    QFETCH(int, modifiers);
    // Rows with Shift redo with Ctrl+Shift+Z; the others use Ctrl+Y.
    const Qt::Key key = modifiers & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y;
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    QVERIFY(showActive(designer));
    designer.view()->setFocus();
    QVERIFY(designer.select(QStringLiteral("Memo2")));
    designer.deleteSelected();
    // Ctrl+Z first undoes the delete, so that the redo key has a command to reapply.
    QTest::keyClick(designer.view(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!report.root().child(QStringLiteral("Memo2")).isNull());
    QTest::keyClick(designer.view(), key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(report.root().child(QStringLiteral("Memo2")).isNull());
    designer.undoStack()->setClean();
}

void TestDesigner::newPagesAreA4PortraitWithArial()
{
    // Both a brand-new template and a page added to a loaded one must come out A4 portrait (210 x
    // 297 mm), with 10 mm margins and Arial. A missing Orientation attribute counts as poPortrait.
    const ReportTemplate fresh = ReportDesigner::newTemplate();
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    designer.addPage();
    // addPage switches to the new page and adds its tab.
    QCOMPARE(designer.currentPageIndex(), 1);
    QCOMPARE(designer.findChild<QTabBar *>(QStringLiteral("tabSayfalar"))->count(), 2);
    for (const ReportItem &page : {fresh.pages().value(0), report.pages().value(1)}) {
        QVERIFY(!page.isNull());
        QCOMPARE(page.number(QStringLiteral("PaperWidth")), 210.0);
        QCOMPARE(page.number(QStringLiteral("PaperHeight")), 297.0);
        QVERIFY(page.attribute(QStringLiteral("Orientation"), QStringLiteral("poPortrait")) == QStringLiteral("poPortrait"));
        for (const char *margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
            QCOMPARE(page.number(QLatin1String(margin)), 10.0);
        QCOMPARE(page.font().family(), QStringLiteral("Arial"));
    }
    QCOMPARE(fresh.pages().size(), 1);
    designer.undoStack()->setClean();
}

void TestDesigner::everyPageHasItsTabAndTree()
{
    // liste.fr3 has two pages and is copied beside mektup.fr3 in the same folder.
    const QString path = copyFixture(m_folder, QStringLiteral("liste.fr3"));
    ReportTemplate report = loaded(path);
    ReportDesigner designer(report, path, {});
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    auto *tabs = designer.findChild<QTabBar *>(QStringLiteral("tabSayfalar"));
    QCOMPARE(tabs->count(), 2);
    QVERIFY(tabs->isVisible());
    QCOMPARE(tabs->height(), tabs->sizeHint().height());   // laid out with its tabs, not as the empty bar
    QCOMPARE(tabs->tabText(1), QStringLiteral("Page2"));

    // The tree lists the bands in their order, each with its objects; choosing one selects it.
    QTreeWidget *tree = designer.tree();
    // The first page shows four bands. Item 1's child 1 is Memo2, and selecting it in the tree
    // must make it the designer's selection.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("Ana Veri: MasterData1 (rpListe)"));
    QVERIFY(tree->topLevelItem(1)->child(1)->text(0).startsWith(QStringLiteral("Yazı: Memo2 – Soyadı")));
    tree->topLevelItem(1)->child(1)->setSelected(true);
    QTRY_COMPARE(designer.selected().name(), QStringLiteral("Memo2"));

    tabs->setCurrentIndex(1);
    QCOMPARE(designer.currentPageIndex(), 1);
    // Switching tabs rebuilds the tree for the second page, which holds a single band.
    QCOMPARE(tree->topLevelItemCount(), 1);
}

void TestDesigner::closingAsksToSaveChanges()
{
    ReportTemplate report = loaded(m_path);
    const QByteArray original = report.toXml();
    // Records each question the designer asks, and answers it as set beforehand by answerCancel,
    // answerNo or answerYes.
    MessageRecorder messages;
    {
        ReportDesigner designer(report, m_path, {});
        designer.show();
        QVERIFY(designer.select(QStringLiteral("Memo2")));
        designer.deleteSelected();
        // "İptal" keeps the designer open with the change.
        messages.answerCancel();
        // Escape with unsaved changes asks the question; Cancel keeps the dialog open and the
        // deletion in place.
        QTest::keyClick(&designer, Qt::Key_Escape);
        QCOMPARE(messages.last().text, QStringLiteral("Değişiklikler kaydedilsin mi?"));
        QCOMPARE(messages.last().buttons, Messages::Buttons::YesNoCancel);
        QVERIFY(designer.isVisible());
        QVERIFY(report.root().child(QStringLiteral("Memo2")).isNull());
        messages.answerNo();
        // Answering No on reject throws the edit away: the in-memory template returns to its
        // original XML and the file is left unwritten.
        designer.reject();
        QVERIFY(!designer.isVisible());
    }
    QCOMPARE(report.toXml(), original);           // discarded
    QCOMPARE(loaded(m_path).toXml(), original);   // and nothing written
    {
        // A second designer repeats the deletion and answers Yes, so closing writes the file
        // without Memo2.
        ReportDesigner designer(report, m_path, {});
        QVERIFY(designer.select(QStringLiteral("Memo2")));
        designer.deleteSelected();
        messages.answerYes();
        designer.reject();
    }
    QVERIFY(loaded(m_path).root().child(QStringLiteral("Memo2")).isNull());
    {
        // Nothing changed: Esc closes without a question.
        ReportDesigner designer(report, m_path, {});
        designer.show();
        // With no change made, the message count must stay the same across Escape, which proves no
        // question was asked.
        const int asked = int(messages.messages().size());
        QTest::keyClick(&designer, Qt::Key_Escape);
        QVERIFY(!designer.isVisible());
        QCOMPARE(int(messages.messages().size()), asked);
    }
}

void TestDesigner::unsavedMarkAndSavedNote()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    designer.show();
    // Qt shows the "[*]" placeholder as an asterisk only while windowModified is true.
    QCOMPARE(designer.windowTitle(), QStringLiteral("Rapor Tasarımı - mektup.fr3[*]"));
    QVERIFY(!designer.isWindowModified());
    QVERIFY(designer.select(QStringLiteral("Memo2")));
    designer.deleteSelected();
    QVERIFY(designer.isWindowModified());
    QVERIFY(designer.save());
    QVERIFY(!designer.isWindowModified());
    // The full status text is printed if it does not start with "Kaydedildi: ".
    QVERIFY2(designer.statusText().startsWith(QStringLiteral("Kaydedildi: ")), qPrintable(designer.statusText()));
}

KURS_REGISTER_TEST(TestDesigner)
#include "TestDesigner.moc"
