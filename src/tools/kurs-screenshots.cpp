// Renders the login panel, the main window after a login, some of the
// screens its commands open (the student card on two tabs, the statistics, two
// student reports in preview) and the report designer into PNG files for the
// user guide:
// kurs-screenshots DATABASE OUTPUT_FOLDER [USER PASSWORD].
// On a display (scripts/screenshots starts Xvfb) a picture is what the screen
// shows where the window stands, focus included; offscreen it is the widget
// drawn alone. Modal screens met on the way (branch dialog, reminders) are
// confirmed or closed so the run never waits for a hand.
#include "activities/uFaaliyetEkle.h"
#include "activities/uFaaliyetRapor.h"
#include "activities/uFaaliyetler.h"
#include "admin/uDonemAktarim.h"
#include "app/CommandTable.h"
#include "app/IconTheme.h"
#include "app/ScreenCommands.h"
#include "app/frmSubeSec.h"
#include "app/uKresAna.h"
#include "attendance/uDevamsizlikCizelge.h"
#include "cash/uKresKasa.h"
#include "collections/uTopluTahsilat.h"
#include "contracts/uKresSozlesme.h"
#include "curriculum/RichTextEditor.h"
#include "curriculum/uMufredat.h"
#include "curriculum/uMufredatEkle.h"
#include "meals/uRaporYemek.h"
#include "meals/uYemekPlan.h"
#include "personnel/uPersonel.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "development/DevelopmentStudent.h"
#include "development/uGelisim.h"
#include "development/uGelisimRaporu.h"
#include "notes/ContractsTab.h"
#include "notes/uSozlesmeYazdir.h"
#include "observations/uGozlemFormuEkle.h"
#include "observations/uGozlemListesi.h"
#include "platform/db/Query.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportExporter.h"
#include "invoices/FaturaEkle.h"
#include "invoices/uFaturaListesi.h"
#include "platform/sheet/XlsxWriter.h"
#include "financial_reports/uGunlukSozlesmeToplami.h"
#include "financial_reports/uOgrenciOdemeKasa.h"
#include "financial_reports/uRaporGunlukKasa.h"
#include "financial_reports/uRaporKasaAylik.h"
#include "financial_reports/uRaporSenet.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "preregistration/uOnKayit.h"
#include "session/Oturum.h"
#include "statistics/uIstatistik.h"
#include "student_documents/uOgrenciEksikEvrak.h"
#include "student_import/uExcelAktar.h"
#include "student_reports/StudentReportForm.h"
#include "student_selection/uOgrenciSec.h"
#include "students/uKresOgrenci.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>

namespace {

// Message boxes are answered without a screen: Ok, and No to questions.
class SilentMessages : public Messages::Handler {
public:
    // Answers every message without showing it: the text goes to standard error, and the answer is
    // Ok only when the box offers nothing but Ok; any other button set gets No, so questions such
    // as "delete?" or "discard?" are always refused.
    Messages::Answer handle(const Messages::Message &message) override
    {
        QTextStream(stderr) << "mesaj: " << message.text << '\n';
        return message.buttons == Messages::Buttons::Ok ? Messages::Answer::Ok : Messages::Answer::No;
    }
};

// Lets the window reach the screen and take the focus it asks for.
void settle(QWidget *window)
{
    // Asking for activation first lets the wait loop below succeed under a window manager that
    // would otherwise leave the new window inactive.
    window->activateWindow();  // what a window manager does for a new window
    QElapsedTimer clock;
    clock.start();
    // Waits at most three seconds for the window to be exposed and active, handling events in
    // slices of up to 50 ms with a 20 ms pause between them; offscreen, or when activation never
    // comes, the loop simply times out.
    while (clock.elapsed() < 3000
           && !(window->windowHandle() && window->windowHandle()->isExposed() && window->isActiveWindow())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    // Forty further rounds of event handling with 25 ms pauses, at least one second in all, give
    // delayed painting and preview page layout time to finish before the grab.
    for (int i = 0; i < 40; ++i) {  // painting, and pages a preview lays out
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(25);
    }
}

// Settles the window, then prefers a grab of the real screen so the picture holds the frame, focus
// marks and anything the window manager draws.
QPixmap picture(QWidget *window)
{
    settle(window);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (QScreen *screen = window->screen()) {
            // The frame is clipped to the screen so a window reaching past the edge still yields a
            // grab of its visible part rather than a region outside the screen.
            const QRect frame = window->frameGeometry().intersected(screen->geometry());
            const QPixmap shown = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            // A null pixmap means the screen grab failed; the widget's own rendering is used
            // instead, as on the offscreen platform or when the window has no screen.
            if (!shown.isNull())
                return shown;
        }
    }
    return window->grab();
}

// Writes the picture of a widget under a name in the output folder; the format follows the file
// suffix, and success prints the path on standard output.
bool save(QWidget *widget, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    // A failed write is reported on standard error and returned as false, so the caller's overall
    // result turns into an error exit code.
    if (!picture(widget).save(path)) {
        QTextStream(stderr) << "yazılamadı: " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

// The cash book on this month, and the receipts of a note's collection and of a
// payment printed from it.
// The student card, on its first tab and on the family tab.
bool saveStudentCard(Application &app, const QDir &folder)
{
    bool ok = true;
    // The hook runs for each modal form the command opens; it acts only on the student card and
    // leaves every other form to the command itself.
    Form::setModalHook([&](Form *form) {
        auto *card = qobject_cast<TfrmOgrenci *>(form);
        if (!card)
            return;
        app.processEvents();
        // save comes first in the expression so it is always called; a picture that failed earlier
        // never stops the later ones from being written.
        ok = save(card, folder, QStringLiteral("ogrenci-karti.png")) && ok;
        // Switching tabs and then handling events repaints the card on the family page before the
        // second grab.
        card->pcOgrenci->setCurrentWidget(card->tsVeli);
        app.processEvents();
        ok = save(card, folder, QStringLiteral("ogrenci-karti-veli.png")) && ok;
    });
    // The command's own result is combined with the results of the grabs taken inside the hook
    // while the card was open.
    return CommandActions::run(QStringLiteral("ogrenciKarti")) && ok;
}

// A student who still owes documents: the missing-documents screen, then the
// student certificate printed from the card.
bool saveStudentDocuments(Application &app, const QDir &folder)
{
    // One hook serves three forms in turn: the card, the missing-documents screen its action
    // opens, and the certificate preview its second action opens.
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        if (qobject_cast<TfrmOgrenciEksikEvrak *>(form)) {
            ok = save(form, folder, QStringLiteral("eksik-evraklar.png")) && ok;
            return;
        }
        if (qobject_cast<ReportPreview *>(form)) {
            ok = save(form, folder, QStringLiteral("ogrenci-belgesi.png")) && ok;
            return;
        }
        auto *card = qobject_cast<TfrmOgrenci *>(form);
        if (!card)
            return;
        // The count uses the read transaction, so it sees committed rows only.
        Query owes(&dModulKres->trOku);
        owes.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI_EKSIKEVRAKLAR WHERE OGRENCIID = :id"));
        Dataset *students = card->tblOgrenci();
        // Moves the student cursor until a student with at least one missing-document row is
        // current; when none has any, the loop ends with the cursor past the last row.
        for (students->first(); !students->isEof(); students->next()) {
            owes.param(QStringLiteral("id")) = students->value(QStringLiteral("ID"));
            owes.exec();
            const bool found = owes.value(0).toInt() > 0;
            // Closing the query after each count lets the same statement run again with the next
            // student's id.
            owes.close();
            if (found)
                break;
        }
        // Both actions are found on the card by object name and triggered in order, so the
        // missing-documents screen is grabbed before the certificate preview.
        for (const char *entry : {"actEksikEvrak", "actOgrenciBelgesi"})
            card->findChild<QAction *>(QLatin1String(entry))->trigger();
    });
    return CommandActions::run(QStringLiteral("ogrenciKarti")) && ok;
}

// One hook serves the cash screen and the receipt previews it prints; any form other than the cash
// screen is saved under the file name set just before its print button is clicked.
bool saveCashBook(Application &app, const QDir &folder)
{
    bool ok = true;
    QString receipt;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        auto *cash = qobject_cast<TfrmKasa *>(form);
        if (!cash) {
            ok = save(form, folder, receipt) && ok;
            return;
        }
        // The monthly view is chosen before the cash screen is grabbed, so the picture covers this
        // month's entries.
        cash->btnAylik->click();
        app.processEvents();
        ok = save(form, folder, QStringLiteral("kasa-ekrani.png")) && ok;
        const QList<QPair<QString, QString>> receipts = {
            {QStringLiteral("Sözleşme Senet Tahsilatı"), QStringLiteral("tahsilat-makbuzu.png")},
            {QStringLiteral("Kasa Ödeme"), QStringLiteral("tediye-makbuzu.png")},
        };
        for (const auto &[kind, file] : receipts) {
            receipt = file;
            // Each receipt prints the cash row found by its reference type; a type with no row
            // turns the result false, and the print button is clicked on whatever row is current.
            ok = dModulKres->tblKasa.locate(QStringLiteral("REFERANSTURU"), kind) && ok;
            cash->btnMakbuzYazdir->click();
        }
    });
    return CommandActions::run(QStringLiteral("kasa")) && ok;
}

// The staff card on its first staff member, with the general data and with the
// leave of a member who took some.
bool saveStaffCard(Application &app, const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        // Acts only on the staff card; the first picture shows the first staff member with the
        // general data.
        auto *card = qobject_cast<TfrmPersonel *>(form);
        if (!card)
            return;
        app.processEvents();
        ok = save(form, folder, QStringLiteral("personel-karti.png")) && ok;
        Dataset *staff = card->tblPersonel();
        // The empty loop only moves the staff cursor: it stops on the first member whose leave
        // table holds at least three rows, or runs past the last member if none does.
        for (staff->first(); !staff->isEof() && card->tblIzin()->rowCount() < 3; staff->next()) {
        }
        card->pcPersonel->setCurrentWidget(card->tsIzinler);
        app.processEvents();
        ok = save(form, folder, QStringLiteral("personel-izinleri.png")) && ok;
    });
    return CommandActions::run(QStringLiteral("personel")) && ok;
}

// The statistics on a chart chosen in its list, then the monthly table of this year.
bool saveStatistics(const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        // Acts only on the statistics screen; the chart is chosen from the navigation tree by its
        // caption.
        auto *statistics = qobject_cast<TfrmIstatistik *>(form);
        if (!statistics)
            return;
        QTreeWidget *list = statistics->lstGezinti;
        // findItems searches the whole tree for an exact caption; value(0) gives a null item when
        // nothing matches, which clears the selection instead of failing.
        list->setCurrentItem(list->findItems(Statistics::caption(Statistics::Chart::Age),
                                             Qt::MatchExactly | Qt::MatchRecursive).value(0));
        ok = save(form, folder, QStringLiteral("istatistik-grafik.png")) && ok;
        list->setCurrentItem(list->findItems(QStringLiteral("Aylara Göre Öğrenci Sayıları"),
                                             Qt::MatchExactly | Qt::MatchRecursive).value(0));
        // The monthly table is filled only when the list button is clicked, unlike the chart,
        // which is grabbed right after it is selected.
        statistics->btnListele->click();
        ok = save(form, folder, QStringLiteral("istatistik-aylik.png")) && ok;
    });
    return CommandActions::run(QStringLiteral("istatistikler")) && ok;
}

// The card's "Sözleşmeler" tab on the first listed student with a plan of
// notes, and three printed pages of that contract: the contract, the notes and
// the note list, as the printer gets them.
bool saveContracts(Application &app, const QDir &folder)
{
    bool ok = true;
    // Name of the next printed page; each print command below sets it first, and the preview
    // branch uses it when the preview opens.
    QString pageFile;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        if (auto *preview = qobject_cast<ReportPreview *>(form)) {
            const QString path = folder.filePath(pageFile);
            // Printed pages are exported from the report itself, page index 0 at a scale of 100,
            // instead of grabbing the preview window.
            ok = ReportExporter::pageImage(preview->report(), 0, 100).save(path) && ok;
            QTextStream(stdout) << path << '\n';
            return;
        }
        // The contract print dialog is filled with a school year from 1 September this year to 30
        // June next year; fromCents(850000) is 8,500.00 and fromCents(550000) is 5,500.00.
        if (auto *print = qobject_cast<TfrmSozlesmeYazdir *>(form)) {
            print->edtBaslama->setDate(QDate(QDate::currentDate().year(), 9, 1));
            print->edtBitis->setDate(QDate(QDate::currentDate().year() + 1, 6, 30));
            print->edtTamGun->setAmount(Decimal::fromCents(850000));
            print->edtYarimGun->setAmount(Decimal::fromCents(550000));
            print->edtHizmet->setText(QStringLiteral("Okul Öncesi Eğitim"));
            print->edtSure->setText(QStringLiteral("10 ay"));
            print->edtOdemeSekli->setText(QStringLiteral("Senetli"));
            print->btnYazdir->click();
            return;
        }
        auto *card = qobject_cast<TfrmOgrenci *>(form);
        if (!card)
            return;
        ContractsTab *tab = card->contracts;
        card->pcOgrenci->setCurrentWidget(card->tsSozlesmeler);
        Dataset *students = card->tblOgrenci();
        // The condition is tested before each row is made current, so the loop stops with the
        // first student whose note plan holds three or more rows still current, or on the last
        // student.
        for (int row = 0; row < students->rowCount() && tab->tblSenetler->rowCount() < 3; ++row)
            students->setCurrentRow(row);
        app.processEvents();
        ok = save(card, folder, QStringLiteral("ogrenci-karti-sozlesmeler.png")) && ok;
        pageFile = QStringLiteral("sozlesme-baski.png");
        // Three print commands run in order; each opens a preview whose hook call writes the page
        // under the name assigned just before it.
        tab->btnSozlesmeYazdir->click();
        pageFile = QStringLiteral("senet-baski.png");
        tab->actSenetBas->trigger();
        pageFile = QStringLiteral("senet-dokumu.png");
        tab->actSenetDokumu->trigger();
    });
    return CommandActions::run(QStringLiteral("ogrenciKarti")) && ok;
}

// "Toplu Ödeme" opened by "Senet Öde" on the first listed student with a note
// still to pay (closed without booking), and the receipt of that contract.
bool saveCollections(Application &app, const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        // The receipt printed last arrives here as a preview and is exported as its first page.
        if (auto *preview = qobject_cast<ReportPreview *>(form)) {
            const QString path = folder.filePath(QStringLiteral("senet-tahsilat-makbuzu.png"));
            ok = ReportExporter::pageImage(preview->report(), 0, 100).save(path) && ok;
            QTextStream(stdout) << path << '\n';
            return;
        }
        if (auto *collection = qobject_cast<TfrmTopluTahsilat *>(form)) {
            // The payment type is set to its first entry and the income type to the notes'
            // collection before the grab; the hook then returns without booking, leaving the
            // screen to be closed.
            collection->cmbOdemeTuru->setCurrentIndex(0);
            // The screen opens on the last income type; a secretary picks the notes' own.
            QComboBox *type = collection->cmbIslem;
            type->setCurrentIndex(type->findText(QStringLiteral("Sözleşme Senet Tahsilatı")));
            ok = save(collection, folder, QStringLiteral("toplu-odeme.png")) && ok;
            return;
        }
        auto *card = qobject_cast<TfrmOgrenci *>(form);
        if (!card)
            return;
        ContractsTab *tab = card->contracts;
        card->pcOgrenci->setCurrentWidget(card->tsSozlesmeler);
        Dataset *students = card->tblOgrenci();
        Dataset *notes = tab->tblSenetler;
        // Moves the note cursor to the first note neither paid nor cancelled and reports true only
        // when that note is not the first row, meaning earlier notes of the plan were already
        // settled.
        const auto unpaidNote = [notes] {
            for (int row = 0; row < notes->rowCount(); ++row) {
                notes->setCurrentRow(row);
                if (notes->value(QStringLiteral("ODEMEDURUMU")).toInt() != 1 && notes->value(QStringLiteral("IPTAL")).toInt() != 1)
                    return row > 0;  // a plan with payments before it
            }
            return false;
        };
        // The test runs on the student made current in the previous pass, so the loop stops on the
        // first student whose plan fits, with its note cursor left on the unpaid note that "Senet
        // Öde" acts on.
        for (int row = 0; row < students->rowCount() && !unpaidNote(); ++row)
            students->setCurrentRow(row);
        app.processEvents();
        tab->btnSenetOde->click();
        tab->actTahsilatMakbuzu->trigger();
    });
    return CommandActions::run(QStringLiteral("ogrenciKarti")) && ok;
}

// The absence sheet of every class over the last four weeks.
bool saveAttendanceChart(const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        auto *chart = qobject_cast<TfrmDevamsizlikCizelge *>(form);
        if (!chart)
            return;
        // Going back 27 days and including today spans 28 days, the four weeks the sheet covers.
        chart->edtBaslangic->setDate(QDate::currentDate().addDays(-27));
        chart->edtBitis->setDate(QDate::currentDate());
        chart->btnListele->click();
        ok = save(form, folder, QStringLiteral("devamsizlik-cizelgesi.png")) && ok;
    });
    return CommandActions::run(QStringLiteral("devamsizlikCizelgesi")) && ok;
}

// Two report dialogs listed with their first layout: the preview is the picture.
bool saveStudentReports(const QDir &folder)
{
    bool ok = true;
    // Each pair names a command and the picture file for its preview; the hook is replaced on
    // every pass before the command runs.
    for (const auto &[action, file] : {std::pair{QStringLiteral("sinifRaporu"), QStringLiteral("sinif-raporu.png")},
                                       std::pair{QStringLiteral("ogrenciRaporu"), QStringLiteral("ogrenci-raporu.png")}}) {
        // The file is copied into the lambda by an init-capture because the structured binding
        // itself is not captured; the report dialog is listed, and the preview that follows is the
        // one saved.
        Form::setModalHook([&, file = file](Form *form) {
            if (auto *dialog = qobject_cast<StudentReportForm *>(form))
                dialog->btnListele->click();
            else if (qobject_cast<ReportPreview *>(form))
                ok = save(form, folder, file) && ok;
        });
        ok = CommandActions::run(action) && ok;
    }
    return ok;
}

// An invoice of the demo school with more than one line: its screen and its print.
bool saveInvoice(Application &app, const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        // The invoice list first shows every invoice, then finds the newest invoice id with more
        // than one detail row and opens it for review.
        if (auto *list = qobject_cast<TfrmFaturaListesi *>(form)) {
            list->btnTumFaturalar->click();
            Query q(&dModulKres->trOku);
            q.setSql(QStringLiteral("select first 1 faturaid from faturadetay group by faturaid"
                                    " having count(*) > 1 order by faturaid desc"));
            q.exec();
            // A failed locate turns the result false; the review button then opens whichever
            // invoice is current.
            ok = list->tblFaturalar()->locate(QStringLiteral("ID"), q.value(0)) && ok;
            q.close();
            list->btnIncele->click();
        } else if (auto *invoice = qobject_cast<TfrmFaturaEkle *>(form)) {
            ok = save(form, folder, QStringLiteral("fatura-ekrani.png")) && ok;
            invoice->btnYazdir->click();
        } else if (qobject_cast<ReportPreview *>(form)) {
            ok = save(form, folder, QStringLiteral("fatura.png")) && ok;
        }
    });
    return CommandActions::run(QStringLiteral("faturalar")) && ok;
}

// The month's daily cash report and the collection report in preview, and the
// monthly contract report's screen listed.
bool saveFinancialReports(const QDir &folder)
{
    bool ok = true;
    const QDate today = QDate::currentDate();
    // Shared step for the two preview reports: previews are saved under the given file, every
    // other form goes to the list step that fills and lists the report dialog.
    const auto previewOf = [&](const QString &action, const QString &file, const std::function<void(Form *)> &list) {
        Form::setModalHook([&, file](Form *form) {
            if (qobject_cast<ReportPreview *>(form))
                ok = save(form, folder, file) && ok;
            else
                list(form);
        });
        ok = CommandActions::run(action) && ok;
    };
    previewOf(QStringLiteral("gunlukKasa"), QStringLiteral("gunluk-kasa-raporu.png"), [&](Form *form) {
        if (auto *daily = qobject_cast<TfrmRaporGunlukKasa *>(form)) {
            // The daily cash report covers the first of this month up to today, with details
            // hidden.
            daily->edtTarih1->setDate(QDate(today.year(), today.month(), 1));
            daily->edtTarih2->setDate(today);
            daily->chkAyrintiGizle->setChecked(true);
            daily->btnListele->click();
        }
    });
    previewOf(QStringLiteral("tahsilatRaporu"), QStringLiteral("tahsilat-raporu.png"), [](Form *form) {
        if (auto *collections = qobject_cast<TfrmRaporSenet *>(form))
            collections->btnListele->click();
    });
    // The monthly contract report has no preview; its screen is saved after listing.
    Form::setModalHook([&](Form *form) {
        if (auto *monthly = qobject_cast<TfrmRaporKasaAylik *>(form)) {
            monthly->btnListele->click();
            ok = save(form, folder, QStringLiteral("senet-aylik-durum.png")) && ok;
        }
    });
    return CommandActions::run(QStringLiteral("senetAylikDurum")) && ok;
}

// The activity list of the term, an activity's payment plan on its card, and
// the report's page of students who owe on an activity.
bool saveActivities(Application &app, const QDir &folder)
{
    bool ok = true;
    // The activity list is opened directly as a normal window, sized and shown, not through a
    // ribbon command.
    TfrmFaaliyetler list;
    list.resize(1180, 520);
    list.show();
    app.processEvents();
    ok = save(&list, folder, QStringLiteral("etkinlikler.png")) && ok;
    Form::setModalHook([&](Form *form) {
        if (auto *card = qobject_cast<TfrmFaaliyetEkle *>(form)) {
            // Index 2 is the card's third tab, the one pictured as the payment plan.
            card->pcFaaliyet->setCurrentIndex(2);
            app.processEvents();
            ok = save(form, folder, QStringLiteral("etkinlik-odeme-plani.png")) && ok;
        }
    });
    // "İngilizce Kursu" must be present in the term's activities; a failed locate turns the result
    // false, and inspect then opens whatever activity is current.
    ok = list.tblEtkinlik()->locate(QStringLiteral("FAALIYETADI"), QStringLiteral("İngilizce Kursu")) && ok;
    list.btnIncele->click();
    list.close();
    Form::setModalHook([&](Form *form) {
        if (auto *report = qobject_cast<TfrmFaaliyetRapor *>(form)) {
            // The report's second tab holds the debtors' list, which is listed before the grab.
            report->pcRapor->setCurrentIndex(1);
            report->borclu.btnListele->click();
            app.processEvents();
            ok = save(form, folder, QStringLiteral("etkinlik-raporu.png")) && ok;
        }
    });
    return CommandActions::run(QStringLiteral("etkinlikRaporu")) && ok;
}

// "Öğrencinin Kasadan Ödemeleri" over the school year so far.
bool saveStudentCashPayments(const QDir &folder)
{
    // Starting false means the result is true only when the list screen opened and its picture was
    // written.
    bool ok = false;
    Form::setModalHook([&](Form *form) {
        if (auto *list = qobject_cast<TfrmOgrenciOdemeKasa *>(form)) {
            const QDate today = QDate::currentDate();
            // The school year starts on 1 September: from month 9 onward it is this year's, before
            // that last year's; in month 3 the start is 1 September of the previous year.
            list->edtTarih1->setDate(QDate(today.month() >= 9 ? today.year() : today.year() - 1, 9, 1));
            list->btnListele->click();
            ok = save(form, folder, QStringLiteral("ogrencinin-kasadan-odemeleri.png"));
        }
    });
    return CommandActions::run(QStringLiteral("kasadanOdemeler")) && ok;
}

// "Sözleşme Toplamları" over every term.
bool saveContractTotals(const QDir &folder)
{
    // As above, the result is true only if the totals screen opened, was listed and saved.
    bool ok = false;
    Form::setModalHook([&](Form *form) {
        if (auto *totals = qobject_cast<TfrmGunlukSozlesmeToplami *>(form)) {
            totals->btnListele->click();
            ok = save(form, folder, QStringLiteral("sozlesme-toplamlari.png"));
        }
    });
    return CommandActions::run(QStringLiteral("sozlesmeToplamlari")) && ok;
}

// A lesson of the demo school with its formatted description, opened from the list.
bool saveCurriculum(Application &app, const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        if (auto *list = qobject_cast<TfrmMufredat *>(form)) {
            // The last lesson of the list is opened for inspection.
            list->tblMufredat()->last();
            list->btnIncele->click();
        } else if (auto *entry = qobject_cast<TfrmMufredatEkle *>(form)) {
            // Placing the cursor at the start and focusing the editor makes the picture show the
            // description from its beginning with the text field focused.
            QTextCursor cursor = entry->edtAciklama->text->textCursor();
            cursor.movePosition(QTextCursor::Start);
            entry->edtAciklama->text->setTextCursor(cursor);
            entry->edtAciklama->text->setFocus();
            ok = save(form, folder, QStringLiteral("mufredat.png")) && ok;
        }
    });
    return CommandActions::run(QStringLiteral("mufredat")) && ok;
}

// This month's meal plan: the window the ribbon keeps open beside the others.
bool saveMealPlan(Application &app, const QDir &folder)
{
    // The meal plan is a single non-modal window, so no hook is involved; it is sized, grabbed and
    // closed here.
    TfrmYemekPlan *plan = TfrmYemekPlan::showSingle();
    plan->resize(1200, 620);
    app.processEvents();
    const bool ok = save(plan, folder, QStringLiteral("yemek-plani.png"));
    plan->close();
    return ok;
}

// "Yemek Raporu" of the active term in preview.
bool saveMealReport(const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        // The report dialog is listed, and the preview it opens is the one saved.
        if (auto *dialog = qobject_cast<TfrmRaporYemek *>(form))
            dialog->btnListele->click();
        else if (qobject_cast<ReportPreview *>(form))
            ok = save(form, folder, QStringLiteral("yemek-raporu.png")) && ok;
    });
    return CommandActions::run(QStringLiteral("yemekRaporu")) && ok;
}

// A nursery child's growth list with its chart, the child's development report
// reached through the main window's command and its student picker, and the
// report's printed page.
bool saveDevelopment(Application &app, const QDir &folder)
{
    Query q(&dModulKres->trOku);
    // Picks the student of the current branch with the most growth rows among those who also have
    // a development report, the lowest id winning a tie.
    q.setSql(QStringLiteral("select first 1 g.ogrenciid from ogrenci_gelisim g join ogrenci o on o.id = g.ogrenciid"
                            " where o.subeno = :sube and exists (select 1 from gelisimraporu r where r.ogrenciid = o.id)"
                            " group by g.ogrenciid order by count(*) desc, g.ogrenciid"));
    q.setParams({{QStringLiteral("sube"), Oturum.branchNo}});
    q.exec();
    // Without such a student no development pictures can be made, so the step fails at once.
    if (q.isEof()) {
        QTextStream(stderr) << "gelişim kaydı bulunamadı\n";
        return false;
    }
    const int child = q.value(0).toInt();
    q.close();
    bool ok = true;
    // This hook saves any modal form; only the growth screen is opened while it is set.
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        ok = save(form, folder, QStringLiteral("gelisim-sureci.png")) && ok;
    });
    Form::openModal<TfrmGelisim>(child, DevelopmentStudent::fullNameOf(child));

    Form::setModalHook([&](Form *form) {
        app.processEvents();
        // The student picker is moved to the same child and confirmed, which leads to the
        // development report; its print then brings the preview, exported as a page.
        if (auto *picker = qobject_cast<TfrmOgrenciSec *>(form)) {
            ok = picker->tblOgrenci()->locate(QStringLiteral("ID"), child) && ok;
            picker->btnSec->click();
        } else if (auto *report = qobject_cast<TfrmGelisimRaporu *>(form)) {
            ok = save(form, folder, QStringLiteral("gelisim-raporu.png")) && ok;
            report->btnYazdir->click();
        } else if (auto *preview = qobject_cast<ReportPreview *>(form)) {
            const QString path = folder.filePath(QStringLiteral("gelisim-raporu-baski.png"));
            ok = ReportExporter::pageImage(preview->report(), 0, 100).save(path) && ok;
            QTextStream(stdout) << path << '\n';
        }
    });
    return CommandActions::run(QStringLiteral("gelisimRaporu")) && ok;
}

// The psychologist's notes of every child and the needs list, as their commands open them.
bool saveCounselling(Application &app, const QDir &folder)
{
    bool ok = true;
    for (const auto &[action, file] : {std::pair{QStringLiteral("psikolog"), QStringLiteral("psikolog-notlari.png")},
                                       std::pair{QStringLiteral("ihtiyacListesi"), QStringLiteral("ihtiyac-listesi.png")}}) {
        // Both commands open one screen each, saved as it opens.
        Form::setModalHook([&, file = file](Form *form) {
            app.processEvents();
            ok = save(form, folder, file) && ok;
        });
        ok = CommandActions::run(action) && ok;
    }
    return ok;
}

} // namespace

// The pre-registration screen on its interview tab, and the rows of a small
// spreadsheet as the import shows them before writing (left with "Vazgeç").
bool savePreRegistrationAndImport(Application &app, const QDir &folder)
{
    bool ok = true;
    {
        // The pre-registration screen lives in its own block so it is destroyed right after its
        // picture is saved.
        TfrmOnKayit candidates;
        candidates.resize(1200, 700);
        candidates.show();
        app.processEvents();
        ok = save(&candidates, folder, QStringLiteral("on-kayit.png")) && ok;
    }

    // The spreadsheet lives in a temporary folder that is removed when the function returns.
    QTemporaryDir dir;
    const QString sheetPath = dir.filePath(QStringLiteral("ogrenciler.xlsx"));
    {
        XlsxWriter sheet(sheetPath);
        // Row 0 is the header; the data rows mix complete entries with a seven-digit identity
        // number, a 31 February birth date and a row lacking a first name and a father.
        const QList<QStringList> rows{
            {QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("TC Kimlik No"), QStringLiteral("Doğum Tarihi"),
             QStringLiteral("Anne İsim"), QStringLiteral("Baba İsim")},
            {QStringLiteral("Elif"), QStringLiteral("Yıldız"), QStringLiteral("01234567890"), QStringLiteral("14.05.2020"),
             QStringLiteral("Zeynep Yıldız"), QStringLiteral("Murat Yıldız")},
            {QStringLiteral("Kerem"), QStringLiteral("Aksoy"), QStringLiteral("1234567"), QStringLiteral("03.02.2021"),
             QStringLiteral("Derya Aksoy"), QStringLiteral("Hakan Aksoy")},
            {QStringLiteral("Defne"), QStringLiteral("Koç"), QStringLiteral("23456789012"), QStringLiteral("31.02.2020"),
             QStringLiteral("Selin Koç"), QStringLiteral("Burak Koç")},
            {QString(), QStringLiteral("Tan"), QString(), QStringLiteral("10.10.2019"), QStringLiteral("Ayla Tan"), QString()},
            {QStringLiteral("Ömer"), QStringLiteral("Şahin"), QStringLiteral("34567890123"), QStringLiteral("22.08.2020"),
             QStringLiteral("Gül Şahin"), QStringLiteral("Ali Şahin")},
        };
        // Empty cells are not written, so they stay blank in the sheet.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    sheet.writeText(r, c, rows.at(r).at(c));
        // Closing writes the file; it must happen before the import reads it, which the enclosing
        // block's end also ensures by destroying the writer.
        ok = sheet.close() && ok;
    }
    TfrmExcelAktar import;
    // Column numbers 1 to 6 are set against cells written at indexes 0 to 5, and start row 2
    // passes over the header written at index 0.
    for (const auto &[field, column] : {std::pair{ImportField::Adi, 1}, std::pair{ImportField::Soyadi, 2},
                                        std::pair{ImportField::TcKimlikNo, 3}, std::pair{ImportField::DogumTarihi, 4},
                                        std::pair{ImportField::AnneAdi, 5}, std::pair{ImportField::BabaAdi, 6}})
        import.edtSutun.value(field)->setValue(column);
    import.edtBaslangicSatiri->setValue(2);
    import.show();
    // The import's preview opens as a modal form and is saved here; the screen is closed without
    // writing, as the comment above the function says.
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        ok = save(form, folder, QStringLiteral("excel-aktar-onizleme.png")) && ok;
    });
    import.importFile(sheetPath);
    import.close();
    return ok;
}

// The contract screen on a contract of the active term with a down payment and
// notes of which some are paid.
bool saveContract(Application &app, const QDir &folder)
{
    // Chooses the lowest contract id of the current branch and term having a down payment and at
    // least one note with a payment.
    Query q(&dModulKres->tr);
    q.setSql(QStringLiteral("select first 1 s.id from sozlesme s where s.subeno = :sube and s.donemid = :donem"
                            " and s.pesinat > 0 and exists (select 1 from senetler n where n.sozlesmeno = s.id"
                            " and n.odememiktari > 0) order by s.id"));
    q.setParams({{QStringLiteral("sube"), Oturum.branchNo}, {QStringLiteral("donem"), Oturum.termId}});
    q.exec();
    if (q.isEof()) {
        QTextStream(stderr) << "sözleşme bulunamadı\n";
        return false;
    }
    const int contractId = q.value(0).toInt();
    q.close();
    // False until the hook saves the contract screen that openReview shows.
    bool ok = false;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        ok = save(form, folder, QStringLiteral("sozlesme-ekrani.png"));
    });
    TfrmSozlesme::openReview(contractId);
    return ok;
}

// The play observations of the term, one of them opened and printed as the
// printer gets it.
bool saveObservationForms(Application &app, const QDir &folder)
{
    bool ok = true;
    Form::setModalHook([&](Form *form) {
        app.processEvents();
        if (auto *preview = qobject_cast<ReportPreview *>(form)) {
            const QString path = folder.filePath(QStringLiteral("oyun-gozlem-baski.png"));
            ok = ReportExporter::pageImage(preview->report(), 0, 100).save(path) && ok;
            QTextStream(stdout) << path << '\n';
        } else if (auto *entry = qobject_cast<TfrmGozlemFormuEkle *>(form)) {
            ok = save(entry, folder, QStringLiteral("oyun-gozlem-formu.png")) && ok;
            entry->btnYazdir->click();
        } else if (auto *list = qobject_cast<TfrmGozlemListesi *>(form)) {
            ok = save(list, folder, QStringLiteral("oyun-gozlem-listesi.png")) && ok;
            // An empty observation list turns the result false before the inspect button is
            // clicked.
            ok = !list->tblGozlem()->isEmpty() && ok;
            list->btnIncele->click();
        }
    });
    return CommandActions::run(QStringLiteral("oyunGozlem")) && ok;
}

int main(int argc, char *argv[])
{
    // Without an explicit platform the tool draws offscreen, so it can run with no display at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    useIconTheme();
    const QStringList args = app.arguments();
    // Argument counts include the program name: database and folder alone, or both plus user and
    // password; with three, the built-in default login is used.
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: kurs-screenshots DATABASE OUTPUT_FOLDER [USER PASSWORD]\n");
        return 2;
    }
    const QString user = args.size() == 5 ? args.at(3) : QStringLiteral("admin");
    const QString password = args.size() == 5 ? args.at(4) : QStringLiteral("1234");
    QDir folder(args.at(2));
    // Creates the output folder, with any missing parents, before the first picture is written.
    folder.mkpath(QStringLiteral("."));

    SilentMessages messages;
    Messages::setHandler(&messages);
    // The first hook confirms the branch dialog met during login; each later step replaces the
    // hook with its own.
    Form::setModalHook([](Form *form) {
        if (auto *dialog = qobject_cast<TfrmSubeSec *>(form))
            dialog->btnTamamClick();
    });

    bool ok = true;
    {
        // The window gets the application's database settings with only the database path taken
        // from the command line.
        FrmKresAna window([&args] {
            DbConfig config = DbConfig::readForApplication();
            config.databasePath = args.at(1);
            return config;
        });
        createDataModules();
        registerScreenCommands();
        window.show();
        // Offscreen there is no work area, so the window is given a fixed size instead.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            window.resize(1270, 731);  // no work area to fill
        ok = save(&window, folder, QStringLiteral("giris.png")) && ok;

        window.edtKullaniciAdi()->setText(user);
        window.edtSifre()->setText(password);
        // The login runs synchronously; its outcome decides whether any later screen is pictured.
        window.btnTamamClick();
        app.processEvents();
        if (window.lastOutcome() != LoginService::Outcome::LoggedIn) {
            std::fprintf(stderr, "giriş yapılamadı\n");
            ok = false;
        } else {
            ok = save(&window, folder, QStringLiteral("ana-pencere.png")) && ok;
            // Screens opened by their ribbon command, grabbed once on screen.
            // "Kişi Aktar" is pictured after a transfer, with its lists and result line filled.
            const auto transfer = [](Form *form) {
                // The transfer screen is shown after selecting all students, choosing the first
                // target term different from the active one, and moving everything to the
                // right-hand list.
                auto *screen = qobject_cast<TfrmDonemAktarim *>(form);
                if (!screen)
                    return;
                screen->btnTumOgrenciler->click();
                LookupCombo *target = screen->cmbHedefDonem;
                for (int i = 0; i < target->count(); ++i) {
                    target->setCurrentIndex(i);
                    // Setting the index alone does not emit activated, so the signal is sent by
                    // hand to let the screen react as to a user's choice.
                    Q_EMIT target->activated(i);
                    if (target->key().toInt() != Oturum.termId)
                        break;
                }
                screen->btnTumuSaga->click();
            };
            // A list as the grids section of the guide shows it: the terms with their
            // filter row, sorted by a caption and narrowed by a typed text.
            const auto filteredList = [](Form *form) {
                auto *grid = form->findChild<DataGrid *>(QStringLiteral("grdDonemler"));
                if (!grid)
                    return;
                // Emitting the header's click sorts the grid by the term name just as a click on
                // its caption would.
                Q_EMIT grid->view()->header()->sectionClicked(grid->gridModel()->columnOf(QStringLiteral("DONEMADI")));
                grid->setFilterText(QStringLiteral("DONEMADI"), QStringLiteral("202"));
            };
            const QList<QPair<QString, QString>> screens = {
                {QStringLiteral("kurumTanimlari"), QStringLiteral("kurum-tanimlari.png")},
                {QStringLiteral("sinifTanimlari"), QStringLiteral("sinif-tanimlari.png")},
                {QStringLiteral("kisiAktar"), QStringLiteral("donem-aktarim.png")},
                {QStringLiteral("donemler"), QStringLiteral("liste-suzme.png")},
                {QStringLiteral("parametreler"), QStringLiteral("parametreler.png")},
                {QStringLiteral("antetliForm"), QStringLiteral("rapor-onizleme.png")},
            };
            for (const auto &[action, file] : screens) {
                Form::setModalHook([&, file = file](Form *form) {
                    // Only the terms list gets sorting and filtering; every other screen goes
                    // through the transfer step, which returns at once unless the form is the
                    // transfer screen.
                    if (file == QLatin1String("liste-suzme.png"))
                        filteredList(form);
                    else
                        transfer(form);
                    ok = save(form, folder, file) && ok;
                });
                ok = CommandActions::run(action) && ok;
            }
            // Each step installs its own hook, runs its command and adds its result; a failing
            // step does not stop the rest.
            ok = saveStudentCard(app, folder) && ok;
            ok = saveContracts(app, folder) && ok;
            ok = saveCollections(app, folder) && ok;
            ok = saveStudentDocuments(app, folder) && ok;
            ok = saveCashBook(app, folder) && ok;
            ok = saveContract(app, folder) && ok;
            ok = saveStaffCard(app, folder) && ok;
            ok = saveStatistics(folder) && ok;
            ok = saveAttendanceChart(folder) && ok;
            ok = saveStudentReports(folder) && ok;
            ok = saveInvoice(app, folder) && ok;
            ok = savePreRegistrationAndImport(app, folder) && ok;
            ok = saveFinancialReports(folder) && ok;
            ok = saveActivities(app, folder) && ok;
            ok = saveStudentCashPayments(folder) && ok;
            ok = saveContractTotals(folder) && ok;
            ok = saveCurriculum(app, folder) && ok;
            ok = saveMealPlan(app, folder) && ok;
            ok = saveMealReport(folder) && ok;
            ok = saveDevelopment(app, folder) && ok;
            ok = saveCounselling(app, folder) && ok;
            ok = saveObservationForms(app, folder) && ok;
            // The designer on the letterhead, the institution's name selected: rulers,
            // grid, band captions, the band tree and the property panel in one picture.
            Form::setModalHook([&](Form *form) {
                auto *designer = qobject_cast<ReportDesigner *>(form);
                if (!designer)
                    return;
                // The designer is sized to fit a 768-pixel-high screen, then the institution's
                // name field is selected before the grab.
                designer->resize(1270, 720);   // within the 768-pixel screen
                app.processEvents();
                designer->select(QStringLiteral("SirketAdi"));
                app.processEvents();
                ok = save(form, folder, QStringLiteral("rapor-tasarimi.png")) && ok;
            });
            // The designer is opened by a command built here from the design action and the
            // letterhead template.
            CommandDef design;
            design.action = CommandTable::designAction();
            design.templateName = QStringLiteral("antet");
            ok = CommandActions::run(design) && ok;
        }
        // The message handler is removed while the window still exists, before the data modules
        // are destroyed.
        Messages::setHandler(nullptr);
    }
    destroyDataModules();
    // Exit code 0 when every picture and command succeeded, 1 otherwise; usage errors return 2
    // earlier.
    return ok ? 0 : 1;
}
