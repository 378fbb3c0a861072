#pragma once

#include "app/LoginService.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <QString>

class FrmKresAna;
class QTextStream;

// "kurs --self-check": the program's first start as a newcomer makes it, proved
// on standard output one line per step (for packaging, support and CI): the
// login panel, a login through it with the default account, a report on request,
// then the end.
// Nothing waits for a hand offscreen: every message is printed (a question is
// answered "Hayır", so the check changes nothing it was not asked to), the branch
// dialog is confirmed and every other modal screen is printed and closed. The
// check ends without the exit question and the backup screen of a normal exit.
class SelfCheck : private Messages::Handler {
public:
    // The default account of scripts/newdb: KURS_ADMIN_USER and KURS_ADMIN_PASSWORD,
    // admin and 1234 when they are not set.
    struct Account {
        QString user;
        QString password;
        static Account fromEnvironment();
    };

    // Whether the command line asks for the check; then makes the offscreen
    // platform the default unless one is given (QT_QPA_PLATFORM, -platform).
    // Called before the application object exists.
    static bool prepare(int argc, char **argv);

    // "--report-pdf FILE": the path after the option, empty without it.
    static QString reportPdfArgument(const QStringList &arguments);

    SelfCheck(FrmKresAna &window, Account account, QTextStream &out);
    ~SelfCheck() override;
    SelfCheck(const SelfCheck &) = delete;
    SelfCheck &operator=(const SelfCheck &) = delete;

    // After the login, lays out a template from the report folder the screens use
    // and writes it to pdfPath: an installed program proves its templates reached
    // the user's data folder. A missing template fails the check instead of falling
    // back to the built-in page.
    void printReportTo(const QString &pdfPath) { m_reportPdf = pdfPath; }

    // Runs the steps on the shown main window; returns the exit code (0: passed).
    int run();

private:
    Messages::Answer handle(const Messages::Message &message) override;
    void modalScreen(Form *form);
    void step(const QString &line);
    int fail(const QString &reason);
    int printReport();
    static QString reason(LoginService::Outcome outcome);

    FrmKresAna &m_window;
    Account m_account;
    QTextStream &m_out;
    Messages::Handler *m_previousHandler;
    ModalHookScope m_modalHook;
    QString m_errorBox;  // the first error box shown during the check
    QString m_reportPdf;
};
