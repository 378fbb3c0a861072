/*
 * Tests StandardFolders and DbConfig against a fresh temporary home for each test. init points the
 * XDG config, data and state variables into that home and clears KURS_DATA_DIR. cleanup clears
 * that variable again and resets the settings folder and log file a test may have set. The cases
 * cover where the folders resolve, which of three candidate db_ayar.ini files is chosen, and how
 * typed folder names map into the data folder. They also cover moving an old settings folder
 * without overwriting, copying only missing .fr3 templates, the first-start preparation, and that
 * shown errors, but not notices, reach the log.
 */
#include "TestMain.h"

#include "app/DbConfig.h"
#include "app/StandardFolders.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes the parent folders first; a failed QVERIFY here returns only from this helper, so the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestStandardFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void foldersFollowTheUsersFolders();
    void configLookupOrder_data();
    void configLookupOrder();
    void foldersTypedByTheUser_data();
    void foldersTypedByTheUser();
    void oldSettingsFolderMoves();
    void oldSettingsKeepWhatIsThere();
    void templatesCopiedOnceAndChangesKept();
    void firstStartMakesConfigurationAndTemplates();
    void errorsShownAreLogged();

private:
    // Replaced in init, so every test starts with an empty home; the old folder is removed when
    // replaced.
    std::unique_ptr<QTemporaryDir> m_home;
    QString path(const QString &relative) const { return m_home->filePath(relative); }
};

void TestStandardFolders::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    // These variables decide where StandardFolders resolves, as foldersFollowTheUsersFolders
    // checks, so every path lands inside the temporary home.
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", path(QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", path(QStringLiteral(".local/state")).toLocal8Bit());
    qunsetenv("KURS_DATA_DIR");
}

void TestStandardFolders::cleanup()
{
    qunsetenv("KURS_DATA_DIR");
    // Reset so that a settings folder or log file set by one test does not carry into the next.
    Settings::setDefaultFolder(QString());
    EventLog::setFile(QString());
}

void TestStandardFolders::foldersFollowTheUsersFolders()
{
    QCOMPARE(StandardFolders::config(), path(QStringLiteral(".config/kurs")));
    QCOMPARE(StandardFolders::data(), path(QStringLiteral(".local/share/kurs")));
    QCOMPARE(StandardFolders::templates(), path(QStringLiteral(".local/share/kurs/taslak")));
    QCOMPARE(StandardFolders::logFile(), path(QStringLiteral(".local/state/kurs/kurs.log")));
    // A developer's checkout keeps its own data folder.
    qputenv("KURS_DATA_DIR", path(QStringLiteral("okul/")).toLocal8Bit());
    QCOMPARE(StandardFolders::data(), path(QStringLiteral("okul")));
    // An unset or relative XDG variable means the default under the home folder.
    qputenv("XDG_CONFIG_HOME", "goreli/klasor");
    QCOMPARE(StandardFolders::config(), QDir::home().filePath(QStringLiteral(".config/kurs")));
}

void TestStandardFolders::configLookupOrder_data()
{
    QTest::addColumn<QStringList>("present");  // folders that hold Ayarlar/db_ayar.ini
    QTest::addColumn<QString>("chosen");
    // Lookup order is beside the program, then the user's, then the system's; with none present
    // the user's path is still returned so the file can be made there.
    QTest::newRow("beside the program first") << QStringList{"bin", "user", "etc"} << "bin";
    QTest::newRow("then the user's") << QStringList{"user", "etc"} << "user";
    QTest::newRow("then the system's") << QStringList{"etc"} << "etc";
    QTest::newRow("none: the user's, to be made") << QStringList{} << "user";
}

void TestStandardFolders::configLookupOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, chosen);
    for (const QString &folder : present)
        writeFile(DbConfig::filePath(path(folder)), "[DB_YOL]\nVeri Tabanı Yol=" + folder.toUtf8() + "\n");
    const QString file = DbConfig::locate(path(QStringLiteral("bin")), path(QStringLiteral("user")),
                                          path(QStringLiteral("etc")));
    QCOMPARE(file, path(chosen + QStringLiteral("/Ayarlar/db_ayar.ini")));
    // With no file present nothing can be read, so only the chosen path is checked.
    if (!present.isEmpty())
        QCOMPARE(DbConfig::readFile(file).databasePath, chosen);
}

void TestStandardFolders::foldersTypedByTheUser_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");
    // Relative names land under the data folder with backslashes turned into slashes, absolute
    // paths stay as typed, and blank input gives an empty string.
    QTest::newRow("relative") << "taslak" << "DATA/taslak";
    QTest::newRow("relative with backslashes") << "Raporlar\\Yeni" << "DATA/Raporlar/Yeni";
    QTest::newRow("absolute") << "/srv/okul/resim" << "/srv/okul/resim";
    QTest::newRow("blank") << "  " << "";
}

void TestStandardFolders::foldersTypedByTheUser()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    // DATA in the expectation stands for the data folder, which depends on the temporary home.
    folder.replace(QStringLiteral("DATA"), StandardFolders::data());
    QCOMPARE(StandardFolders::inData(typed), folder);
}

void TestStandardFolders::oldSettingsFolderMoves()
{
    const QString old = path(QStringLiteral(".config/Zerkon Kurs Progamı"));
    writeFile(old + QStringLiteral("/kres_ana1.ini"), "[Form]\nzoom=2\n");
    writeFile(old + QStringLiteral("/kasaekran.ini"), "[Kolon]\ngenislik=80\n");
    const QString target = StandardFolders::config();
    // The old folder is gone afterwards and both files kept their contents.
    StandardFolders::moveOldSettings(old, target);
    QVERIFY(!QFileInfo::exists(old));
    QCOMPARE(readFile(target + QStringLiteral("/kres_ana1.ini")), QByteArray("[Form]\nzoom=2\n"));
    QCOMPARE(readFile(target + QStringLiteral("/kasaekran.ini")), QByteArray("[Kolon]\ngenislik=80\n"));
    // Nothing to move the second time.
    StandardFolders::moveOldSettings(old, target);
    // The second call, with the old folder already gone, leaves the two moved files as they were.
    QCOMPARE(QDir(target).entryList(QDir::Files).size(), 2);
}

void TestStandardFolders::oldSettingsKeepWhatIsThere()
{
    // The new folder already exists (a configuration file made there first).
    const QString old = path(QStringLiteral("eski"));
    const QString target = path(QStringLiteral("yeni"));
    writeFile(old + QStringLiteral("/kres_ana1.ini"), "eski");
    writeFile(old + QStringLiteral("/mail.ini"), "posta");
    writeFile(target + QStringLiteral("/kres_ana1.ini"), "yeni");
    writeFile(target + QStringLiteral("/Ayarlar/db_ayar.ini"), "[DB_YOL]\n");
    // The target's own files win; files only in the old folder move over, and a clashing old file
    // stays where it was.
    StandardFolders::moveOldSettings(old, target);
    QCOMPARE(readFile(target + QStringLiteral("/kres_ana1.ini")), QByteArray("yeni"));
    QCOMPARE(readFile(target + QStringLiteral("/mail.ini")), QByteArray("posta"));
    QCOMPARE(readFile(old + QStringLiteral("/kres_ana1.ini")), QByteArray("eski"));  // left, not lost
    QCOMPARE(readFile(target + QStringLiteral("/Ayarlar/db_ayar.ini")), QByteArray("[DB_YOL]\n"));
}

void TestStandardFolders::templatesCopiedOnceAndChangesKept()
{
    const QString installed = path(QStringLiteral("usr/share/kurs/templates"));
    writeFile(installed + QStringLiteral("/antet.fr3"), "kurulan antet");
    writeFile(installed + QStringLiteral("/senetbasim.fr3"), "kurulan senet");
    writeFile(installed + QStringLiteral("/oku-beni.txt"), "not a template");
    const QString mine = StandardFolders::templates();
    writeFile(mine + QStringLiteral("/antet.fr3"), "okulun antedi");

    // The count is of files copied: only senetbasim.fr3, since antet.fr3 already exists and the
    // .txt file is not a template.
    QCOMPARE(StandardFolders::copyMissingTemplates(installed, mine), 1);
    QCOMPARE(readFile(mine + QStringLiteral("/antet.fr3")), QByteArray("okulun antedi"));
    QCOMPARE(readFile(mine + QStringLiteral("/senetbasim.fr3")), QByteArray("kurulan senet"));
    QVERIFY(!QFileInfo::exists(mine + QStringLiteral("/oku-beni.txt")));
    // The copy must be writable so that it can be edited afterwards.
    QVERIFY(QFileInfo(mine + QStringLiteral("/senetbasim.fr3")).isWritable());
    // A second call finds nothing missing and copies nothing.
    QCOMPARE(StandardFolders::copyMissingTemplates(installed, mine), 0);
}

void TestStandardFolders::firstStartMakesConfigurationAndTemplates()
{
    // An installed program: /usr/bin/kurs and /usr/share/kurs/templates, nothing in the home folder.
    const QString bin = path(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(bin));
    writeFile(path(QStringLiteral("usr/share/kurs/templates/antet.fr3")), "antet");
    // With only usr/bin and the installed templates present, prepare must create the user's
    // configuration file and copy the template.
    StandardFolders::prepare(bin);

    const QString config = StandardFolders::config() + QStringLiteral("/Ayarlar/db_ayar.ini");
    // locate, given only the program's folder, now finds the new file in the user's configuration
    // folder.
    QCOMPARE(DbConfig::locate(bin), config);
    QCOMPARE(DbConfig::readFile(config).databasePath, StandardFolders::data() + QStringLiteral("/KURS.FDB"));
    // The configuration file must be readable by neither group nor others.
    QCOMPARE(QFile::permissions(config) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QCOMPARE(readFile(StandardFolders::templates() + QStringLiteral("/antet.fr3")), QByteArray("antet"));
    // The screen settings follow, unless a test or a script moved them.
    const QByteArray movedSettings = qgetenv("KURS_SETTINGS_DIR");
    qunsetenv("KURS_SETTINGS_DIR");
    const QString settingsFile = Settings(QStringLiteral("kres\\ana1")).fileName();
    qputenv("KURS_SETTINGS_DIR", movedSettings);
    // The backslash in the settings key becomes an underscore in the file name: kres\ana1 gives
    // kres_ana1.ini.
    QCOMPARE(settingsFile, StandardFolders::config() + QStringLiteral("/kres_ana1.ini"));

    // A second start changes a configuration the user edited in no way.
    writeFile(config, "[DB_YOL]\nVeri Tabanı Yol=sunucu:/var/lib/firebird/3.0/data/KURS.FDB\n");
    StandardFolders::prepare(bin);
    // The database path the user wrote survives the second prepare.
    QCOMPARE(DbConfig::readFile(config).databasePath, QStringLiteral("sunucu:/var/lib/firebird/3.0/data/KURS.FDB"));
}

void TestStandardFolders::errorsShownAreLogged()
{
    // The log file is set before any message, so each error shown is written there.
    EventLog::setFile(StandardFolders::logFile());
    MessageRecorder messages;
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
    // The details are logged after the text, each line break turned into " | ".
    Messages::show({QString(), QStringLiteral("Veritabanı bulunamadı."), Messages::Icon::None, Messages::Buttons::Ok,
                    QStringLiteral("I/O error during \"open\"\nNo such file")});
    Messages::warning(QStringLiteral("Yedekleme yapılamadı."), Messages::Icon::Critical);
    const QStringList lines = QString::fromUtf8(readFile(StandardFolders::logFile())).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);  // the notice is no error
    QVERIFY2(lines[0].endsWith(QStringLiteral("HATA: Veritabanı bulunamadı. | I/O error during \"open\" | No such file")),
             qPrintable(lines[0]));
    QVERIFY(lines[1].endsWith(QStringLiteral("HATA: Yedekleme yapılamadı.")));
}

KURS_REGISTER_TEST(TestStandardFolders)
#include "TestStandardFolders.moc"
