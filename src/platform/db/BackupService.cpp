/*
 * Backs up and restores a Firebird database through the service manager, streaming the backup file
 * through this client rather than through a file on the server. ServiceManager attaches with the
 * configured user and password, holds a start block that the caller fills with an action, and
 * releases everything when it goes out of scope. Backup asks the server for stdout and writes the
 * data it returns into a ".part" file, which is renamed to the final name only once all of it has
 * arrived. Restore runs the other way: it reads the backup file and sends it as stdin, in the
 * amounts the server asks for. Failures surface as DbError with a message for the user.
 */
#include "platform/db/BackupService.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FbSupport.h"

#include <QFile>
#include <cerrno>
#include <memory>

void BackupService::splitConnectionString(const QString &path, QString *host, QString *file)
{
    // "host:path" or "host/port:path"; a single letter before the colon is a drive,
    // and a local path may itself hold a colon after a separator.
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    // Examples: "srv:C:\db\k.fdb" has its colon at 3, so host is "srv" and file is "C:\db\k.fdb".
    // "C:\db\k.fdb" has its colon at 1, so it stays local. "/var/k.fdb" has no colon, so it stays
    // local. "./a:b" starts with a dot, so it stays local.
    const QString before = colon > 0 ? path.left(colon) : QString();
    const bool isHost = colon > 1 && !before.startsWith(QLatin1Char('/')) && !before.startsWith(QLatin1Char('.'))
                        && !before.contains(QLatin1Char('\\'));
    if (isHost) {
        *host = before;
        *file = path.mid(colon + 1);
    } else {
        host->clear();
        *file = path;
    }
}

namespace {

// Items of a service query's answer are a tag and a 2-byte length, except the
// stdin request, whose value is 4 bytes.
int read16(const unsigned char *p) { return p[0] | (p[1] << 8); }
// Little-endian, like read16, where bytes 0x00 0x10 give 4096.
int read32(const unsigned char *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24); }

// The service manager for a database, attached with the configuration's
// credentials; detached (or released after a failure) when it goes.
class ServiceManager {
public:
    explicit ServiceManager(const BackupService::Options &options)
    {
        const fb::KeepSignalHandlers keep;
        QString host;
        BackupService::splitConnectionString(options.databasePath, &host, &m_file);
        // Gives "srv:service_mgr" for a remote host and a bare "service_mgr" for a local database.
        const QByteArray manager = (host.isEmpty() ? QString() : host + QLatin1Char(':')).toUtf8() + "service_mgr";
        fb::Status st;
        // Both blocks are made here. The start block stays empty until backup or restore puts an
        // action into it, which must happen before start().
        m_attach = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
        m_start = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
        m_provider = firebirdMaster()->getDispatcher();
        m_attach->insertString(&st, isc_spb_user_name, options.user.toUtf8().constData());
        m_attach->insertString(&st, isc_spb_password, options.password.toUtf8().constData());
        // Names in the blocks are passed as UTF-8, matching the toUtf8 conversions used for user,
        // password and file.
        m_attach->insertTag(&st, isc_spb_utf8_filename);
        m_svc = m_provider->attachServiceManager(&st, manager.constData(), m_attach->getBufferLength(&st),
                                                 m_attach->getBuffer(&st));
    }
    ~ServiceManager()
    {
        if (m_svc) {
            fb::QuietStatus st;
            m_svc->detach(&st);
            // A detach that fails still leaves the interface to free, so it is released instead.
            if (st.failed())
                m_svc->release();
        }
        m_provider->release();
        m_attach->dispose();
        m_start->dispose();
    }
    ServiceManager(const ServiceManager &) = delete;
    ServiceManager &operator=(const ServiceManager &) = delete;

    // The database file as the server names it.
    const QString &file() const { return m_file; }
    Firebird::IXpbBuilder *startBlock() { return m_start; }
    void start()
    {
        fb::Status st;
        m_svc->start(&st, m_start->getBufferLength(&st), m_start->getBuffer(&st));
    }
    void query(const QByteArray &send, const QByteArray &receive, unsigned char *buffer, unsigned size)
    {
        fb::Status st;
        m_svc->query(&st, unsigned(send.size()), reinterpret_cast<const unsigned char *>(send.constData()),
                     unsigned(receive.size()), reinterpret_cast<const unsigned char *>(receive.constData()), size,
                     buffer);
    }

private:
    QString m_file;
    Firebird::IXpbBuilder *m_attach = nullptr;
    Firebird::IXpbBuilder *m_start = nullptr;
    Firebird::IProvider *m_provider = nullptr;
    Firebird::IService *m_svc = nullptr;
};

[[noreturn]] void cannotCreate(const QString &backupFile)
{
    throw DbError(DbError::Kind::ReadOnly,
                  QStringLiteral("Yedek dosyası oluşturulamadı: “%1”. Klasör yok, salt okunur ya da yazma izni yok; "
                                 "başka bir klasör seçin ya da izinleri kontrol edin.")
                      .arg(backupFile));
}

// Called right after the failed write, while errno still tells why.
[[noreturn]] void cannotWrite(const QFile &file)
{
    // errno is read before anything else can overwrite it; only ENOSPC maps to the disk-full kind.
    if (errno == ENOSPC)
        throw DbError(DbError::Kind::DiskFull, QStringLiteral("Diskte yer kalmadı; yedek tamamlanamadı. Diskte yer "
                                                              "açın ya da yedeği başka bir diske alın."));
    throw DbError(DbError::Kind::ReadOnly, QStringLiteral("Yedek dosyası yazılamadı: “%1” (%2). Başka bir klasör "
                                                          "seçin ya da izinleri kontrol edin.")
                                               .arg(file.fileName(), file.errorString()));
}

// The server takes the answer's size as 16 bits: 32 KB answers, some ten
// thousand round trips for a school's database of a few hundred megabytes.
constexpr unsigned bufferSize = 32768;

}  // namespace

void BackupService::backup(const Options &options, const ProgressHandler &onProgress)
{
    ServiceManager service(options);
    fb::Status st;
    Firebird::IXpbBuilder *start = service.startBlock();
    start->insertTag(&st, isc_action_svc_backup);
    start->insertString(&st, isc_spb_dbname, service.file().toUtf8().constData());
    // With "stdout" as the backup file, the server streams the backup back through query answers
    // instead of writing a file of its own.
    start->insertString(&st, isc_spb_bkp_file, "stdout");

    // Private from its first byte: student data and password hashes. A part
    // left by an earlier attempt is written over and made private too.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Writing to "<name>.part" keeps a partial backup from ever carrying the final name; an older
    // backup under that name is kept until the new one is whole.
    QFile part(options.backupFile + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered, ownerOnly)
        || !part.setPermissions(ownerOnly))
        cannotCreate(options.backupFile);
    try {
        service.start();
        const QByteArray request(1, char(isc_info_svc_to_eof));
        auto buffer = std::make_unique<unsigned char[]>(bufferSize);
        qint64 written = 0;
        for (bool more = true; more;) {
            service.query({}, request, buffer.get(), bufferSize);
            const unsigned char *p = buffer.get();
            more = false;
            // Truncated and not-ready tags carry no length, so the loop goes on to the next byte.
            // Any other tag except the data tag stops the backup.
            while (*p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                    more = true;
                    continue;
                }
                if (item != isc_info_svc_to_eof)
                    throw DbError(QStringLiteral("Yedekleme servisinden beklenmeyen yanıt (%1).").arg(item));
                const int length = read16(p);
                p += 2;
                if (length > 0) {
                    if (part.write(reinterpret_cast<const char *>(p), length) != length)
                        cannotWrite(part);
                    written += length;
                    onProgress(written);
                    // Any data means another query is needed; the loop stops only when an answer
                    // brings no data and no truncated or not-ready tag.
                    more = true;
                }
                p += length;
            }
        }
        // An answer stream with no data at all counts as a failed backup, even though the server
        // reported no error.
        if (written == 0)
            throw DbError(DbError::Kind::Other, QStringLiteral("Yedekleme servisi hiç veri göndermedi; yedek alınamadı."));
        part.close();
        // QFile::rename fails when the target exists, so the old backup is removed just before the
        // rename.
        QFile::remove(options.backupFile);
        if (!part.rename(options.backupFile))
            cannotCreate(options.backupFile);
    } catch (...) {
        // Any failure, including one from the rename, deletes the part file before the error goes
        // on.
        part.remove();
        throw;
    }
}

void BackupService::restore(const Options &options, const ProgressHandler &onProgress)
{
    QFile source(options.backupFile);
    // The backup file is opened before attaching, so a missing or unreadable file fails without a
    // server connection.
    if (!source.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::NoPermission,
                      QStringLiteral("Yedek dosyası açılamadı: “%1” (%2).").arg(options.backupFile, source.errorString()));

    ServiceManager service(options);
    fb::Status st;
    Firebird::IXpbBuilder *start = service.startBlock();
    start->insertTag(&st, isc_action_svc_restore);
    start->insertString(&st, isc_spb_bkp_file, "stdin");
    start->insertString(&st, isc_spb_dbname, service.file().toUtf8().constData());
    start->insertInt(&st, isc_spb_options, isc_spb_res_create);  // never over an existing database
    service.start();

    // The server asks for at most so many bytes at a time and must not be sent
    // more; its answers end when the restore has finished.
    const char items[] = {char(isc_info_svc_stdin), char(isc_info_svc_line)};
    const QByteArray request(items, sizeof items);
    auto buffer = std::make_unique<unsigned char[]>(bufferSize);
    // Empty on the first query; afterwards it holds the one line item answering the server's last
    // request.
    QByteArray send;
    qint64 sent = 0;
    for (;;) {
        service.query(send, request, buffer.get(), bufferSize);
        send.clear();
        int wanted = 0;
        bool active = false;
        for (const unsigned char *p = buffer.get(); *p != isc_info_end;) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_stdin) {
                // How many bytes the server will take next; it stays 0 unless the answer carries a
                // stdin item.
                wanted = read32(p);
                p += 4;
            } else if (item == isc_info_svc_line) {
                const int length = read16(p);
                // Server output in line items counts as activity, and its text is skipped over.
                active = active || length > 0;
                p += 2 + length;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
                active = true;
            } else {
                throw DbError(QStringLiteral("Geri yükleme servisinden beklenmeyen yanıt (%1).").arg(item));
            }
        }
        if (wanted > 0) {
            // One line item carries at most 65535 bytes; the send block stays below the answer's size.
            const QByteArray chunk = source.read(qMin(wanted, int(bufferSize) - 8));
            // An empty chunk only counts as an error when the file is not at its end. At the end
            // it is still sent, as a line item of length 0.
            if (chunk.isEmpty() && !source.atEnd())
                throw DbError(DbError::Kind::Other, QStringLiteral("Yedek dosyası okunamadı: “%1” (%2).")
                                                        .arg(options.backupFile, source.errorString()));
            send.append(char(isc_info_svc_line));
            // The length goes low byte first, as read16 reads it: 4096 becomes 0x00 then 0x10.
            send.append(char(chunk.size() & 0xff));
            send.append(char(chunk.size() >> 8));
            send.append(chunk);
            sent += chunk.size();
            onProgress(sent);
        } else if (!active) {
            return;
        }
    }
}
