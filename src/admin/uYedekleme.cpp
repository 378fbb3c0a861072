#include "admin/uYedekleme.h"

#include "admin/BackupPaths.h"
#include "data/uDmodulKres.h"
#include "platform/db/BackupJob.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

TfrmYedekleme::TfrmYedekleme(QString dbUser, QString dbPassword, QWidget *parent)
    : Form(parent),
      m_dbUser(std::move(dbUser)),
      m_dbPassword(std::move(dbPassword)),
      m_programFolder(QCoreApplication::applicationDirPath()),
      m_databasePath(new QLabel(this)),
      m_connectedPath(new QLabel(this)),
      m_folder(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_status(new QLabel(QStringLiteral("..."), this))
{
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

    FieldRows rows = page.group(QString());
    rows.add(QStringLiteral("Yedeklenecek Dosya :"), m_databasePath);
    rows.add(QStringLiteral("Dosya Yolu :"), m_connectedPath);
    rows.add(QStringLiteral("Yedekleme Dosya Yolu :"), m_folder);
    m_progress->setRange(0, 100);
    rows.addWide(m_progress);
    m_status->setObjectName(QStringLiteral("lblDurum"));
    rows.addWide(m_status);

    ButtonBar bar = page.buttonBar();
    m_btnYedekle = bar.add(QStringLiteral("btnYedekle"), QStringLiteral("&Yedekle"));
    connect(m_btnYedekle, &QPushButton::clicked, this, &TfrmYedekleme::btnYedekleClick);
    connect(bar.add(QStringLiteral("btnIptal"), QStringLiteral("İ&ptal")), &QPushButton::clicked, this,
            &QDialog::reject);
}

QString TfrmYedekleme::backupFolder() const
{
    return BackupPaths::folder(m_programFolder, now().date());
}

void TfrmYedekleme::firstShow()
{
    BackupPaths::makeFolder(m_programFolder, now().date());
    m_databasePath->setText(Oturum.databasePath);
    m_connectedPath->setText(dModulKres ? dModulKres->db.path() : QString());
    m_folder->setText(QDir::toNativeSeparators(backupFolder()));
    m_progress->setValue(0);
}

void TfrmYedekleme::showLine(const QString &line)
{
    m_status->setText(line);
    m_progress->setValue(m_progress->value() >= 100 ? 0 : m_progress->value() + 1);
}

void TfrmYedekleme::btnYedekleClick()
{
    const QString file = QDir(backupFolder()).filePath(BackupPaths::fileName(now()));
    // The program ends after the backup: its own attachment must not hold the
    // database while the service reads it.
    if (dModulKres)
        dModulKres->db.disconnect();
    // The server works on a thread of its own; its lines arrive while the screen,
    // disabled meanwhile, keeps painting. A started backup cannot be stopped.
    BackupJob job({Oturum.databasePath, file, m_dbUser, m_dbPassword});
    connect(&job, &BackupJob::line, this, &TfrmYedekleme::showLine);
    {
        Progress progress(this, QStringLiteral("Yedekleniyor..."), Progress::Display::OnScreen);
        job.start();
        progress.waitFor(&job, &BackupJob::finished);
    }
    if (job.error()) {
        showError(job.error());
        return;
    }
    m_lastFile = file;
    m_progress->setValue(0);
    m_status->clear();
    Messages::info(QStringLiteral("Yedekleme Tamamlandı"));
    accept();
}
