/*
 * Drives the term list, term card, term transfer and student's-terms screens, and also holds the
 * init and cleanup that give every test a new AdminFixture. Tests seed terms, students and
 * memberships through the fixture. Term id 1 is treated as present before any addTerm call.
 * pickTerm chooses combo items as a user would. ModalHookScope fills and saves the modal term card
 * opened by a click. Results are checked through recorded messages, dataset row counts, grid
 * footers, signal counts on the shared transaction, and SQL counts.
 */
#include "AdminScreensTests.h"
#include "TestMain.h"

#include "admin/TermTransfer.h"
#include "admin/uDonemAktarim.h"
#include "admin/uDonemKarti.h"
#include "admin/uDonemler.h"
#include "admin/uOgrencininDonemleri.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Settings.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

void click(QPushButton *button)
{
    // A real mouse click, so disabled or hidden buttons behave as they would for a user.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Picks the term as the user would, so the combo reports it as edited.
void pickTerm(LookupCombo *combo, int termId)
{
    // Steps from the first item and emits activated for each, so the screen's handler runs for
    // every item passed on the way, not only the wanted one.
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        if (combo->key().toInt() == termId)
            return;
    }
    // Reached only when no item carries the wanted key.
    QFAIL("the term is not in the list");
}

} // namespace

void TestAdminScreens::init()
{
    // A fresh fixture before every test function and every data row, so rows and session state do
    // not carry over.
    m_fx.emplace();
}

void TestAdminScreens::cleanup()
{
    // Destroying the fixture after each test releases what it set up before the next one starts.
    m_fx.reset();
}

void TestAdminScreens::savingDefaultTermLeavesOneDefault_data()
{
    // Covers creating a default term and turning an existing term into the default.
    QTest::addColumn<bool>("newTerm");
    QTest::newRow("new term") << true;
    QTest::newRow("existing term") << false;
}

void TestAdminScreens::savingDefaultTermLeavesOneDefault()
{
    QFETCH(bool, newTerm);
    AdminFixture &fx = *m_fx;
    const int existing = fx.addTerm(QStringLiteral("2027 Yaz"));
    // A branch-2 term that is already default; the check near the end shows saving in branch 1
    // leaves it untouched.
    const int otherBranch = fx.addTerm(QStringLiteral("Şube 2 Dönemi"), QStringLiteral("2"), 1);

    TfrmDonemler screen;
    screen.show();
    QVERIFY(screen.tblDonem()->isOpen());
    // Term 1 and the new term only; the branch-2 term is filtered out.
    QCOMPARE(screen.tblDonem()->rowCount(), 2);  // the branch's own terms only
    if (!newTerm)
        QVERIFY(screen.tblDonem()->locateKey(existing));
    // The hook runs on the modal card that the click below opens: it appends to the name, ticks
    // default and saves, so the click returns only after the card is done.
    ModalHookScope hook([](Form *form) {
        auto *card = qobject_cast<TfrmDonemKarti *>(form);
        QVERIFY(card);
        typeText(card->edtDonemAdi, QStringLiteral(" Dönemi"));
        card->chkVarsayilan->click();
        click(card->btnKaydet);
    });
    click(newTerm ? screen.btnYeni : screen.btnIncele);

    // Exactly one default remains in branch 1, so any earlier default there was cleared.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donem where subeno='1' and varsayilan=1")), 1);
    const int saved = fx.scalar(QStringLiteral("select id from donem where subeno='1' and varsayilan=1")).toInt();
    if (newTerm) {
        // A new term gets a fresh id and is stamped with today's date and the admin user.
        QVERIFY(saved != existing && saved != 1);
        QCOMPARE(fx.scalar(QStringLiteral("select tarih from donem where id=:p0"), {saved}).toDate(),
                 QDate::currentDate());
        QCOMPARE(fx.scalar(QStringLiteral("select kaydialan from donem where id=:p0"), {saved}).toString(),
                 QStringLiteral("admin"));
    } else {
        QCOMPARE(saved, existing);
    }
    // The session switches to the newly saved default term.
    QCOMPARE(Oturum.termId, saved);
    QCOMPARE(fx.scalar(QStringLiteral("select varsayilan from donem where id=:p0"), {otherBranch}).toInt(), 1);
    QCOMPARE(screen.tblDonem()->rowCount(), newTerm ? 3 : 2);  // the list was read again
}

void TestAdminScreens::termWithStudentsIsKept()
{
    AdminFixture &fx = *m_fx;
    const int term = fx.addTerm(QStringLiteral("Eski Dönem"));
    const int student = fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    fx.addMember(term, student);

    TfrmDonemler screen;
    screen.show();
    QVERIFY(screen.tblDonem()->locateKey(term));
    {
        MessageRecorder messages;
        // The confirmation is answered yes, yet the delete is then refused because the term has a
        // member.
        messages.answerYes();
        click(screen.btnSil);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("Seçili Dönemi Silmek İstiyor musunuz?"),
                              QStringLiteral("Öğrenci Kaydı olan dönemi silemezsiniz!")}));
        QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    }
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donem where id=:p0"), {term}), 1);

    // Removing the membership through TermTransfer on the shared transaction frees the term for
    // the second delete.
    TermTransfer::removeStudents(dModulKres->tr, term, {student});
    {
        MessageRecorder messages;
        messages.answerYes();
        click(screen.btnSil);
        QCOMPARE(messages.texts(), QStringList({QStringLiteral("Seçili Dönemi Silmek İstiyor musunuz?")}));
    }
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donem where id=:p0"), {term}), 0);
}

void TestAdminScreens::transferKeepsOneMembership()
{
    AdminFixture &fx = *m_fx;
    const int target = fx.addTerm(QStringLiteral("Yeni Dönem"));
    const int ali = fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    const int ayse = fx.addStudent(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    fx.addMember(1, ali);
    fx.addMember(1, ayse);

    // Another screen left people in the shared scratch dataset (the birthday reminder).
    Dataset &scratch = dModulKres->tmpTbl;
    // The scratch dataset is loaded with both students before the screen opens; the empty left
    // grid then shows the screen does not reuse it.
    scratch.close();
    scratch.setSelectSql(QStringLiteral("select * from ogrenci"));
    scratch.open();
    QCOMPARE(scratch.rowCount(), 2);

    TfrmDonemAktarim screen;
    screen.show();
    pickTerm(screen.cmbHedefDonem, target);
    QCOMPARE(screen.grdSol()->rowCount(), 0);  // the screen starts from its own empty list
    // Pressing ">>" with an empty left list writes nothing and reports zero students.
    click(screen.btnTumuSaga);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci where donem=:p0"), {target}), 0);
    QCOMPARE(screen.lblSonuc->text(), QStringLiteral("0 öğrenci Yeni Dönem dönemine aktarıldı."));

    click(screen.btnTumOgrenciler);
    QCOMPARE(screen.grdSol()->footerText(QStringLiteral("ADI")), QStringLiteral("Öğrenci Sayısı: 2"));
    QCOMPARE(screen.grdSag()->footerText(QStringLiteral("ADI")), QStringLiteral("Öğrenci Sayısı: 0"));
    // Puts the cursor on Ali so ">" moves him alone; pressing it again only reports that he is
    // already a member.
    QVERIFY(screen.tblKaynak()->locate(QStringLiteral("ID"), ali));
    click(screen.btnSaga);
    QCOMPARE(screen.lblSonuc->text(), QStringLiteral("Ali Kaya Yeni Dönem dönemine aktarıldı."));
    click(screen.btnSaga);
    QCOMPARE(screen.lblSonuc->text(), QStringLiteral("Ali Kaya zaten Yeni Dönem döneminde."));
    QCOMPARE(fx.memberships(target, ali), 1);
    QCOMPARE(screen.tblHedef()->rowCount(), 1);
    QCOMPARE(screen.grdSag()->footerText(QStringLiteral("ADI")), QStringLiteral("Öğrenci Sayısı: 1"));

    // Ayşe is added and Ali is skipped, and the message counts both; the source term keeps its
    // members because transfer copies rather than moves.
    click(screen.btnTumuSaga);
    QCOMPARE(screen.lblSonuc->text(),
             QStringLiteral("1 öğrenci Yeni Dönem dönemine aktarıldı. 1 öğrenci zaten bu dönemdeydi."));
    QCOMPARE(fx.memberships(target, ali), 1);
    QCOMPARE(fx.memberships(target, ayse), 1);
    QCOMPARE(screen.tblHedef()->rowCount(), 2);
    QCOMPARE(fx.memberships(1, ali), 1);  // the source term keeps its students

    QVERIFY(screen.tblHedef()->locate(QStringLiteral("ID"), ayse));
    // "<" removes the current right-hand row, then "<<" removes the one left.
    click(screen.btnSola);
    QCOMPARE(screen.lblSonuc->text(), QStringLiteral("Ayşe Yılmaz Yeni Dönem döneminden çıkarıldı."));
    click(screen.btnTumuSola);
    QCOMPARE(screen.lblSonuc->text(), QStringLiteral("1 öğrenci Yeni Dönem döneminden çıkarıldı."));
}

// ">>" and "<<" store all of their rows with one commit and read the right list
// once, whatever the number of students; the left list stays on its row.
void TestAdminScreens::bulkTransferIsOneUnit()
{
    AdminFixture &fx = *m_fx;
    const int target = fx.addTerm(QStringLiteral("Hedef Dönem"));
    QList<int> students;
    for (const QString &name : {QStringLiteral("Ali"), QStringLiteral("Veli"), QStringLiteral("Can"), QStringLiteral("Su")}) {
        students << fx.addStudent(name, QStringLiteral("Demir"));
        fx.addMember(1, students.last());
    }
    // Ali starts in the target, so ">>" adds three, and the right list ends at four rows.
    fx.addMember(target, students.first());  // already there: not added twice

    TfrmDonemAktarim screen;
    screen.show();
    click(screen.btnTumOgrenciler);
    pickTerm(screen.cmbHedefDonem, target);
    Dataset &left = *screen.tblKaynak();
    // The cursor on the last row must still be there after the bulk move.
    left.last();
    const int leftRow = left.currentRow();
    // Counts commits on the shared transaction and reopenings of the right dataset; one of each is
    // expected per bulk action.
    QSignalSpy commits(&dModulKres->tr, &Transaction::committed);
    QSignalSpy reads(screen.tblHedef(), &Dataset::afterOpen);

    click(screen.btnTumuSaga);
    QCOMPARE(commits.count(), 1);
    QCOMPARE(reads.count(), 1);
    QCOMPARE(left.currentRow(), leftRow);
    QCOMPARE(screen.tblHedef()->rowCount(), 4);
    for (const int student : students)
        QCOMPARE(fx.memberships(target, student), 1);

    commits.clear();
    reads.clear();
    click(screen.btnTumuSola);
    QCOMPARE(commits.count(), 1);
    QCOMPARE(reads.count(), 1);
    QCOMPARE(screen.tblHedef()->rowCount(), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci where donem=:p0"), {target}), 0);
    // Emptying the target leaves all four memberships of term 1 in place.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci where donem=1")), 4);
}

void TestAdminScreens::transferNeedsTarget()
{
    AdminFixture &fx = *m_fx;
    fx.addMember(1, fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya")));
    TfrmDonemAktarim screen;
    screen.show();
    click(screen.btnTumOgrenciler);
    MessageRecorder messages;
    // With no target term picked, both ">" and ">>" warn and store nothing.
    click(screen.btnSaga);
    click(screen.btnTumuSaga);
    QCOMPARE(messages.texts(), QStringList(2, QStringLiteral("Aktarılacak Dönemi Seçmediniz!")));
    QCOMPARE(messages.last().caption, QStringLiteral("Uyarı"));
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci")), 1);
}

void TestAdminScreens::emptyingRightGrid()
{
    AdminFixture &fx = *m_fx;
    const int empty = fx.addTerm(QStringLiteral("Boş Dönem"));
    const int full = fx.addTerm(QStringLiteral("Dolu Dönem"));
    for (const QString &name : {QStringLiteral("Ali"), QStringLiteral("Veli"), QStringLiteral("Can")}) {
        const int student = fx.addStudent(name, QStringLiteral("Demir"));
        fx.addMember(1, student);
        fx.addMember(full, student);
    }

    TfrmDonemAktarim screen;
    screen.show();
    MessageRecorder messages;
    // With an empty target, "<<" and "<" have nothing to remove and show no message; the six rows
    // are three in term 1 plus three in the full term.
    pickTerm(screen.cmbHedefDonem, empty);
    click(screen.btnTumuSola);
    click(screen.btnSola);
    QVERIFY(messages.isEmpty());
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci")), 6);

    pickTerm(screen.cmbHedefDonem, full);
    QCOMPARE(screen.tblHedef()->rowCount(), 3);
    // "<<" empties the full term but leaves term 1's three memberships.
    click(screen.btnTumuSola);
    QCOMPARE(screen.tblHedef()->rowCount(), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci where donem=:p0"), {full}), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from donemogrenci where donem=1")), 3);
    QVERIFY(messages.isEmpty());
}

void TestAdminScreens::nameFiltersMatchWholeValues_data()
{
    // Each row lists the expected matches as "name surname": matches must be whole and
    // case-sensitive, and a quote is taken as plain text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("whole name") << QStringLiteral("Ayşe") << QString()
                                << QStringList{QStringLiteral("Ayşe Kaya"), QStringLiteral("Ayşe Yılmaz")};
    QTest::newRow("beginning of a name") << QStringLiteral("Ay") << QString() << QStringList{};
    QTest::newRow("whole surname") << QString() << QStringLiteral("Kaya")
                                   << QStringList{QStringLiteral("Ali Kaya"), QStringLiteral("Ayşe Kaya")};
    QTest::newRow("both") << QStringLiteral("Ayşe") << QStringLiteral("Kaya") << QStringList{QStringLiteral("Ayşe Kaya")};
    QTest::newRow("other case") << QStringLiteral("ayşe") << QString() << QStringList{};
    QTest::newRow("quote in the text") << QStringLiteral("Ali' or '1'='1") << QString() << QStringList{};
}

void TestAdminScreens::nameFiltersMatchWholeValues()
{
    QFETCH(QString, name);
    QFETCH(QString, surname);
    QFETCH(QStringList, found);
    AdminFixture &fx = *m_fx;
    const int term = fx.addTerm(QStringLiteral("Güz"));
    for (const auto &[adi, soyadi] : {std::pair{QStringLiteral("Ayşe"), QStringLiteral("Yılmaz")},
                                      std::pair{QStringLiteral("Ali"), QStringLiteral("Kaya")},
                                      std::pair{QStringLiteral("Ayşe"), QStringLiteral("Kaya")}})
        fx.addMember(term, fx.addStudent(adi, soyadi));
    // A fourth Ayşe in term 1 must never be listed, since only the picked source term is searched.
    fx.addMember(1, fx.addStudent(QStringLiteral("Ayşe"), QStringLiteral("Başka")));  // another term

    TfrmDonemAktarim screen;
    screen.show();
    pickTerm(screen.cmbDonem, term);
    screen.edtAdi->setText(name);
    screen.edtSoyadi->setText(surname);
    click(screen.btnListele);

    QStringList listed;
    Dataset &left = *screen.tblKaynak();
    // Walks the source dataset and sorts the names, because the listing order is not part of the
    // check.
    for (left.first(); !left.isEof(); left.next())
        listed << left.value(QStringLiteral("ADI")).toString() + u' ' + left.value(QStringLiteral("SOYADI")).toString();
    listed.sort();
    QCOMPARE(listed, found);
    QCOMPARE(screen.grdSol()->rowCount(), found.size());
}

void TestAdminScreens::studentsTermsAddsOnce()
{
    AdminFixture &fx = *m_fx;
    const int student = fx.addStudent(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    fx.addMember(1, student);
    const int next = fx.addTerm(QStringLiteral("Sonraki Dönem"));

    // The screen opens for one student and lists the terms that student belongs to.
    TfrmOgrencininDonemleri screen(student);
    screen.show();
    QCOMPARE(screen.tblDonemleri()->rowCount(), 1);
    MessageRecorder messages;
    // Transferring with no term chosen warns; the recorder is then cleared for the real transfer.
    click(screen.btnAktar);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Aktarılacak Dönemi Seçmediniz!")});
    messages.clear();

    pickTerm(screen.cmbDonem, next);
    // A second transfer to the same term shows no further message and adds no second membership.
    click(screen.btnAktar);
    click(screen.btnAktar);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Veriler Aktarıldı.")});
    QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));
    QCOMPARE(fx.memberships(next, student), 1);
    QCOMPARE(screen.tblDonemleri()->rowCount(), 2);
}

KURS_REGISTER_TEST(TestAdminScreens)
