/*
 * Prints every note and contract template through the tab's commands, over one contract that init
 * builds for each test. The contract is 3.750,50 with a 750,50 down payment and a guarantor, one
 * enrolment, and three notes of 1.000,00: one paid by a collection, one cancelled and one still
 * owed. ModalHookScope callbacks fill each print dialog, then hand the preview to readPreview,
 * whose text, warnings, unresolved variables and page count are checked. Templates are read from
 * templateFolder(), which init sets as Oturum.designFolder.
 */
#include "NotesFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"

#include "notes/ContractsTab.h"
#include "notes/uSenetYazdir.h"
#include "notes/uSozlesmeYazdir.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"
#include "students/uKresOgrenci.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

} // namespace

// Every template the notes and contracts print, over a demo-like contract.
class TestNoteTemplates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_fx.reset(); }

    void notePrints_data();
    void notePrints();
    void wholePlanNeedsADueDate();
    void contractTemplates_data();
    void contractTemplates();
    void contractPrintWithoutContract();

private:
    std::optional<NotesFixture> m_fx;
};

void TestNoteTemplates::init()
{
    m_fx.emplace();
    Oturum.designFolder = templateFolder();
    const int contract = m_fx->addContract(375050);
    // addContract takes only a total, so the down payment and the guarantor are written straight
    // to sozlesme.
    m_fx->sql(u"update sozlesme set pesinat = 75050, borclukefiladi = 'Mehmet Yılmaz' where id = :p0"_s, {contract});
    m_fx->addEnrolment(contract);
    // The notes fall due on 05.10, 05.11 and 05.12.2026: the first is paid by collection M-7, the
    // second is cancelled and the third is owed. Prints that skip cancelled notes must never show
    // 05.11.2026.
    const int paid = m_fx->addNote(contract, QDate(2026, 10, 5), 100000, 100000);
    m_fx->addCollection(paid, 100000, QDate(2026, 10, 5), u"M-7"_s);
    m_fx->addNote(contract, QDate(2026, 11, 5), 100000, 0, 1);
    m_fx->addNote(contract, QDate(2026, 12, 5), 100000);
    m_fx->openContracts();
}

void TestNoteTemplates::notePrints_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("pages");
    // The amount of each note, 1.000,00, written in words as the templates print it.
    const QString words = u"BİN TL "_s;
    QTest::newRow("Senet Bas") << u"actSenetBas"_s << u"senetbasim"_s
                               << QStringList{u"EMRE MUHARRER SENET (BONO)"_s, u"05.12.2026"_s, words,
                                              u"Ayşe Yılmaz"_s, u"Deniz Yılmaz"_s, u"Papatya Anaokulu"_s}
                               << 1;
    // Two pages, carrying the paid 05.10 note and the owed 05.12 note but not the cancelled one.
    QTest::newRow("Senet Basım Tekli") << u"actSenetBasimTekli"_s << u"senetbasim_tekli"_s
                                       << QStringList{u"05.10.2026"_s, u"05.12.2026"_s, words, u"Kefil: Mehmet Yılmaz"_s}
                                       << 2;
    // The statement lists all three notes with their states. Kalan is 3.000,00 − 1.000,00 paid =
    // 2.000,00, and the contract's 3.750,50 appears in words.
    QTest::newRow("Senet Dökümü") << u"actSenetDokumu"_s << u"senetdokum"_s
                                  << QStringList{u"SENET DÖKÜMÜ"_s, u"İptal"_s, u"Ödendi"_s, u"Bekliyor"_s,
                                                 u"Kalan: 2.000,00 TL"_s, u"Toplam Senet Sayısı: 3"_s,
                                                 u"ÜÇBİNYEDİYÜZELLİ TL , ELLİ KR"_s, u"Sınıfı: Papatya"_s}
                                  << 1;
    // The combined note prints the due date set in the dialog, 31.12.2026, and the 3.000,00 of all
    // three notes, the cancelled one included.
    QTest::newRow("Senet Basım Genel Toplamlı") << u"actSenetBasimGenel"_s << u"senetbasimtekli_genel"_s
                                                << QStringList{u"31.12.2026"_s, u"3.000,00 TL"_s, u"ÜÇBİN TL "_s,
                                                               u"Ayşe Yılmaz"_s}
                                                << 1;
}

void TestNoteTemplates::notePrints()
{
    QFETCH(QString, command);
    QFETCH(QString, templateName);
    QFETCH(QStringList, expected);
    QFETCH(int, pages);
    Printed printed;
    ModalHookScope hook([&](Form *form) {
        if (auto *dialog = qobject_cast<TfrmSenetYazdir *>(form)) {
            QCOMPARE(dialog->edtSenetTutari->amount(), Decimal::fromCents(300000));  // cancelled note included
            // Setting the due date satisfies the dialog's check, which wholePlanNeedsADueDate
            // exercises without it.
            dialog->edtVadeTarihi->setDate(QDate(2026, 12, 31));
            click(dialog->btnTamam);
            return;
        }
        // Any other form is the preview, read against the template that this row names.
        printed = readPreview(form, templateName);
    });
    m_fx->card->contracts->findChild<QAction *>(command)->trigger();
    QVERIFY2(printed.warnings.isEmpty(), qPrintable(printed.warnings.join(u'\n')));
    QVERIFY2(printed.unresolved.isEmpty(), qPrintable(printed.unresolved.join(u", "_s)));
    for (const QString &text : expected)
        QVERIFY2(printed.text.contains(text), qPrintable(text + u" not in:\n"_s + printed.text));
    // A "[" left in the text means a variable was printed without being replaced.
    QVERIFY2(!printed.text.contains(u'['), qPrintable(printed.text));
    QCOMPARE(printed.pages, pages);
    // senetdokum lists the cancelled note on purpose, and senetbasimtekli_genel is excluded by
    // name, so only the per-note prints are checked here.
    if (templateName.startsWith(u"senetbasim"_s) && templateName != u"senetbasimtekli_genel"_s)
        QVERIFY2(!printed.text.contains(u"05.11.2026"_s), "a cancelled note is no longer owed");
}

void TestNoteTemplates::wholePlanNeedsADueDate()
{
    MessageRecorder messages;
    bool previewed = false;
    ModalHookScope hook([&](Form *form) {
        if (auto *dialog = qobject_cast<TfrmSenetYazdir *>(form))
            click(dialog->btnTamam);
        else
            previewed = true;
    });
    // Pressing Tamam with no due date stops at the message, before any preview opens.
    m_fx->card->contracts->actSenetBasimGenel->trigger();
    QCOMPARE(messages.texts(), QStringList{u"Vade Tarihini Girmediniz!"_s});
    QVERIFY(!previewed);
}

void TestNoteTemplates::contractTemplates_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("title");
    const char *titles[] = {"KAYIT SÖZLEŞMESİ", "YARIM GÜN EĞİTİM SÖZLEŞMESİ", "KURS KAYIT SÖZLEŞMESİ",
                            "ETÜT HİZMET SÖZLEŞMESİ", "YAZ OKULU SÖZLEŞMESİ", "SERVİS HİZMET SÖZLEŞMESİ",
                            "YEMEK HİZMETİ SÖZLEŞMESİ", "ÖZEL DERS SÖZLEŞMESİ"};
    // The radio choices run from 1 to 8, each paired with the title its template prints.
    for (int i = 1; i <= 8; ++i)
        QTest::addRow("Şablon-%d", i) << i << QString::fromUtf8(titles[i - 1]);
}

void TestNoteTemplates::contractTemplates()
{
    QFETCH(int, choice);
    QFETCH(QString, title);
    Printed printed;
    QString chosen;
    ModalHookScope hook([&](Form *form) {
        if (auto *dialog = qobject_cast<TfrmSozlesmeYazdir *>(form)) {
            QCOMPARE(dialog->edtKisi->text(), u"Ayşe Yılmaz"_s);  // the mother is the guardian
            // The issue date defaults to today, so this check follows the day on which the test
            // runs.
            QCOMPARE(dialog->edtDuzenleme->date(), QDate::currentDate());
            dialog->edtBaslama->setDate(QDate(2026, 9, 1));
            dialog->edtBitis->setDate(QDate(2027, 6, 30));
            dialog->edtTamGun->setAmount(Decimal::fromCents(850000));
            dialog->edtYarimGun->setAmount(Decimal::fromCents(550000));
            dialog->edtHizmet->setText(u"Okul Öncesi Eğitim"_s);
            dialog->edtSure->setText(u"10 ay"_s);
            dialog->edtDiger->setText(u"Servis dahil"_s);
            dialog->edtOdemeSekli->setText(u"Senetli"_s);
            dialog->rgSablon->setValue(choice);
            // The template name is taken before printing, so the preview hook, called while
            // btnYazdir runs, reads against the right template.
            chosen = dialog->templateName();
            click(dialog->btnYazdir);
            return;
        }
        printed = readPreview(form, chosen);
    });
    click(m_fx->card->contracts->btnSozlesmeYazdir);
    // Choice n must select the template named "sozlesme" followed by n.
    QCOMPARE(chosen, u"sozlesme%1"_s.arg(choice));
    QVERIFY2(printed.warnings.isEmpty(), qPrintable(printed.warnings.join(u'\n')));
    QVERIFY2(printed.unresolved.isEmpty(), qPrintable(printed.unresolved.join(u", "_s)));
    QVERIFY2(!printed.text.contains(u'['), qPrintable(printed.text));
    for (const QString &text : {title, u"Ayşe Yılmaz"_s, u"Deniz Yılmaz"_s, u"Papatya"_s, u"Tam Gün"_s,
                                u"ÜÇBİNYEDİYÜZELLİ TL , ELLİ KR"_s, u"Okul Öncesi Eğitim"_s, u"Senetli"_s,
                                u"Bağdat Cad. No: 12 Kadıköy"_s})
        QVERIFY2(printed.text.contains(text), qPrintable(text + u" not in:\n"_s + printed.text));
}

void TestNoteTemplates::contractPrintWithoutContract()
{
    // Notes and enrolments are deleted before the contracts they belong to. shown() then reads the
    // tab again with no contract.
    m_fx->sql(u"delete from senetler"_s);
    m_fx->sql(u"delete from egitimler"_s);
    m_fx->sql(u"delete from sozlesme"_s);
    ContractsTab &tab = *m_fx->card->contracts;
    tab.shown();
    MessageRecorder messages;
    QStringList opened;
    ModalHookScope hook([&opened](Form *form) { opened << QString::fromLatin1(form->metaObject()->className()); });
    click(tab.btnSozlesmeYazdir);
    // Without a contract the print button only warns; no dialog or preview opens.
    QCOMPARE(messages.texts(), QStringList{u"Sözleşme Seçmediniz!"_s});
    QVERIFY(opened.isEmpty());
}

KURS_REGISTER_TEST(TestNoteTemplates)
#include "TestNoteTemplates.moc"
