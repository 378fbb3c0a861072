#include "platform/db/DatabaseFile.h"

#include "platform/db/DbError.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// On-disk layout (ODS 12): every page starts with a 16-byte header whose first byte
// is the page type. The header page (0) holds the page size; page inventory pages
// hold one bit per page, set when the page is free.
constexpr unsigned char headerPageType = 1;
constexpr unsigned char inventoryPageType = 2;
constexpr int pageSizeOffset = 16;
constexpr int nextHeaderOffset = 24;   // continuation file of a multi-file database
constexpr int flagsOffset = 42;
constexpr unsigned short backupStateMask = 0x0C00;  // set while a physical backup runs
constexpr int inventoryBitsOffset = 28;

template <typename T>
T load(const QByteArray &page, int offset)
{
    T value;
    std::memcpy(&value, page.constData() + offset, sizeof value);
    return value;
}

DbError damaged(const QString &path, const QString &why)
{
    return DbError(DbError::Kind::DatabaseDamaged,
                   QStringLiteral("Veritabanı dosyası %1: “%2”. Program bu dosyayla güvenle çalışamaz; dosyayı en son "
                                  "yedekten geri yükleyin ya da teknik destek isteyin.").arg(why, path));
}

}  // namespace

void DatabaseFile::verify(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray header = file.read(1024);
    if (header.size() < 64 || static_cast<unsigned char>(header.at(0)) != headerPageType)
        throw damaged(path, QStringLiteral("bozuk ya da bir veritabanı dosyası değil"));
    const qint64 pageSize = load<quint16>(header, pageSizeOffset);
    if (pageSize < 1024 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0)
        throw damaged(path, QStringLiteral("bozuk ya da bir veritabanı dosyası değil"));
    if (load<quint32>(header, nextHeaderOffset) != 0 || (load<quint16>(header, flagsOffset) & backupStateMask) != 0)
        return;  // its pages are spread over more files than this one

    const qint64 filePages = info.size() / pageSize;
    const qint64 pagesPerInventory = (pageSize - inventoryBitsOffset) * 8;
    qint64 pagesInUse = 0;
    for (qint64 sequence = 0;; ++sequence) {
        const qint64 inventoryPage = sequence == 0 ? 1 : sequence * pagesPerInventory - 1;
        if (inventoryPage >= filePages)
            throw damaged(path, QStringLiteral("eksik (yarıda kesilmiş)"));
        file.seek(inventoryPage * pageSize);
        const QByteArray page = file.read(pageSize);
        if (page.size() != pageSize || static_cast<unsigned char>(page.at(0)) != inventoryPageType)
            throw damaged(path, QStringLiteral("bozuk"));
        const qint64 first = sequence * pagesPerInventory;
        qint64 lastUsed = -1;
        for (qint64 byte = (pageSize - inventoryBitsOffset) - 1; byte >= 0 && lastUsed < 0; --byte) {
            const unsigned char bits = static_cast<unsigned char>(page.at(int(inventoryBitsOffset + byte)));
            for (int bit = 7; bit >= 0; --bit) {
                if (!(bits & (1u << bit))) {
                    lastUsed = byte * 8 + bit;
                    break;
                }
            }
        }
        pagesInUse = first + lastUsed + 1;
        // The last page of a full range is where the next inventory page lives.
        if (lastUsed != pagesPerInventory - 1)
            break;
    }
    if (filePages < pagesInUse)
        throw damaged(path, QStringLiteral("eksik (yarıda kesilmiş)"));
}
