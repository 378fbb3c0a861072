/*
 * Checks two collection lists against rows worked out by hand. StudentCashPayments lists free cash
 * rows matched by the name stored on them; ContractMonths::totals sums contract amounts per
 * calendar month. Each test gets a fresh FinanceFixture from init. addPayments books the listed
 * rows and the rows the list must leave out. The query tests read rows through
 * FinanceFixture::rows; the screen tests read the grid's display texts and footers, and a last
 * test runs the two ribbon commands and records which forms they open.
 */
#include "FinanceFixture.h"
#include "TestMain.h"

#include "app/CommandTable.h"
#include "financial_reports/ContractMonths.h"
#include "financial_reports/FinancialReportCommands.h"
#include "financial_reports/StudentCashPayments.h"
#include "financial_reports/uGunlukSozlesmeToplami.h"
#include "financial_reports/uOgrenciOdemeKasa.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

// The two lists of the collections: a student's free cash rows and the contract
// totals per month, against rows worked out by hand.
class TestCollectionLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void studentCashPayments_data();
    void studentCashPayments();
    void cashPaymentsScreen();
    void contractTotalsInCalendarOrder();
    void ribbonCommandsOpenTheLists();

private:
    // Free cash rows of 10-12 March 2026 and the rows the list must leave out.
    void addPayments();
    std::optional<FinanceFixture> m_fx;
};

namespace {

// Display texts of one column for the rows the grid's model currently shows, in shown order.
QStringList columnTexts(const DataGrid *grid, const QString &field)
{
    QStringList texts;
    const int column = grid->gridModel()->columnOf(field);
    for (int row : grid->gridModel()->filteredRows())
        texts << grid->gridModel()->displayText(row, column);
    return texts;
}

} // namespace

void TestCollectionLists::init()
{
    m_fx.emplace();
}

void TestCollectionLists::cleanup()
{
    m_fx.reset();
}

void TestCollectionLists::addPayments()
{
    FinanceFixture &f = *m_fx;
    const int ali = f.addStudent(u"Ali"_s, u"Kaya"_s);
    const int contract = f.addContract(ali, 100000);
    const int note = f.addNote({contract, ali, QDate(2026, 3, 5), 100000, 40000});
    // Gives a row the income or expense type and the free reference that match its kind, so the
    // note-collection row booked below is the only one with a note reference.
    const auto free = [&f](FinanceFixture::Cash row) {
        row.type = row.kind == 1 ? f.incomeType : f.expenseType;
        row.reference = row.kind == 1 ? u"Kasa Tahsilat"_s : u"Kasa Ödeme"_s;
        f.addCash(row);
    };
    free({.date = QDate(2026, 3, 10), .cents = 15000, .student = ali, .name = u"Ali Kaya"_s});
    free({.date = QDate(2026, 3, 10), .cents = 6000, .name = u"Ayşe Yılmaz"_s});
    free({.kind = 2, .date = QDate(2026, 3, 11), .cents = 2000, .student = ali, .name = u"Ali Kaya"_s});
    // The only listed row in term 2; the term-only case leaves it out.
    free({.date = QDate(2026, 3, 12), .cents = 7500, .term = f.secondTerm, .name = u"Aliye Demir"_s});
    // Never listed: a note's collection, the days around the span, a row without
    // a student, another branch.
    f.addCash({.date = QDate(2026, 3, 11), .cents = 40000, .type = f.incomeType,
               .reference = u"Sözleşme Senet Tahsilatı"_s, .referenceId = note, .student = ali, .name = u"Ali Kaya"_s});
    free({.date = QDate(2026, 3, 9), .cents = 3300, .name = u"Ali Kaya"_s});
    free({.date = QDate(2026, 3, 13), .cents = 4400, .name = u"Ali Kaya"_s});
    // No student and no name; the Ayşe row also has no student id but is listed, so the name is
    // what the list matches on.
    free({.kind = 2, .date = QDate(2026, 3, 10), .cents = 500});
    free({.date = QDate(2026, 3, 10), .cents = 77700, .branch = u"2"_s, .name = u"Ali Kaya"_s});
}

void TestCollectionLists::studentCashPayments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("termOnly");
    QTest::addColumn<QStringList>("expected");  // OGRENCIADI|ISLEMTURU|ISLEMTUTARI|ISLEMADI, by date

    const QString ali = u"Ali Kaya|1|150.00|Aidat"_s;
    const QString ayse = u"Ayşe Yılmaz|1|60.00|Aidat"_s;
    const QString refund = u"Ali Kaya|2|20.00|Kırtasiye"_s;
    const QString aliye = u"Aliye Demir|1|75.00|Aidat"_s;
    // Every named row in the span, ordered by date: Ali 150, Ayşe 60, Ali's 20 refund, Aliye 75.
    QTest::newRow("every named student") << QString() << false << QStringList{ali, ayse, refund, aliye};
    // "li" matches inside "Ali Kaya" and "Aliye Demir" but not "Ayşe Yılmaz".
    QTest::newRow("part of a name, anywhere in it") << u"li"_s << false << QStringList{ali, refund, aliye};
    // The typed name is trimmed before matching, so it behaves like "Ali".
    QTest::newRow("blanks around the name") << u"  Ali "_s << false << QStringList{ali, refund, aliye};
    QTest::newRow("active term only") << u"Ali"_s << true << QStringList{ali, refund};
    QTest::newRow("no such student") << u"Mehmet"_s << false << QStringList{};
    // Quotes are matched as part of a name, so this matches nothing rather than every row.
    QTest::newRow("quote and SQL typed as a name") << u"x' or '1'='1"_s << false << QStringList{};
}

void TestCollectionLists::studentCashPayments()
{
    QFETCH(QString, name);
    QFETCH(bool, termOnly);
    QFETCH(QStringList, expected);
    addPayments();
    // Term 0 means every term; termOnly passes the session's term id.
    const StudentCashFilter filter{u"1"_s, QDate(2026, 3, 10), QDate(2026, 3, 12), termOnly ? Oturum.termId : 0, name};
    QCOMPARE(m_fx->rows(StudentCashPayments::query(filter),
                        {u"OGRENCIADI"_s, u"ISLEMTURU"_s, u"ISLEMTUTARI"_s, u"ISLEMADI"_s}),
             expected);
}

void TestCollectionLists::cashPaymentsScreen()
{
    addPayments();
    MessageRecorder messages;
    TfrmOgrenciOdemeKasa screen;
    screen.show();
    // The dates default to the first of the current month through today.
    QCOMPARE(screen.edtTarih1->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    QCOMPARE(screen.edtTarih2->date(), QDate::currentDate());

    screen.edtTarih1->setDate(QDate(2026, 3, 10));
    screen.edtTarih2->setDate(QDate(2026, 3, 12));
    typeText(screen.edtAdiSoyadi, u"Ali"_s);
    click(screen.btnListele);
    QVERIFY(messages.isEmpty());
    // Kind 1 shows as "Gelir" and kind 2 as "Gider". Ayşe does not match "Ali".
    QCOMPARE(columnTexts(screen.grid(), u"ISLEMTURU"_s), (QStringList{u"Gelir"_s, u"Gider"_s, u"Gelir"_s}));
    QCOMPARE(columnTexts(screen.grid(), u"OGRENCIADI"_s),
             (QStringList{u"Ali Kaya"_s, u"Ali Kaya"_s, u"Aliye Demir"_s}));
    QCOMPARE(screen.grid()->footerText(u"ISLEMADI"_s), u"Sayısı : 3"_s);
    // The footer adds amounts whatever their kind: 150 + 20 + 75 = 245,00.
    QCOMPARE(screen.grid()->footerText(u"ISLEMTUTARI"_s), u"245,00"_s);

    // Rows booked meanwhile show on the next run.
    m_fx->addCash({.date = QDate(2026, 3, 11), .cents = 1000, .type = m_fx->incomeType, .name = u"Ali Kaya"_s});
    screen.chkDonem->setChecked(true);
    click(screen.btnListele);
    // Term 1 drops Aliye's 75 and adds the new 10: 150 + 20 + 10 = 180,00.
    QCOMPARE(screen.grid()->footerText(u"ISLEMTUTARI"_s), u"180,00"_s);

    // "Excel'e Aktar" writes the grid as listed.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"odemeler.txt"_s);
    // The file dialog is replaced by a fixed path and restored after the click, so later tests get
    // the normal provider.
    const GridExport::FileNameProvider previous = GridExport::fileNameProvider();
    GridExport::fileNameProvider() = [&path](QWidget *, const QString &, const QStringList &, const QString &selected) {
        return GridExport::SaveChoice{path, selected};
    };
    click(screen.btnExcel);
    GridExport::fileNameProvider() = previous;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(file.readAll());
    // The export follows the term-filtered grid, so Aliye's term-2 row is absent.
    QVERIFY2(exported.contains(u"Gider"_s) && exported.contains(u"Kırtasiye"_s) && !exported.contains(u"Aliye"_s),
             qPrintable(exported));

    // A span left open or given backwards is refused, and the list stays as it was.
    const struct {
        QDate from, to;
        QString message;
    } refusals[] = {{{}, QDate(2026, 3, 12), u"Listelenecek gün aralığını giriniz!"_s},
                    {QDate(2026, 3, 10), {}, u"Listelenecek gün aralığını giriniz!"_s},
                    {QDate(2026, 3, 13), QDate(2026, 3, 12), u"İlk tarih son tarihten sonra olamaz!"_s}};
    for (const auto &refusal : refusals) {
        messages.clear();
        screen.edtTarih1->setDate(refusal.from);
        screen.edtTarih2->setDate(refusal.to);
        click(screen.btnListele);
        QCOMPARE(messages.texts(), QStringList{refusal.message});
        QCOMPARE(messages.last().caption, u"Uyarı"_s);
        // After each refusal the grid still holds the three rows of the last run.
        QCOMPARE(screen.tblKasa()->rowCount(), 3);
    }
}

void TestCollectionLists::contractTotalsInCalendarOrder()
{
    FinanceFixture &f = *m_fx;
    const int student = f.addStudent(u"Ece"_s, u"Su"_s);
    // Term 1, 1000.00 in January 2026; the term-2 500.00 later in January only counts when every
    // term is listed.
    f.addContract(student, 100000, 1, 0, QDate(2026, 1, 10));
    f.addContract(student, 50000, f.secondTerm, 0, QDate(2026, 1, 20));
    f.addContract(student, 200000, 1, 0, QDate(2026, 2, 5));
    // The 700.00 free contract never enters any total.
    f.addContract(student, 70000, 1, 1, QDate(2026, 2, 6));  // free
    f.addContract(student, 40000, 1, 0, QDate(2025, 12, 15));
    // A contract whose flag was left empty is not a free one.
    const int unflagged = f.addContract(student, 30000, 1, 0, QDate(2026, 8, 1));
    f.sql(u"update sozlesme set ucretsiz = null where id = :p0"_s, {unflagged});
    // Branch 2, so its 99.99 appears in no row.
    f.insert(u"insert into sozlesme (ogrenciid, subeno, donemid, toplamtutar, sozlesmetarihi)"
             " values (:p0, '2', 1, 9999, '2026-01-11')"_s,
             {student});

    // By month number within the year: the names' alphabet would put "Ağustos" first.
    const QStringList fields{u"YIL"_s, u"AYNO"_s, u"AY"_s, u"TOPLAM"_s};
    // All terms: January 1000 + 500 = 1500, February 2000 without the free 700, and August 300
    // from the NULL flag.
    QCOMPARE(f.rows(ContractMonths::totals(u"1"_s, 0), fields),
             (QStringList{u"2025|12|Aralık|400.00"_s, u"2026|1|Ocak|1500.00"_s, u"2026|2|Şubat|2000.00"_s,
                          u"2026|8|Ağustos|300.00"_s}));
    // Term 1 only changes January, to 1000.00.
    QCOMPARE(f.rows(ContractMonths::totals(u"1"_s, 1), fields),
             (QStringList{u"2025|12|Aralık|400.00"_s, u"2026|1|Ocak|1000.00"_s, u"2026|2|Şubat|2000.00"_s,
                          u"2026|8|Ağustos|300.00"_s}));

    TfrmGunlukSozlesmeToplami screen;
    screen.show();
    click(screen.btnListele);
    QCOMPARE(columnTexts(screen.grid(), u"AY"_s), (QStringList{u"Aralık"_s, u"Ocak"_s, u"Şubat"_s, u"Ağustos"_s}));
    QCOMPARE(columnTexts(screen.grid(), u"YIL"_s), (QStringList{u"2025"_s, u"2026"_s, u"2026"_s, u"2026"_s}));
    // 400 + 1500 + 2000 + 300 = 4.200,00.
    QCOMPARE(screen.grid()->footerText(u"TOPLAM"_s), u"4.200,00"_s);
    click(screen.btnBuDonem);
    // Dropping the term-2 500 gives 3.700,00.
    QCOMPARE(screen.grid()->footerText(u"TOPLAM"_s), u"3.700,00"_s);
}

void TestCollectionLists::ribbonCommandsOpenTheLists()
{
    registerFinancialReportCommands();
    QStringList shown;
    // The hook records each modal form's object name instead of showing it.
    ModalHookScope hook([&shown](Form *form) { shown << form->objectName(); });
    for (const char *command : {"mnKasadanOdemeler", "mnSozlesmeToplam"})
        QVERIFY2(CommandActions::run(*CommandTable::find(QString::fromLatin1(command))), command);
    // Clears the command actions so later tests start without them.
    CommandActions::clear();
    QCOMPARE(shown, (QStringList{u"frmOgrenciOdemeKasa"_s, u"frmGunlukSozlesmeToplami"_s}));
}

KURS_REGISTER_TEST(TestCollectionLists)
#include "TestCollectionLists.moc"
