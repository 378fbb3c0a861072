#pragma once

#include "platform/ui/Form.h"

#include <QDateTime>
#include <functional>

class BackupJob;
class QLabel;
class QProgressBar;
class QPushButton;

// "Yedekleme": the backup offered on exit, streamed from the database's backup
// service into <data folder>/Datayedek/<year>/<month>/ on this computer, or a
// folder the user chose. "Geri Yükle" restores a backup into a new database
// beside the current one and reads every table of it, so a backup is proven.
class TfrmYedekleme : public Form {
    Q_OBJECT
public:
    // The database credentials are those of the configuration file.
    TfrmYedekleme(QString dbUser, QString dbPassword, QWidget *parent = nullptr);

    // Where the tree starts (the program folder) and the clock; tests set both
    // before the screen is shown.
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // The file dialogs; tests answer them. An empty answer is a cancel.
    std::function<QString(const QString &start)> chooseFolder;
    std::function<QString(const QString &start)> chooseBackup;

    QString backupFolder() const;
    QString lastBackupFile() const { return m_lastFile; }
    QString lastRestoredDatabase() const { return m_lastRestored; }
    QLabel *statusLine() const { return m_status; }
    QProgressBar *progressBar() const { return m_progress; }

public Q_SLOTS:
    void btnYedekleClick();
    void btnKlasorClick();
    void btnGeriYukleClick();

protected:
    void firstShow() override;

private:
    void showProgress(qint64 bytes);
    bool runJob(BackupJob &job, const QString &title);
    void checkRestored(const QString &database);

    QString m_dbUser;
    QString m_dbPassword;
    QString m_dataFolder;
    QString m_chosenFolder;  // instead of the tree under the program folder
    QString m_lastFile;
    QString m_lastRestored;
    QLabel *m_databasePath;
    QLabel *m_connectedPath;
    QLabel *m_folder;
    QProgressBar *m_progress;
    QLabel *m_status;
    QPushButton *m_btnYedekle;
};
