#include "platform/db/BackupService.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FbSupport.h"


void BackupService::splitConnectionString(const QString &path, QString *host, QString *file)
{
    // "host:path" or "host/port:path"; a single letter before the colon is a drive,
    // and a local path may itself hold a colon after a separator.
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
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

// Reads the lines of a running service until it reports no more.
void readLines(Firebird::IService *svc, const BackupService::LineHandler &onLine)
{
    fb::Status st;
    const unsigned char request[] = {isc_info_svc_line};
    unsigned char buffer[16384];
    for (;;) {
        svc->query(&st, 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        const unsigned char *p = buffer;
        bool gotLine = false;
        while (*p != isc_info_end) {
            const unsigned char item = *p++;
            if (item != isc_info_svc_line)
                break;
            const int length = p[0] | (p[1] << 8);
            p += 2;
            if (length > 0) {
                gotLine = true;
                onLine(QString::fromUtf8(reinterpret_cast<const char *>(p), length));
            }
            p += length;
        }
        if (!gotLine)
            return;
    }
}

}  // namespace

void BackupService::backup(const Options &options, const LineHandler &onLine)
{
    QString host, file;
    splitConnectionString(options.databasePath, &host, &file);
    const QByteArray manager = (host.isEmpty() ? QString() : host + QLatin1Char(':')).toUtf8() + "service_mgr";

    fb::Status st;
    Firebird::IUtil *util = fb::util();
    Firebird::IXpbBuilder *attach = util->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    Firebird::IXpbBuilder *start = util->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    Firebird::IProvider *provider = firebirdMaster()->getDispatcher();
    Firebird::IService *svc = nullptr;
    const fb::KeepSignalHandlers keep;
    try {
        attach->insertString(&st, isc_spb_user_name, options.user.toUtf8().constData());
        attach->insertString(&st, isc_spb_password, options.password.toUtf8().constData());
        attach->insertTag(&st, isc_spb_utf8_filename);
        svc = provider->attachServiceManager(&st, manager.constData(), attach->getBufferLength(&st),
                                             attach->getBuffer(&st));
        start->insertTag(&st, isc_action_svc_backup);
        start->insertString(&st, isc_spb_dbname, file.toUtf8().constData());
        start->insertString(&st, isc_spb_bkp_file, options.backupFile.toUtf8().constData());
        start->insertTag(&st, isc_spb_verbose);
        svc->start(&st, start->getBufferLength(&st), start->getBuffer(&st));
        readLines(svc, onLine);
        svc->detach(&st);
        svc = nullptr;
    } catch (...) {
        if (svc)
            svc->release();
        provider->release();
        attach->dispose();
        start->dispose();
        throw;
    }
    provider->release();
    attach->dispose();
    start->dispose();
}
