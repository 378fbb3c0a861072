/*
 * Lets the user send a PDF of the report by SMTP, with the server fields filled from the stored
 * SmtpSettings. The accept button runs send(), and the dialog closes only when that returns true;
 * a failure keeps every entry. send() reads settings() and message() from the widgets, saves the
 * settings, and waits in a local event loop for MailSender::sendAsync. After a successful send it
 * remembers the password in a process-wide hash keyed by server and user name, which later dialogs
 * use to fill the password field.
 */
#include "platform/report/ReportPreviewMailDialog.h"

#include "platform/report/ReportExporter.h"
#include "platform/ui/ExportFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Passwords of this run by server and user; never written anywhere.
QHash<QString, QString> &sessionPasswords()
{
    // A function-local static, created on first use and shared by every dialog in the process
    // until forgetPasswords() clears it.
    static QHash<QString, QString> passwords;
    return passwords;
}

QString passwordKey(const SmtpSettings &s)
{
    // The newline keeps pairs apart: host "ab" with user "c" and host "a" with user "bc" get
    // different keys. Both parts are trimmed, as settings() trims them.
    return s.host.trimmed() + u'\n' + s.userName.trimmed();
}

} // namespace

void ReportPreviewMailDialog::forgetPasswords()
{
    sessionPasswords().clear();
}

// The attachment is named after the caption, made fit for a file name, plus ".pdf".
ReportPreviewMailDialog::ReportPreviewMailDialog(QByteArray pdf, const QString &title, QWidget *parent)
    : Form(parent), m_pdf(std::move(pdf)), m_attachmentName(ExportFolder::safeFileName(title) + QStringLiteral(".pdf"))
{
    setObjectName(QStringLiteral("frmRaporEposta"));
    setWindowTitle(QStringLiteral("E-posta ile Gönder"));
    setEscapeCloses(true);

    edtKime = new QLineEdit(this);
    edtKonu = new QLineEdit(title, this);
    memMesaj = new QPlainTextEdit(this);
    // The size is formatted with the Turkish locale in traditional, 1024-based units with one
    // decimal.
    lblEk = new QLabel(QStringLiteral("%1 (%2, %3)")
                           .arg(m_attachmentName, ReportExporter::formatName(ReportExporter::Format::Pdf),
                                QLocale(QLocale::Turkish).formattedDataSize(m_pdf.size(), 1,
                                                                                              QLocale::DataSizeTraditionalFormat)),
                       this);
    lblEk->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *mail = new QFormLayout;
    mail->addRow(QStringLiteral("Kime:"), edtKime);
    mail->addRow(QStringLiteral("Konu:"), edtKonu);
    mail->addRow(QStringLiteral("Mesaj:"), memMesaj);
    mail->addRow(QStringLiteral("Ek:"), lblEk);

    Settings store(SmtpSettings::storeName());
    const SmtpSettings saved = SmtpSettings::load(store.qsettings());
    edtSunucu = new QLineEdit(saved.host, this);
    spnPort = new QSpinBox(this);
    spnPort->setRange(1, 65535);
    spnPort->setValue(saved.port);
    spnZamanAsimi = new QSpinBox(this);
    spnZamanAsimi->setRange(5, 600);
    spnZamanAsimi->setSuffix(QStringLiteral(" sn"));
    spnZamanAsimi->setValue(saved.timeoutSeconds);
    cmbGuvenlik = new QComboBox(this);
    cmbGuvenlik->addItems({QStringLiteral("STARTTLS (şifreli, zorunlu)"), QStringLiteral("SSL/TLS (şifreli, port 465)"),
                           QStringLiteral("Şifrelemesiz (güvensiz)")});
    // The combo's item index is taken as the SmtpSettings::Security value, so the items must stay
    // in the enum's order.
    cmbGuvenlik->setCurrentIndex(int(saved.security));
    lblGuvenlikUyari = new QLabel(QStringLiteral("Uyarı: Sunucu şifreleme sunmazsa rapor ve ekleri ağda açık olarak "
                                                 "gönderilir. Kullanıcı adı yazılıysa şifre yine de açık "
                                                 "gönderilmez."),
                                  this);
    lblGuvenlikUyari->setWordWrap(true);
    lblGuvenlikUyari->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    // Starts out from the saved choice; the handler below keeps it in step afterwards.
    lblGuvenlikUyari->setVisible(saved.security == SmtpSettings::Security::Plain);
    connect(cmbGuvenlik, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto security = SmtpSettings::Security(index);
        lblGuvenlikUyari->setVisible(security == SmtpSettings::Security::Plain);
        // The usual ports go with the choice; a port the user set otherwise stays.
        if (security == SmtpSettings::Security::ImplicitTls && (spnPort->value() == 25 || spnPort->value() == 587))
            spnPort->setValue(465);
        else if (security != SmtpSettings::Security::ImplicitTls && spnPort->value() == 465)
            spnPort->setValue(587);
    });
    edtGonderen = new QLineEdit(saved.sender, this);
    edtKullanici = new QLineEdit(saved.userName, this);
    // Filled only when this run already sent successfully with the saved server and user name;
    // otherwise empty.
    edtSifre = new QLineEdit(sessionPasswords().value(passwordKey(saved)), this);
    edtSifre->setEchoMode(QLineEdit::Password);
    auto *serverBox = new QGroupBox(QStringLiteral("Sunucu"), this);
    auto *server = new QFormLayout(serverBox);
    server->addRow(QStringLiteral("SMTP Sunucusu:"), edtSunucu);
    server->addRow(QStringLiteral("Port:"), spnPort);
    server->addRow(QStringLiteral("Güvenlik:"), cmbGuvenlik);
    server->addRow(lblGuvenlikUyari);
    server->addRow(QStringLiteral("Zaman Aşımı:"), spnZamanAsimi);
    server->addRow(QStringLiteral("Gönderen:"), edtGonderen);
    server->addRow(QStringLiteral("Kullanıcı Adı:"), edtKullanici);
    server->addRow(QStringLiteral("Şifre:"), edtSifre);

    auto *buttons = new QDialogButtonBox(this);
    btnGonder = buttons->addButton(QStringLiteral("Gönder"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    // A failed send returns false, so the dialog stays open for a correction.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (send())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mail);
    layout->addWidget(serverBox);
    layout->addWidget(buttons);
    edtKime->setFocus();
}

// The password is not part of the settings; send() passes it to sendAsync separately.
SmtpSettings ReportPreviewMailDialog::settings() const
{
    SmtpSettings s;
    s.host = edtSunucu->text().trimmed();
    s.port = spnPort->value();
    s.timeoutSeconds = spnZamanAsimi->value();
    s.sender = edtGonderen->text().trimmed();
    s.userName = edtKullanici->text().trimmed();
    s.security = SmtpSettings::Security(cmbGuvenlik->currentIndex());
    return s;
}

MailMessage ReportPreviewMailDialog::message() const
{
    MailMessage m;
    m.from = edtGonderen->text().trimmed();
    // Recipients are split on ';' or ',' and blank pieces dropped: "a@x; ;b@x," gives two
    // addresses. Subject and message keep their text untrimmed.
    for (const QString &to : edtKime->text().split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!to.trimmed().isEmpty())
            m.to << to.trimmed();
    m.subject = edtKonu->text();
    m.body = memMesaj->toPlainText();
    m.attachmentName = m_attachmentName;
    m.attachment = m_pdf;
    return m;
}

bool ReportPreviewMailDialog::send()
{
    const SmtpSettings s = settings();
    const MailMessage m = message();
    if (m.to.isEmpty()) {
        Messages::warning(QStringLiteral("Alıcı adresini yazınız."));
        return false;
    }
    if (!s.isComplete()) {
        Messages::warning(QStringLiteral("SMTP sunucusunu ve gönderen adresini yazınız."));
        return false;
    }
    // Saved before sending, so the settings are kept even when the server refuses the message.
    Settings store(SmtpSettings::storeName());
    s.save(store.qsettings());

    // The form is disabled while waiting so no second send can start, while the local event loop
    // below keeps the window repainting.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QFutureWatcher<MailResult> watcher;
    QEventLoop wait;
    connect(&watcher, &QFutureWatcher<MailResult>::finished, &wait, &QEventLoop::quit);
    watcher.setFuture(MailSender::sendAsync(s, edtSifre->text(), m));
    // A future that has already finished needs no wait, and exec() would otherwise wait for a
    // signal.
    if (!watcher.isFinished())
        wait.exec();
    QApplication::restoreOverrideCursor();
    setEnabled(true);

    const MailResult result = watcher.result();
    if (!result.ok) {
        Messages::warning(QStringLiteral("E-posta gönderilemedi.\n%1").arg(result.error));
        return false;
    }
    // Only with a user name and only after the server took the message, under the key of the
    // settings actually used.
    if (!s.userName.isEmpty())
        sessionPasswords().insert(passwordKey(s), edtSifre->text());
    Messages::info(QStringLiteral("E-posta gönderildi."));
    return true;
}
