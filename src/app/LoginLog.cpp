#include "app/LoginLog.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QSysInfo>

namespace {

// The widths of KULLANICIADI and BILGISAYAR: a longer name could not be a user's.
constexpr int nameWidth = 50;
constexpr int computerWidth = 100;
constexpr int longestWait = 300;

// A database made before the log existed gets it at its first login.
const char *const createLog[] = {
    "CREATE SEQUENCE GEN_GIRISKAYITLARI_ID",
    "CREATE TABLE GIRISKAYITLARI (ID INTEGER NOT NULL, TARIH TIMESTAMP, KULLANICIADI VARCHAR(50), "
    "BILGISAYAR VARCHAR(100), BASARILI INTEGER, CONSTRAINT PK_GIRISKAYITLARI PRIMARY KEY (ID))",
    "CREATE TRIGGER GIRISKAYITLARI_BI FOR GIRISKAYITLARI ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
    "IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_GIRISKAYITLARI_ID, 1); "
    "IF (NEW.TARIH IS NULL) THEN NEW.TARIH = CURRENT_TIMESTAMP; "
    "NEW.BASARILI = COALESCE(NEW.BASARILI, 0); END",
    "CREATE INDEX IX_GIRISKAYITLARI_KULLANICI ON GIRISKAYITLARI (KULLANICIADI, TARIH)",
};

} // namespace

void LoginLog::ensureTable()
{
    Transaction tr(&m_db);
    Query sql(&tr);
    sql.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GIRISKAYITLARI'"));
    sql.exec();
    if (sql.value(0).toInt() > 0)
        return;
    for (const char *statement : createLog) {
        sql.setSql(QString::fromLatin1(statement));
        sql.exec();
        tr.commit();  // each object is visible to the statements after it
    }
}

int LoginLog::secondsToWait(const QString &userName)
{
    Transaction tr(&m_db);
    Query sql(&tr);
    // Failures after the name's last success, within a day; the time since the
    // latest of them on the server's clock, which every PC shares.
    sql.setSql(QStringLiteral(
        "SELECT COUNT(*), DATEDIFF(MILLISECOND FROM MAX(G.TARIH) TO CURRENT_TIMESTAMP) "
        "FROM GIRISKAYITLARI G "
        "WHERE G.KULLANICIADI = :ad AND G.BASARILI = 0 AND G.TARIH > DATEADD(-1 DAY TO CURRENT_TIMESTAMP) "
        "AND NOT EXISTS (SELECT 1 FROM GIRISKAYITLARI S "
        "WHERE S.KULLANICIADI = :ad AND S.BASARILI = 1 AND S.TARIH >= G.TARIH)"));
    sql.setParam(QStringLiteral("ad"), userName.left(nameWidth));
    sql.exec();
    const int failures = sql.value(0).toInt();
    const qint64 elapsedMs = sql.value(1).toLongLong();
    tr.commit();
    const qint64 leftMs = qint64(delayAfter(failures)) * 1000 - elapsedMs;
    return leftMs > 0 ? int((leftMs + 999) / 1000) : 0;
}

void LoginLog::record(const QString &userName, bool succeeded)
{
    Transaction tr(&m_db);
    Query sql(&tr);
    sql.setSql(QStringLiteral("INSERT INTO GIRISKAYITLARI (KULLANICIADI, BILGISAYAR, BASARILI) "
                              "VALUES (:ad, :bilgisayar, :basarili)"));
    sql.setParams({{QStringLiteral("ad"), userName.left(nameWidth)},
                   {QStringLiteral("bilgisayar"), computerName()},
                   {QStringLiteral("basarili"), succeeded ? 1 : 0}});
    sql.exec();
    tr.commit();
}

int LoginLog::delayAfter(int failures)
{
    if (failures < 3)
        return 0;
    const int doublings = failures - 3;
    return doublings >= 8 ? longestWait : qMin(2 << doublings, longestWait);
}

QString LoginLog::computerName()
{
    return QSysInfo::machineHostName().left(computerWidth);
}
