// Backups through the services API, checked by restoring them with gbak.
#include "TestMain.h"
#include "DbFixture.h"
#include "platform/db/BackupJob.h"
#include "platform/db/BackupService.h"
#include "platform/db/DbError.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

class BackupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitConnectionString_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("file");
        QTest::newRow("server") << "srv:/data/x.fdb" << "srv" << "/data/x.fdb";
        QTest::newRow("server with port") << "srv/3051:c:\\x.fdb" << "srv/3051" << "c:\\x.fdb";
        QTest::newRow("server, windows path") << "10.0.0.5:D:\\veri\\KURS.FDB" << "10.0.0.5" << "D:\\veri\\KURS.FDB";
        QTest::newRow("drive letter") << "C:\\x\\y.fdb" << "" << "C:\\x\\y.fdb";
        QTest::newRow("plain path") << "/var/db/kurs.fdb" << "" << "/var/db/kurs.fdb";
        QTest::newRow("relative") << "data\\KURS.FDB" << "" << "data\\KURS.FDB";
    }
    void splitConnectionString()
    {
        QFETCH(QString, path);
        QFETCH(QString, host);
        QFETCH(QString, file);
        QString gotHost = QStringLiteral("unset"), gotFile;
        BackupService::splitConnectionString(path, &gotHost, &gotFile);
        QCOMPARE(gotHost, host);
        QCOMPARE(gotFile, file);
    }

    void backupRestores()
    {
        DbFixture f;
        f.scalar(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('Yedeklenen sınıf')"));
        f.tr.commit();
        const QString backupFile = f.file.folder() + QStringLiteral("/yedek.fbk");
        QStringList lines;
        BackupService::backup({f.file.path(), backupFile, TestDatabase::user(), TestDatabase::password()},
                              [&lines](const QString &line) { lines.append(line); });
        QVERIFY(lines.size() > 10);
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(QLatin1String("SINIFLAR")), qPrintable(lines.join('\n')));

        const QString restored = f.file.folder() + QStringLiteral("/geri.fdb");
        QProcess gbak;
        gbak.setProcessChannelMode(QProcess::MergedChannels);
        gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), TestDatabase::user(),
                                            QStringLiteral("-password"), TestDatabase::password(), backupFile, restored});
        QVERIFY(gbak.waitForFinished(120000));
        QVERIFY2(gbak.exitCode() == 0, gbak.readAll().constData());

        Database db;
        db.connect(restored, TestDatabase::user(), TestDatabase::password());
        Transaction tr(&db);
        Query q(&tr);
        q.setSql(QStringLiteral("SELECT SINIFADI FROM SINIFLAR"));
        q.exec();
        QCOMPARE(q.value(0).toString(), QStringLiteral("Yedeklenen sınıf"));
    }

    void jobReportsFromItsOwnThread()
    {
        DbFixture f;
        BackupJob job({f.file.path(), f.file.folder() + QStringLiteral("/is.fbk"), TestDatabase::user(),
                       TestDatabase::password()});
        int lines = 0;
        bool onMainThread = true;
        connect(&job, &BackupJob::line, this, [&] {
            ++lines;
            onMainThread = onMainThread && QThread::currentThread() == thread();
        });
        QSignalSpy finished(&job, &BackupJob::finished);
        job.start();
        QVERIFY(job.isRunning());
        QCOMPARE(lines, 0);  // nothing arrives before the event loop runs
        QVERIFY(finished.wait(120000));
        QVERIFY(!job.isRunning());
        QVERIFY(!job.error());
        QVERIFY(lines > 10);
        QVERIFY(onMainThread);

        BackupJob failing({f.file.path(), QStringLiteral("/yok/klasor/yedek.fbk"), TestDatabase::user(),
                           TestDatabase::password()});
        QSignalSpy failed(&failing, &BackupJob::finished);
        failing.start();
        QVERIFY(failed.wait(120000));
        QVERIFY_THROWS_EXCEPTION(DbError, std::rethrow_exception(failing.error()));
    }

    // A folder that cannot be written and a full disk are said in Turkish; nothing
    // half-written is left looking like a backup.
    void backupFailuresReadInTurkish()
    {
        DbFixture f;
        auto refusal = [&](const QString &file) {
            try {
                BackupService::backup({f.file.path(), file, TestDatabase::user(), TestDatabase::password()},
                                      [](const QString &) {});
            } catch (const DbError &e) {
                return e;
            }
            QTest::qFail("the backup succeeded", __FILE__, __LINE__);
            return DbError(QString());
        };
        const DbError noFolder = refusal(QStringLiteral("/yok/klasor/yedek.fbk"));
        QCOMPARE(noFolder.kind(), DbError::Kind::ReadOnly);
        QCOMPARE(noFolder.userMessage(),
                 QStringLiteral("Yedek dosyası oluşturulamadı: “/yok/klasor/yedek.fbk”. Klasör yok, salt okunur ya da "
                                "yazma izni yok; başka bir klasör seçin ya da izinleri kontrol edin."));
        // A full disk, as the device that is always full (a node of our own: the server
        // removes the file a failed backup leaves, and must not remove /dev/full).
        const QString fullDisk = f.file.folder() + QStringLiteral("/dolu");
        if (::mknod(QFile::encodeName(fullDisk).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("no device node may be made here for the full-disk case");
        const DbError full = refusal(fullDisk);
        QCOMPARE(full.kind(), DbError::Kind::DiskFull);
        QCOMPARE(full.userMessage(), QStringLiteral("Diskte yer kalmadı; yedek tamamlanamadı. Diskte yer açın ya da "
                                                    "yedeği başka bir diske alın."));
        QVERIFY(!full.detail().isEmpty());
    }
};

KURS_REGISTER_TEST(BackupTest)

#include "BackupTest.moc"
