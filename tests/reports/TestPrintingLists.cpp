// Printing a list a screen shows: the walk leaves the screen alone, details
// follow only where the report prints them, and preparation runs under the
// kit's progress (the screen disabled, "İptal" stops it).
#include "ReportFixture.h"
#include "TestMain.h"
#include "session/Oturum.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Progress.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"
#include "reports/uKresRapor.h"

#include <QDir>
#include <QSignalSpy>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A list screen: students in a grid, the current student's absences below.
struct ListScreen {
    // Members are built in declaration order, so students exists before model takes its address,
    // and window exists before grid is parented to it.
    QWidget window;
    // Both datasets run on the main transaction, so they see the rows ReportFixture::exec commits.
    Dataset students{&dModulKres->tr};
    Dataset absences{&dModulKres->tr};
    DatasetModel model{&students};
    DataGrid *grid = new DataGrid(&window);

    ListScreen()
    {
        students.setSelectSql(QStringLiteral("select ID, ADI from OGRENCI order by ID"));
        students.setUpdateTable(QStringLiteral("OGRENCI"));
        absences.setSelectSql(QStringLiteral("select * from DEVAMSIZLIK where OGRENCIID = :oid order by TARIH"));
        // absences follows the current student: its :oid parameter takes the students' ID. Moving
        // the students would reopen it, which the tests below watch for.
        absences.setMaster(&students, {QStringLiteral("ID")}, {QStringLiteral("oid")});
        grid->setModel(&model);
        grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 150);
        (new QVBoxLayout(&window))->addWidget(grid);
        // The students are opened and the window is shown so the grid has rows and a current index
        // before the tests move it.
        students.open();
        window.show();
    }
};

// A list template: one line per row of rpListe, with the detail rpDevam under it when asked.
void writeListTemplate(const QString &path, bool withDetail)
{
    ReportTemplate report = ReportDesigner::newTemplate();
    ReportItem page = report.pages().first();
    ReportItem rows = page.addChild(ReportItem::Kind::MasterData);
    rows.setName(QStringLiteral("MasterData1"));
    // The band repeats once per row of the dataset registered under "rpListe".
    rows.setAttribute(QStringLiteral("DataSetName"), QStringLiteral("rpListe"));
    rows.setRect(QRectF(0, 0, 718, 18));
    ReportItem name = rows.addChild(ReportItem::Kind::Memo);
    name.setRect(QRectF(0, 0, 500, 16));
    // Both sides of "=" print the same name only if [satir] is read on the row the report is
    // printing.
    name.setText(QStringLiteral("[rpListe.\"ADI\"] = [satir]"));
    if (withDetail) {
        // The detail band prints rpDevam's rows under each master line.
        ReportItem detail = page.addChild(ReportItem::Kind::DetailData);
        detail.setName(QStringLiteral("DetailData1"));
        detail.setAttribute(QStringLiteral("DataSetName"), QStringLiteral("rpDevam"));
        detail.setRect(QRectF(0, 40, 718, 18));
        ReportItem day = detail.addChild(ReportItem::Kind::Memo);
        day.setRect(QRectF(20, 0, 300, 16));
        day.setText(QStringLiteral("devamsız [rpDevam.\"OGRENCIID\"]"));
    }
    // Inside this void helper, a failing QVERIFY records the failure and returns from the helper
    // only.
    QVERIFY(report.save(path));
}

// The preview's texts; *disabledThroughout stays true when the screen was
// disabled at every row the report printed.
QStringList previewTexts(ListScreen &screen, bool *disabledThroughout)
{
    QStringList texts;
    // The hook receives the form showReport opens. Collecting the page texts there and accepting
    // the form lets showReport return.
    ModalHookScope hook([&](Form *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        QVERIFY(preview);
        for (int page = 0; page < preview->report().pageCount(); ++page)
            texts << preview->report().texts(page);
        preview->accept();
    });
    // The report walks these cursors rather than the screen, and the tests check that the screen's
    // current row and detail are left alone.
    DatasetCursor rows(&screen.students);
    DatasetCursor details(&screen.absences);
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpListe"), &rows);
    data.datasets.insert(QStringLiteral("rpDevam"), &details);
    // "The current row" as screens' variables read it: the row being printed.
    data.values = [&](const QString &variable) -> std::optional<QVariant> {
        if (variable != QLatin1String("satir"))
            return std::nullopt;
        *disabledThroughout = *disabledThroughout && !screen.window.isEnabled();
        return screen.students.value(QStringLiteral("ADI"));
    };
    ReportService::showReport(QStringLiteral("liste"), data, &screen.window);
    return texts;
}

} // namespace

class TestPrintingLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ReportFixture>();
        // The template folder "taslak" is resolved under KURS_DATA_DIR, so templates written to
        // the fixture folder are the ones loaded.
        qputenv("KURS_DATA_DIR", m_fixture->folder().toLocal8Bit());
        Oturum.designFolder = QStringLiteral("taslak");
        QVERIFY(QDir().mkpath(m_fixture->folder() + QStringLiteral("/taslak")));
    }
    void cleanup() { m_fixture.reset(); }

    void printingALongListLeavesTheScreenAlone()
    {
        // A single execute block inserts 5000 students with IDs 1–5000 in one statement.
        ReportFixture::exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 5000) do begin "
                                           "insert into OGRENCI (ID, ADI, SUBENO) values (:i, 'Öğrenci ' || :i, '1'); "
                                           "i = i + 1; end end"));
        // Student 11 sits at row 10, since rows are ordered by ID from 1. This gives the screen's
        // current detail exactly one absence to compare with afterwards.
        ReportFixture::exec(QStringLiteral("insert into DEVAMSIZLIK (OGRENCIID, TARIH) values (11, '2024-01-01')"));
        writeListTemplate(m_fixture->folder() + QStringLiteral("/taslak/liste.fr3"), false);
        ListScreen screen;
        screen.students.setCurrentRow(10);
        // QTRY_COMPARE waits until the grid has followed the dataset to row 10.
        QTRY_COMPARE(screen.grid->view()->currentIndex().row(), 10);
        // The spies are created after positioning, so only signals raised by printing are counted.
        QSignalSpy gridMoved(screen.grid, &DataGrid::currentRowChanged);
        QSignalSpy scrolled(&screen.students, &Dataset::afterScroll);
        QSignalSpy detailOpened(&screen.absences, &Dataset::afterOpen);

        bool disabledWhilePreparing = true;
        const QStringList texts = previewTexts(screen, &disabledWhilePreparing);
        // There is one text per student because this template has no detail band.
        QCOMPARE(texts.size(), 5000);
        QCOMPARE(texts.first(), QStringLiteral("Öğrenci 1 = Öğrenci 1"));
        QCOMPARE(texts.last(), QStringLiteral("Öğrenci 5000 = Öğrenci 5000"));
        QVERIFY(disabledWhilePreparing);
        QVERIFY(screen.window.isEnabled());

        // Queued signals are delivered first, so any late row change would show up in the counts.
        QCoreApplication::processEvents();
        QCOMPARE(gridMoved.count(), 0);
        QCOMPARE(scrolled.count(), 0);
        QCOMPARE(detailOpened.count(), 0);
        QCOMPARE(screen.students.currentRow(), 10);
        QCOMPARE(screen.grid->view()->currentIndex().row(), 10);
        QCOMPARE(screen.absences.rowCount(), 1);
    }

    void detailBandFollowsAndComesBack()
    {
        for (int id = 1; id <= 3; ++id)
            ReportFixture::exec(QStringLiteral("insert into OGRENCI (ID, ADI, SUBENO) values (:id, :ad, '1')"),
                                {{QStringLiteral("id"), id}, {QStringLiteral("ad"), QStringLiteral("Öğrenci %1").arg(id)}});
        // Students 1 and 3 get absences, 3 twice, and student 2 gets none. That gives the
        // interleaving expected below.
        for (int student : {1, 3, 3})
            ReportFixture::exec(QStringLiteral("insert into DEVAMSIZLIK (OGRENCIID, TARIH) values (:id, '2024-01-01')"),
                                {{QStringLiteral("id"), student}});
        writeListTemplate(m_fixture->folder() + QStringLiteral("/taslak/liste.fr3"), true);
        ListScreen screen;
        // Row 1 is student 2, whose absences are empty before and after printing.
        screen.students.setCurrentRow(1);
        QSignalSpy scrolled(&screen.students, &Dataset::afterScroll);

        bool disabled = true;
        QCOMPARE(previewTexts(screen, &disabled),
                 (QStringList{"Öğrenci 1 = Öğrenci 1", "devamsız 1", "Öğrenci 2 = Öğrenci 2", "Öğrenci 3 = Öğrenci 3",
                              "devamsız 3", "devamsız 3"}));
        QCOMPARE(scrolled.count(), 0);
        QCOMPARE(screen.students.currentRow(), 1);
        QVERIFY(screen.absences.isEmpty());  // back on student 2's absences
    }

    void cancelledPreparationShowsNoPreview()
    {
        ReportFixture::exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                                           "insert into OGRENCI (ID, ADI, SUBENO) values (:i, 'Öğrenci', '1'); "
                                           "i = i + 1; end end"));
        writeListTemplate(m_fixture->folder() + QStringLiteral("/taslak/liste.fr3"), false);
        ListScreen screen;
        bool previewed = false;
        // The hook records any form at all, so a preview shown after the cancel would be caught.
        ModalHookScope hook([&](Form *) { previewed = true; });
        DatasetCursor rows(&screen.students);
        ReportScreenData data;
        data.datasets.insert(QStringLiteral("rpListe"), &rows);
        int asked = 0;
        data.values = [&](const QString &) -> std::optional<QVariant> {
            // Cancelling on the 100th variable read stops preparation partway through the 3000
            // rows.
            if (++asked == 100)
                Progress::active()->cancel();  // as "İptal" does while the pages are made
            return QString();
        };
        ReportService::showReport(QStringLiteral("liste"), data, &screen.window);
        QVERIFY(!previewed);
        // Fewer than 3000 reads shows the walk stopped early instead of finishing the list.
        QVERIFY(asked < 3000);
        QVERIFY(screen.window.isEnabled());
        // After a cancel, the window is enabled again and the report module is deleted, as after a
        // normal preview.
        QCOMPARE(dmodulRapor, nullptr);
    }

private:
    std::unique_ptr<ReportFixture> m_fixture;
};

KURS_REGISTER_TEST(TestPrintingLists)

#include "TestPrintingLists.moc"
