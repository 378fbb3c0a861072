/*
 * Runs the backup and restore screen. A button press builds a target file from the chosen folder
 * or the dated folder, passes it with the configuration's credentials to a BackupJob, and waits on
 * it under a Progress display while progress signals move the bar. A successful backup is logged,
 * recorded for lastBackupFile and closes the dialog with accept; a failed one is logged, shows the
 * server's error and leaves the screen open. Restore writes into a new GERI_ database beside the
 * current one, then connects to it and counts every table's rows. The clock and both file dialogs
 * are function members that tests replace.
 */
#include "admin/uYedekleme.h"

#include "admin/BackupPaths.h"
#include "app/StandardFolders.h"
#include "data/uDmodulKres.h"
#include "platform/db/BackupJob.h"
#include "platform/db/Database.h"
#include "platform/db/TableCounts.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QLabel>
#include <QProgressBar>

TfrmYedekleme::TfrmYedekleme(QString dbUser, QString dbPassword, QWidget *parent)
    : Form(parent),
      m_dbUser(std::move(dbUser)),
      m_dbPassword(std::move(dbPassword)),
      m_dataFolder(StandardFolders::data()),
      m_databasePath(new QLabel(this)),
      m_connectedPath(new QLabel(this)),
      m_folder(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_status(new QLabel(QStringLiteral("..."), this))
{
    // The default dialogs open at the folder they are given. An empty string from either, as on
    // cancel, makes the calling button do nothing.
    chooseFolder = [this](const QString &start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Yedekleme Klasörü"), start);
    };
    chooseBackup = [this](const QString &start) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Geri Yüklenecek Yedek"), start,
                                            QStringLiteral("Yedek dosyaları (*.fbk)"));
    };
    setObjectName(QStringLiteral("frmYedekleme"));
    setWindowTitle(QStringLiteral("Yedekleme"));
    // No title-bar buttons: the screen ends with one of its own two.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(560, 300);

    LayoutBuilder page(this);
    auto *title = page.add(new QLabel(QStringLiteral("Veri Tabanı Yedekleme İşlemi :"), this));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *intro = page.add(new QLabel(QStringLiteral("Veritabanı yedekleme işlemi ile şu anda üzerinde çalıştığınız "
                                                     "veritabanının tüm bilgilerini yedekleyebilirsiniz."),
                                      this));
    intro->setWordWrap(true);

    // An empty caption gives the field rows no group title. The three labels are filled in
    // firstShow, so they show the session and folder as they are when the screen appears,
    // including a data folder or clock set after construction.
    FieldRows rows = page.group(QString());
    rows.add(QStringLiteral("Yedeklenecek Dosya :"), m_databasePath);
    rows.add(QStringLiteral("Dosya Yolu :"), m_connectedPath);
    rows.add(QStringLiteral("Yedekleme Dosya Yolu :"), m_folder);
    // The bar is not a percentage. showProgress steps it one unit per progress signal within this
    // 0 to 100 range.
    m_progress->setRange(0, 100);
    rows.addWide(m_progress);
    m_status->setObjectName(QStringLiteral("lblDurum"));
    rows.addWide(m_status);

    ButtonBar bar = page.buttonBar();
    // Only this button is kept in a member. The others are wired through the bar's connect
    // overload and are not touched again.
    m_btnYedekle = bar.add(QStringLiteral("btnYedekle"), QStringLiteral("&Yedekle"));
    connect(m_btnYedekle, &QPushButton::clicked, this, &TfrmYedekleme::btnYedekleClick);
    bar.add(QStringLiteral("btnKlasor"), QStringLiteral("&Klasör Seç..."), this, &TfrmYedekleme::btnKlasorClick);
    bar.add(QStringLiteral("btnGeriYukle"), QStringLiteral("&Geri Yükle..."), this,
            &TfrmYedekleme::btnGeriYukleClick);
    // İptal closes with reject and leaves lastBackupFile as it was.
    connect(bar.add(QStringLiteral("btnIptal"), QStringLiteral("İ&ptal")), &QPushButton::clicked, this,
            &QDialog::reject);
}

QString TfrmYedekleme::backupFolder() const
{
    // A folder picked with Klasör Seç wins. Otherwise the dated tree for the date from now() is
    // used, so the path follows the injected clock.
    return m_chosenFolder.isEmpty() ? BackupPaths::folder(m_dataFolder, now().date()) : m_chosenFolder;
}

void TfrmYedekleme::firstShow()
{
    m_databasePath->setText(Oturum.databasePath);
    m_connectedPath->setText(dModulKres ? dModulKres->db.path() : QString());
    m_folder->setText(QDir::toNativeSeparators(backupFolder()));
    m_progress->setValue(0);
    // A folder that cannot be created only produces a warning. The screen stays usable, and
    // btnYedekleClick checks again, and tries to create, whatever folder is current by then.
    if (!BackupPaths::makeFolder(m_dataFolder, now().date()))
        Messages::warning(QStringLiteral("Yedekleme klasörü oluşturulamadı:\n%1\n\n"
                                         "\"Klasör Seç...\" ile yedeğin yazılacağı başka bir klasör seçin.")
                              .arg(QDir::toNativeSeparators(backupFolder())));
}

void TfrmYedekleme::btnKlasorClick()
{
    // The dialog opens at the current target folder. Cancelling leaves both the choice and the
    // label unchanged.
    const QString folder = chooseFolder(backupFolder());
    if (folder.isEmpty())
        return;
    m_chosenFolder = folder;
    m_folder->setText(QDir::toNativeSeparators(folder));
}

void TfrmYedekleme::showProgress(qint64 bytes)
{
    m_status->setText(QStringLiteral("%1 aktarıldı").arg(QLocale(QLocale::Turkish).formattedDataSize(bytes)));
    // Each signal advances the bar by one and wraps from 100 back to 0, so the bar only shows
    // ongoing activity. The byte total in the status line, formatted in the Turkish locale, is the
    // actual measure.
    m_progress->setValue(m_progress->value() >= 100 ? 0 : m_progress->value() + 1);
}

bool TfrmYedekleme::runJob(BackupJob &job, const QString &title)
{
    // The server works on a thread of its own; its progress arrives while the
    // screen, disabled meanwhile, keeps painting. A started job cannot be stopped.
    connect(&job, &BackupJob::progress, this, &TfrmYedekleme::showProgress);
    {
        Progress progress(this, title, Progress::Display::OnScreen);
        // The job starts only after the progress connection above, so no early signal is lost.
        job.start();
        progress.waitFor(&job, &BackupJob::finished);
    }
    // This runs after Progress has left its scope. Clearing here leaves no stale byte count behind
    // for the next job or for the error messages.
    m_progress->setValue(0);
    m_status->clear();
    // Success is read only from the job's error once finished has arrived. The connection to
    // showProgress needs no removal, because each caller's job is a local whose signals end when
    // it is destroyed.
    return !job.error();
}

void TfrmYedekleme::btnYedekleClick()
{
    const QString folder = backupFolder();
    // mkpath is tried only when the folder is absent, so an existing chosen folder is used as is.
    // A folder that still cannot be made stops here, before the database is detached.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        Messages::warning(QStringLiteral("Yedekleme klasörü oluşturulamadı:\n%1\n\n"
                                         "\"Klasör Seç...\" ile başka bir klasör seçin.")
                              .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // The file name comes from now() at the moment of the press and is placed inside the folder
    // checked above.
    const QString file = QDir(folder).filePath(BackupPaths::fileName(now()));
    // The program ends after the backup: its own attachment must not hold the
    // database while the service reads it.
    if (dModulKres)
        dModulKres->db.disconnect();
    // The credentials from the configuration authenticate to the backup service. The source is the
    // session's database path.
    BackupJob job({Oturum.databasePath, file, m_dbUser, m_dbPassword});
    if (!runJob(job, QStringLiteral("Yedekleniyor..."))) {
        // The server's reason, then what it means, before the program ends; the
        // user may choose another folder or leave.
        EventLog::write(QStringLiteral("YEDEK"), QStringLiteral("yedeklenemedi: ") + file);
        showError(job.error());
        Messages::warning(QStringLiteral("Yedekleme yapılamadı, veritabanı yedeklenmedi.\n\n"
                                         "\"Klasör Seç...\" ile başka bir klasör seçip tekrar deneyebilirsiniz."),
                          Messages::Icon::Critical);
        return;
    }
    // Recorded before accept, so callers can read lastBackupFile after the dialog has closed.
    m_lastFile = file;
    EventLog::write(QStringLiteral("YEDEK"), QStringLiteral("yedek alındı: ") + file);
    Messages::info(QStringLiteral("Yedekleme Tamamlandı"));
    accept();
}

namespace {

// A new database beside the current one, on the same server: "GERI_" and the
// backup's name. The current database is never the target.
QString restoreTarget(const QString &databasePath, const QString &backupFile)
{
    // The later of the last slash or backslash marks the folder, so both separator styles work.
    // With neither, the text up to the first colon is kept. For example, C:\Data\KURS.FDB with
    // yedek.fbk gives C:\Data\GERI_yedek.fdb, srv:kurs.fdb gives srv:GERI_yedek.fdb, and a bare
    // kurs.fdb gives GERI_yedek.fdb.
    const qsizetype cut = qMax(databasePath.lastIndexOf(QLatin1Char('/')), databasePath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype colon = databasePath.indexOf(QLatin1Char(':'));
    const QString folder = databasePath.left(cut >= 0 ? cut + 1 : qMax<qsizetype>(colon + 1, 0));
    // completeBaseName drops only the last suffix, so a.b.fbk yields GERI_a.b.fdb.
    return folder + QStringLiteral("GERI_") + QFileInfo(backupFile).completeBaseName() + QStringLiteral(".fdb");
}

} // namespace

void TfrmYedekleme::btnGeriYukleClick()
{
    // The dialog opens in the backup folder and lists .fbk files. A cancel returns before anything
    // is touched.
    const QString backup = chooseBackup(backupFolder());
    if (backup.isEmpty())
        return;
    const QString target = restoreTarget(Oturum.databasePath, backup);
    // The same job class runs in its Restore kind. Here the first path is the database to create
    // and the second is the backup to read, matching the order the backup call uses for database
    // and file.
    BackupJob job({target, backup, m_dbUser, m_dbPassword}, BackupJob::Kind::Restore);
    if (!runJob(job, QStringLiteral("Geri yükleniyor..."))) {
        showError(job.error());
        Messages::warning(QStringLiteral("Yedek geri yüklenemedi:\n%1\n\nÇalışan veritabanınız değiştirilmedi.")
                              .arg(QDir::toNativeSeparators(backup)),
                          Messages::Icon::Critical);
        return;
    }
    // Only a restore that the server reported as successful is opened and counted.
    checkRestored(target);
}

void TfrmYedekleme::checkRestored(const QString &database)
{
    // A separate Database object is used, so the program's own connection to the running database
    // is left alone.
    Database restored;
    restored.connect(database, m_dbUser, m_dbPassword);
    const QMap<QString, qint64> counts = tableRowCounts(restored);
    restored.disconnect();
    // Row totals are summed over every table. For example, counts of 3 and 5 in two tables report
    // "2 tablo, toplam 8 kayıt".
    qint64 rows = 0;
    for (const qint64 count : counts)
        rows += count;
    // Recorded only after the restored database has answered the counting.
    m_lastRestored = database;
    Messages::info(QStringLiteral("Yedek geri yüklendi ve yeni veritabanı açılarak denetlendi.\n\n"
                                  "Veritabanı: %1\n%2 tablo, toplam %3 kayıt.\n\n"
                                  "Çalışan veritabanınız değiştirilmedi; yeni veritabanını kullanmak için "
                                  "ayar dosyasında gösterin.")
                       .arg(database)
                       .arg(counts.size())
                       .arg(rows),
                   Messages::Icon::Information);
}
