#include "SmtpListener.h"
#include "TestMain.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewMailDialog.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three A4 pages; the searched texts sit on the second and third.
PreparedReport threePages()
{
    PreparedReport report;
    ReportTextStyle style;
    style.font = QFont(QStringLiteral("Arial"));
    style.font.setPixelSize(13);
    report.styles.push_back(style);
    const QStringList texts[] = {
        {QStringLiteral("Öğrenci Listesi"), QStringLiteral("Sayfa 1")},
        {QStringLiteral("Ali Yılmaz"), QStringLiteral("İKİNCİ SAYFA")},
        {QStringLiteral("Ayşe Işık"), QStringLiteral("Toplam: 3")},
    };
    for (const QStringList &page : texts) {
        PreparedPage p;
        p.sizeMm = QSizeF(210, 297);
        double top = 40;
        for (const QString &text : page) {
            p.items.emplace_back(ReportTextItem{QRectF(40, top, 300, 18), text, 0});
            top += 400;
        }
        report.pages.push_back(p);
    }
    return report;
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnFirstPage();
    void showsTheEngineWarnings();
    void findJumpsToPage_data();
    void findJumpsToPage();
    void findNextWrapsAround();
    void exportWritesChosenFile();
    void printsTheChosenPageRange();
    void mailSendsPdfAndKeepsPasswordOutOfStore();
};

// What the engine could not print is named in the status bar; a clean report shows none.
void TestPreview::showsTheEngineWarnings()
{
    ReportPreview clean(threePages(), QStringLiteral("liste"));
    QVERIFY(!clean.findChild<QLabel *>(QStringLiteral("lblUyarilar")));
    PreparedReport report = threePages();
    report.warnings = QStringList{QStringLiteral("Desteklenmeyen nesne türü basılmadı: TfrxChartView")};
    ReportPreview preview(std::move(report), QStringLiteral("liste"));
    const QLabel *label = preview.findChild<QLabel *>(QStringLiteral("lblUyarilar"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Uyarı: Desteklenmeyen nesne türü basılmadı: TfrxChartView"));
}

void TestPreview::opensOnFirstPage()
{
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Opened at page width: the page spans the viewport from the first show.
    const QScrollArea *scroll = preview.findChild<QScrollArea *>();
    QVERIFY2(scroll->widget()->width() > scroll->viewport()->width() * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width())));
    QCOMPARE(preview.pageCaption(), QStringLiteral("Sayfa 1 / 3"));
    QCOMPARE(preview.findChild<QSpinBox *>(QStringLiteral("spnSayfa"))->value(), 1);
    QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("lblSayfa"))->text().trimmed(), QStringLiteral("/ 3"));

    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 1);
    preview.showPage(10);
    QCOMPARE(preview.pageCaption(), QStringLiteral("Sayfa 3 / 3"));

    preview.setZoomPercent(200);
    QCOMPARE(preview.zoomScale(), 2.0);
    preview.zoomWholePage();
    const double whole = preview.zoomScale();
    preview.zoomToWidth();
    QVERIFY(preview.zoomScale() >= whole);
}

void TestPreview::findJumpsToPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::newRow("exact") << "Ali Yılmaz" << 1;
    QTest::newRow("other case, Turkish letters") << "ikinci sayfa" << 1;
    QTest::newRow("dotless ı upper") << "AYŞE IŞIK" << 2;
    QTest::newRow("nowhere") << "Veli" << -1;
}

void TestPreview::findJumpsToPage()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    QCOMPARE(preview.find(text), page >= 0);
    QCOMPARE(preview.currentPage(), qMax(page, 0));
    QCOMPARE(preview.currentMatch().page, page);
}

void TestPreview::findNextWrapsAround()
{
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    preview.show();
    preview.showPage(1);
    QVERIFY(preview.find(QStringLiteral("sayfa")));   // "Sayfa 1" on page 1 lies behind
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(preview.findNext());
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.currentMatch().rect, QRectF(40, 440, 300, 18));
}

void TestPreview::exportWritesChosenFile()
{
    QTemporaryDir folder;
    QString asked;
    const auto previous = ReportPreview::setSaveFileHook(
        [&](QWidget *, const QString &, const QString &suggested, const QString &) {
            asked = suggested;
            return folder.filePath(QStringLiteral("cikti"));
        });
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    QVERIFY(preview.exportTo(ReportExporter::Format::Csv));
    QVERIFY(asked.endsWith(QStringLiteral("liste.csv")));
    QFile csv(folder.filePath(QStringLiteral("cikti.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("Ayşe Işık")));

    ReportPreview::setSaveFileHook([](QWidget *, const QString &, const QString &, const QString &) {
        return QString();
    });
    QVERIFY(!preview.exportTo(ReportExporter::Format::Pdf));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("cikti.pdf"))));
    ReportPreview::setSaveFileHook(previous);
}

void TestPreview::printsTheChosenPageRange()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("aralik.pdf"));
    ReportPreview preview(threePages(), QStringLiteral("liste"));
    // The print dialog as a user fills it: to a PDF file, pages 2 to 3.
    QTimer::singleShot(0, &preview, [&path] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("printers"))->setCurrentIndex(0);
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(path);
        dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(3);
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
        static_cast<QDialog *>(dialog)->accept();
    });
    preview.print();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0, "pdftotext (poppler-utils) failed");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QCOMPARE(text.count(QLatin1Char('\f')), 2);
    QVERIFY2(!text.contains(QStringLiteral("Öğrenci Listesi")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ali Yılmaz")) && text.contains(QStringLiteral("Ayşe Işık")), qPrintable(text));
}

void TestPreview::mailSendsPdfAndKeepsPasswordOutOfStore()
{
    QTemporaryDir settingsFolder;
    const QString previousFolder = Settings::folder();
    Settings::setFolder(settingsFolder.path());
    ReportPreviewMailDialog::forgetPasswords();
    SmtpListener server;
    MessageRecorder messages;
    const QString password = QStringLiteral("gizli-Şifre-42");

    ReportPreview preview(threePages(), QStringLiteral("Öğrenci Listesi"));
    // Fills the dialog and sends; a user name asks the server for a login.
    const auto sendAs = [&](const QString &user) {
        bool sent = false;
        ModalHookScope hook([&](Form *form) {
            auto *dialog = qobject_cast<ReportPreviewMailDialog *>(form);
            QVERIFY(dialog);
            dialog->edtKime->setText(QStringLiteral("veli@example.com"));
            dialog->edtSunucu->setText(QStringLiteral("127.0.0.1"));
            dialog->spnPort->setValue(server.port());
            dialog->edtGonderen->setText(QStringLiteral("okul@example.com"));
            dialog->edtKullanici->setText(user);
            dialog->edtSifre->setText(password);
            sent = dialog->send();
        });
        preview.sendMail();
        return sent;
    };

    {
        ReportPreviewMailDialog fresh(QByteArray("%PDF"), QStringLiteral("x"));
        QCOMPARE(fresh.spnPort->value(), 25);
        QCOMPARE(fresh.spnZamanAsimi->value(), 60);
        QCOMPARE(fresh.edtSifre->echoMode(), QLineEdit::Password);
    }

    QVERIFY2(sendAs(QString()), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(messages.last().text, QStringLiteral("E-posta gönderildi."));
    QVERIFY(server.commands.contains("RCPT TO:<veli@example.com>"));
    QVERIFY(server.data.contains("application/pdf"));
    QVERIFY(server.data.contains(QByteArray("%PDF").toBase64().left(4)));

    // This server offers no TLS, so a login with the password is refused before it is sent.
    const int mailsBefore = int(server.commands.count("MAIL FROM:<okul@example.com>"));
    QVERIFY(!sendAs(QStringLiteral("okul")));
    QVERIFY(messages.last().text.startsWith(QStringLiteral("E-posta gönderilemedi.")));
    QCOMPARE(int(server.commands.count("MAIL FROM:<okul@example.com>")), mailsBefore);

    QFile store(Settings(SmtpSettings::storeName()).fileName());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    QVERIFY(stored.contains("127.0.0.1"));
    QVERIFY(!stored.contains(password.toUtf8()));
    QVERIFY(!stored.contains(QUrl::toPercentEncoding(password)));

    // The next dialog of this run knows the server, and no password that was never used.
    ReportPreviewMailDialog again(QByteArray("%PDF"), QStringLiteral("x"));
    QCOMPARE(again.edtSunucu->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(again.spnPort->value(), int(server.port()));
    QVERIFY(again.edtSifre->text().isEmpty());
    Settings::setFolder(previousFolder);
}

KURS_REGISTER_TEST(TestPreview)
#include "TestPreview.moc"
