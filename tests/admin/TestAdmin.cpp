/*
 * Tests the backup and restore screen, the helpers that name backup folders and files, and the
 * user list with its user card. Each test runs against a new TestDatabase and a temporary settings
 * folder; init creates and connects the data modules and cleanup tears them down. Screens run
 * through Form::execModal while a ModalHookScope callback receives each modal form as it opens and
 * presses its buttons. A card opened from inside the callback comes back to the same callback,
 * which is why most callbacks branch on the form they were given. Database checks go through count
 * and scalar rather than the screens' own datasets.
 */
#include "TestDatabase.h"
#include "TestMain.h"

#include "admin/BackupPaths.h"
#include "admin/uKullaniciKarti.h"
#include "admin/uKullanicilar.h"
#include "admin/uYedekleme.h"
#include "app/ConnectDatabase.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Settings.h"
#include "session/Oturum.h"
#include "session/Password.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

namespace {

// Counts a table's rows inside the given transaction. The table name is pasted into the SQL text,
// so only the fixed table names the tests pass belong here.
int count(Transaction &tr, const QString &table)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select count(*) from ") + table);
    q.exec();
    return q.value(0).toInt();
}

// Runs a select bound by :adi on the shared tmpSql query of dModulKres and returns its first
// column. The value is copied out before close, and close leaves the shared query ready for its
// next user.
QVariant scalar(const QString &select, const QString &name)
{
    Query &q = dModulKres->tmpSql;
    q.setSql(select);
    q.setParam(QStringLiteral("adi"), name);
    q.exec();
    const QVariant value = q.value(0);
    q.close();
    return value;
}

} // namespace

class TestAdmin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void monthFolders_data();
    void monthFolders();
    void foldTurkish_data();
    void foldTurkish();
    void fileName();

    void backupWritesRestorableFile();
    void backupToChosenFolder();
    void backupErrorKeepsScreenOpen();

    void newUserStoresHash();
    void userNeedsPassword();
    void userCardStartsWithTheName();
    void editKeepsPasswordUnlessTyped();
    void deleteUserAsksAndCommits();

private:
    std::optional<TestDatabase> m_db;
    std::optional<QTemporaryDir> m_settings;
};

// The settings folder is set before anything else so whatever the data modules read or store lands
// in the test's own folder. Oturum is reset so no session value of an earlier test carries over.
// The connect comes last because it needs both the data modules and the database path.
void TestAdmin::init()
{
    m_settings.emplace();
    Settings::setFolder(m_settings->path());
    m_db.emplace();
    createDataModules();
    Oturum = OturumState{};
    Oturum.databasePath = m_db->path();
    QVERIFY(connectDatabase(dModulKres->db, m_db->path(), TestDatabase::user(), TestDatabase::password()));
}

// Undoes init in reverse. The data modules go before the database they are connected to, and the
// settings folder is cleared before its temporary directory is removed.
void TestAdmin::cleanup()
{
    destroyDataModules();
    m_db.reset();
    Settings::setFolder({});
    m_settings.reset();
}

void TestAdmin::monthFolders_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("folder");
    // These are the month names with Turkish letters folded as foldTurkish does for lower case: ğ
    // and ü become G and U, and ı becomes i. So Ağustos gives AGustos, Eylül gives EylUl and Kasım
    // gives Kasim.
    const char *const folders[] = {"Ocak",   "Subat",   "Mart",  "Nisan", "Mayis",  "Haziran",
                                   "Temmuz", "AGustos", "EylUl", "Ekim",  "Kasim", "Aralik"};
    for (int month = 1; month <= 12; ++month)
        QTest::addRow("%d", month) << month << QString::fromLatin1(folders[month - 1]);
}

void TestAdmin::monthFolders()
{
    QFETCH(int, month);
    QFETCH(QString, folder);
    QCOMPARE(BackupPaths::monthFolder(month), folder);
    // The folder is <program>/Datayedek/<year>/<month folder>. For example, 15 February 2026 under
    // /prog gives /prog/Datayedek/2026/Subat.
    QCOMPARE(QFileInfo(BackupPaths::folder(QStringLiteral("/prog"), QDate(2026, month, 15))).filePath(),
             QStringLiteral("/prog/Datayedek/2026/") + folder);
}

void TestAdmin::foldTurkish_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("lower s, g, u, c become capitals") << "şğüç" << "SGUC";
    QTest::newRow("every i ends plain") << "İiıI" << "iiii";
    QTest::newRow("other letters stay") << "Öö 2026" << "Öö 2026";
}

void TestAdmin::foldTurkish()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(BackupPaths::foldTurkish(text), folded);
}

void TestAdmin::fileName()
{
    // The name is hour, minute and second, then day.month.year, each part zero-padded to two
    // digits. So 09:05:07 on 3 February 2026 gives 090507.03.02.2026, followed by _y_.fbk.
    QCOMPARE(BackupPaths::fileName(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5))),
             QStringLiteral("143005.15.12.2026_y_.fbk"));
    QCOMPARE(BackupPaths::fileName(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7))),
             QStringLiteral("090507.03.02.2026_y_.fbk"));
}

void TestAdmin::backupWritesRestorableFile()
{
    {
        // A branch row is committed first so KURUM has a row added by the test itself that must
        // come back after the restore.
        Query &q = dModulKres->tmpSql;
        q.setSql(QStringLiteral("insert into kurum (subeno, sube) values ('1', 'Merkez Şube')"));
        q.exec();
        dModulKres->tr.commit();
    }
    const QStringList tables{"KULLANICILAR", "DONEM", "KURUM", "PARAMETRELER", "GELIRTAN"};
    QHash<QString, int> before;
    for (const QString &table : tables)
        before.insert(table, count(dModulKres->tr, table));
    // Ends the transaction the counts were read in before the screen takes over the database.
    dModulKres->tr.commit();

    QTemporaryDir program;
    const QDateTime moment(QDate(2026, 2, 3), QTime(14, 30, 5));
    MessageRecorder messages;
    TfrmYedekleme screen(TestDatabase::user(), TestDatabase::password());
    screen.setDataFolder(program.path());
    // A fixed clock makes the file name known in advance: 14:30:05 on 3 February 2026 gives
    // Datayedek/2026/Subat/143005.03.02.2026_y_.fbk.
    screen.now = [moment] { return moment; };
    int progressSteps = 0;
    bool disabledWhileRunning = true;  // the backup runs on its own thread; the screen waits, disabled
    // Every nonzero progress value counts as a step. The flag stays true only if the screen was
    // disabled at each such value. A value of 0, the reset at the end, may arrive while the screen
    // is enabled again.
    connect(screen.progressBar(), &QProgressBar::valueChanged, &screen, [&](int value) {
        progressSteps += value > 0 ? 1 : 0;
        disabledWhileRunning = disabledWhileRunning && (value == 0 || !screen.isEnabled());
    });
    // The hook checks that it got this screen and that the month folder exists at show time. It
    // then starts the backup from inside the modal run.
    ModalHookScope hook([&](Form *form) {
        QCOMPARE(form, &screen);
        // The folders exist as soon as the screen is shown.
        QVERIFY(QFileInfo(program.filePath(QStringLiteral("Datayedek/2026/Subat"))).isDir());
        screen.findChild<QPushButton *>(QStringLiteral("btnYedekle"))->click();
    });
    const int result = Form::execModal(&screen);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Yedekleme Tamamlandı")});
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));
    QCOMPARE(screen.statusLine()->text(), QString());
    QVERIFY(progressSteps > 0);  // one step per block the service sends
    QVERIFY(disabledWhileRunning);
    QCOMPARE(screen.progressBar()->value(), 0);
    // After the backup the main connection is left closed.
    QVERIFY(!dModulKres->db.isConnected());

    const QString file = program.filePath(QStringLiteral("Datayedek/2026/Subat/143005.03.02.2026_y_.fbk"));
    QCOMPARE(screen.lastBackupFile(), file);
    QVERIFY(QFileInfo(file).size() > 0);


    // "Geri Yükle" restores it beside the database and reads every table back.
    messages.clear();
    TfrmYedekleme again(TestDatabase::user(), TestDatabase::password());
    again.setDataFolder(program.path());
    again.now = screen.now;
    // The chooser hands back the backup only when the screen starts it in the backup's own folder,
    // so the restore also depends on where the dialog opens.
    again.chooseBackup = [&](const QString &start) {
        return start == QFileInfo(file).path() ? file : QString();
    };
    // The hook clicks restore and then rejects the screen to end the modal run.
    ModalHookScope restoreHook([&](Form *) {
        again.findChild<QPushButton *>(QStringLiteral("btnGeriYukle"))->click();
        again.reject();
    });
    Form::execModal(&again);
    // The restored database lands beside the test database, named GERI_ plus the backup's name,
    // with .fdb in place of .fbk.
    const QString restored = QFileInfo(m_db->path()).path() + QStringLiteral("/GERI_143005.03.02.2026_y_.fdb");
    QCOMPARE(again.lastRestoredDatabase(), restored);
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.last().text.startsWith(QStringLiteral("Yedek geri yüklendi")), qPrintable(messages.last().text));

    // A separate connection to the restored file must give back, for every listed table, the count
    // taken before the backup.
    Database copy;
    copy.connect(restored, TestDatabase::user(), TestDatabase::password());
    Transaction tr(&copy);
    for (const QString &table : tables)
        QCOMPARE(count(tr, table), before.value(table));
}

// A folder that cannot be made is said on show; the user chooses another and
// the backup lands there.
void TestAdmin::backupToChosenFolder()
{
    QTemporaryDir program;
    // A plain file named Datayedek takes the place where the backup folder has to be made, so
    // creating the folder fails.
    QFile blocker(program.filePath(QStringLiteral("Datayedek")));  // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString chosen = program.filePath(QStringLiteral("secilen"));
    QVERIFY(QDir().mkpath(chosen));

    MessageRecorder messages;
    TfrmYedekleme screen(TestDatabase::user(), TestDatabase::password());
    screen.setDataFolder(program.path());
    screen.chooseFolder = [&](const QString &) { return chosen; };
    QStringList shown;
    // The first message is the one shown as the screen opened. Clicking Yedekle before choosing
    // another folder adds a second, picked up with mid(1). Then btnKlasor takes the folder from
    // chooseFolder, and the next Yedekle succeeds there.
    ModalHookScope hook([&](Form *) {
        shown = messages.texts();
        screen.findChild<QPushButton *>(QStringLiteral("btnYedekle"))->click();  // the folder is still missing
        shown << messages.texts().mid(1);
        screen.findChild<QPushButton *>(QStringLiteral("btnKlasor"))->click();
        screen.findChild<QPushButton *>(QStringLiteral("btnYedekle"))->click();
    });
    QCOMPARE(Form::execModal(&screen), int(QDialog::Accepted));
    // The failed Yedekle must add exactly one message of its own to the one shown on open.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(0).startsWith(QStringLiteral("Yedekleme klasörü oluşturulamadı")));
    QVERIFY(shown.at(1).startsWith(QStringLiteral("Yedekleme klasörü oluşturulamadı")));
    QCOMPARE(QFileInfo(screen.lastBackupFile()).path(), chosen);
    QVERIFY(QFileInfo(screen.lastBackupFile()).size() > 0);
}

void TestAdmin::backupErrorKeepsScreenOpen()
{
    QTemporaryDir program;
    MessageRecorder messages;
    // Pointing the session at a database file that does not exist makes the backup fail on the
    // server side.
    Oturum.databasePath = program.filePath(QStringLiteral("missing.fdb"));
    TfrmYedekleme screen(TestDatabase::user(), TestDatabase::password());
    screen.setDataFolder(program.path());
    bool stillOpen = false;
    ModalHookScope hook([&](Form *) {
        screen.findChild<QPushButton *>(QStringLiteral("btnYedekle"))->click();
        // Visibility is read inside the hook, right after the failed backup, while the modal run
        // is still going.
        stillOpen = screen.isVisible();
    });
    Form::execModal(&screen);
    QVERIFY(stillOpen);
    // The server's reason, then in Turkish that no backup was made.
    QCOMPARE(messages.messages().size(), 2);
    // The first message carries the critical icon, and the Turkish summary comes last.
    QCOMPARE(messages.messages().first().icon, Messages::Icon::Critical);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Yedekleme yapılamadı")));
    QVERIFY(!messages.texts().contains(QStringLiteral("Yedekleme Tamamlandı")));
}

void TestAdmin::newUserStoresHash()
{
    MessageRecorder messages;
    TfrmKullanicilar list;
    // The hook first receives the list and clicks btnYeni. The card that opens comes back to the
    // same hook and is filled there.
    ModalHookScope hook([&](Form *form) {
        if (form == &list) {
            list.findChild<QPushButton *>(QStringLiteral("btnYeni"))->click();
            return;
        }
        auto *card = qobject_cast<TfrmKullaniciKarti *>(form);
        QVERIFY(card);
        // keyClicks types the ASCII name. The password contains ç, so it is set directly instead.
        QTest::keyClicks(card->findChild<QLineEdit *>(QStringLiteral("edtAdi")), QStringLiteral("zeynep"));
        card->edtSifre()->setText(QStringLiteral("çok gizli"));
        card->findChild<QCheckBox *>(QStringLiteral("chkKASAGOREBILIR"))->click();
        card->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->click();
    });
    Form::execModal(&list);

    const QString stored =
        scalar(QStringLiteral("select sifresi from kullanicilar where adi = :adi"), QStringLiteral("zeynep")).toString();
    // The column must hold a hash that matches the password, not the typed text.
    QVERIFY(Password::isHash(stored));
    QVERIFY(Password::matches(stored, QStringLiteral("çok gizli")));
    // Only the ticked right becomes 1; tamyetki stays 0.
    QCOMPARE(scalar(QStringLiteral("select kasagorebilir from kullanicilar where adi = :adi"), QStringLiteral("zeynep"))
                 .toInt(),
             1);
    QCOMPARE(scalar(QStringLiteral("select tamyetki from kullanicilar where adi = :adi"), QStringLiteral("zeynep"))
                 .toInt(),
             0);
    // Logging in with the new name and password must now work.
    QVERIFY(dModulKres->openUser(QStringLiteral("zeynep"), QStringLiteral("çok gizli")));
}

// Anybody could log in as a user without a password: neither a new user nor an
// edited one whose row holds none is saved with the password left empty.
void TestAdmin::userNeedsPassword()
{
    {
        // A user with an empty password is stored. commitRetaining commits it and keeps the
        // transaction open for the screens that follow.
        Query &q = dModulKres->tmpSql;
        q.setSql(QStringLiteral("insert into kullanicilar (adi, sifresi, subeno) values ('bos', '', '1')"));
        q.exec();
        dModulKres->tr.commitRetaining();
    }
    MessageRecorder messages;
    TfrmKullanicilar list;
    QStringList refused;
    // Both cards come from one visit to the list. btnYeni opens an insert card; once that card is
    // closed, btnIncele opens the empty-password row for editing.
    ModalHookScope hook([&](Form *form) {
        if (form == &list) {
            list.findChild<QPushButton *>(QStringLiteral("btnYeni"))->click();
            QVERIFY(list.tblKullanicilar()->locate(QStringLiteral("ADI"), QStringLiteral("bos")));
            list.findChild<QPushButton *>(QStringLiteral("btnIncele"))->click();
            return;
        }
        // Only the new card needs a name; the edited row already has one.
        if (list.tblKullanicilar()->state() == Dataset::State::Insert)
            QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtAdi")), QStringLiteral("zeynep"));
        form->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->click();
        // Records whether the card stayed open (true prints as 1) together with this attempt's
        // message. The first card reads message 0 and the second message 1.
        refused << QStringLiteral("%1:%2").arg(form->isVisible()).arg(messages.texts().value(refused.size()));
        // Rejecting the card closes it so the list's part of the hook can go on.
        form->reject();
    });
    Form::execModal(&list);
    const QString message = QStringLiteral("1:Şifre alanını boş bırakamazsınız!");
    QCOMPARE(refused, (QStringList{message, message}));
    QCOMPARE(scalar(QStringLiteral("select count(*) from kullanicilar where adi = :adi"), QStringLiteral("zeynep")).toInt(),
             0);
}

// The card's keyboard follows its rows: "Kullanıcı Adı" first, then "Şifresi".
// The new user stays the card's row whatever keys are pressed; deleting it
// closes the card instead of showing (and saving into) another user's row.
void TestAdmin::userCardStartsWithTheName()
{
    // The admin password is read first so the end can show that the delete did not spill into
    // another row.
    const QString adminBefore =
        scalar(QStringLiteral("select sifresi from kullanicilar where adi = :adi"), QStringLiteral("admin")).toString();
    MessageRecorder messages;
    TfrmKullanicilar list;
    QStringList order;
    bool cardOpenAfterDelete = true;
    ModalHookScope hook([&](Form *form) {
        if (form == &list) {
            list.findChild<QPushButton *>(QStringLiteral("btnYeni"))->click();
            return;
        }
        // Waiting for the card to be active makes focusWidget the card's own focused field.
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The text goes to whatever has the focus, so the name lands in ADI only if the card opens
        // on the name field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zeynep"));
        // The focused widget's name is recorded before each key. So the expected order shows
        // Return leaving the name and password fields and Down leaving cbSube.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down}) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            order << focused->objectName();
            QTest::keyClick(focused, key);
        }
        Dataset *users = list.tblKullanicilar();
        // None of the keys ended the insert or changed the typed name.
        QCOMPARE(users->state(), Dataset::State::Insert);
        QCOMPARE(users->value(QStringLiteral("ADI")).toString(), QStringLiteral("zeynep"));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("edtAdi"))->text(), QStringLiteral("zeynep"));

        messages.answerYes();
        // With Yes queued, deleting the unsaved row must close the card.
        form->findChild<QPushButton *>(QStringLiteral("btnSil"))->click();
        cardOpenAfterDelete = form->isVisible();
    });
    Form::execModal(&list);
    QCOMPARE(order, QStringList({QStringLiteral("edtAdi"), QStringLiteral("edtSifre"), QStringLiteral("cbSube"),
                                 QStringLiteral("cbPersonel")}));
    QVERIFY(!cardOpenAfterDelete);
    QCOMPARE(list.tblKullanicilar()->state(), Dataset::State::Browse);
    QCOMPARE(scalar(QStringLiteral("select count(*) from kullanicilar where adi = :adi"), QStringLiteral("zeynep")).toInt(),
             0);
    // Admin's stored password is still the one read at the start.
    QCOMPARE(scalar(QStringLiteral("select sifresi from kullanicilar where adi = :adi"), QStringLiteral("admin"))
                 .toString(),
             adminBefore);
}

void TestAdmin::editKeepsPasswordUnlessTyped()
{
    const QString before =
        scalar(QStringLiteral("select sifresi from kullanicilar where adi = :adi"), QStringLiteral("admin")).toString();
    // Opens the admin row from the list and checks that the password field starts empty. It then
    // enters the given password, toggles chkFATURALARIGOSTER and saves.
    auto editAdmin = [](const QString &password) {
        TfrmKullanicilar list;
        ModalHookScope hook([&](Form *form) {
            if (form == &list) {
                QVERIFY(list.tblKullanicilar()->locate(QStringLiteral("ADI"), QStringLiteral("admin")));
                list.findChild<QPushButton *>(QStringLiteral("btnIncele"))->click();
                return;
            }
            auto *card = qobject_cast<TfrmKullaniciKarti *>(form);
            QVERIFY(card);
            QVERIFY(card->edtSifre()->text().isEmpty());  // the stored hash is never shown
            card->edtSifre()->setText(password);
            card->findChild<QCheckBox *>(QStringLiteral("chkFATURALARIGOSTER"))->click();
            card->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->click();
        });
        Form::execModal(&list);
    };

    // Logging in as admin makes tblKullanici hold admin's own row, which the edit must reread.
    QVERIFY(dModulKres->openUser(QStringLiteral("admin"), QStringLiteral("1234")));  // logged in as admin
    editAdmin(QString());
    // One's own row is read again, so screens opened later see the new rights.
    QCOMPARE(dModulKres->tblKullanici.value(QStringLiteral("FATURALARIGOSTER")).toInt(), 0);
    // An empty password field keeps the stored hash exactly as it was.
    QCOMPARE(scalar(QStringLiteral("select sifresi from kullanicilar where adi = :adi"), QStringLiteral("admin"))
                 .toString(),
             before);
    // The toggle leaves faturalarigoster at 0, both in the table and in the own row read again
    // above.
    QCOMPARE(scalar(QStringLiteral("select faturalarigoster from kullanicilar where adi = :adi"),
                    QStringLiteral("admin"))
                 .toInt(),
             0);

    // The second edit toggles the check again but is judged only by the password: the new one logs
    // in and the old one no longer does.
    editAdmin(QStringLiteral("yeni"));
    QVERIFY(dModulKres->openUser(QStringLiteral("admin"), QStringLiteral("yeni")));
    QVERIFY(!dModulKres->openUser(QStringLiteral("admin"), QStringLiteral("1234")));
}

void TestAdmin::deleteUserAsksAndCommits()
{
    {
        // A disposable user is stored and committed with the transaction kept open.
        Query &q = dModulKres->tmpSql;
        q.setSql(QStringLiteral("insert into kullanicilar (adi, sifresi, subeno) values ('silinecek', 'x', '1')"));
        q.exec();
        dModulKres->tr.commitRetaining();
    }
    MessageRecorder messages;
    // Opens the card for silinecek from the list and answers the delete question with the given
    // answer.
    auto deleteUser = [&](bool answer) {
        TfrmKullanicilar list;
        ModalHookScope hook([&](Form *form) {
            if (form == &list) {
                QVERIFY(list.tblKullanicilar()->locate(QStringLiteral("ADI"), QStringLiteral("silinecek")));
                list.findChild<QPushButton *>(QStringLiteral("btnIncele"))->click();
                return;
            }
            messages.answer(answer);
            form->findChild<QPushButton *>(QStringLiteral("btnSil"))->click();
        });
        Form::execModal(&list);
    };
    auto exists = [] {
        return scalar(QStringLiteral("select count(*) from kullanicilar where adi = :adi"), QStringLiteral("silinecek"))
                   .toInt() == 1;
    };

    deleteUser(false);
    QVERIFY(exists());
    // The last message is the question itself; a No leaves the row in place.
    QCOMPARE(messages.last().text, QStringLiteral("Silmek İstiyor musunuz?"));
    deleteUser(true);
    // tmpSql reads in the retained transaction, and committing starts a new one in which the
    // card's delete is visible.
    dModulKres->tr.commit();  // read what others committed
    QVERIFY(!exists());
}

KURS_REGISTER_TEST(TestAdmin)
#include "TestAdmin.moc"
