/*
 * Compares the database's schema version with the program's through SchemaMigrations and handles
 * three cases. When they are equal it returns UpToDate without a message. A newer database is
 * refused without any change. An older one is backed up before migrate() runs. The backup helper
 * writes into a dated folder under the data folder with BackupJob and returns an empty path on any
 * failure, so the caller refuses rather than migrating without a copy. A failed migration reports
 * the version read back after the exception, with the backup path, and command() adds only the
 * message for the up-to-date case.
 */
#include "app/SchemaUpgrade.h"

#include "admin/BackupPaths.h"
#include "app/SchemaMigrations.h"
#include "app/StandardFolders.h"
#include "platform/db/BackupJob.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"

#include <QDateTime>
#include <QDir>

namespace {

// Event-log kind shared by every entry this file writes.
const QString logKind = QStringLiteral("SÜRÜM");

// The backup the upgrade starts from; empty after telling why there is none.
QString backUp(const SchemaUpgrade::Account &account)
{
    // One timestamp feeds both the folder, through its date, and the file name, so the two cannot
    // disagree across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = BackupPaths::folder(StandardFolders::data(), now.date());
    const QString file = QDir(folder).filePath(BackupPaths::fileName(now));
    // If the folder cannot be made, no job runs and the code falls through to the log entry and
    // warning below, which name the intended file.
    if (QDir().mkpath(folder)) {
        BackupJob job({account.databasePath, file, account.user, account.password});
        Progress progress(nullptr, QStringLiteral("Veritabanı yükseltilmeden önce yedekleniyor..."));
        // No cancel is offered, so the wait below ends only when the job itself finishes.
        progress.setCancellable(false);
        job.start();
        // Blocks until BackupJob emits finished; error() is read only after that.
        progress.waitFor(&job, &BackupJob::finished);
        if (!job.error())
            return file;
        // A job error is shown first, then reaches the same log entry and warning as a folder that
        // could not be made.
        showError(job.error());
    }
    EventLog::write(logKind, QStringLiteral("yükseltme öncesi yedek alınamadı: ") + file);
    Messages::warning(QStringLiteral("Veritabanının yeni sürüme yükseltilmesi gerekiyor, ancak önce alınması gereken "
                                     "yedek alınamadı:\n%1\n\nVeritabanı değiştirilmedi; yedek klasörüne yazılabildiğini "
                                     "ve diskte yer olduğunu denetleyip yeniden giriş yapın.")
                          .arg(QDir::toNativeSeparators(file)),
                      Messages::Icon::Critical);
    // Empty means there is no backup; bringUpToDate then returns Refused and leaves the database
    // unmigrated.
    return QString();
}

} // namespace

namespace SchemaUpgrade {

Result bringUpToDate(Database &db, const Account &account)
{
    SchemaMigrations migrations(db);
    // Example: a database at 3 with the program at 5 takes the backup-and-migrate path. 5 and 5
    // returns UpToDate silently. 6 and 5 is refused.
    const int from = migrations.databaseVersion();
    const int to = migrations.programVersion();
    if (from == to)
        return Result::UpToDate;
    if (from > to) {
        EventLog::write(logKind, QStringLiteral("veritabanı sürümü %1, programınki %2: reddedildi").arg(from).arg(to));
        Messages::warning(QStringLiteral("Bu veritabanı programın daha yeni bir sürümüyle kullanılmış "
                                         "(veritabanı sürümü %1, bu programın sürümü %2).\n\n"
                                         "Veritabanında hiçbir şey değiştirilmedi. Bu bilgisayardaki programı "
                                         "güncelleyin.")
                              .arg(from)
                              .arg(to),
                          Messages::Icon::Critical);
        return Result::Refused;
    }
    // The backup is taken only after both version checks, so a refused or up-to-date database is
    // never copied.
    const QString backup = backUp(account);
    if (backup.isEmpty())
        return Result::Refused;
    try {
        migrations.migrate();
    } catch (...) {
        // Read again after the failure because migrate may have applied some steps before
        // throwing, so the reported version can be later than from.
        const int reached = migrations.databaseVersion();
        EventLog::write(logKind, QStringLiteral("%1 sürümünden yükseltme %2 sürümünde durdu").arg(from).arg(reached));
        // The exception's own error is shown before the summary warning that names the backup.
        showError(std::current_exception());
        Messages::warning(QStringLiteral("Veritabanı yeni sürüme yükseltilemedi (sürüm %1'de kaldı).\n\n"
                                         "Yükseltmeden önce alınan yedek: %2")
                              .arg(reached)
                              .arg(QDir::toNativeSeparators(backup)),
                          Messages::Icon::Critical);
        return Result::Refused;
    }
    EventLog::write(logKind, QStringLiteral("%1 sürümünden %2 sürümüne yükseltildi; yedek %3").arg(from).arg(to).arg(backup));
    Messages::info(QStringLiteral("Veritabanı %1 sürümünden %2 sürümüne yükseltildi.\n\n"
                                  "Yükseltmeden önceki hâlinin yedeği: %3")
                       .arg(from)
                       .arg(to)
                       .arg(QDir::toNativeSeparators(backup)),
                   Messages::Icon::Information);
    return Result::Upgraded;
}

// Only UpToDate gets a message here; Upgraded and Refused have already been reported inside
// bringUpToDate. The version shown comes from a fresh SchemaMigrations on the same db.
void command(Database &db, const Account &account)
{
    if (bringUpToDate(db, account) == Result::UpToDate)
        Messages::info(QStringLiteral("Veritabanı güncel: sürüm %1.").arg(SchemaMigrations(db).databaseVersion()),
                       Messages::Icon::Information);
}

} // namespace SchemaUpgrade
