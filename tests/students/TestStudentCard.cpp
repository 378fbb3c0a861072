/*
 * Drives TfrmOgrenci through its buttons, tabs and boxes as a user would, then checks both the
 * card's own datasets and the rows the fixture reads back from the database. init gives every test
 * function a fresh StudentFixture and an outer MessageRecorder. A test that expects dialogs
 * creates its own MessageRecorder and queues answerYes or answerNo before the click that raises
 * them, then compares the recorded texts and captions in order. Forms the card opens modally are
 * checked through ModalHookScope lambdas that receive the opened Form.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "app/CommandTable.h"
#include "app/ScreenCommands.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PictureBox.h"
#include "reports/DateSpan.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"
#include "students/StudentSearchPanel.h"
#include "students/uBilgi.h"
#include "students/uKresOgrenci.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <optional>

namespace {

// QTest presses and releases the left button at the widget's centre, so the button emits clicked
// as it would for a user.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QString studentName(TfrmOgrenci &card)
{
    // Reads the current row of tblOgrenci and joins ADI and SOYADI with one space, for example
    // "Işıl Ak".
    Dataset *students = card.tblOgrenci();
    return students->value(QStringLiteral("ADI")).toString() + QLatin1Char(' ')
           + students->value(QStringLiteral("SOYADI")).toString();
}

// Receives the "mailto:" addresses the mail buttons open.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Registering this object's open slot for the mailto scheme makes QDesktopServices::openUrl
    // call open instead of starting a mail program; the destructor unregisters it, so later tests
    // do not reach a destroyed catcher.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QStringList urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url.toString(); }
};

} // namespace

// The student card as the secretary uses it: registering, finding, saving and
// deleting students, their family rows and pictures.
class TestStudentCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyTermStartsANewRow();
    void savingNewStudentTwiceStoresOnce();
    void missingNameStoresNothing();
    void failedSaveStoresNothingUntilRepeated();
    void duplicateNameAsksAndNoKeepsTheUserThere();
    void deleteRefusedWhileMoneyDocumentsExist_data();
    void deleteRefusedWhileMoneyDocumentsExist();
    void deleteRemovesTheStudentsOwnRecords();
    void deleteKeepsEverythingWhenInvoicesAreDeclined();
    void pictureFromElsewhereIsCopied();
    void detailsAreReadOnlyForTheTabShown();
    void enterInANameBoxSearches();
    void unsavedChangesAreNotDroppedSilently();
    void familyHelpers();
    void typedSchoolJoinsTheList();
    void recordInformationNamesTheCreator();
    void ribbonCommandOpensTheCard();

private:
    std::optional<StudentFixture> m_fx;
    // A message no test expects fails instead of waiting for a hand.
    std::optional<MessageRecorder> m_unexpected;
};

void TestStudentCard::init()
{
    // The fixture is created before the outer recorder, and cleanup resets them in the reverse
    // order.
    m_fx.emplace();
    m_unexpected.emplace();
}

void TestStudentCard::cleanup()
{
    m_unexpected.reset();
    m_fx.reset();
}

void TestStudentCard::emptyTermStartsANewRow()
{
    TfrmOgrenci card;
    card.show();
    // With no student in the term, the card opens with tblOgrenci already in Insert state, mode
    // None and an empty kayitDurum.
    QCOMPARE(card.tblOgrenci()->state(), Dataset::State::Insert);
    QCOMPARE(card.mode(), TfrmOgrenci::Mode::None);
    QCOMPARE(card.kayitDurum(), QString());

    // The recorder is created just before btnYeni, so any question that click raises would be
    // recorded.
    MessageRecorder messages;  // nothing typed: no question
    click(card.btnYeni);
    QVERIFY(messages.isEmpty());
    QCOMPARE(card.kayitDurum(), QStringLiteral("Yeni Kayıt"));
    // The new row already carries branch "1" and "admin" as KAYDIALAN, which fit the fixture's
    // login.
    QCOMPARE(card.tblOgrenci()->value(QStringLiteral("SUBENO")).toString(), QStringLiteral("1"));
    QCOMPARE(card.tblOgrenci()->value(QStringLiteral("KAYDIALAN")).toString(), QStringLiteral("admin"));
}

void TestStudentCard::savingNewStudentTwiceStoresOnce()
{
    StudentFixture &fx = *m_fx;
    TfrmOgrenci card;
    card.show();
    click(card.btnYeni);
    typeText(card.edtAdi, QStringLiteral("Çağla"));
    typeText(card.edtSoyadi, QStringLiteral("Şahin"));
    // The parents' boxes are on tsVeli, so that page is shown before typing into them.
    card.pcOgrenci->setCurrentWidget(card.tsVeli);
    typeText(card.anne.edtAdiSoyadi, QStringLiteral("Gül Şahin"));
    typeText(card.baba.edtAdiSoyadi, QStringLiteral("Ömer Şahin"));

    MessageRecorder messages;
    click(card.btnKaydet);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Bilgiler Kaydedildi.")});
    QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));
    // After the first save, kayitDurum turns to Düzenleme and the card returns to tsTemel, so the
    // second save updates the same row instead of inserting another.
    QCOMPARE(card.kayitDurum(), QStringLiteral("Düzenleme"));
    QCOMPARE(card.pcOgrenci->currentWidget(), card.tsTemel);
    typeText(card.edtOkulNo, QStringLiteral("77"));
    click(card.btnKaydet);

    // Read through the main transaction: only what the card committed shows.
    const int id = fx.scalar(QStringLiteral("select id from ogrenci where adi = 'Çağla'")).toInt();
    QVERIFY(id > 0);
    // Two saves leave one ogrenci row, holding the okulNo typed only before the second save.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci")), 1);
    QCOMPARE(fx.scalar(QStringLiteral("select okulno from ogrenci")).toString(), QStringLiteral("77"));
    QCOMPARE(fx.rowsOf(QStringLiteral("ANNEBILGISI"), id), 1);
    QCOMPARE(fx.rowsOf(QStringLiteral("BABABILGISI"), id), 1);
    QCOMPARE(fx.scalar(QStringLiteral("select adisoyadi from annebilgisi")).toString(), QStringLiteral("Gül Şahin"));
    // Saving a new student also writes one membership in term 1 and one enrolment with no class
    // and no status.
    QCOMPARE(fx.memberships(1, id), 1);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from egitimler where ogrenciid = :p0 and donemi = 1"
                                     " and sinifi is null and durumu is null"), {id}),
             1);
    // A student already enrolled in the term gets no empty enrolment of its own.
    const int enrolled = fx.add({.name = QStringLiteral("Kayıtlı"), .surname = QStringLiteral("Öğrenci")});
    fx.addEnrolment(enrolled, 1, QVariant(), QVariant(), QStringLiteral("Devam Ediyor"));
    // Lists every student through the search panel so locateKey can make the fixture's student
    // current.
    card.search->btnTumunuListele->click();
    QVERIFY(card.tblOgrenci()->locateKey(enrolled));
    typeText(card.edtDogumYeri, QStringLiteral("Bursa"));
    click(card.btnKaydet);
    // After saving, the enrolled student still has only the one EGITIMLER row the fixture added.
    QCOMPARE(fx.rowsOf(QStringLiteral("EGITIMLER"), enrolled), 1);
}

void TestStudentCard::missingNameStoresNothing()
{
    StudentFixture &fx = *m_fx;
    TfrmOgrenci card;
    card.show();
    // Only a name is typed and btnYeni is not clicked; the card is already in Insert from opening.
    typeText(card.edtAdi, QStringLiteral("Yalnız"));
    MessageRecorder messages;
    click(card.btnKaydet);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Eksik Bilgi Girdiniz!")});
    QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    // Neither the student nor a membership is written after the warning.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci")), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci")), 0);
}

void TestStudentCard::failedSaveStoresNothingUntilRepeated()
{
    StudentFixture &fx = *m_fx;
    TfrmOgrenci card;
    card.show();
    click(card.btnYeni);
    typeText(card.edtAdi, QStringLiteral("Nil"));
    typeText(card.edtSoyadi, QStringLiteral("Ay"));
    card.pcOgrenci->setCurrentWidget(card.tsVeli);
    // The mother's address is the only invalid value, so the save fails after the student row is
    // posted.
    card.anne.memEvAdresi->setPlainText(QString(501, QLatin1Char('x')));  // wider than the column

    MessageRecorder messages;
    click(card.btnKaydet);
    // Exactly one message comes, and it is not the success text; its wording is not checked.
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.last().text != QStringLiteral("Bilgiler Kaydedildi."));
    // The student was posted before the mother failed, and still nothing is stored.
    QCOMPARE(card.tblOgrenci()->state(), Dataset::State::Browse);
    QCOMPARE(card.data()->tblAnaBilgi->state(), Dataset::State::Insert);
    // Nothing is committed, not even the posted student or its membership.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci")), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci")), 0);

    card.anne.memEvAdresi->setPlainText(QStringLiteral("Kısa Sk. 1"));
    messages.clear();
    // Fixing the address and saving again stores the student, both parent rows and the membership,
    // each exactly once.
    click(card.btnKaydet);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Bilgiler Kaydedildi.")});
    const int id = fx.scalar(QStringLiteral("select id from ogrenci")).toInt();
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci")), 1);
    QCOMPARE(fx.rowsOf(QStringLiteral("ANNEBILGISI"), id), 1);
    QCOMPARE(fx.rowsOf(QStringLiteral("BABABILGISI"), id), 1);
    QCOMPARE(fx.memberships(1, id), 1);
}

void TestStudentCard::duplicateNameAsksAndNoKeepsTheUserThere()
{
    StudentFixture &fx = *m_fx;
    // The only earlier Ali Veli is in branch "2" with no membership and kayitTuru 0, and the
    // question still comes.
    fx.add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Veli"), .branch = QStringLiteral("2"), .term = 0,
            .kayitTuru = 0});
    TfrmOgrenci card;
    card.show();
    // Waits until the window is active so focus moves and key presses reach the card's boxes.
    QVERIFY(QTest::qWaitForWindowActive(&card));
    click(card.btnYeni);
    typeText(card.edtAdi, QStringLiteral("Ali"));
    card.edtSoyadi->setFocus();
    typeText(card.edtSoyadi, QStringLiteral("Veli"));

    MessageRecorder messages;
    messages.answerNo();
    // The duplicate check runs as the surname box is left; answering No puts focus back into
    // edtSoyadi.
    QTest::keyClick(card.edtSoyadi, Qt::Key_Return);  // leaves the box
    const QString question = QStringLiteral("Ali Veli İsimli bir Öğrenciyi daha önce Kaydettiniz!\n"
                                            "Devam Etmek İstiyor musunuz?");
    QCOMPARE(messages.texts(), QStringList{question});
    QCOMPARE(messages.last().caption, QStringLiteral("Onay"));
    QCOMPARE(QApplication::focusWidget(), card.edtSoyadi);

    messages.clear();
    messages.answerNo();
    click(card.btnKaydet);  // a No is asked again, and stores nothing
    QCOMPARE(messages.texts(), QStringList{question});
    // Counting only branch '1' keeps the earlier Ali Veli of branch 2 out of the count.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci where subeno = '1'")), 0);

    messages.clear();
    messages.answerYes();
    click(card.btnKaydet);
    QCOMPARE(messages.texts(), (QStringList{question, QStringLiteral("Bilgiler Kaydedildi.")}));
    // Two rows: the earlier one from branch 2 and the new one saved after Yes.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci where adi = 'Ali' and soyadi = 'Veli'")), 2);
}

void TestStudentCard::deleteRefusedWhileMoneyDocumentsExist_data()
{
    // Each row inserts one money document of a kind bound to the student, and gives the count and
    // noun the refusal message names.
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("named");
    QTest::newRow("contract") << QStringLiteral("insert into sozlesme (ogrenciid, subeno) values (:p0, '1')")
                              << QStringLiteral("1 sözleşmesi");
    QTest::newRow("note") << QStringLiteral("insert into senetler (ogrenciid, subeno, vademiktari) values (:p0, '1', 100)")
                          << QStringLiteral("1 senedi");
    QTest::newRow("cash row")
        << QStringLiteral("insert into kasa (ogrenciid, subeno, islemturu, islemtutari) values (:p0, '1', 1, 50)")
        << QStringLiteral("1 kasa hareketi");
}

void TestStudentCard::deleteRefusedWhileMoneyDocumentsExist()
{
    QFETCH(QString, insert);
    QFETCH(QString, named);
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = QStringLiteral("Borçlu"), .surname = QStringLiteral("Öğrenci")});
    fx.insert(insert, {id});
    TfrmOgrenci card;
    card.show();
    MessageRecorder messages;
    // Yes answers the delete question; the refusal that follows is a warning, so nothing stops the
    // deletion but the document itself.
    messages.answerYes();
    click(card.btnSil);
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("Öğrenciyi Silmek İstiyor musunuz?"),
                          QStringLiteral("Öğrencinin %1 bulunmakta!\n"
                                         "Bunlar kendi ekranlarından silinmeden öğrenci silinemez.").arg(named)}));
    QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    // The student and its membership both remain.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci")), 1);
    QCOMPARE(fx.memberships(1, id), 1);
}

void TestStudentCard::deleteRemovesTheStudentsOwnRecords()
{
    StudentFixture &fx = *m_fx;
    const int kept = fx.add({.name = QStringLiteral("Kalan"), .surname = QStringLiteral("Öğrenci")});
    const int id = fx.add({.name = QStringLiteral("Giden"), .surname = QStringLiteral("Öğrenci")});
    const QStringList own{QStringLiteral("ANNEBILGISI"), QStringLiteral("BABABILGISI"), QStringLiteral("OGRENCI_KIMLIK"),
                          QStringLiteral("OGRENCI_SAGLIK"), QStringLiteral("OGRENCI_UCUNCUKISI"),
                          QStringLiteral("DEVAMSIZLIK"), QStringLiteral("OGRENCI_EKSIKEVRAKLAR")};
    // Both students get one row in every own table and an empty enrolment; only the deleted one
    // gets an invoice.
    for (const int student : {kept, id}) {
        for (const QString &table : own)
            fx.insert(QStringLiteral("insert into %1 (ogrenciid) values (:p0)").arg(table), {student});
        fx.addEnrolment(student, 1, QVariant(), QVariant(), QString());
    }
    fx.insert(QStringLiteral("insert into fatura (subeno, iliskiliogrenci) values ('1', :p0)"), {id});

    TfrmOgrenci card;
    card.show();
    QVERIFY(card.tblOgrenci()->locateKey(id));
    MessageRecorder messages;
    messages.answerYes();
    // Two Yes answers are queued: one for the delete question, one for the invoice question.
    messages.answerYes();
    click(card.btnSil);
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Öğrenciyi Silmek İstiyor musunuz?"),
                                            QStringLiteral("Öğrencinin Faturaları Bulunmakta!\n"
                                                           "Yinede Silmek İstiyor musunuz?")}));
    QCOMPARE(card.kayitDurum(), QStringLiteral("Düzenleme"));
    // The card moves on to the remaining student and stays in Düzenleme.
    QCOMPARE(card.tblOgrenci()->rowCount(), 1);

    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci where id = :p0"), {id}), 0);
    // Each own table, the membership and the enrolment lose the deleted student's row, while the
    // kept student's rows stay.
    for (const QString &table : own + QStringList{QStringLiteral("DONEMOGRENCI"), QStringLiteral("EGITIMLER")}) {
        QCOMPARE(fx.rowsOf(table, id), 0);
        QCOMPARE(fx.rowsOf(table, kept), 1);
    }
    // The invoice row stays, still linked to the deleted student's id.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from fatura where iliskiliogrenci = :p0"), {id}), 1);
}

void TestStudentCard::deleteKeepsEverythingWhenInvoicesAreDeclined()
{
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = QStringLiteral("Faturalı"), .surname = QStringLiteral("Öğrenci")});
    fx.insert(QStringLiteral("insert into fatura (subeno, iliskiliogrenci) values ('1', :p0)"), {id});
    TfrmOgrenci card;
    card.show();
    MessageRecorder messages;
    messages.answerYes();
    // No to the invoice question stops the deletion: two questions, and the student, membership
    // and card row all remain.
    messages.answerNo();
    click(card.btnSil);
    QCOMPARE(messages.messages().size(), 2);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci")), 1);
    QCOMPARE(fx.memberships(1, id), 1);
    QCOMPARE(card.tblOgrenci()->rowCount(), 1);
}

void TestStudentCard::pictureFromElsewhereIsCopied()
{
    StudentFixture &fx = *m_fx;
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    // Pictures are copied into this temporary folder; the chosen file sits in a different one.
    Oturum.pictureFolder = folder.path();
    QImage picture(10, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString chosen = elsewhere.filePath(QStringLiteral("vesikalik.png"));
    QVERIFY(picture.save(chosen));
    const int id = fx.add({.name = QStringLiteral("Resimli"), .surname = QStringLiteral("Öğrenci")});
    {
        TfrmOgrenci card;
        card.show();
        card.imgResim->loadFile(chosen);  // what "Resim Ekle" does with the file picked in its dialog
        MessageRecorder messages;
        click(card.btnKaydet);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Bilgiler Kaydedildi.")});
    }
    // Only the file name is stored, not the path it was picked from.
    QCOMPARE(fx.scalar(QStringLiteral("select resmi from ogrenci where id = :p0"), {id}).toString(),
             QStringLiteral("vesikalik.png"));
    QVERIFY(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("vesikalik.png"))));
    // The chosen file is removed, so the new card can only show the picture from the copy in
    // pictureFolder.
    QVERIFY(QFile::remove(chosen));

    TfrmOgrenci again;
    again.show();
    QCOMPARE(again.imgResim->picture().size(), QSize(10, 12));
}

void TestStudentCard::detailsAreReadOnlyForTheTabShown()
{
    StudentFixture &fx = *m_fx;
    const int first = fx.add({.name = QStringLiteral("Ahmet"), .surname = QStringLiteral("Bir")});
    const int second = fx.add({.name = QStringLiteral("Burak"), .surname = QStringLiteral("İki")});
    fx.insert(QStringLiteral("insert into annebilgisi (ogrenciid, adisoyadi) values (:p0, 'Anne Bir')"), {first});
    fx.insert(QStringLiteral("insert into annebilgisi (ogrenciid, adisoyadi) values (:p0, 'Anne İki')"), {second});
    TfrmOgrenci card;
    card.show();
    StudentDatasets *data = card.data();
    // Right after opening, every child dataset of StudentDatasets is closed.
    for (Dataset *child : data->children())
        QVERIFY(!child->isOpen());
    QVERIFY(card.tblOgrenci()->locateKey(second));
    QVERIFY(!data->tblAnaBilgi->isOpen());  // moving through the list reads no family rows

    card.pcOgrenci->setCurrentWidget(card.tsVeli);
    // Showing tsVeli opens only the mother and father datasets; the third-person and identity ones
    // stay closed.
    QVERIFY(data->tblAnaBilgi->isOpen() && data->tblBabaBilgi->isOpen());
    QVERIFY(!data->tblUcuncuSahis->isOpen() && !data->tblOgrenciKimlik->isOpen());
    QCOMPARE(card.anne.edtAdiSoyadi->text(), QStringLiteral("Anne İki"));
    QVERIFY(card.tblOgrenci()->locateKey(first));
    // While tsVeli is shown, moving to another student reloads the mother's row at once.
    QCOMPARE(card.anne.edtAdiSoyadi->text(), QStringLiteral("Anne Bir"));

    card.pcOgrenci->setCurrentWidget(card.tsFatura);
    QVERIFY(card.tblOgrenci()->locateKey(second));
    // After switching to tsFatura and moving on, the mother dataset is closed; returning to tsVeli
    // reads it again for the current student.
    QVERIFY(!data->tblAnaBilgi->isOpen());
    card.pcOgrenci->setCurrentWidget(card.tsVeli);
    QCOMPARE(card.anne.edtAdiSoyadi->text(), QStringLiteral("Anne İki"));
}

void TestStudentCard::enterInANameBoxSearches()
{
    StudentFixture &fx = *m_fx;
    fx.add({.name = QStringLiteral("Işıl"), .surname = QStringLiteral("Ak")});
    fx.add({.name = QStringLiteral("İlker"), .surname = QStringLiteral("Ak")});
    TfrmOgrenci card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    // Both students are listed on opening, and the footer counts them.
    QCOMPARE(card.search->grdOgrenciler->rowCount(), 2);
    QCOMPARE(card.search->grdOgrenciler->footerText(QStringLiteral("ADI")), QStringLiteral("Öğrenci Sayısı: 2"));
    card.search->edtAdi->setFocus();
    typeText(card.search->edtAdi, QStringLiteral("ı"));
    QTest::keyClick(card.search->edtAdi, Qt::Key_Return);
    QCOMPARE(card.tblOgrenci()->rowCount(), 1);
    QCOMPARE(studentName(card), QStringLiteral("Işıl Ak"));
    // The title follows the current student; focus stays in the search box after Return.
    QCOMPARE(card.windowTitle(), QStringLiteral("Öğrenci Kartı - Işıl Ak"));
    QCOMPARE(QApplication::focusWidget(), card.search->edtAdi);
}

void TestStudentCard::unsavedChangesAreNotDroppedSilently()
{
    StudentFixture &fx = *m_fx;
    fx.add({.name = QStringLiteral("Deniz"), .surname = QStringLiteral("Su")});
    TfrmOgrenci card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    // Typing the birthplace puts the current row into edit.
    typeText(card.edtDogumYeri, QStringLiteral("İzmir"));

    MessageRecorder messages;
    messages.answerNo();
    click(card.btnYeni);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Kaydedilmemiş Bilgileriniz Mevcut!\nDevam Etmek İstiyor musunuz?")});
    // No keeps the unsaved birthplace in the row.
    QCOMPARE(card.tblOgrenci()->value(QStringLiteral("DOGUMYERI")).toString(), QStringLiteral("İzmir"));

    // Entering the list asks the same; Yes lets the edit go.
    messages.clear();
    messages.answerYes();
    // Focus reaches the grid through the event loop, so QTRY waits for the question and the state
    // change.
    card.search->grdOgrenciler->view()->setFocus();
    QTRY_COMPARE(messages.messages().size(), 1);
    QTRY_COMPARE(card.tblOgrenci()->state(), Dataset::State::Browse);
    // Yes cancels the edit: the row is back in Browse, the birthplace is null, and nothing reaches
    // the database.
    QVERIFY(card.tblOgrenci()->value(QStringLiteral("DOGUMYERI")).isNull());
    QCOMPARE(card.kayitDurum(), QStringLiteral("Düzenleme"));
    QCOMPARE(fx.count(QStringLiteral("select count(*) from ogrenci where dogumyeri is not null")), 0);
}

void TestStudentCard::familyHelpers()
{
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = QStringLiteral("Ece"), .surname = QStringLiteral("Gül")});
    fx.sql(QStringLiteral("update ogrenci set ogrencievtel = '0212 111 22 33', ogrenciadres = 'Çamlık Sk. 5',"
                          " dogumtarihi = :p0 where id = :p1"),
           {QDate::currentDate().addYears(-4).addDays(-10), id});
    TfrmOgrenci card;
    card.show();
    // The expected label is built with dateSpan from the same two dates, so it does not depend on
    // the current date.
    const DateSpan age = dateSpan(QDate::currentDate().addYears(-4).addDays(-10), QDate::currentDate());
    QCOMPARE(card.lblYas->text(), QStringLiteral(" %1 Yaş  %2 Ay %3 Gün").arg(age.years).arg(age.months).arg(age.days));

    card.pcOgrenci->setCurrentWidget(card.tsVeli);
    // btnOgrenciBilgilerindenAl copies the student's home phone and address into the father's
    // boxes.
    click(card.baba.btnOgrenciBilgilerindenAl);
    QCOMPARE(card.baba.edtEvTelefonu->text(), QStringLiteral("0212 111 22 33"));
    QCOMPARE(card.baba.memEvAdresi->toPlainText(), QStringLiteral("Çamlık Sk. 5"));
    QCOMPARE(fx.rowsOf(QStringLiteral("BABABILGISI"), id), 0);  // stored by the next save

    // The catcher must exist before btnMail is clicked, so the mailto URL reaches it rather than a
    // mail program.
    MailCatcher mail;
    typeText(card.anne.edtEmail, QStringLiteral("anne@ornek.com.tr"));
    click(card.anne.btnMail);
    QCOMPARE(mail.urls, QStringList{QStringLiteral("mailto:anne@ornek.com.tr")});

    // Catches the save message without checking it; the father's phone and the mother's e-mail are
    // both written by this one save.
    MessageRecorder messages;
    click(card.btnKaydet);
    QCOMPARE(fx.scalar(QStringLiteral("select evtelefonu from bababilgisi where ogrenciid = :p0"), {id}).toString(),
             QStringLiteral("0212 111 22 33"));
    QCOMPARE(fx.scalar(QStringLiteral("select emailadresi from annebilgisi where ogrenciid = :p0"), {id}).toString(),
             QStringLiteral("anne@ornek.com.tr"));
}

void TestStudentCard::typedSchoolJoinsTheList()
{
    StudentFixture &fx = *m_fx;
    fx.insert(QStringLiteral("insert into okullar (okuladi) values ('Atatürk İlkokulu')"));
    fx.add({.name = QStringLiteral("Can"), .surname = QStringLiteral("Er")});
    TfrmOgrenci card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    // The one stored school is listed, and the student's school is empty.
    QCOMPARE(card.cmbOkulu->count(), 1);
    QCOMPARE(card.cmbOkulu->currentText(), QString());
    for (const QString &school : {QStringLiteral("Yeni Okul"), QStringLiteral("Atatürk İlkokulu")}) {
        card.cmbOkulu->setFocus();
        card.cmbOkulu->lineEdit()->selectAll();
        // Each school name is typed over the whole text, then focus moves to edtSinifi so that
        // leaving the box takes effect.
        typeText(card.cmbOkulu->lineEdit(), school);
        card.edtSinifi->setFocus();
    }
    // The new name was added to okullar as the box was left, and the existing name added nothing.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from okullar")), 2);  // committed at once, never twice
    QCOMPARE(card.cmbOkulu->count(), 2);
    // The last name typed is the one in the student's OKULU field.
    QCOMPARE(card.tblOgrenci()->value(QStringLiteral("OKULU")).toString(), QStringLiteral("Atatürk İlkokulu"));
}

void TestStudentCard::recordInformationNamesTheCreator()
{
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = QStringLiteral("Bilgi"), .surname = QStringLiteral("Kaydı")});
    // The creator, date and time are set directly, so the form has known values to show.
    fx.sql(QStringLiteral("update ogrenci set kaydialan = 'sekreter', kayittarihi = '2025-02-03',"
                          " kayitsaati = '09:05:00' where id = :p0"),
           {id});
    TfrmOgrenci card;
    card.show();
    QStringList shown;
    ModalHookScope hook([&shown](Form *form) {
        auto *view = qobject_cast<TfrmBilgi *>(form);
        QVERIFY(view);
        shown << view->lblOlusturulmaTarihi->text() << view->lblOlusturanKullanici->text();
    });
    card.actKayitBilgisi->trigger();
    // The date is shown day first with dots and the time without seconds, next to the creator's
    // name.
    QCOMPARE(shown, (QStringList{QStringLiteral("03.02.2025 09:05"), QStringLiteral("sekreter")}));
}

void TestStudentCard::ribbonCommandOpensTheCard()
{
    // Commands must be registered before CommandActions::run can find "ogrenciKarti".
    registerScreenCommands();
    QString opened;
    ModalHookScope hook([&opened](Form *form) { opened = form->windowTitle(); });
    QVERIFY(CommandActions::run(QStringLiteral("ogrenciKarti")));
    // With no student in the fixture, the title is the bare card name, without a " - " and a name
    // after it.
    QCOMPARE(opened, QStringLiteral("Öğrenci Kartı"));
    CommandActions::clear();
}

KURS_REGISTER_TEST(TestStudentCard)

#include "TestStudentCard.moc"
