#pragma once

#include "platform/ui/Form.h"

#include <QDateTime>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// "Yedekleme": the backup offered on exit, through the server's backup service
// into <program folder>/Datayedek/<year>/<month>/.
class TfrmYedekleme : public Form {
    Q_OBJECT
public:
    // The database credentials are those of the configuration file.
    TfrmYedekleme(QString dbUser, QString dbPassword, QWidget *parent = nullptr);

    // Where the tree starts (the program folder) and the clock; tests set both
    // before the screen is shown.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QString backupFolder() const;
    QString lastBackupFile() const { return m_lastFile; }
    QLabel *statusLine() const { return m_status; }
    QProgressBar *progressBar() const { return m_progress; }

public Q_SLOTS:
    void btnYedekleClick();

protected:
    void firstShow() override;

private:
    void showLine(const QString &line);

    QString m_dbUser;
    QString m_dbPassword;
    QString m_programFolder;
    QString m_lastFile;
    QLabel *m_databasePath;
    QLabel *m_connectedPath;
    QLabel *m_folder;
    QProgressBar *m_progress;
    QLabel *m_status;
    QPushButton *m_btnYedekle;
};
