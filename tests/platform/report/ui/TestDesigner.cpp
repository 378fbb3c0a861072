#include "TestMain.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDesignerItem.h"
#include "platform/report/ReportDesignerProperties.h"
#include "platform/ui/MessageRecorder.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString kSource = QStringLiteral(KURS_REPORT_UI_DATA "/mektup.fr3");

ReportTemplate loaded(const QString &path)
{
    ReportTemplate report;
    const bool ok = report.load(path);
    if (!ok)
        qWarning("cannot load %s", qPrintable(path));
    return report;
}

ReportItem child(const ReportTemplate &report, const QString &name)
{
    return report.root().child(name);
}

} // namespace

class TestDesigner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void savedEditLoadsBackIdentical();
    void addedItemsSaveAndUndo();
    void mouseMovesAndResizes_data();
    void mouseMovesAndResizes();
    void keysNudgeAndDelete();
    void newPagesAreA4PortraitWithArial();
    void closingAsksToSaveChanges();

private:
    QTemporaryDir m_folder;
    QString m_path;
};

void TestDesigner::init()
{
    m_path = m_folder.filePath(QStringLiteral("mektup.fr3"));
    QFile::remove(m_path);
    QVERIFY(QFile::copy(kSource, m_path));
}

void TestDesigner::savedEditLoadsBackIdentical()
{
    const QString newText = QStringLiteral("Adres: [kurum.\"ADRES\"] — [kullanici]");
    {
        ReportTemplate report = loaded(m_path);
        ReportDesignerSources sources;
        sources.datasets.insert(QStringLiteral("kurum"), {QStringLiteral("ADRES"), QStringLiteral("SIRKETADI")});
        ReportDesigner designer(report, m_path, sources);
        QVERIFY(designer.select(QStringLiteral("Memo1")));
        QCOMPARE(designer.properties()->memMetin->toPlainText(), QStringLiteral("Adres: [kurum.\"ADRES\"]"));
        // The picker writes the field the way the engine reads it.
        QMenu *fields = designer.properties()->btnAlanEkle->menu()->findChildren<QMenu *>().value(0);
        QVERIFY(fields && fields->title() == QStringLiteral("kurum"));
        designer.properties()->memMetin->moveCursor(QTextCursor::End);
        fields->actions().value(1)->trigger();
        QVERIFY(designer.properties()->memMetin->toPlainText().endsWith(QStringLiteral("[kurum.\"SIRKETADI\"]")));
        designer.properties()->memMetin->setPlainText(newText);
        designer.applyProperties();
        QVERIFY(designer.select(QStringLiteral("Line1")));
        designer.setSelectedGeometry(QRectF(0, 40, 718.1107, 0));
        QVERIFY(designer.isModified());
        QVERIFY(designer.save());
        QVERIFY(!designer.isModified());
    }

    ReportTemplate expected = loaded(kSource);
    child(expected, QStringLiteral("Memo1")).setText(newText);
    child(expected, QStringLiteral("Line1")).setNumber(QStringLiteral("Top"), 40);
    const ReportTemplate saved = loaded(m_path);
    QCOMPARE(child(saved, QStringLiteral("Memo1")).text(), newText);
    QCOMPARE(child(saved, QStringLiteral("Line1")).rect().top(), 40.0);
    QCOMPARE(saved.toXml(), expected.toXml());
    QVERIFY(*saved.root().node() == *expected.root().node());
}

void TestDesigner::addedItemsSaveAndUndo()
{
    ReportTemplate report = loaded(m_path);
    const QByteArray original = report.toXml();
    ReportDesigner designer(report, m_path, {});

    QVERIFY(designer.select(QStringLiteral("MasterData1")));
    const ReportItem memo = designer.addObject(ReportItem::Kind::Memo);
    QCOMPARE(memo.name(), QStringLiteral("Memo3"));
    QCOMPARE(memo.parent().name(), QStringLiteral("MasterData1"));   // into the selected band
    QCOMPARE(memo.font().family(), QStringLiteral("Arial"));
    const ReportItem band = designer.addBand(ReportItem::Kind::ReportSummary);
    const QString bandName = band.name();
    QVERIFY(band.rect().top() >= 102.04731 + 22.67718);               // below the last band
    designer.addObject(ReportItem::Kind::Shape);                      // into the new band
    QCOMPARE(designer.selected().parent().name(), bandName);
    QVERIFY(designer.select(QStringLiteral("Line1")));
    designer.deleteSelected();
    QVERIFY(report.root().child(QStringLiteral("Line1")).isNull());

    for (int i = 0; i < 4; ++i)
        designer.undoStack()->undo();
    QCOMPARE(report.toXml(), original);
    designer.undoStack()->redo();
    QVERIFY(!report.root().child(QStringLiteral("Memo3")).isNull());
    QVERIFY(designer.save());
    QVERIFY(!child(loaded(m_path), QStringLiteral("Memo3")).isNull());
}

void TestDesigner::mouseMovesAndResizes_data()
{
    QTest::addColumn<bool>("grip");       // press on the lower right corner
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QRectF>("rect");
    // Memo1 stands at (7.56, 3.78), 400 x 18.9, in ReportTitle1 (Top 18.9).
    QTest::newRow("move") << false << QPoint(30, 10) << "ReportTitle1" << QRectF(37.56, 13.78, 400, 18.9);
    QTest::newRow("resize") << true << QPoint(20, 6) << "ReportTitle1" << QRectF(7.56, 3.78, 420, 24.9);
    QTest::newRow("into the band below") << false << QPoint(0, 90) << "MasterData1"
                                         << QRectF(7.56, 18.9 + 3.78 + 90 - 102.05, 400, 18.9);
}

void TestDesigner::mouseMovesAndResizes()
{
    QFETCH(bool, grip);
    QFETCH(QPoint, drag);
    QFETCH(QString, band);
    QFETCH(QRectF, rect);
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    auto *view = designer.findChild<QGraphicsView *>();
    ReportDesignerItem *memo = nullptr;
    for (QGraphicsItem *item : designer.scene()->items())
        if (auto *d = dynamic_cast<ReportDesignerItem *>(item); d && d->name() == QStringLiteral("Memo1"))
            memo = d;
    QVERIFY(memo);
    view->ensureVisible(memo);
    const QPointF local = grip ? memo->rect().bottomRight() - QPointF(1, 1) : memo->rect().center();
    const QPoint from = view->mapFromScene(memo->mapToScene(local));
    const QPoint to = from + drag;
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);

    // The designer takes the drag over once the mouse handler has returned.
    QTRY_VERIFY(designer.undoStack()->count() == 1);
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).parent().name(), band);
    const QRectF got = report.root().child(QStringLiteral("Memo1")).rect();
    for (auto [a, b] : {std::pair{got.left(), rect.left()}, std::pair{got.top(), rect.top()},
                        std::pair{got.width(), rect.width()}, std::pair{got.height(), rect.height()}})
        QVERIFY2(qAbs(a - b) < 0.05, qPrintable(QStringLiteral("%1 != %2").arg(a).arg(b)));
    designer.undoStack()->undo();
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).parent().name(), QStringLiteral("ReportTitle1"));
    QCOMPARE(report.root().child(QStringLiteral("Memo1")).rect().left(), 7.55906);
    designer.undoStack()->setClean();
}

void TestDesigner::keysNudgeAndDelete()
{
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    auto *view = designer.findChild<QGraphicsView *>();
    view->setFocus();
    QVERIFY(designer.select(QStringLiteral("Memo2")));
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(report.root().child(QStringLiteral("Memo2")).rect().topLeft(), QPointF(5, 1));
    QTest::keyClick(view, Qt::Key_Delete);
    QVERIFY(report.root().child(QStringLiteral("Memo2")).isNull());
    // Keys typed into a property editor stay there.
    QVERIFY(designer.select(QStringLiteral("Memo1")));
    designer.properties()->memMetin->setFocus();
    QTest::keyClick(designer.properties()->memMetin, Qt::Key_Delete);
    QVERIFY(!report.root().child(QStringLiteral("Memo1")).isNull());
    designer.undoStack()->setClean();
}

void TestDesigner::newPagesAreA4PortraitWithArial()
{
    const ReportTemplate fresh = ReportDesigner::newTemplate();
    ReportTemplate report = loaded(m_path);
    ReportDesigner designer(report, m_path, {});
    designer.addPage();
    QCOMPARE(designer.currentPageIndex(), 1);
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
}

void TestDesigner::closingAsksToSaveChanges()
{
    ReportTemplate report = loaded(m_path);
    const QByteArray original = report.toXml();
    MessageRecorder messages;
    {
        ReportDesigner designer(report, m_path, {});
        QVERIFY(designer.select(QStringLiteral("Memo2")));
        designer.deleteSelected();
        messages.answerNo();
        designer.reject();
        QCOMPARE(messages.last().text, QStringLiteral("Değişiklikler kaydedilsin mi?"));
    }
    QCOMPARE(report.toXml(), original);           // discarded
    QCOMPARE(loaded(m_path).toXml(), original);   // and nothing written
    {
        ReportDesigner designer(report, m_path, {});
        QVERIFY(designer.select(QStringLiteral("Memo2")));
        designer.deleteSelected();
        messages.answerYes();
        designer.reject();
    }
    QVERIFY(child(loaded(m_path), QStringLiteral("Memo2")).isNull());
}

KURS_REGISTER_TEST(TestDesigner)
#include "TestDesigner.moc"
