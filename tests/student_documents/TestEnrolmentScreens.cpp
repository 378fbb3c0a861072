/*
 * Drives the enrolment history dialog and the enrolment editor on StudentFixture data. The history
 * test opens the dialog from the card's menu action and reads its rows in a modal hook. The editor
 * tests build their own EGITIMLER dataset for one student and open TfrmEgitimDuzenle on it. They
 * act through the widget helpers choose, typeText, pick and click. Each editor lives in its own
 * block, so it is destroyed before the dataset and the stored row are checked.
 */
#include "StudentFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "student_documents/uEgitimDuzenle.h"
#include "student_documents/uOgrenciGecmisi.h"
#include "students/uKresOgrenci.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>

using namespace Qt::StringLiterals;

// A student's enrolment history and the enrolment editor.
class TestEnrolmentScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void historyListsEnrolmentsWithClassAndForm();
    void leavingPanelFollowsTheState_data();
    void leavingPanelFollowsTheState();
    void editorSavesOrDropsTheRow();

private:
    std::optional<StudentFixture> m_fx;
};

void TestEnrolmentScreens::historyListsEnrolmentsWithClassAndForm()
{
    StudentFixture &fx = *m_fx;
    const int papatya = fx.addClass(u"Papatyalar"_s);
    const int lale = fx.addClass(u"Laleler"_s);
    const int fullDay = fx.addEducationType(u"Tam Gün"_s);
    const int id = fx.add({.name = u"Geçmişli"_s, .surname = u"Öğrenci"_s});
    fx.addEnrolment(id, 1, papatya, fullDay, u"Tamamladı"_s);
    fx.addEnrolment(id, 1, {}, fullDay, u"Devam Ediyor"_s);  // the card's own row: no class
    fx.addEnrolment(id, 1, lale, fullDay, u"Devam Ediyor"_s);
    fx.addEnrolment(fx.add({.name = u"Başka"_s, .surname = u"Öğrenci"_s}), 1, lale, fullDay, u"Bekliyor"_s);

    TfrmOgrenci card;
    card.show();
    QVERIFY(card.tblOgrenci()->locateKey(id));
    QStringList rows;
    // Reads tblGecmis while the dialog is open, turning each row into class/form/state.
    ModalHookScope hook([&rows](Form *form) {
        auto *history = qobject_cast<TfrmOgrenciGecmisi *>(form);
        QVERIFY(history);
        Dataset *list = history->tblGecmis();
        for (int row = 0; row < list->rowCount(); ++row)
            rows << QStringList{list->value(row, list->fieldIndex(u"SINIFADI"_s)).toString(),
                                list->value(row, list->fieldIndex(u"OGRENIMSEKLI"_s)).toString(),
                                list->value(row, list->fieldIndex(u"DURUMU"_s)).toString()}
                        .join(u'/');
    });
    card.findChild<QAction *>(u"actEgitimGecmisi"_s)->trigger();
    // Only this student's two classed rows appear, in the order they were added. The classless row
    // and the other student's row are left out.
    QCOMPARE(rows, (QStringList{u"Papatyalar/Tam Gün/Tamamladı"_s, u"Laleler/Tam Gün/Devam Ediyor"_s}));
}

void TestEnrolmentScreens::leavingPanelFollowsTheState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("reason");
    // Bekliyor and Devam Ediyor hide the leaving panel, Tamamladı shows only the date, and
    // Dondurdu and İptal show both date and reason.
    QTest::newRow("waiting") << u"Bekliyor"_s << false << false;
    QTest::newRow("continuing") << u"Devam Ediyor"_s << false << false;
    QTest::newRow("completed") << u"Tamamladı"_s << true << false;
    QTest::newRow("frozen") << u"Dondurdu"_s << true << true;
    QTest::newRow("cancelled") << u"İptal"_s << true << true;
}

void TestEnrolmentScreens::leavingPanelFollowsTheState()
{
    QFETCH(QString, state);
    QFETCH(bool, date);
    QFETCH(bool, reason);
    const int id = m_fx->add({.name = u"Durumlu"_s, .surname = u"Öğrenci"_s});
    m_fx->addEnrolment(id, 1, {}, {}, u"Devam Ediyor"_s);
    Dataset enrolments(&dModulKres->tr);
    enrolments.setSelectSql(u"select * from egitimler where ogrenciid = :id"_s);
    enrolments.setUpdateTable(u"EGITIMLER"_s);
    enrolments.setParam(u"id"_s, id);
    enrolments.open();
    TfrmEgitimDuzenle editor(&enrolments);
    editor.show();
    // The row starts as Devam Ediyor, so the panel starts hidden.
    QVERIFY(!editor.pnlAyrilis->isVisibleTo(&editor));
    choose(editor.cmbDurumu, u"Dondurdu"_s);  // every state is reached from another one
    // For Devam Ediyor, which is the row's own state, the earlier choice makes this selection an
    // actual change.
    choose(editor.cmbDurumu, state);
    QCOMPARE(editor.pnlAyrilis->isVisibleTo(&editor), date);
    QCOMPARE(editor.edtAyrilisTarihi->isVisibleTo(&editor), date);
    QCOMPARE(editor.edtAyrilisNedeni->isVisibleTo(&editor), reason);
}

// "Kaydet" stores the edited row with the card's other pending changes; "Kapat" drops the typing.
void TestEnrolmentScreens::editorSavesOrDropsTheRow()
{
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = u"Donduran"_s, .surname = u"Öğrenci"_s});
    const int enrolment = fx.addEnrolment(id, 1, {}, {}, u"Devam Ediyor"_s);
    const int papatya = fx.addClass(u"Papatyalar"_s);
    // Both datasets below run in this transaction.
    Transaction cardTransaction(&dModulKres->db);
    Dataset enrolments(&cardTransaction);
    enrolments.setSelectSql(u"select * from egitimler where ogrenciid = :id"_s);
    enrolments.setUpdateTable(u"EGITIMLER"_s);
    enrolments.setParam(u"id"_s, id);
    enrolments.open();
    // coalesce turns a missing reason into '-' and a missing class into 0, so "Devam Ediyor/-/0"
    // is the untouched row.
    const QString stored = u"select durumu || '/' || coalesce(ayrilisnedeni, '-') || '/' || coalesce(sinifi, 0)"
                           " from egitimler where id = :p0"_s;
    {
        TfrmEgitimDuzenle editor(&enrolments);
        editor.show();
        choose(editor.cmbDurumu, u"İptal"_s);
        typeText(editor.edtAyrilisNedeni, u"Taşındı"_s);
        click(editor.btnKapat);
    }
    // After Kapat the dataset is back in Browse with its old state, and the stored row is
    // unchanged, even though İptal and a reason were typed.
    QCOMPARE(enrolments.state(), Dataset::State::Browse);
    QCOMPARE(enrolments.value(u"DURUMU"_s).toString(), u"Devam Ediyor"_s);
    QCOMPARE(fx.scalar(stored, {enrolment}).toString(), u"Devam Ediyor/-/0"_s);

    int opened = 0;
    ModalHookScope count([&opened](Form *) { ++opened; });
    Dataset none(&cardTransaction);
    none.setSelectSql(u"select * from egitimler where ogrenciid = -1"_s);
    none.open();
    // With no current row the editor is not opened, which the hook counter confirms.
    TfrmEgitimDuzenle::editCurrent(&none, nullptr);  // "Düzenle" on an empty list starts no row
    QCOMPARE(opened, 0);
    {
        TfrmEgitimDuzenle editor(&enrolments);
        editor.show();
        pick(editor.cmbSinif, papatya);
        choose(editor.cmbDurumu, u"Dondurdu"_s);
        editor.edtAyrilisNedeni->setFocus();
        typeText(editor.edtAyrilisNedeni, u"Uzun tatil"_s);
        click(editor.btnKaydet);
    }
    // After Kaydet, the stored row carries the picked class, the new state and the typed reason.
    QCOMPARE(fx.scalar(stored, {enrolment}).toString(), u"Dondurdu/Uzun tatil/%1"_s.arg(papatya));
}

KURS_REGISTER_TEST(TestEnrolmentScreens)

#include "TestEnrolmentScreens.moc"
