/*
 * Drives the main window through a scripted login and an optional report export, printing one line
 * per step and returning an exit code. For its lifetime the object is the message handler and the
 * modal hook, restoring the previous handler in its destructor. Every message shown through
 * Messages and every modal Form raised during run() is therefore answered here instead of waiting
 * for input. run() checks the configured database path and the visible login panel, types the
 * account into the login fields and sends Enter. It then judges the result from the first critical
 * message, the window's last login outcome and the panels' visibility.
 */
#include "app/SelfCheck.h"

#include "app/frmSubeSec.h"
#include "app/uKresAna.h"
#include "platform/report/ReportExporter.h"
#include "reports/ReportService.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <memory>

namespace {

// A list every school has, whose title the built-in page lacks.
const QString checkedReport = QStringLiteral("dogumgunu");

// An unset variable and one set to an empty string both give the fallback.
QString environmentOr(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QString oneLine(QString text)
{
    // Flattens multi-line message text so each step stays one output line.
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

SelfCheck::Account SelfCheck::Account::fromEnvironment()
{
    return {environmentOr("KURS_ADMIN_USER", QStringLiteral("admin")),
            environmentOr("KURS_ADMIN_PASSWORD", QStringLiteral("1234"))};
}

bool SelfCheck::prepare(int argc, char **argv)
{
    bool requested = false;
    // A platform set in the environment counts as given even when the command line names none.
    bool platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // Arguments are matched exactly, so a form such as "--self-check=1" does not request the
        // check.
        requested = requested || arg == "--self-check";
        platformGiven = platformGiven || arg == "-platform" || arg == "--platform";
    }
    // This takes effect only because the application object, which reads the platform from the
    // environment, does not exist yet.
    if (requested && !platformGiven)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return requested;
}

QString SelfCheck::reportPdfArgument(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--report-pdf"));
    // Example: {"kurs", "--report-pdf", "a.pdf"} gives a.pdf. The option as the last argument
    // gives an empty string, which run() treats as no report.
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// setHandler returns the handler it replaces, kept for the destructor. The hook scope, initialised
// after it in declaration order, routes each modal Form to modalScreen until it is destroyed.
SelfCheck::SelfCheck(FrmKresAna &window, Account account, QTextStream &out)
    : m_window(window),
      m_account(std::move(account)),
      m_out(out),
      m_previousHandler(Messages::setHandler(this)),
      m_modalHook([this](Form *form) { modalScreen(form); })
{
}

SelfCheck::~SelfCheck()
{
    // Puts back whatever handler was active before this check, so messages after the check behave
    // as before.
    Messages::setHandler(m_previousHandler);
}

int SelfCheck::run()
{
    step(QStringLiteral("program başladı (platform %1)").arg(QGuiApplication::platformName()));
    // The window fills Oturum.databasePath on its first show, so run() needs the main window to
    // have been shown already.
    if (Oturum.databasePath.isEmpty())
        return fail(QStringLiteral("yapılandırma dosyasında veritabanı yolu yok: ")
                    + DbConfig::applicationFile());
    step(QStringLiteral("veritabanı: ") + Oturum.databasePath);
    // A visible login panel means no login has happened yet on this window.
    if (!m_window.isVisible() || !m_window.grpSifre()->isVisible())
        return fail(QStringLiteral("giriş paneli görünmüyor"));
    step(QStringLiteral("giriş paneli açık"));

    step(QStringLiteral("giriş: kullanıcı ") + m_account.user);
    m_window.edtKullaniciAdi()->setText(m_account.user);
    m_window.edtSifre()->setText(m_account.password);
    // Enter in the password field, as a user starts the login; an error it
    // raises reaches the application's one error box, which handle() records.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers synchronously to the password field, where the window's event filter
    // starts the login. The whole login, with its messages and modal screens, has finished when
    // the call returns.
    QCoreApplication::sendEvent(m_window.edtSifre(), &enter);
    // The first critical message is reported in its own words before the login outcome is looked
    // at.
    if (!m_errorBox.isEmpty())
        return fail(m_errorBox);
    if (m_window.lastOutcome() != LoginService::Outcome::LoggedIn)
        return fail(reason(m_window.lastOutcome()));
    // Even a LoggedIn outcome fails when the ribbon panel is hidden or the login panel stayed up.
    if (!m_window.pnlMenu()->isVisible() || m_window.grpSifre()->isVisible())
        return fail(QStringLiteral("girişten sonra menü açılmadı"));
    // Status panels 0 to 2 hold branch, user and term, as FrmKresAna::showSession fills them.
    step(QStringLiteral("giriş tamam: %1 | %2 | %3")
             .arg(m_window.statusPanel(0)->text(), m_window.statusPanel(1)->text(),
                  m_window.statusPanel(2)->text()));
    // printReport has already printed its own failure line; only the exit code is passed on here.
    if (!m_reportPdf.isEmpty() && printReport() != 0)
        return 1;
    step(QStringLiteral("program kapanıyor (çıkış kodu 0)"));
    return 0;
}

int SelfCheck::printReport()
{
    QString error;
    const QString path = ReportService::templatePath(checkedReport, &error);
    // Deleting the module clears the global pointer, as a report command does.
    std::unique_ptr<TdmodulRapor> module(ensureDmodulRapor());
    // A failed load with no error text is reported as a missing template, and one with text as an
    // unreadable template.
    if (!module->loadTemplate(path, &error))
        return fail(error.isEmpty() ? QStringLiteral("rapor şablonu yok: ") + path
                                    : QStringLiteral("rapor şablonu okunamadı: %1 (%2)").arg(path, error));
    step(QStringLiteral("rapor şablonu: ") + path);
    const PreparedReport pages = module->prepare();
    // A template that lays out zero pages fails rather than writing an empty PDF.
    if (pages.pageCount() == 0)
        return fail(QStringLiteral("rapor boş çıktı: ") + checkedReport);
    if (!ReportExporter::writePdf(pages, m_reportPdf, &error))
        return fail(QStringLiteral("PDF yazılamadı: %1 (%2)").arg(m_reportPdf, error));
    step(QStringLiteral("rapor: %1 sayfa, %2").arg(pages.pageCount()).arg(m_reportPdf));
    return 0;
}

// LoggedIn yields an empty string; run() calls this only for other outcomes.
QString SelfCheck::reason(LoginService::Outcome outcome)
{
    switch (outcome) {
    case LoginService::Outcome::NotConnected:
        return QStringLiteral("veritabanına bağlanılamadı");
    case LoginService::Outcome::SchemaRefused:
        return QStringLiteral("veritabanı sürümü bu programa uymuyor ya da yükseltilemedi");
    case LoginService::Outcome::WrongPassword:
        return QStringLiteral("kullanıcı adı veya şifre kabul edilmedi (KURS_ADMIN_USER, KURS_ADMIN_PASSWORD)");
    case LoginService::Outcome::MustWait:
        return QStringLiteral("bu kullanıcı adıyla çok sayıda hatalı giriş denendi; bekleme süresi dolmadı");
    case LoginService::Outcome::Cancelled:
        return QStringLiteral("şube seçiminde programdan çıkıldı");
    case LoginService::Outcome::VersionMissing:
        return QStringLiteral("veritabanında VERSION tablosu yok");
    case LoginService::Outcome::LoggedIn:
        break;
    }
    return {};
}

Messages::Answer SelfCheck::handle(const Messages::Message &message)
{
    const QString text = oneLine(message.text);
    // Only the first critical message is kept. Later ones are still printed but do not replace it.
    if (message.icon == Messages::Icon::Critical && m_errorBox.isEmpty())
        m_errorBox = text;
    // A Yes/No question is answered No, so any confirmation asked during the check does not
    // proceed; every other button set is acknowledged with Ok.
    if (message.buttons == Messages::Buttons::YesNo) {
        step(QStringLiteral("soru: %1 -> Hayır").arg(text));
        return Messages::Answer::No;
    }
    step(QStringLiteral("mesaj: ") + text);
    return Messages::Answer::Ok;
}

void SelfCheck::modalScreen(Form *form)
{
    // btnTamamClick takes the current row's branch, or keeps the user's own when the list is
    // empty, and accepts the dialog.
    if (auto *branches = qobject_cast<TfrmSubeSec *>(form)) {
        step(QStringLiteral("ekran: %1 (Tamam)").arg(form->windowTitle()));
        branches->btnTamamClick();
        return;
    }
    // Form::execModal closes a screen the hook leaves open.
    step(QStringLiteral("ekran: %1 (kapatıldı)").arg(form->windowTitle()));
}

void SelfCheck::step(const QString &line)
{
    // Qt::endl flushes, so each line is already written out if the program stops right after it.
    m_out << QStringLiteral("Öz denetim: ") << line << Qt::endl;
}

int SelfCheck::fail(const QString &reason)
{
    // Always 1, so callers return fail(...) directly as the exit code.
    m_out << QStringLiteral("Öz denetim BAŞARISIZ: ") << reason << Qt::endl;
    return 1;
}
