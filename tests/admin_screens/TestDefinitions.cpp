/*
 * Tests the definition list screens for classes, courses, education forms, banks and income and
 * expense types, plus the about box and the command table that opens the admin screens. Each test
 * seeds rows through the shared AdminFixture, shows a screen, presses its buttons by mouse, and
 * then checks both the messages MessageRecorder caught and what reached the database. The grid
 * tests go beneath the buttons to the DataGrid's model, delegate and view. They pin down how
 * posting relates to saving: moving off a row posts it to the dataset, yet only Kaydet writes it.
 */
#include "AdminScreensTests.h"

#include "admin/uBankalar.h"
#include "admin/uGelirGider.h"
#include "admin/uHakkinda.h"
#include "admin/uKurTanim.h"
#include "admin/uOgrenimSekli.h"
#include "admin/uSiniflar.h"
#include "app/CommandTable.h"
#include "app/ScreenCommands.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

namespace {

// Sends a mouse press and release through QTest, so the click goes through the button's own event
// handling as a user's would.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Selects which definition table, screen and referring row the shared tests work on.
enum class Kind { Class, EducationForm, Bank };

struct UsedRow {
    int id;
    // Run with the row's id as :p0 to delete the reference that keeps the row in use.
    QString removeUse;  // the statement that frees the row
};

// Makes a student, one definition row of the given kind, and one row referring to it. That is an
// enrolment for a class or an education form, and a card instalment for a bank. Bank breaks out of
// the switch into the code after it, so every Kind returns.
UsedRow addUsedRow(AdminFixture &fx, Kind kind)
{
    const int student = fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    switch (kind) {
    case Kind::Class: {
        const int id = fx.insert(QStringLiteral("insert into siniflar (sinifadi, subeno) values ('Papatya', '1')"));
        fx.insert(QStringLiteral("insert into egitimler (ogrenciid, sinifi, donemi) values (:p0, :p1, 1)"), {student, id});
        return {id, QStringLiteral("delete from egitimler where sinifi=:p0")};
    }
    case Kind::EducationForm: {
        const int id = fx.insert(QStringLiteral("insert into ogrenimsekli (ogrenimsekli) values ('Tam Gün')"));
        fx.insert(QStringLiteral("insert into egitimler (ogrenciid, ogrenimsekli, donemi) values (:p0, :p1, 1)"),
                  {student, id});
        return {id, QStringLiteral("delete from egitimler where ogrenimsekli=:p0")};
    }
    case Kind::Bank:
        break;
    }
    const int id = fx.insert(QStringLiteral("insert into bankalar (bankaadi) values ('Ziraat')"));
    fx.insert(QStringLiteral("insert into kkartitaksit (bankaadi, ogrenciid) values (:p0, :p1)"), {id, student});
    return {id, QStringLiteral("delete from kkartitaksit where bankaadi=:p0")};
}

// Same pattern as addUsedRow: Bank falls out of the switch, so every Kind gets a screen.
std::unique_ptr<DefinitionListForm> definitionScreen(Kind kind)
{
    switch (kind) {
    case Kind::Class:
        return std::make_unique<TfrmSiniflar>();
    case Kind::EducationForm:
        return std::make_unique<TfrmOgrenimSekli>();
    case Kind::Bank:
        break;
    }
    return std::make_unique<TfrmBankalar>();
}

QString table(Kind kind)
{
    // The table holding each kind's rows, used to count the row before and after the delete.
    return kind == Kind::Class ? QStringLiteral("siniflar")
        : kind == Kind::EducationForm ? QStringLiteral("ogrenimsekli") : QStringLiteral("bankalar");
}

} // namespace

void TestAdminScreens::usedDefinitionIsKept_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("class with enrolments")
        << Kind::Class << QStringLiteral("Sınıfa Atanmış Öğrenciler Mevcut!\nÖncelikle Öğrenci Bilgilerini Silmelisiniz.");
    QTest::newRow("education form in use")
        << Kind::EducationForm << QStringLiteral("Öğrenim Şekli Öğrenciye Atanmış!\nÖncelikle Öğrenci Bilgilerini Silmelisiniz.");
    QTest::newRow("bank with card instalments")
        << Kind::Bank << QStringLiteral("Bankanın Hareketleri Mevcut!\nÖncelikle Banka Hareketlerini Silmelisiniz.");
}

void TestAdminScreens::usedDefinitionIsKept()
{
    QFETCH(Kind, kind);
    QFETCH(QString, refusal);
    AdminFixture &fx = *m_fx;
    const UsedRow row = addUsedRow(fx, kind);
    const QString countRow = QStringLiteral("select count(*) from %1 where id=:p0").arg(table(kind));

    std::unique_ptr<DefinitionListForm> screen = definitionScreen(kind);
    screen->show();
    // Makes the used row the current one, the row btnSil acts on.
    QVERIFY(screen->dataset()->locateKey(row.id));
    {
        MessageRecorder messages;
        // No answer is queued: a used row is refused before any confirmation is asked, so the
        // refusal is the only message.
        click(screen->btnSil);
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(messages.last().caption, QStringLiteral("Onay"));
        QCOMPARE(messages.last().icon, Messages::Icon::Warning);
    }
    QCOMPARE(fx.count(countRow, {row.id}), 1);

    // Frees the row with its own statement. The same click now asks first and deletes on Yes.
    fx.sql(row.removeUse, {row.id});
    {
        MessageRecorder messages;
        messages.answerYes();
        click(screen->btnSil);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Silmek İstiyor musunuz?")});
    }
    QCOMPARE(fx.count(countRow, {row.id}), 0);
}

// A course referred to by a class can still be deleted.
void TestAdminScreens::courseInUseCanGo()
{
    AdminFixture &fx = *m_fx;
    const int course = fx.insert(QStringLiteral("insert into kur (kur) values ('İngilizce')"));
    fx.insert(QStringLiteral("insert into siniflar (sinifadi, subeno, kurs) values ('A1', '1', :p0)"), {course});
    TfrmKurTanim screen;
    screen.show();
    QVERIFY(screen.dataset()->locateKey(course));
    MessageRecorder messages;
    messages.answerYes();
    click(screen.btnSil);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Silmek İstiyor musunuz?")});
    QCOMPARE(fx.count(QStringLiteral("select count(*) from kur")), 0);
    // The class keeps its kurs value after the course is gone; deleting the course neither refuses
    // nor clears it.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from siniflar where kurs=:p0"), {course}), 1);
}

void TestAdminScreens::definitionListExports()
{
    AdminFixture &fx = *m_fx;
    fx.insert(QStringLiteral("insert into bankalar (bankaadi, subesi) values ('Ziraat', 'Kadıköy')"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bankalar.xlsx"));
    QString askedFilter;
    const GridExport::FileNameProvider previous = GridExport::fileNameProvider();
    // The save dialog is replaced by a function that records the filter the screen asks with and
    // returns the temporary path.
    GridExport::fileNameProvider() = [&](QWidget *, const QString &, const QStringList &, const QString &filter) {
        askedFilter = filter;
        return GridExport::SaveChoice{path, filter};
    };
    TfrmBankalar screen;
    screen.show();
    click(screen.btnExcel);
    // The previous provider is restored right after the click so the rest of the run gets the
    // original dialog.
    GridExport::fileNameProvider() = previous;
    QCOMPARE(askedFilter, QStringLiteral("Microsoft Excel Belgesi(*.xlsx)"));
    QVERIFY(QFileInfo(path).size() > 0);
}

void TestAdminScreens::classCompletedTouchesRunningEnrolmentsOfTerm()
{
    AdminFixture &fx = *m_fx;
    const int otherTerm = fx.addTerm(QStringLiteral("Geçen Yıl"));
    // Class A starts marked "Devam Ediyor" in ozelalan1, the field the button rewrites.
    const int classA = fx.insert(QStringLiteral("insert into siniflar (sinifadi, subeno, ozelalan1) values ('A', '1', 'Devam Ediyor')"));
    const int classB = fx.insert(QStringLiteral("insert into siniflar (sinifadi, subeno) values ('B', '1')"));
    const int student = fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    const auto enrol = [&](int cls, int term, const QVariant &state) {
        return fx.insert(QStringLiteral("insert into egitimler (ogrenciid, sinifi, donemi, durumu) values (:p0, :p1, :p2, :p3)"),
                         {student, cls, term, state});
    };
    // Only these two meet all three conditions: class A, the session's term 1 and the state "Devam
    // Ediyor". Each untouched row below misses exactly one of them, a null state included.
    const QList<int> running = {enrol(classA, 1, QStringLiteral("Devam Ediyor")),
                                enrol(classA, 1, QStringLiteral("Devam Ediyor"))};
    const QList<QPair<int, QString>> untouched = {
        {enrol(classA, 1, QStringLiteral("Bekliyor")), QStringLiteral("Bekliyor")},
        {enrol(classA, 1, QStringLiteral("Dondurdu")), QStringLiteral("Dondurdu")},
        {enrol(classA, 1, QStringLiteral("İptal")), QStringLiteral("İptal")},
        {enrol(classA, 1, QVariant()), QString()},
        {enrol(classA, otherTerm, QStringLiteral("Devam Ediyor")), QStringLiteral("Devam Ediyor")},
        {enrol(classB, 1, QStringLiteral("Devam Ediyor")), QStringLiteral("Devam Ediyor")},
    };
    const auto state = [&](int id) {
        return fx.scalar(QStringLiteral("select durumu from egitimler where id=:p0"), {id}).toString();
    };

    TfrmSiniflar screen;
    screen.show();
    QVERIFY(screen.dataset()->locateKey(classA));
    MessageRecorder messages;
    // With No as the answer nothing changes.
    messages.answerNo();
    click(screen.btnSinifTamamlandi);
    QCOMPARE(state(running.first()), QStringLiteral("Devam Ediyor"));

    messages.answerYes();
    click(screen.btnSinifTamamlandi);
    QCOMPARE(messages.last().text, QStringLiteral("Sınıfın tüm öğrencilerinin eğitim durumu Tamamlandı yapılacak!"));
    QCOMPARE(messages.last().caption, QStringLiteral("Onay"));
    for (int id : running)
        QCOMPARE(state(id), QStringLiteral("Tamamladı"));
    for (const auto &[id, before] : untouched)
        QCOMPARE(state(id), before);
    QCOMPARE(fx.scalar(QStringLiteral("select ozelalan1 from siniflar where id=:p0"), {classA}).toString(),
             QStringLiteral("Tamamlandı"));
    // Class B was not the current row, so its null field stays null.
    QVERIFY(fx.scalar(QStringLiteral("select ozelalan1 from siniflar where id=:p0"), {classB}).isNull());
}

void TestAdminScreens::classGridEditsLookupsInPlace()
{
    AdminFixture &fx = *m_fx;
    const int course = fx.insert(QStringLiteral("insert into kur (kur, aciklama) values ('İngilizce', 'Dil kursu')"));
    const int teacher = fx.insert(
        QStringLiteral("insert into personel (adisoyadi, durumu, ogretmenmi, subeno) values ('Ayşe Öğretmen', 0, 1, '1')"));
    fx.insert(QStringLiteral("insert into personel (adisoyadi, durumu, ogretmenmi, subeno) values ('Ayrılan', 1, 1, '1')"));
    fx.insert(QStringLiteral("insert into personel (adisoyadi, durumu, ogretmenmi, subeno) values ('Öteki Şube', 0, 1, '2')"));

    TfrmSiniflar screen;
    screen.show();
    // Of the three teachers only the one with durumu 0 in branch '1' is offered; the others have
    // durumu 1 or branch '2'.
    QCOMPARE(screen.tblOgretmenler()->rowCount(), 1);
    DataGrid *grid = screen.grid();
    GridModel *model = grid->gridModel();
    click(screen.btnYeni);
    QCOMPARE(screen.dataset()->state(), Dataset::State::Insert);
    const int row = screen.dataset()->currentRow();
    const auto cell = [&](int column) { return model->indexOfSourceRow(row, column); };
    QAbstractItemDelegate *delegate = grid->view()->itemDelegate();
    // Runs the delegate's own editing cycle on one cell: create the editor, load the cell, let
    // choose change it, and write it back. The editor is freed when the lambda ends.
    const auto editWith = [&](int column, const std::function<void(QWidget *)> &choose) {
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->view()->viewport(), {}, cell(column)));
        delegate->setEditorData(editor.get(), cell(column));
        choose(editor.get());
        delegate->setModelData(editor.get(), model, cell(column));
    };
    // Steps through the combo until its key equals the wanted one, emitting activated at each step
    // as a user's pick would. The key is checked before each step, so a combo already on the key
    // is left alone. A key that is never found leaves the combo on its last item.
    const auto pickKey = [](int key) {
        return [key](QWidget *editor) {
            auto *combo = qobject_cast<LookupCombo *>(editor);
            QVERIFY(combo);
            for (int i = 0; i < combo->count() && combo->key().toInt() != key; ++i) {
                combo->setCurrentIndex(i);
                Q_EMIT combo->activated(i);
            }
        };
    };

    QVERIFY(model->setData(cell(0), QStringLiteral("Papatya")));
    editWith(1, pickKey(course));
    editWith(3, pickKey(teacher));
    // Column 6 is an editable combo with two entries, and a typed text is taken as the value.
    editWith(6, [](QWidget *editor) {
        auto *combo = qobject_cast<QComboBox *>(editor);
        QVERIFY(combo && combo->isEditable());
        QCOMPARE(combo->count(), 2);
        combo->setCurrentText(QStringLiteral("Devam Ediyor"));
    });
    // Picking the course fills its name in column 1 and its description in column 2.
    QCOMPARE(model->data(cell(1)).toString(), QStringLiteral("İngilizce"));
    QCOMPARE(model->data(cell(2)).toString(), QStringLiteral("Dil kursu"));
    QVERIFY(!(model->flags(cell(2)) & Qt::ItemIsEditable));  // the description only shows the course
    QCOMPARE(model->data(cell(3)).toString(), QStringLiteral("Ayşe Öğretmen"));

    // Down on the new last row posts it; the next Down starts another row.
    QTest::keyClick(grid->view(), Qt::Key_Down);
    QCOMPARE(screen.dataset()->state(), Dataset::State::Browse);
    QCOMPARE(screen.dataset()->rowCount(), 1);
    QTest::keyClick(grid->view(), Qt::Key_Down);
    QCOMPARE(screen.dataset()->state(), Dataset::State::Insert);
    QCOMPARE(screen.dataset()->rowCount(), 2);
    // Cancel drops the second, empty row, so Kaydet saves only Papatya and closes the screen.
    screen.dataset()->cancel();
    click(screen.btnKaydet);
    QVERIFY(!screen.isVisible());
    // Exactly one row must carry every value picked in the grid.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from siniflar where sinifadi='Papatya' and subeno='1' and kurs=:p0 "
                                     "and ogretmen=:p1 and ozelalan1='Devam Ediyor'"),
                      {course, teacher}),
             1);
}

void TestAdminScreens::rowsPostedInGridNeedSave_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("stored");
    // Kaydet writes the posted edit; Kapat drops it, so the stored description stays Çocuk.
    QTest::newRow("Kaydet") << true << QStringLiteral("Yetişkin");
    QTest::newRow("Kapat") << false << QStringLiteral("Çocuk");
}

void TestAdminScreens::rowsPostedInGridNeedSave()
{
    QFETCH(bool, save);
    QFETCH(QString, stored);
    AdminFixture &fx = *m_fx;
    const int first = fx.insert(QStringLiteral("insert into kur (kur, aciklama) values ('Resim', 'Çocuk')"));
    fx.insert(QStringLiteral("insert into kur (kur, aciklama) values ('Müzik', 'Çocuk')"));
    TfrmKurTanim screen;
    screen.show();
    QVERIFY(screen.dataset()->locateKey(first));
    DataGrid *grid = screen.grid();
    // row is wherever the dataset holds the first course, and 1 - row is the other of the two
    // rows, 0 or 1.
    const int row = screen.dataset()->currentRow();
    QVERIFY(grid->gridModel()->setData(grid->gridModel()->indexOfSourceRow(row, 1), QStringLiteral("Yetişkin")));
    grid->setCurrentSourceRow(1 - row);  // moving on posts the edited row
    QCOMPARE(screen.dataset()->state(), Dataset::State::Browse);
    QCOMPARE(screen.dataset()->currentRow(), 1 - row);

    // Posting alone does not reach the database: after Kaydet the edit is stored, after Kapat it
    // is gone.
    click(save ? screen.btnKaydet : screen.btnKapat);
    QVERIFY(!screen.isVisible());
    QCOMPARE(fx.scalar(QStringLiteral("select aciklama from kur where id=:p0"), {first}).toString(), stored);
}

// Typing into the grid as into a sheet: "Yeni Kayıt" puts the keyboard in the new
// row's first cell, typing starts editing, Tab and Enter hand the text over and
// move to the next cell.
void TestAdminScreens::gridTypesLikeASheet()
{
    AdminFixture &fx = *m_fx;
    fx.insert(QStringLiteral("insert into kur (kur, aciklama) values ('Resim', 'Çocuk')"));
    TfrmKurTanim screen;
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTreeView *view = screen.grid()->view();
    // Key by key into whatever has the focus, as a keyboard does: the first key opens the cell's editor
    // (ASCII only: the test library types no other keys).
    const auto typeIntoFocus = [](const QString &text) {
        // One keyClicks per character: the first goes to the view and opens the editor, and the
        // rest go to the editor, which then has the focus.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };

    click(screen.btnYeni);
    QCOMPARE(QApplication::focusWidget(), view);
    // One course is already listed, so the new row is row 1.
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(view->currentIndex().column(), 0);
    typeIntoFocus(QStringLiteral("Piyano"));
    // Tab hands the name over and moves to column 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(view->currentIndex().column(), 1);
    typeIntoFocus(QStringLiteral("Genel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // KUR is in the dataset as soon as Tab has moved on.
    QCOMPARE(screen.dataset()->value(QStringLiteral("KUR")).toString(), QStringLiteral("Piyano"));
    // The editor hands its text over once the Enter itself is done.
    QTRY_COMPARE(screen.dataset()->value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Genel"));

    // Enter and Tab on a cell move on without editing; Tab at the row's end goes to the next row.
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(view->currentIndex().column(), 1);
    // Column 1 is the row's end, so Tab goes on to row 1, column 0.
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(view->currentIndex().column(), 0);

    click(screen.btnKaydet);
    // The typed row reaches the database only through Kaydet.
    QCOMPARE(fx.scalar(QStringLiteral("select aciklama from kur where kur='Piyano'")).toString(), QStringLiteral("Genel"));
}

void TestAdminScreens::programOwnedTypesStay_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<bool>("ownedListed");
    // In the income table the program's own rows are not listed at all; in the expense table they
    // are listed but their delete is refused.
    QTest::newRow("income") << 0 << QStringLiteral("gelirtan") << QStringLiteral("geliradi") << false;
    QTest::newRow("expense") << 1 << QStringLiteral("gidertan") << QStringLiteral("giderler") << true;
}

void TestAdminScreens::programOwnedTypesStay()
{
    QFETCH(int, tab);
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    QFETCH(bool, ownedListed);
    AdminFixture &fx = *m_fx;
    // The table and name column are filled in with arg, and the values are bound.
    const QString insert = QStringLiteral("insert into %1 (%2, degistirme) values (:p0, :p1)").arg(table, nameColumn);
    // degistirme = 1 marks the program's own row; the next row, with 0, is one a user may delete.
    const int owned = fx.insert(insert, {QStringLiteral("Programın Türü"), 1});
    const int plain = fx.insert(insert, {QStringLiteral("Kullanıcı Türü"), 0});
    const QString ownedCount = QStringLiteral("select count(*) from %1 where degistirme=1").arg(table);
    // The owned rows are counted before the screen opens, so the end proves that none went,
    // including any the database already held.
    const int ownedBefore = fx.count(ownedCount);

    TfrmGelirGider screen;
    screen.show();
    screen.pages->setCurrentIndex(tab);
    Dataset *dataset = tab == 0 ? screen.tblGelir() : screen.tblGider();
    // locateKey tells whether the owned row is listed at all, and the expected answer differs by
    // tab.
    QCOMPARE(dataset->locateKey(owned), ownedListed);
    if (ownedListed) {
        MessageRecorder messages;
        messages.answerYes();
        // Yes is queued, yet the owned row is refused with a warning instead of being deleted.
        click(screen.btnSil);
        QCOMPARE(messages.last().text, QStringLiteral("Seçili Gider Silinemez!"));
        QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    } else {
        QCOMPARE(dataset->rowCount(), 1);  // the program's own incomes are not offered at all
    }
    QVERIFY(dataset->locateKey(plain));
    {
        MessageRecorder messages;
        messages.answerYes();
        click(screen.btnSil);
        // The plain row goes after the one confirmation.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Seçili Satırı Silmek İstiyor musunuz?")});
    }
    QCOMPARE(fx.count(QStringLiteral("select count(*) from %1 where id=:p0").arg(table), {plain}), 0);
    QCOMPARE(fx.count(ownedCount), ownedBefore);
}

void TestAdminScreens::aboutBoxShowsVersion()
{
    TfrmHakkinda box;
    box.show();
    // The box is shown without a window frame.
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    // The values are compared including their leading colon; one has a space after it and one does
    // not.
    QCOMPARE(box.propertyValue(QStringLiteral("Ürün Adı")), QStringLiteral(": Zerkon Kurs Programı"));
    QCOMPARE(box.propertyValue(QStringLiteral("Ürün Sürümü")), QStringLiteral(":1.0.4"));
    // Only checks that the phone value is longer than two characters, not what it says.
    QVERIFY(box.propertyValue(QStringLiteral("Telefon")).size() > 2);
    // Escape alone must close the box.
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
}

void TestAdminScreens::commandsOpenScreens()
{
    // Fills the command table that CommandActions::run looks actions up in.
    registerScreenCommands();
    const QList<QPair<QString, QString>> screens = {
        {QStringLiteral("donemler"), QStringLiteral("Dönemler")},
        {QStringLiteral("kisiAktar"), QStringLiteral("Dönem Aktarım")},
        {QStringLiteral("kurumTanimlari"), QStringLiteral("Kurum Tanımları")},
        {QStringLiteral("parametreler"), QStringLiteral("Parametreler")},
        {QStringLiteral("sinifTanimlari"), QStringLiteral("Sınıf Tanımları")},
        {QStringLiteral("kursTanimlari"), QStringLiteral("Kurs Tanımları")},
        {QStringLiteral("ogrenimSekliTanimlari"), QStringLiteral("Öğrenim Şekli Tanımları")},
        {QStringLiteral("bankaTanimlari"), QStringLiteral("Bankalar")},
        {QStringLiteral("gelirGiderTanimlari"), QStringLiteral("Gelir-Gider Tanımları")},
        {QStringLiteral("evrakTanimlari"), QStringLiteral("Evraklar")},
        {QStringLiteral("programHakkinda"), QStringLiteral("Program Hakkında")},
    };
    // Each command must open a modal screen with the expected title. A new hook per command
    // records that title, and QVERIFY2 names the action that failed to run.
    for (const auto &[action, title] : screens) {
        QString shown;
        // shown stays empty if no modal screen opens, so the compare below fails for that action.
        ModalHookScope hook([&shown](Form *form) { shown = form->windowTitle(); });
        QVERIFY2(CommandActions::run(action), qPrintable(action));
        QCOMPARE(shown, title);
    }
    // Clears the registered commands so they do not carry into later tests.
    CommandActions::clear();
}
