/*
 * Checks that the command table builds a ribbon whose buttons and menus appear exactly as the
 * logged-in user's rights, the registered actions and the table's own flags allow. reachable()
 * treats a command as shown only when it and every parent menu are visible, and loginProfile()
 * logs in as a full-rights or a limited user before CommandTable::applyRights runs. Other tests
 * check that commands sharing an action both run it, that each grouped command names an icon
 * present in the theme, and that design entries find the shipped template files whatever the case
 * of their names.
 */
#include "AppTests.h"
#include "ShellFixture.h"

#include "app/CommandTable.h"
#include "app/IconTheme.h"
#include "data/uDmodulKres.h"
#include "NewDatabase.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Ribbon.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QToolButton>

ShellFixture &shell();

namespace {

void registerEveryAction()
{
    // A no-op for each action named in the table, so that in ribbonVisibility rights alone decide
    // what is shown; commandWithoutScreenStaysHidden leaves this out to see unregistered commands
    // hidden.
    for (const CommandDef &command : CommandTable::commands())
        if (!command.action.isEmpty())
            CommandActions::set(command.action, [] {});
}

// A command is reachable when it and every menu above it are shown.
bool reachable(const Ribbon &ribbon, const QString &name)
{
    // Walks from the command up through each parent name until find returns null, failing on the
    // first one that is not visible.
    for (const CommandDef *command = CommandTable::find(name); command;
         command = CommandTable::find(command->parent)) {
        if (!ribbon.command(command->name)->isVisible())
            return false;
    }
    return true;
}

void loginProfile(const QString &profile)
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("1234");
    // "full" logs in as admin/1234, who has every right; any other profile adds sekreter with
    // every right 0 in branch 1, and "kasaRapor" then sets kasaraporgorebilir alone to 1.
    if (profile != QLatin1String("full")) {
        user = QStringLiteral("sekreter");
        password = QStringLiteral("s");
        shell().addUser(user, password, QStringLiteral("1"), 0);
        if (profile == QLatin1String("kasaRapor"))
            shell().sql(QStringLiteral("update kullanicilar set kasaraporgorebilir = 1 where adi = 'sekreter'"));
    }
    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    QCOMPARE(service.login(user, password, view), LoginService::Outcome::LoggedIn);
}

} // namespace

void TestApp::ribbonVisibility_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    const QStringList everybody{
        "btnOgrenciIslemleri", "btnOnKayitGorusme", "btnBanka", "btnKrediKarti", "mnuDigerIslemler",
        "btnAntetliForm", "btnInsanKaynaklari", "btnSeansGirisleri", "btnTopluDevamsizlik", "btnOgrenciRaporu",
        "btnSinifRaporu", "btnIstatistikler", "mnuTumRaporlar", "mnYoklamaRaporu", "mnYediGunDogumGunu",
        "mnPersonelIzinRaporu", "btnProgramiKapat", "btnWebSitesi", "btnFacebook", "btnTwitter",
        "btnProgramHakkinda", "mnGelisimRaporu", "btnPsikolog", "btnIhtiyacListesi", "btnOyunGozlem",
        "btnSistematikGozlem", "btnAnekdot", "btnMufredat", "btnYemekPlani", "mnYemekRaporu"};
    // Commands shown only with the right rights, so they appear for "full" and disappear for
    // "zero".
    const QStringList gated{"btnKasa", "btnFaturalar", "btnPersonel", "btnDemirbaslar", "mnuSabitler",
                            "btnKullaniciTanimlari", "btnSinifTanimlari", "btnBilgiKontrol", "btnDonemler",
                            "tasarim_sozlesme_2", "btnGunlukKasa", "btnOdemeDurumRaporu", "mnuMuhasebeRaporlari",
                            "mnGunlukKasa", "mnFaturaRaporu", "mnAvukattakiSenetler", "btnEtkinlikler",
                            "mnEtkinlikRaporu"};
    // Hidden even with full rights.
    const QStringList nobody{"mnKazaRaporu", "btnCariler"};

    // With every right 0 only the everybody list is reachable; gated and nobody both stay hidden.
    QTest::newRow("every right 0") << "zero" << everybody << gated + nobody;
    QTest::newRow("full rights") << "full" << everybody + gated << nobody;
    // The daily cash report in "Muhasebe Raporları" also needs the menu's own right.
    QTest::newRow("cash reports only") << "kasaRapor" << everybody + QStringList{"btnGunlukKasa"}
                                       << QStringList{"mnGunlukKasa", "mnuMuhasebeRaporlari", "btnKasa"};
}

void TestApp::ribbonVisibility()
{
    QFETCH(QString, profile);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);

    registerEveryAction();
    Ribbon ribbon;
    CommandTable::build(&ribbon, [](const CommandDef &) {});
    loginProfile(profile);
    // Rights are applied after loginProfile, so the rights consulted are those of the user just
    // logged in.
    CommandTable::applyRights(&ribbon, &LoginService::right);

    for (const QString &name : shown)
        QVERIFY2(reachable(ribbon, name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!reachable(ribbon, name), qPrintable(name));

    // Every command of the table: shown exactly when its rights and those of
    // the menus above it hold, unless it is offered nowhere.
    for (const CommandDef &command : CommandTable::commands()) {
        // Ungrouped commands are offered nowhere and start as not expected; then each command and
        // each menu above it must not be neverShown and must have every rights column equal to 1.
        // For sekreter with only kasaraporgorebilir, a command under a menu needing another right
        // comes out false.
        bool expected = command.kind != CommandKind::Ungrouped;
        for (const CommandDef *c = &command; c; c = CommandTable::find(c->parent)) {
            expected = expected && !c->neverShown;
            for (const QString &column : c->rights)
                expected = expected && LoginService::right(column) == 1;
        }
        QVERIFY2(reachable(ribbon, command.name) == expected, qPrintable(command.name));
    }
}

void TestApp::commandWithoutScreenStaysHidden()
{
    Ribbon ribbon;
    // No registerEveryAction here: only donemler gets an action below, so every other command
    // lacks one.
    CommandTable::build(&ribbon, [](const CommandDef &) {});
    loginProfile(QStringLiteral("full"));
    CommandActions::set(QStringLiteral("donemler"), [] {});
    CommandTable::applyRights(&ribbon, &LoginService::right);

    // btnKasa has no registered action, so even full rights leave it hidden, while btnDonemler's
    // action was set.
    QVERIFY(!reachable(ribbon, QStringLiteral("btnKasa")));
    QVERIFY(reachable(ribbon, QStringLiteral("btnDonemler")));
    QVERIFY(!reachable(ribbon, QStringLiteral("btnKisiAktar")));
    // A menu with nothing to offer is not shown either.
    QVERIFY(!reachable(ribbon, QStringLiteral("mnuTumRaporlar")));
    QVERIFY(!reachable(ribbon, QStringLiteral("mnuRaporTasarimlari")));

    // Both commands sharing an action trigger it.
    int runs = 0;
    // Only this action is set; btnGunlukKasa and mnGunlukKasa both name it, so triggering each
    // runs it once and runs reaches 2.
    CommandActions::set(QStringLiteral("gunlukKasa"), [&runs] { ++runs; });
    Ribbon live;
    // The callback given to build decides what a triggered command does; here it runs the
    // registered action, elsewhere it does nothing.
    CommandTable::build(&live, [](const CommandDef &command) { CommandActions::run(command); });
    live.command(QStringLiteral("btnGunlukKasa"))->trigger();
    live.command(QStringLiteral("mnGunlukKasa"))->trigger();
    QCOMPARE(runs, 2);
}

// Template files are found whatever the case of their names, so a design entry
// spelt differently from the screen's template ("ogrenciaile", "ogrenciAile")
// opens the very file the screen prints, not an empty page of its own.
void TestApp::designEntriesOpenTheShippedTemplates()
{
    const QDir templates(projectSourceDir() + QStringLiteral("/templates"));
    const QStringList shipped = templates.entryList({QStringLiteral("*.fr3")}, QDir::Files);
    QVERIFY(!shipped.isEmpty());
    // designFolder is pointed at the shipped templates only while templatePath is checked, and put
    // back afterwards.
    const QString folder = Oturum.designFolder;
    Oturum.designFolder = templates.path();
    for (const CommandDef &command : CommandTable::commands()) {
        if (command.templateName.isEmpty())
            continue;
        const QString file = command.templateName + QStringLiteral(".fr3");
        // Each shipped file whose name matches the template name case-insensitively must be the
        // path templatePath returns, e.g. entry "ogrenciaile" against a shipped "ogrenciAile.fr3".
        for (const QString &name : shipped)
            if (name.compare(file, Qt::CaseInsensitive) == 0)
                QCOMPARE(ReportService::templatePath(command.templateName), QDir::cleanPath(templates.filePath(name)));
    }
    Oturum.designFolder = folder;
}

void TestApp::ribbonIconsComeFromTheTheme()
{
    // The theme name in force before useIconTheme, restored once the bare ribbon is built.
    const QString before = QIcon::themeName();
    useIconTheme();
    // A misspelt name would leave a button bare without any other sign.
    for (const CommandDef &command : CommandTable::commands())
        if (command.kind != CommandKind::Ungrouped)
            QVERIFY2(QIcon::hasThemeIcon(command.icon), qPrintable(command.name + ": " + command.icon));
    Ribbon ribbon;
    CommandTable::build(&ribbon, [](const CommandDef &) {});
    // Button object names are the command name with "Button" appended.
    QVERIFY(!ribbon.findChild<QToolButton *>(QStringLiteral("btnKasaButton"))->icon().isNull());
    QVERIFY(!ribbon.findChild<QToolButton *>(QStringLiteral("mnuSabitlerButton"))->icon().isNull());

    // Without the theme the buttons are still there, with their captions alone.
    QIcon::setThemeName(QStringLiteral("kurs-olmayan-tema"));
    Ribbon bare;
    CommandTable::build(&bare, [](const CommandDef &) {});
    // Restored right after building, before any check, so a failing check does not leave later
    // tests on the missing theme.
    QIcon::setThemeName(before);
    auto *kasa = bare.findChild<QToolButton *>(QStringLiteral("btnKasaButton"));
    QVERIFY(kasa && kasa->icon().isNull());
    QCOMPARE(kasa->text(), QStringLiteral("Kasa"));
}
