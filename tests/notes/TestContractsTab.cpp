/*
 * Exercises the contract tab of the student card against a fresh NotesFixture per test. It checks
 * which money commands each set of KULLANICILAR rights shows or enables, how the contract and note
 * lists follow the selected student and page, how the note footers and the balance are summed, and
 * what the contract commands pass to the contract screen. init swaps CardMoneyLinks::openContract
 * for a recorder of the contract values it receives, and cleanup restores the saved opener, so no
 * real contract screen opens. The offered helper turns the card's state into lists of object names
 * that are compared with the expected lists.
 */
#include "NotesFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "notes/CardMoneyLinks.h"
#include "notes/ContractsTab.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageRecorder.h"
#include "students/StudentSearchPanel.h"
#include "students/uKresOgrenci.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The money commands of the card by name, and whether each is offered.
QStringList offered(TfrmOgrenci &card, bool visible)
{
    // With visible true, the list holds "tab" when tsSozlesmeler is a visible page of pcOgrenci,
    // then every button not hidden. With visible false, it holds every enabled button, then every
    // enabled collection action. The order is fixed, so the expected lists must follow it.
    ContractsTab &tab = *card.contracts;
    QStringList names;
    if (visible && card.pcOgrenci->isTabVisible(card.pcOgrenci->indexOf(card.tsSozlesmeler)))
        names << u"tab"_s;
    for (QPushButton *button : {tab.btnSozlesmeYazdir, tab.btnYeniSozlesme, tab.btnSozlesmeIncele, tab.btnSenetOde})
        if (visible ? !button->isHidden() : button->isEnabled())
            names << button->objectName();
    if (!visible)
        // The collection entries stay hidden (and so disabled) until their screens exist.
        for (QAction *action : {tab.actSenetBas, tab.actSenetDokumu, tab.actSenetIptal, tab.actSenetIptalGeriAl})
            if (action->isEnabled())
                names << action->objectName();
    return names;
}

} // namespace

// The tab "Sözleşmeler": what the rights offer, the lists it shows and the balance.
class TestContractsTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new fixture per test gives a fresh school, student and card. The real opener is saved
    // before the recorder replaces it.
    void init()
    {
        m_fx.emplace();
        m_contractScreen = CardMoneyLinks::openContract;
        CardMoneyLinks::openContract = [this](QWidget *, int, const QVariant &contract) { m_opened << contract; };
    }
    void cleanup()
    {
        // The fixture, and the card it owns, is destroyed before the real opener is put back.
        m_fx.reset();
        CardMoneyLinks::openContract = m_contractScreen;
        m_opened.clear();
    }

    void rightsOnMoneyCommands_data();
    void rightsOnMoneyCommands();
    void contractCommandsHiddenUntilTheirScreenExists();
    void balanceCountsCancelledNotes();
    void contractListFollowsTheStudent();
    void unsavedStudentHasNoContractsTab();
    void contractCommandsOpenTheContractScreen();

private:
    // Optional, so init and cleanup can build and destroy the fixture around each test rather than
    // once per test object.
    std::optional<NotesFixture> m_fx;
    // Each contract value the recorder received, in order. btnYeniSozlesme passes a null QVariant.
    QVariantList m_opened;
    // The opener that was in place before init, restored by cleanup.
    CardMoneyLinks::ContractOpener m_contractScreen;
};

void TestContractsTab::rightsOnMoneyCommands_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("box");  // "Dönem Bağımsız Göster": "off", "on", "on-off" (ticked, then unticked)
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("enabled");
    const QString see = u"SOZLESMEGOREBILIR"_s, make = u"SOZLESMEYAPABILIR"_s, review = u"SOZLESMESILEBILIR"_s,
                  cancel = u"SENETSILEBILIR"_s, pay = u"SENETODEYEBILIR"_s;
    // Both are enabled in every row except the two with the box ticked, whatever the rights, even
    // in rows where they stay hidden.
    const QStringList always{u"btnYeniSozlesme"_s, u"btnSozlesmeIncele"_s};  // enabled unless the box is ticked
    // With no rights nothing is shown, not even the tab, yet the always pair is still enabled. For
    // these two buttons the rights decide visibility, not the enabled state.
    QTest::newRow("none") << QStringList() << u"off"_s << QStringList() << always;
    QTest::newRow("see") << QStringList{see} << u"off"_s << QStringList{u"tab"_s, u"btnSozlesmeYazdir"_s} << always;
    QTest::newRow("see+make") << QStringList{see, make} << u"off"_s
                              << QStringList{u"tab"_s, u"btnSozlesmeYazdir"_s, u"btnYeniSozlesme"_s}
                              << QStringList{u"btnSozlesmeYazdir"_s} + always;
    QTest::newRow("review") << QStringList{review} << u"off"_s << QStringList{u"btnSozlesmeIncele"_s} << always;
    // The note rights show no button. SENETSILEBILIR enables only the two cancel actions, while
    // SENETODEYEBILIR enables btnSenetOde together with the print and list actions.
    QTest::newRow("cancel notes") << QStringList{cancel} << u"off"_s << QStringList()
                                  << always + QStringList{u"actSenetIptal"_s, u"actSenetIptalGeriAl"_s};
    QTest::newRow("pay notes") << QStringList{pay} << u"off"_s << QStringList()
                               << always + QStringList{u"btnSenetOde"_s, u"actSenetBas"_s, u"actSenetDokumu"_s};
    // Ticking the box disables btnSenetOde and the always pair but leaves the pay actions enabled.
    QTest::newRow("pay notes, box ticked") << QStringList{pay} << u"on"_s << QStringList()
                                           << QStringList{u"actSenetBas"_s, u"actSenetDokumu"_s};
    QTest::newRow("pay notes, box unticked again") << QStringList{pay} << u"on-off"_s << QStringList()
                                                   << always + QStringList{u"btnSenetOde"_s, u"actSenetBas"_s,
                                                                            u"actSenetDokumu"_s};
    // Unticking the box gives "Senet Öde" back only to a user with the right.
    QTest::newRow("no pay right, box unticked again") << QStringList{see, make, review} << u"on-off"_s
                                                      << QStringList{u"tab"_s, u"btnSozlesmeYazdir"_s,
                                                                     u"btnYeniSozlesme"_s, u"btnSozlesmeIncele"_s}
                                                      << QStringList{u"btnSozlesmeYazdir"_s} + always;
    // With every right and the box ticked, the permitted buttons stay visible, but only the print
    // button and the note actions stay enabled.
    QTest::newRow("all, box ticked") << QStringList{see, make, review, cancel, pay} << u"on"_s
                                     << QStringList{u"tab"_s, u"btnSozlesmeYazdir"_s, u"btnYeniSozlesme"_s,
                                                    u"btnSozlesmeIncele"_s}
                                     << QStringList{u"btnSozlesmeYazdir"_s, u"actSenetBas"_s, u"actSenetDokumu"_s,
                                                    u"actSenetIptal"_s, u"actSenetIptalGeriAl"_s};
}

void TestContractsTab::rightsOnMoneyCommands()
{
    QFETCH(QStringList, rights);
    QFETCH(QString, box);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, enabled);
    m_fx->loginWithRights(rights);
    TfrmOgrenci &card = m_fx->openCard();
    // "on-off" ticks and then unticks, so the row checks the state that unticking restores, not
    // the initial one.
    if (box != u"off"_s)
        card.search->chkDonemBagimsiz->setChecked(true);
    if (box == u"on-off"_s)
        card.search->chkDonemBagimsiz->setChecked(false);
    QCOMPARE(offered(card, true), visible);
    QCOMPARE(offered(card, false), enabled);
    QVERIFY(!card.contracts->grdSozlesme->isHidden());  // the contract list shows whatever the rights
}

void TestContractsTab::contractCommandsHiddenUntilTheirScreenExists()
{
    // Cleared before the card opens, so the tab is built with no opener; cleanup still restores
    // the saved one.
    CardMoneyLinks::openContract = nullptr;
    TfrmOgrenci &card = m_fx->openCard();
    QVERIFY(card.contracts->btnYeniSozlesme->isHidden());
    QVERIFY(card.contracts->btnSozlesmeIncele->isHidden());
    // Collections come with their own module.
    QVERIFY(card.contracts->btnSenetOde->isHidden());
    // The actions are checked with isVisible and the buttons with isHidden. The action's text
    // names any action that fails.
    for (QAction *action : {card.contracts->actSenetOde, card.contracts->actTahsilatMakbuzu})
        QVERIFY2(!action->isVisible(), qPrintable(action->text()));
}

void TestContractsTab::balanceCountsCancelledNotes()
{
    // Notes of 1.000,00 paid in full, 1.000,00 cancelled and unpaid, and 500,00 with 200,50 paid.
    // The due footer is 2.500,00 and the count is 3, both including the cancelled note. The paid
    // footer is 1.200,50, and the balance 2.500,00 − 1.200,50 = 1299,50 also keeps the cancelled
    // note; the label prints it without a thousands separator.
    const int contract = m_fx->addContract(250000);
    m_fx->addNote(contract, QDate(2026, 10, 1), 100000, 100000);
    const int cancelled = m_fx->addNote(contract, QDate(2026, 11, 1), 100000, 0, 1);
    m_fx->addNote(contract, QDate(2026, 12, 1), 50000, 20050);
    ContractsTab &tab = m_fx->openContracts();
    QCOMPARE(tab.tblSenetler->rowCount(), 3);
    QCOMPARE(tab.grdSenetler->footerText(u"VADEMIKTARI"_s), u"2.500,00"_s);
    QCOMPARE(tab.grdSenetler->footerText(u"ODEMEMIKTARI"_s), u"1.200,50"_s);
    QCOMPARE(tab.grdSenetler->footerText(u"VADETARIHI"_s), u"3"_s);
    QCOMPARE(tab.lblBakiye->text(), u"Sözleşme Bakiye: 1299,50"_s);
    // Only the cancelled note is painted as cancelled.
    for (int row = 0; row < tab.tblSenetler->rowCount(); ++row) {
        // Rows are matched by ID rather than by position, so the order in which the list sorts its
        // notes does not affect the check.
        const bool isCancelled = tab.tblSenetler->value(row, tab.tblSenetler->fieldIndex(u"ID"_s)).toInt() == cancelled;
        QCOMPARE(tab.grdSenetler->gridModel()->rowStyle(row), isCancelled ? u"iptal"_s : QString());
        // The colour is read through the grid model's index for that source row, so the check
        // follows the grid's own mapping of rows.
        const QModelIndex cell = tab.grdSenetler->gridModel()->indexOfSourceRow(row);
        QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), isCancelled);
    }
}

void TestContractsTab::contractListFollowsTheStudent()
{
    // Two contracts a year apart: the newer has one note and the older has two. A second student
    // with none is added, so each switch shows a different count.
    const int older = m_fx->addContract(100000, QDate(2025, 9, 1));
    const int newer = m_fx->addContract(200000);
    m_fx->addNote(newer, QDate(2026, 10, 1), 200000);
    m_fx->addNote(older, QDate(2025, 10, 1), 50000);
    m_fx->addNote(older, QDate(2025, 11, 1), 50000);
    const int other = m_fx->add({.name = u"Ali"_s, .surname = u"Demir"_s});
    TfrmOgrenci &card = m_fx->openCard();
    ContractsTab &tab = *card.contracts;
    // Moving the card to the student is enough for the contract list to follow.
    QVERIFY(card.tblOgrenci()->locateKey(m_fx->student));
    QCOMPARE(tab.tblSozlesme->rowCount(), 2);
    QCOMPARE(tab.contractId().toInt(), newer);  // newest first
    // Showing the tab opens the notes of the current contract, which is the newer one.
    m_fx->openContracts();
    QCOMPARE(tab.tblSenetler->rowCount(), 1);
    QVERIFY(tab.tblSozlesme->locate(u"ID"_s, older));
    QCOMPARE(tab.tblSenetler->rowCount(), 2);
    QCOMPARE(tab.tblEgitim->isOpen(), true);
    // A student with no contracts empties both lists instead of keeping the previous student's
    // rows.
    QVERIFY(card.tblOgrenci()->locateKey(other));
    QCOMPARE(tab.tblSozlesme->rowCount(), 0);
    QCOMPARE(tab.tblSenetler->rowCount(), 0);
    // Another tab closes the notes; the contract list stays.
    card.pcOgrenci->setCurrentWidget(card.tsTemel);
    QVERIFY(!tab.tblSenetler->isOpen());
    // Returning to the first student reads the contract list again even though the notes page is
    // no longer shown.
    QVERIFY(card.tblOgrenci()->locateKey(m_fx->student));
    QCOMPARE(tab.tblSozlesme->rowCount(), 2);
}

void TestContractsTab::unsavedStudentHasNoContractsTab()
{
    TfrmOgrenci &card = m_fx->openCard();
    // btnYeniClick leaves the card on a student that is not yet saved. Choosing the tab then shows
    // the message, returns to tsTemel and never opens the notes.
    card.btnYeniClick();
    MessageRecorder messages;
    card.pcOgrenci->setCurrentWidget(card.tsSozlesmeler);
    QCOMPARE(messages.texts(), QStringList{u"Öncelikle Öğrenciyi Kaydetmelisiniz!"_s});
    QCOMPARE(card.pcOgrenci->currentWidget(), card.tsTemel);
    QVERIFY(!card.contracts->tblSenetler->isOpen());
}

void TestContractsTab::contractCommandsOpenTheContractScreen()
{
    ContractsTab &tab = m_fx->openContracts();
    MessageRecorder messages;
    // With no contract, btnSozlesmeIncele warns and never calls the opener.
    click(tab.btnSozlesmeIncele);
    QCOMPARE(messages.texts(), QStringList{u"Sözleşme Seçmediniz!"_s});
    QVERIFY(m_opened.isEmpty());
    // btnYeniSozlesme calls the opener even when there is no contract, passing a null QVariant.
    click(tab.btnYeniSozlesme);
    QCOMPARE(m_opened, QVariantList{QVariant()});
    // The contract is written straight to the table, so shown() must read the list again before
    // btnSozlesmeIncele can pass its ID.
    const int contract = m_fx->addContract(90000);
    tab.shown();
    click(tab.btnSozlesmeIncele);
    QCOMPARE(m_opened.last().toInt(), contract);
}

KURS_REGISTER_TEST(TestContractsTab)
#include "TestContractsTab.moc"
