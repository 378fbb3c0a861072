// Renders the login panel, the main window after a login and some of the
// screens its commands open (the student card on two tabs) into PNG files for
// the user guide: kurs-screenshots DATABASE OUTPUT_FOLDER [USER PASSWORD].
// Runs offscreen; modal screens met on the way (branch dialog, reminders) are
// confirmed or closed so the run never waits for a hand.
#include "app/CommandTable.h"
#include "app/IconTheme.h"
#include "app/ScreenCommands.h"
#include "app/frmSubeSec.h"
#include "app/uKresAna.h"
#include "data/DataModules.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "students/uKresOgrenci.h"

#include <QDir>
#include <QLineEdit>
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

bool save(QWidget *widget, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!widget->grab().save(path)) {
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
        window.resize(1270, 731);
        window.show();
        window.resize(1270, 731);
        app.processEvents();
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
            const QList<QPair<QString, QString>> screens = {
                {QStringLiteral("kurumTanimlari"), QStringLiteral("kurum-tanimlari.png")},
                {QStringLiteral("sinifTanimlari"), QStringLiteral("sinif-tanimlari.png")},
                {QStringLiteral("antetliForm"), QStringLiteral("rapor-onizleme.png")},
            };
            for (const auto &[action, file] : screens) {
                Form::setModalHook([&, file = file](Form *form) {
                    app.processEvents();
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
        }
        Messages::setHandler(nullptr);
    }
    destroyDataModules();
    return ok ? 0 : 1;
}
