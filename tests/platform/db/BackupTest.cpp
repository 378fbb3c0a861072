// Backups through the services API, streamed to this computer and proven by restoring them.
#include "TestMain.h"
#include "DbFixture.h"
#include "ServerDatabase.h"
#include "platform/db/BackupJob.h"
#include "platform/db/BackupService.h"
#include "platform/db/DbError.h"
#include "platform/db/TableCounts.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QThread>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

// Each slot below builds its own database through a fixture or server object, so the slots share
// no state and can run in any order.
class BackupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a connection string with the host and file it is expected to split into. An
    // empty host marks a local path.
    void splitConnectionString_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("file");
        QTest::newRow("server") << "srv:/data/x.fdb" << "srv" << "/data/x.fdb";
        // The part after the slash stays inside the host: "srv/3051" is cut off at the first
        // colon, and the rest, "c:\\x.fdb", is the file.
        QTest::newRow("server with port") << "srv/3051:c:\\x.fdb" << "srv/3051" << "c:\\x.fdb";
        // Two colons appear here. The expected split takes the host up to the first one and keeps
        // "D:" as part of the file path.
        QTest::newRow("server, windows path") << "10.0.0.5:D:\\veri\\KURS.FDB" << "10.0.0.5" << "D:\\veri\\KURS.FDB";
        // A single drive letter before the colon must not be taken for a host: the expected host
        // is empty and the whole string is the file.
        QTest::newRow("drive letter") << "C:\\x\\y.fdb" << "" << "C:\\x\\y.fdb";
        QTest::newRow("plain path") << "/var/db/kurs.fdb" << "" << "/var/db/kurs.fdb";
        QTest::newRow("relative") << "data\\KURS.FDB" << "" << "data\\KURS.FDB";
    }
    void splitConnectionString()
    {
        QFETCH(QString, path);
        QFETCH(QString, host);
        QFETCH(QString, file);
        // gotHost starts as a non-empty marker, so the rows that expect an empty host prove that
        // the call clears the host rather than leaving it unchanged.
        QString gotHost = QStringLiteral("unset"), gotFile;
        BackupService::splitConnectionString(path, &gotHost, &gotFile);
        QCOMPARE(gotHost, host);
        QCOMPARE(gotFile, file);
    }

    // A backup is proven by a restore: every table comes back with its rows.
    void backupRestores()
    {
        DbFixture f;
        f.execCommitted(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('Yedeklenen sınıf')"));
        const QMap<QString, qint64> before = tableRowCounts(f.db);
        const QString backupFile = f.file.folder() + QStringLiteral("/yedek.fbk");
        qint64 written = 0;
        // The callback overwrites written on each report, so after the call it holds only the last
        // value reported.
        BackupService::backup({f.file.path(), backupFile, TestDatabase::user(), TestDatabase::password()},
                              [&written](qint64 bytes) { written = bytes; });
        // The last reported count must equal the size of the finished file, so the final progress
        // report is the total.
        QCOMPARE(written, QFileInfo(backupFile).size());
        QVERIFY(written > 0);
        // Student data and password hashes: for the owner's eyes only.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(backupFile).constData(), &st), 0);
        // Masking with 0777 drops the file-type bits and keeps only the permissions, which must be
        // owner read and write.
        QCOMPARE(st.st_mode & 0777, 0600u);
        // The backup is written under a ".part" name first. Once it succeeds, that name must be
        // gone.
        QVERIFY(!QFileInfo::exists(backupFile + QStringLiteral(".part")));

        const QString restored = f.file.folder() + QStringLiteral("/geri.fdb");
        qint64 read = 0;
        BackupService::restore({restored, backupFile, TestDatabase::user(), TestDatabase::password()},
                               [&read](qint64 bytes) { read = bytes; });
        // Restoring reads the whole backup, so its final count must match the bytes the backup
        // wrote.
        QCOMPARE(read, written);
        Database db;
        db.connect(restored, TestDatabase::user(), TestDatabase::password());
        // QMap equality compares every table name and its row count, so a missing table or a lost
        // row fails here.
        QCOMPARE(tableRowCounts(db), before);
        // This guards against a trivial match: the inserted row makes at least one count non-zero.
        QVERIFY(before.value(QStringLiteral("SINIFLAR")) > 0);
        QVERIFY(before.contains(QStringLiteral("KULLANICILAR")));

        // A restore never writes over a database: a row added since stays.
        {
            Transaction tr(&db);
            Query q(&tr);
            q.setSql(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('Sonradan eklenen')"));
            q.exec();
            tr.commit();
        }
        // The connection is closed first, so a refusal below comes from the existing file and not
        // from an open attachment.
        db.disconnect();
        // The target already exists from the first restore, so this second restore must throw
        // DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, BackupService::restore({restored, backupFile, TestDatabase::user(),
                                                                  TestDatabase::password()},
                                                                 [](qint64) {}));
        db.connect(restored, TestDatabase::user(), TestDatabase::password());
        // One more row than the backup held shows that the refused restore left the file as it
        // was.
        QCOMPARE(tableRowCounts(db).value(QStringLiteral("SINIFLAR")), before.value(QStringLiteral("SINIFLAR")) + 1);
    }

    // With a server, the server process writes nothing of its own: the backup
    // lands in this computer's private folder, where that process (another user)
    // could not write, and restores on the server with every table's rows.
    void serverBackupLandsInClientFolder()
    {
        KURS_REQUIRE_SERVER();
        ServerDatabase server;
        Database db;
        db.connect(server.path(), ServerDatabase::user(), ServerDatabase::password());
        {
            Transaction tr(&db);
            Query q(&tr);
            q.setSql(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('Sunucudaki sınıf')"));
            q.exec();
            tr.commit();
        }
        const QMap<QString, qint64> before = tableRowCounts(db);
        db.disconnect();

        QTemporaryDir client;
        // With owner-only rights, a file that appears in this folder can only have been written by
        // this process.
        QVERIFY(QFile::setPermissions(client.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner));
        const QString backupFile = client.filePath(QStringLiteral("sunucu.fbk"));
        BackupService::backup({server.path(), backupFile, ServerDatabase::user(), ServerDatabase::password()},
                              [](qint64) {});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(backupFile).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        // A non-empty file in the client folder shows that the backup data travelled back over the
        // connection.
        QVERIFY(st.st_size > 0);

        QString restored = server.path();
        // The restore target keeps the host prefix of the connection string and puts "geri-"
        // before the file name. For example, "srv:/data/x.fdb" becomes "srv:/data/geri-x.fdb".
        restored.replace(QFileInfo(server.file()).fileName(), QStringLiteral("geri-") + QFileInfo(server.file()).fileName());
        BackupService::restore({restored, backupFile, ServerDatabase::user(), ServerDatabase::password()},
                               [](qint64) {});
        Database copy;
        copy.connect(restored, ServerDatabase::user(), ServerDatabase::password());
        QCOMPARE(tableRowCounts(copy), before);
        QVERIFY(before.value(QStringLiteral("SINIFLAR")) > 0);
        copy.disconnect();
        // This deletes the restored copy through the server file's own folder, so the server's
        // data folder is not left with an extra database.
        QFile::remove(QFileInfo(server.file()).dir().filePath(QStringLiteral("geri-") + QFileInfo(server.file()).fileName()));
    }

    void jobReportsFromItsOwnThread()
    {
        DbFixture f;
        BackupJob job({f.file.path(), f.file.folder() + QStringLiteral("/is.fbk"), TestDatabase::user(),
                       TestDatabase::password()});
        int reports = 0;
        bool onMainThread = true;
        // Passing this as the context makes the lambda run on the test object's thread, even when
        // the job emits progress from another thread.
        connect(&job, &BackupJob::progress, this, [&] {
            ++reports;
            // The && keeps the flag false once any single report arrives off the test thread.
            onMainThread = onMainThread && QThread::currentThread() == thread();
        });
        QSignalSpy finished(&job, &BackupJob::finished);
        job.start();
        QVERIFY(job.isRunning());
        // Progress reaches the lambda only through the event loop, which has not run yet, so the
        // count must still be zero right after start().
        QCOMPARE(reports, 0);  // nothing arrives before the event loop runs
        // QSignalSpy::wait runs an event loop for up to 120000 ms. Queued progress reports are
        // delivered while it waits.
        QVERIFY(finished.wait(120000));
        QVERIFY(!job.isRunning());
        // error() is an exception_ptr; a null one means the job ended without an error.
        QVERIFY(!job.error());
        QVERIFY(reports > 0);
        QVERIFY(onMainThread);

        // The target folder does not exist, so the job must finish with a stored error instead of
        // a file.
        BackupJob failing({f.file.path(), QStringLiteral("/yok/klasor/yedek.fbk"), TestDatabase::user(),
                           TestDatabase::password()});
        QSignalSpy failed(&failing, &BackupJob::finished);
        failing.start();
        QVERIFY(failed.wait(120000));
        // Rethrowing the stored exception_ptr proves that the error the job kept is a DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, std::rethrow_exception(failing.error()));
    }

    // A backup that fails leaves nothing that looks like a backup.
    void backupFailureLeavesNoFile()
    {
        DbFixture f;
        const QString target = f.file.folder() + QStringLiteral("/yarim.fbk");
        // The source database file does not exist, so the backup must throw before any target
        // content is complete.
        QVERIFY_THROWS_EXCEPTION(DbError, BackupService::backup({f.file.folder() + QStringLiteral("/yok.fdb"), target,
                                                                 TestDatabase::user(), TestDatabase::password()},
                                                                [](qint64) {}));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
        // Restoring from the target path must also fail, because no backup file was produced
        // there.
        QVERIFY_THROWS_EXCEPTION(DbError, BackupService::restore({f.file.folder() + QStringLiteral("/yeni.fdb"), target,
                                                                  TestDatabase::user(), TestDatabase::password()},
                                                                 [](qint64) {}));
    }

    // A folder that cannot be written and a full disk are said in Turkish; nothing
    // half-written is left looking like a backup.
    void backupFailuresReadInTurkish()
    {
        DbFixture f;
        // The lambda returns the DbError a backup throws, so each case can inspect its kind and
        // message.
        auto refusal = [&](const QString &file) {
            try {
                BackupService::backup({f.file.path(), file, TestDatabase::user(), TestDatabase::password()},
                                      [](qint64) {});
            } catch (const DbError &e) {
                return e;
            }
            // qFail records the failure without leaving the lambda, so a value must still be
            // returned to match the DbError return type.
            QTest::qFail("the backup succeeded", __FILE__, __LINE__);
            return DbError(QString());
        };
        const DbError noFolder = refusal(QStringLiteral("/yok/klasor/yedek.fbk"));
        // A folder that does not exist is reported with the same kind as one the user cannot write
        // to.
        QCOMPARE(noFolder.kind(), DbError::Kind::ReadOnly);
        QCOMPARE(noFolder.userMessage(),
                 QStringLiteral("Yedek dosyası oluşturulamadı: “/yok/klasor/yedek.fbk”. Klasör yok, salt okunur ya da "
                                "yazma izni yok; başka bir klasör seçin ya da izinleri kontrol edin."));
        // A full disk, as the device that is always full, put where the backup is
        // written before it takes its name (a node of our own: a failed backup
        // removes what it wrote, and must not remove /dev/full).
        const QString fullDisk = f.file.folder() + QStringLiteral("/dolu");
        // The node is made under the ".part" name, the name the backup writes to before renaming.
        // If mknod is refused, for example without privileges, the case is skipped.
        if (::mknod(QFile::encodeName(fullDisk + QStringLiteral(".part")).constData(), S_IFCHR | 0666, makedev(1, 7))
            != 0)
            QSKIP("no device node may be made here for the full-disk case");
        // The backup is given the name without ".part", so it writes into the device node created
        // above.
        const DbError full = refusal(fullDisk);
        QCOMPARE(full.kind(), DbError::Kind::DiskFull);
        QCOMPARE(full.userMessage(), QStringLiteral("Diskte yer kalmadı; yedek tamamlanamadı. Diskte yer açın ya da "
                                                    "yedeği başka bir diske alın."));
        // After the write fails, the final name must not exist, so no partial file is mistaken for
        // a backup.
        QVERIFY(!QFileInfo::exists(fullDisk));
    }
};

KURS_REGISTER_TEST(BackupTest)

#include "BackupTest.moc"
