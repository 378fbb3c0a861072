/*
 * Drives the institution (branch) screen, the parameters screen and the labelling of two admin
 * screens with simulated clicks and key presses, then checks what happened in three places: the
 * recorded message boxes, the shared datasets and the database rows read through the fixture. Each
 * test takes the fixture from m_fx, which init creates fresh and cleanup drops. It seeds branches
 * or students with fixture helpers, then shows and drives the screen. MessageRecorder collects
 * every message shown while it lives and can answer confirmations. The click and retype helpers
 * send real input events, so the screens' own handlers run as they would for a user.
 */
#include "AdminScreensTests.h"

#include "admin/uDonemAktarim.h"
#include "admin/uKurum.h"
#include "admin/uParametreler.h"
#include "platform/ui/DataGrid.h"
#include "data/uDmodulKres.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

void click(QPushButton *button)
{
    // Sends a press and release through the event system rather than calling the button's slot, so
    // the screen reacts exactly as to a user's click.
    QTest::mouseClick(button, Qt::LeftButton);
}

void retype(QLineEdit *edit, const QString &text)
{
    // Clearing with select-all and Delete, not setText, makes the change a user edit, so
    // edit-driven handlers see the field emptied before typeText adds the new text.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Expected each time the screen refuses to leave a row whose branch number is empty.
const QString kBranchNoMissing = QStringLiteral("Şube No alanını boş bırakamazsınız!");

} // namespace

void TestAdminScreens::branchNoIsRequired()
{
    AdminFixture &fx = *m_fx;
    // One existing branch, so a row count of 1 later proves the refused row was never written.
    fx.addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    TfrmKurum screen;
    screen.show();
    // A new row gets only a company name, leaving the branch number empty.
    click(screen.btnYeni);
    typeText(screen.edtSirketAdi, QStringLiteral("Yeni Şirket"));

    MessageRecorder messages;
    // Save, Close and Escape are each refused with the same warning, hence three identical texts
    // and a window that stays open.
    click(screen.btnKaydet);
    click(screen.btnKapat);
    QTest::keyClick(&screen, Qt::Key_Escape);
    QCOMPARE(messages.texts(), QStringList(3, kBranchNoMissing));
    QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    QVERIFY(screen.isVisible());
    QCOMPARE(fx.count(QStringLiteral("select count(*) from kurum")), 1);

    // Emptied so the next comparison sees only the save's own message.
    messages.clear();
    typeText(screen.edtSubeNo, QStringLiteral("2"));
    click(screen.btnKaydet);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Bilgiler Kaydedildi.")});
    QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));
    QCOMPARE(fx.scalar(QStringLiteral("select sirketadi from kurum where subeno='2'")).toString(),
             QStringLiteral("Yeni Şirket"));
    // Once the row is saved, Close no longer warns and hides the screen.
    click(screen.btnKapat);
    QVERIFY(!screen.isVisible());
}

// "Yeni " pressed by mistake: the empty row goes away when the screen closes or
// another branch is clicked, and the grid always highlights the editors' row.
void TestAdminScreens::untouchedNewBranchIsDropped()
{
    AdminFixture &fx = *m_fx;
    fx.addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    fx.addBranch(QStringLiteral("2"), QStringLiteral("Çamlıca"));
    // The shared dataset behind the screen, read directly to see whether it is inserting or
    // browsing.
    Dataset &kurum = dModulKres->tblKurum;
    // Clicks the centre of the row's first cell so the view's own selection handling runs;
    // processEvents lets queued reactions finish before the checks.
    const auto clickRow = [&](TfrmKurum &screen, int row) {
        QTreeView *view = screen.grid()->view();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    };
    const auto highlighted = [](TfrmKurum &screen) {
        const QModelIndexList rows = screen.grid()->view()->selectionModel()->selectedRows();
        // Any result other than exactly one selected row gives -1, so a double highlight also
        // fails the comparisons.
        return rows.size() == 1 ? rows.first().row() : -1;
    };
    MessageRecorder messages;
    {
        // Each block builds its own screen, so closing and destruction happen between cases; an
        // untouched new row must vanish with no warning, unlike the typed row in
        // branchNoIsRequired.
        TfrmKurum screen;
        screen.show();
        click(screen.btnYeni);
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
    }
    {
        TfrmKurum screen;
        screen.show();
        click(screen.btnYeni);
        click(screen.btnKapat);
        QVERIFY(!screen.isVisible());
    }
    {
        TfrmKurum screen;
        screen.show();
        click(screen.btnYeni);
        QCOMPARE(kurum.state(), Dataset::State::Insert);
        // Clicking the second branch abandons the empty insert; the editors then show branch 2 and
        // the grid highlights that row.
        clickRow(screen, 1);
        QCOMPARE(kurum.state(), Dataset::State::Browse);
        QCOMPARE(screen.edtSubeNo->text(), QStringLiteral("2"));
        QCOMPARE(highlighted(screen), 1);

        // A row typed into stays, highlighted, until it is saved or given up.
        click(screen.btnYeni);
        typeText(screen.edtSirketAdi, QStringLiteral("Yeni Şirket"));
        // The click on row 0 is refused because text was typed, and the highlight stays on row 2,
        // the new row after the two branches.
        clickRow(screen, 0);
        QCOMPARE(kurum.state(), Dataset::State::Insert);
        QCOMPARE(screen.edtSirketAdi->text(), QStringLiteral("Yeni Şirket"));
        QCOMPARE(highlighted(screen), 2);
    }
    // No message came from any block, and the table still holds only the two seeded branches.
    QVERIFY(messages.isEmpty());
    QCOMPARE(fx.count(QStringLiteral("select count(*) from kurum")), 2);
}

// Showing the window again (restored after being minimised) must not reread the
// list under a row that is being typed.
void TestAdminScreens::restoringTheWindowKeepsTheNewRow()
{
    AdminFixture &fx = *m_fx;
    fx.addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    TfrmKurum screen;
    screen.show();
    // Waiting for the window to be exposed lets minimise and restore produce real window-system
    // show events; the short waits give them time to arrive.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    click(screen.btnYeni);
    typeText(screen.edtSirketAdi, QStringLiteral("Yeni Sirket"));
    screen.showMinimized();
    QTest::qWait(50);
    screen.showNormal();
    QTest::qWait(50);
    QCOMPARE(dModulKres->tblKurum.state(), Dataset::State::Insert);
    QCOMPARE(screen.edtSirketAdi->text(), QStringLiteral("Yeni Sirket"));
}

void TestAdminScreens::branchWithStudentsIsKept()
{
    AdminFixture &fx = *m_fx;
    fx.addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    fx.addBranch(QStringLiteral("2"), QStringLiteral("Şube 2"));
    // The third argument attaches the student to branch 2, the branch about to be deleted.
    const int student = fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya"), QStringLiteral("2"));
    TfrmKurum screen;
    screen.show();
    // Moves the shared dataset to branch 2 so the delete button acts on it.
    QVERIFY(dModulKres->tblKurum.locate(QStringLiteral("SUBENO"), QStringLiteral("2")));
    {
        MessageRecorder messages;
        // With a student present, delete shows only an OK notice and asks nothing, so the row
        // stays.
        click(screen.btnSil);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Kuruma Ait Öğrenciler Mevcut!\n"
                                                              "Öncelikle Öğrenci Bilgilerini Silmelisiniz.")});
        QCOMPARE(messages.last().caption, QStringLiteral("Onay"));
        QCOMPARE(messages.last().buttons, Messages::Buttons::Ok);
    }
    QCOMPARE(fx.count(QStringLiteral("select count(*) from kurum where subeno='2'")), 1);

    // Removing the student directly lets the second delete reach its confirmation, which answerYes
    // accepts.
    fx.sql(QStringLiteral("delete from ogrenci where id=:p0"), {student});
    {
        MessageRecorder messages;
        messages.answerYes();
        click(screen.btnSil);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Kurum Tanımını Silmek İstiyor musunuz?")});
    }
    QCOMPARE(fx.count(QStringLiteral("select count(*) from kurum where subeno='2'")), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from kurum")), 1);
}

void TestAdminScreens::savingInstitutionMovesFolders()
{
    AdminFixture &fx = *m_fx;
    fx.addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    // A different folder beforehand shows that the save, not the start-up state, sets
    // designFolder.
    Oturum.designFolder = QStringLiteral("tasarim");
    QTemporaryDir folders;
    const QString reports = folders.filePath(QStringLiteral("raporlar"));
    const QString pictures = folders.filePath(QStringLiteral("resimler"));

    TfrmKurum screen;
    screen.show();
    // Replaces whatever paths the screen loaded from the branch's record.
    retype(screen.edtRaporYolu, reports);
    retype(screen.edtResimYolu, pictures);
    MessageRecorder messages;
    click(screen.btnKaydet);

    // Saving updates the session folders and the stored path, and report templates are then looked
    // up under the new folder as name plus .fr3.
    QCOMPARE(Oturum.designFolder, reports);
    QCOMPARE(Oturum.pictureFolder, pictures);
    QCOMPARE(ReportService::templatePath(QStringLiteral("kasa")), QDir(reports).filePath(QStringLiteral("kasa.fr3")));
    QCOMPARE(fx.scalar(QStringLiteral("select tasarimdosyayolu from kurum where subeno='1'")).toString(), reports);
}

void TestAdminScreens::parametersAreSaved_data()
{
    // Covers updating the row the fixture seeded and inserting one when the table is empty.
    QTest::addColumn<bool>("seeded");
    QTest::newRow("the seeded row") << true;
    QTest::newRow("no row yet") << false;
}

void TestAdminScreens::parametersAreSaved()
{
    QFETCH(bool, seeded);
    AdminFixture &fx = *m_fx;
    if (!seeded)
        fx.sql(QStringLiteral("delete from parametreler"));
    TfrmParametreler screen;
    screen.show();
    // The down-payment combo starts at key 1 with the seeded row and at 0 with none.
    QCOMPARE(screen.cmbPesinatGelir->key().toInt(), seeded ? 1 : 0);  // the seeded down-payment type
    // Walks the items, emitting activated as a user pick would, and stops once key 2 is selected.
    for (int i = 0; i < screen.cmbPesinatGelir->count(); ++i) {
        screen.cmbPesinatGelir->setCurrentIndex(i);
        Q_EMIT screen.cmbPesinatGelir->activated(i);
        if (screen.cmbPesinatGelir->key().toInt() == 2)
            break;
    }
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.edtOgrenciNo->setFocus();  // the spin box writes what it gets while focused
    // Selecting all before typing replaces the current value with 57 instead of appending to it.
    screen.edtOgrenciNo->selectAll();
    QTest::keyClicks(screen.edtOgrenciNo, "57");
    screen.chkHatirlatmaGosterme->click();
    click(screen.btnKaydet);

    // A successful save closes the screen; exactly one row must result in both cases, and the
    // untouched birthday flag stays 0.
    QVERIFY(!screen.isVisible());
    QCOMPARE(fx.count(QStringLiteral("select count(*) from parametreler")), 1);
    QCOMPARE(fx.scalar(QStringLiteral("select pesinsatis_kasagelirid from parametreler")).toInt(), 2);
    QCOMPARE(fx.scalar(QStringLiteral("select ogrencino from parametreler")).toInt(), 57);
    QCOMPARE(fx.scalar(QStringLiteral("select hatirlatmagosterme from parametreler")).toInt(), 1);
    QCOMPARE(fx.scalar(QStringLiteral("select dogumgunuyaklasangosterme from parametreler")).toInt(), 0);
}

// A screen reader and the Alt key reach every editor through its label, and a
// button that shows only a sign (">", "<<", "@") says in words what it does.
void TestAdminScreens::labelsAndWordlessButtonsSpeak()
{
    TfrmKurum institution;
    TfrmDonemAktarim transfer;
    // Both screens are built but never shown; findChildren walks their widget trees regardless.
    for (QWidget *screen : std::initializer_list<QWidget *>{&institution, &transfer}) {
        for (QFormLayout *form : screen->findChildren<QFormLayout *>())
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
                // A form row holding only a field has no label item, so null is skipped.
                auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
                if (label)
                    QVERIFY2(label->buddy(), qPrintable(label->text()));
            }
        for (QPushButton *button : screen->findChildren<QPushButton *>()) {
            const QString caption = button->text();
            // Any caption containing a letter is skipped; only sign-only buttons need a tooltip,
            // and their accessible name must match it.
            if (std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
                continue;
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->text()));
            QCOMPARE(button->accessibleName(), button->toolTip());
        }
    }
    QLabel *position = nullptr;
    // This one label is checked on its own, wherever it sits; if several carry this text the last
    // wins, and its buddy must be a line edit.
    for (QLabel *label : institution.findChildren<QLabel *>())
        if (label->text() == QStringLiteral("Görevi"))
            position = label;
    QVERIFY(position && qobject_cast<QLineEdit *>(position->buddy()));
}
