// Renders the login panel, the main window after a login, some of the
// screens its commands open (the student card on two tabs, the statistics, two
// student reports in preview) and the report designer into PNG files for the
// user guide:
// kurs-screenshots DATABASE OUTPUT_FOLDER [USER PASSWORD].
// On a display (scripts/screenshots starts Xvfb) a picture is what the screen
// shows where the window stands, focus included; offscreen it is the widget
// drawn alone. Modal screens met on the way (branch dialog, reminders) are
// confirmed or closed so the run never waits for a hand.
#include "admin/uDonemAktarim.h"
#include "app/CommandTable.h"
#include "app/IconTheme.h"
#include "app/ScreenCommands.h"
#include "app/frmSubeSec.h"
#include "app/uKresAna.h"
#include "data/DataModules.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"
#include "statistics/uIstatistik.h"
#include "student_reports/StudentReportForm.h"
#include "students/uKresOgrenci.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTreeWidget>
#include <QWindow>
#include <QTextStream>
#include <cstdio>

namespace {

// Message boxes are answered without a screen: Ok, and No to questions.
class SilentMessages : public Messages::Handler {
public:
    Messages::Answer handle(const Messages::Message &message) override
    {
        QTextStream(stderr) << "mesaj: " << message.text << '\n';
        return message.buttons == Messages::Buttons::Ok ? Messages::Answer::Ok : Messages::Answer::No;
    }
};

// Lets the window reach the screen and take the focus it asks for.
void settle(QWidget *window)
{
    window->activateWindow();  // what a window manager does for a new window
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000
           && !(window->windowHandle() && window->windowHandle()->isExposed() && window->isActiveWindow())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    for (int i = 0; i < 40; ++i) {  // painting, and pages a preview lays out
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(25);
    }
}

QPixmap picture(QWidget *window)
{
    settle(window);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (QScreen *screen = window->screen()) {
            const QRect frame = window->frameGeometry().intersected(screen->geometry());
            const QPixmap shown = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            if (!shown.isNull())
                return shown;
        }
    }
    return window->grab();
}

bool save(QWidget *widget, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!picture(widget).save(path)) {
        QTextStream(stderr) << "yazılamadı: " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    useIconTheme();
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: kurs-screenshots DATABASE OUTPUT_FOLDER [USER PASSWORD]\n");
        return 2;
    }
    const QString user = args.size() == 5 ? args.at(3) : QStringLiteral("admin");
    const QString password = args.size() == 5 ? args.at(4) : QStringLiteral("1234");
    QDir folder(args.at(2));
    folder.mkpath(QStringLiteral("."));

    SilentMessages messages;
    Messages::setHandler(&messages);
    Form::setModalHook([](Form *form) {
        if (auto *dialog = qobject_cast<TfrmSubeSec *>(form))
            dialog->btnTamamClick();
    });

    bool ok = true;
    {
        FrmKresAna window([&args] {
            DbConfig config = DbConfig::readForApplication();
            config.databasePath = args.at(1);
            return config;
        });
        createDataModules();
        registerScreenCommands();
        window.show();
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            window.resize(1270, 731);  // no work area to fill
        ok = save(&window, folder, QStringLiteral("giris.png")) && ok;

        window.edtKullaniciAdi()->setText(user);
        window.edtSifre()->setText(password);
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
                auto *screen = qobject_cast<TfrmDonemAktarim *>(form);
                if (!screen)
                    return;
                screen->btnTumOgrenciler->click();
                LookupCombo *target = screen->cmbHedefDonem;
                for (int i = 0; i < target->count(); ++i) {
                    target->setCurrentIndex(i);
                    Q_EMIT target->activated(i);
                    if (target->key().toInt() != Oturum.termId)
                        break;
                }
                screen->btnTumuSaga->click();
            };
            const QList<QPair<QString, QString>> screens = {
                {QStringLiteral("kurumTanimlari"), QStringLiteral("kurum-tanimlari.png")},
                {QStringLiteral("sinifTanimlari"), QStringLiteral("sinif-tanimlari.png")},
                {QStringLiteral("kisiAktar"), QStringLiteral("donem-aktarim.png")},
                {QStringLiteral("parametreler"), QStringLiteral("parametreler.png")},
                {QStringLiteral("antetliForm"), QStringLiteral("rapor-onizleme.png")},
            };
            for (const auto &[action, file] : screens) {
                Form::setModalHook([&, file = file](Form *form) {
                    transfer(form);
                    ok = save(form, folder, file) && ok;
                });
                CommandDef command;
                command.action = action;
                ok = CommandActions::run(command) && ok;
            }
            // The student card, on its first tab and on the family tab.
            Form::setModalHook([&](Form *form) {
                auto *card = qobject_cast<TfrmOgrenci *>(form);
                if (!card)
                    return;
                app.processEvents();
                ok = save(card, folder, QStringLiteral("ogrenci-karti.png")) && ok;
                card->pcOgrenci->setCurrentWidget(card->tsVeli);
                app.processEvents();
                ok = save(card, folder, QStringLiteral("ogrenci-karti-veli.png")) && ok;
            });
            CommandDef card;
            card.action = QStringLiteral("ogrenciKarti");
            ok = CommandActions::run(card) && ok;
            // The statistics on a chart chosen in its list, then the monthly table of this year.
            Form::setModalHook([&](Form *form) {
                auto *statistics = qobject_cast<TfrmIstatistik *>(form);
                if (!statistics)
                    return;
                QTreeWidget *list = statistics->lstGezinti;
                list->setCurrentItem(list->findItems(Statistics::caption(Statistics::Chart::Age),
                                                     Qt::MatchExactly | Qt::MatchRecursive).value(0));
                ok = save(form, folder, QStringLiteral("istatistik-grafik.png")) && ok;
                list->setCurrentItem(list->findItems(QStringLiteral("Aylara Göre Öğrenci Sayıları"),
                                                     Qt::MatchExactly | Qt::MatchRecursive).value(0));
                statistics->btnListele->click();
                ok = save(form, folder, QStringLiteral("istatistik-aylik.png")) && ok;
            });
            CommandDef statisticsCommand;
            statisticsCommand.action = QStringLiteral("istatistikler");
            ok = CommandActions::run(statisticsCommand) && ok;
            // Two report dialogs listed with their first layout: the preview is the picture.
            for (const auto &[action, file] : {std::pair{QStringLiteral("sinifRaporu"), QStringLiteral("sinif-raporu.png")},
                                               std::pair{QStringLiteral("ogrenciRaporu"), QStringLiteral("ogrenci-raporu.png")}}) {
                Form::setModalHook([&, file = file](Form *form) {
                    if (auto *dialog = qobject_cast<StudentReportForm *>(form))
                        dialog->btnListele->click();
                    else if (qobject_cast<ReportPreview *>(form))
                        ok = save(form, folder, file) && ok;
                });
                CommandDef report;
                report.action = action;
                ok = CommandActions::run(report) && ok;
            }
            // The designer on the letterhead, the institution's name selected: rulers,
            // grid, band captions, the band tree and the property panel in one picture.
            Form::setModalHook([&](Form *form) {
                auto *designer = qobject_cast<ReportDesigner *>(form);
                if (!designer)
                    return;
                designer->resize(1270, 720);   // within the 768-pixel screen
                app.processEvents();
                designer->select(QStringLiteral("SirketAdi"));
                app.processEvents();
                ok = save(form, folder, QStringLiteral("rapor-tasarimi.png")) && ok;
            });
            CommandDef design;
            design.action = CommandTable::designAction();
            design.templateName = QStringLiteral("antet");
            ok = CommandActions::run(design) && ok;
        }
        Messages::setHandler(nullptr);
    }
    destroyDataModules();
    return ok ? 0 : 1;
}
