/*
 * Tests for the main window's login panel, status bar, ribbon, term and skin selectors, and exit
 * confirmation, run against the shared fixture's database. Most tests open a fresh window through
 * newWindow and seed branches or rows through shell(). They log in with logIn, which types the
 * credentials and presses Return while a modal hook records each modal form by object name and
 * confirms the branch dialog. MessageRecorder captures message boxes for comparison and can preset
 * the answer to a confirmation. Oturum and dModulKres hold the session and data state that the
 * window changes and the tests read back.
 */
#include "AppTests.h"
#include "ShellFixture.h"

#include "app/CommandTable.h"
#include "app/ScreenCommands.h"
#include "app/frmSubeSec.h"
#include "app/SchemaMigrations.h"
#include "app/uKresAna.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Skins.h"
#include "platform/ui/WholeTextLabel.h"
#include "session/Oturum.h"
#include "session/Password.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

// Accessor for the shared fixture with the test database, SQL helpers and window factory; every
// helper and test below goes through it.
ShellFixture &shell();

namespace {

// Opens a main window on the fixture's current database; the unique_ptr destroys the window when
// the test's scope ends.
std::unique_ptr<FrmKresAna> newWindow()
{
    return shell().showWindow(shell().database.path());
}

// Logs in through the panel; the branch dialog, when it comes, is confirmed
// on its first row. Returns the names of the modal screens that were shown.
QStringList logIn(FrmKresAna &window, const QString &user, const QString &password)
{
    // Filled by the hook in the order the modal forms appear.
    QStringList shown;
    // The hook is a scope object, so only forms opened while logIn runs are recorded.
    ModalHookScope hook([&shown](Form *form) {
        shown << form->objectName();
        // Of the recorded forms, only the branch dialog is answered here; OK takes its first row.
        if (auto *dialog = qobject_cast<TfrmSubeSec *>(form))
            dialog->btnTamamClick();
    });
    window.edtKullaniciAdi()->setText(user);
    window.edtSifre()->setText(password);
    // Return in the password field starts the login; the tests below do not press the OK button
    // for it.
    QTest::keyClick(window.edtSifre(), Qt::Key_Return);
    return shown;
}

} // namespace

void TestApp::windowLoginShowsRibbon()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    // The actions do nothing; only the visibility of their ribbon commands is checked after login.
    CommandActions::set(QStringLiteral("etkinlikler"), [] {});
    CommandActions::set(QStringLiteral("kasa"), [] {});
    auto window = newWindow();
    // Before login only the password group is shown, not the menu panel.
    QVERIFY(!window->pnlMenu()->isVisible());
    QVERIFY(window->grpSifre()->isVisible());

    MessageRecorder messages;
    // With exactly one branch, the branch dialog is the only modal form, and confirming it makes
    // branch "1" active.
    QCOMPARE(logIn(*window, QStringLiteral("admin"), QStringLiteral("1234")), QStringList{"frmSubeSec"});
    QCOMPARE(window->lastOutcome(), LoginService::Outcome::LoggedIn);
    QVERIFY(messages.isEmpty());
    QVERIFY(window->pnlMenu()->isVisible());
    QVERIFY(!window->grpSifre()->isVisible());
    // The three status panels show branch, user and term, in that order.
    QCOMPARE(window->statusPanel(0)->text(), QStringLiteral("Aktif Şube : 1"));
    QCOMPARE(window->statusPanel(1)->text(), QStringLiteral("Aktif Kullanıcı : admin"));
    // Only the prefix is checked, so the test does not depend on the default term's full name.
    QVERIFY(window->statusPanel(2)->text().startsWith(QStringLiteral("Aktif Dönem : 20")));
    QVERIFY(window->ribbon()->command(QStringLiteral("btnKasa"))->isVisible());
    // Activities are offered to the user who holds their right.
    QVERIFY(window->ribbon()->command(CommandTable::etkinlikler())->isVisible());

    // A double click on the user panel logs out.
    QTest::mouseDClick(window->statusPanel(1), Qt::LeftButton);
    // After logout the panels swap back to the state before login.
    QVERIFY(window->grpSifre()->isVisible());
    QVERIFY(!window->pnlMenu()->isVisible());
}

// What the panel holds for the next try: after a wrong password the name is
// selected for retyping; logging in again leaves no password behind.
void TestApp::loginPanelStartsClean()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    auto window = newWindow();
    QLineEdit *name = window->edtKullaniciAdi();
    QLineEdit *password = window->edtSifre();
    {
        MessageRecorder messages;
        logIn(*window, QStringLiteral("admin"), QStringLiteral("yanlis"));
        QCOMPARE(window->lastOutcome(), LoginService::Outcome::WrongPassword);
    }
    // After a failed login focus returns to the name field with its text selected and the password
    // cleared.
    QCOMPARE(window->focusWidget(), name);
    QCOMPARE(name->selectedText(), QStringLiteral("admin"));
    QVERIFY(password->text().isEmpty());

    MessageRecorder messages;
    logIn(*window, QStringLiteral("admin"), QStringLiteral("1234"));
    QCOMPARE(window->lastOutcome(), LoginService::Outcome::LoggedIn);
    // Logging out after a successful login must leave the same state: empty password, name
    // selected.
    QTest::mouseDClick(window->statusPanel(1), Qt::LeftButton);
    QVERIFY(window->grpSifre()->isVisible());
    QVERIFY(password->text().isEmpty());
    QCOMPARE(window->focusWidget(), name);
    QCOMPARE(name->selectedText(), QStringLiteral("admin"));
}

// "admin / 1234" is named on the panel only while that password opens the
// account; the labels lead to their editors.
void TestApp::defaultAccountHintOnlyWhilePasswordIsDefault()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    auto window = newWindow();
    QVERIFY(window->defaultAccountHint()->isVisible());
    // Every other label in the password group must have one of the two editors as its buddy; the
    // label text names any that fails.
    for (QLabel *label : window->grpSifre()->findChildren<QLabel *>())
        if (label != window->defaultAccountHint())
            QVERIFY2(label->buddy() == window->edtKullaniciAdi() || label->buddy() == window->edtSifre(),
                     qPrintable(label->text()));

    MessageRecorder messages;
    logIn(*window, QStringLiteral("admin"), QStringLiteral("1234"));
    // The stored hash changes while logged in; the hint is checked after logout, so the panel must
    // look at the password again when it comes back.
    shell().sql(QStringLiteral("update KULLANICILAR set SIFRESI = :p0 where ADI = 'admin'"),
                {Password::hash(QStringLiteral("okul2026"))});
    QTest::mouseDClick(window->statusPanel(1), Qt::LeftButton);
    QVERIFY(window->grpSifre()->isVisible());
    QVERIFY(!window->defaultAccountHint()->isVisible());

    // A database that cannot be opened names no account.
    dModulKres->db.disconnect();
    // The data module is disconnected first, then a window is opened on a path that does not
    // exist.
    auto unreachable = shell().showWindow(QStringLiteral("/yok/kurs.fdb"));
    QVERIFY(!unreachable->defaultAccountHint()->isVisible());
}

// On a narrow window the maker's contacts give way; none is ever drawn cut.
void TestApp::contactsShowWholeOrNotAtAll()
{
    auto window = newWindow();
    // True when every pixel equals the top-left one, meaning the panel drew nothing.
    const auto blank = [](QWidget *panel) {
        const QImage image = panel->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    // At this width every contact panel must show its text and actually draw it.
    window->resize(2400, 600);
    QApplication::processEvents();
    for (WholeTextLabel *panel : window->contactPanels())
        QVERIFY2(panel->showsText() && !blank(panel), qPrintable(panel->text()));
    window->resize(900, 600);
    QApplication::processEvents();
    int hidden = 0;
    for (WholeTextLabel *panel : window->contactPanels()) {
        // showsText and blank must disagree: a panel that claims its text draws something, one
        // that hides it draws nothing.
        QVERIFY2(panel->showsText() != blank(panel), qPrintable(panel->text()));
        hidden += panel->showsText() ? 0 : 1;
    }
    // At 900 pixels at least one contact must give way.
    QVERIFY(hidden > 0);
}

void TestApp::windowNoInstitutionOpensInstitutionScreen()
{
    // Counts runs of the institution command; exactly one is expected after login.
    int opened = 0;
    CommandActions::set(QStringLiteral("kurumTanimlari"), [&opened] { ++opened; });
    auto window = newWindow();
    MessageRecorder messages;
    // No branch to choose from: no empty branch dialog, straight to the institution.
    QCOMPARE(logIn(*window, QStringLiteral("admin"), QStringLiteral("1234")), QStringList());
    QCOMPARE(window->lastOutcome(), LoginService::Outcome::LoggedIn);
    // The missing institution is reported once before its screen is opened.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Kurum Tanımlaması Yapmamışsınız!")});
    QCOMPARE(opened, 1);
    QVERIFY(window->pnlMenu()->isVisible());
}

void TestApp::windowWithoutVersionStaysLoggedOut()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    // Without the version table the branch dialog still appears, but the login ends as
    // VersionMissing with no message box and the panel stays.
    shell().sql(QStringLiteral("drop table version"));
    auto window = newWindow();
    MessageRecorder messages;
    QCOMPARE(logIn(*window, QStringLiteral("admin"), QStringLiteral("1234")), QStringList{"frmSubeSec"});
    QCOMPARE(window->lastOutcome(), LoginService::Outcome::VersionMissing);
    QVERIFY(messages.isEmpty());
    QVERIFY(window->grpSifre()->isVisible());
    QVERIFY(!window->pnlMenu()->isVisible());
}

void TestApp::termSelectorChangesTerm()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    // Term 9 belongs to branch 1 and is not the default.
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (9, '1', 'Yaz Okulu', 0)"));
    // Term 11 is the default but belongs to branch 2, so the selector must leave it out.
    shell().sql(QStringLiteral("insert into donem (id, subeno, donemadi, varsayilan) values (11, '2', 'Başka', 1)"));
    auto window = newWindow();
    MessageRecorder messages;
    logIn(*window, QStringLiteral("admin"), QStringLiteral("1234"));
    // Before any choice the session holds term 1.
    QCOMPARE(Oturum.termId, 1);

    QComboBox *selector = window->termSelector();
    QCOMPARE(selector->count(), 2);  // the active branch's terms only
    const int index = selector->findText(QStringLiteral("Yaz Okulu"));
    QVERIFY(index >= 0);
    selector->setCurrentIndex(index);
    // The handler is invoked explicitly with the new index.
    window->termChanged(index);
    // Session, status panel and the tblDonem cursor must all move to term 9.
    QCOMPARE(Oturum.termId, 9);
    QCOMPARE(window->statusPanel(2)->text(), QStringLiteral("Aktif Dönem : Yaz Okulu"));
    QCOMPARE(dModulKres->tblDonem.value(QStringLiteral("ID")).toInt(), 9);
}

void TestApp::emptySkinAppliesFallback()
{
    {
        // The first window lives in this block and is destroyed before the second one opens.
        auto window = newWindow();
        QCOMPARE(window->skinSelector()->currentText(), QStringLiteral("Xmas2008Blue"));
        QCOMPARE(Oturum.skinName, QStringLiteral("Xmas2008Blue"));
        // An empty skin name falls back to McSkin, both in the session and in the applied skin.
        window->skinSelector()->setCurrentText(QString());
        QCOMPARE(Oturum.skinName, QStringLiteral("McSkin"));
        QCOMPARE(Skins::current(), QStringLiteral("McSkin"));
        // Coffee is chosen last, just before the window is destroyed at the block's end.
        window->skinSelector()->setCurrentText(QStringLiteral("Coffee"));
    }
    // The choice is remembered for the next start.
    auto window = newWindow();
    QCOMPARE(window->skinSelector()->currentText(), QStringLiteral("Coffee"));
    QCOMPARE(Oturum.skinName, QStringLiteral("Coffee"));
}

void TestApp::exitAnsweredNoKeepsRunning()
{
    auto window = newWindow();
    MessageRecorder messages;
    // The preset No makes close() return false and keeps the window shown.
    messages.answerNo();
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(messages.last().text, QStringLiteral("Programdan Çıkmak İstiyor musunuz?"));
    QCOMPARE(messages.last().caption, QStringLiteral("Onay"));

    // Yes: the backup screen comes, then the window closes.
    QStringList shown;
    ModalHookScope hook([&shown](Form *form) { shown << form->objectName(); });
    // With Yes the backup screen is the only modal form before closing.
    messages.answerYes();
    QVERIFY(window->close());
    QCOMPARE(shown, QStringList{"frmYedekleme"});
}

void TestApp::branchDialogCancelAnsweredNoKeepsDialog()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    auto window = newWindow();
    MessageRecorder messages;
    bool stayedOpen = false;
    // Runs while the branch dialog is open modally; other forms are ignored.
    ModalHookScope hook([&](Form *form) {
        auto *dialog = qobject_cast<TfrmSubeSec *>(form);
        if (!dialog)
            return;
        messages.answerNo();
        // Escape asks whether to exit; the preset No must keep the dialog open.
        QTest::keyClick(dialog, Qt::Key_Escape);
        stayedOpen = dialog->isVisible();
        QTest::keyClick(dialog->grid()->view(), Qt::Key_Return);  // Enter in the grid confirms
    });
    window->edtKullaniciAdi()->setText(QStringLiteral("admin"));
    window->edtSifre()->setText(QStringLiteral("1234"));
    // The OK button starts the login; the hook handles the dialog inside this call.
    window->btnTamamClick();
    QVERIFY(stayedOpen);
    QVERIFY(window->isVisible());
    QCOMPARE(window->lastOutcome(), LoginService::Outcome::LoggedIn);
    // The exit question is the only message, so the No answer added nothing else.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Programdan Çıkmak İstiyor musunuz?")});
}

void TestApp::bilgiKontrol()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    auto window = newWindow();
    logIn(*window, QStringLiteral("admin"), QStringLiteral("1234"));
    QAction *command = window->ribbon()->command(QStringLiteral("btnBilgiKontrol"));
    QVERIFY(command->isVisible());

    MessageRecorder messages;
    // On an up-to-date database the command reports the latest schema version under the caption
    // Bilgi.
    command->trigger();
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Veritabanı güncel: sürüm %1.").arg(SchemaMigrations::latestVersion())});
    QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));

    // A database that lost its record of versions while the program ran is brought up again.
    shell().sql(QStringLiteral("alter table ogrenci drop VERGINO"));
    shell().sql(QStringLiteral("delete from SEMASURUMU"));
    messages.clear();
    command->trigger();
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Veritabanı 0 sürümünden")));
    // Counts the column in the Firebird system table; 1 means the migrations re-created VERGINO.
    QCOMPARE(shell().scalar(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'OGRENCI' "
                                           "and rdb$field_name = 'VERGINO'")).toInt(),
             1);
}

void TestApp::registeredScreensOpenFromRibbon()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    // Registers the screen commands before the window is built, so the ribbon shows them after
    // login.
    registerScreenCommands();
    auto window = newWindow();
    logIn(*window, QStringLiteral("admin"), QStringLiteral("1234"));
    Ribbon *ribbon = window->ribbon();
    for (const char *name : {"mnuSabitler", "btnKullaniciTanimlari", "mnuRaporTasarimlari", "tasarim_sozlesme_2",
                             "btnAntetliForm"})
        QVERIFY2(ribbon->command(QString::fromLatin1(name))->isVisible(), name);

    QStringList shown;
    ModalHookScope hook([&shown](Form *form) { shown << form->objectName(); });
    ribbon->command(QStringLiteral("btnKullaniciTanimlari"))->trigger();
    QCOMPARE(shown, QStringList{"frmKullanicilar"});

    // A menu button drops its own menu, not a menu holding one entry of the same name.
    for (const char *name : {"mnuSabitler", "mnuDigerIslemler", "mnuTumRaporlar"}) {
        // Each menu button is named after its menu with "Button" appended.
        auto *button = ribbon->findChild<QToolButton *>(QString::fromLatin1(name) + QStringLiteral("Button"));
        QVERIFY2(button, name);
        QWidget *popup = nullptr;
        // showMenu blocks until its popup closes, so this zero-delay timer runs inside that loop,
        // records the active popup and closes it.
        QTimer::singleShot(0, [&popup] {
            popup = QApplication::activePopupWidget();
            if (popup)
                popup->close();
        });
        button->showMenu();
        // The dropped popup must be the QMenu named after the menu itself.
        QCOMPARE(popup, ribbon->findChild<QMenu *>(QString::fromLatin1(name)));
    }
}
