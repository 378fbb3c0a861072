/*
 * Builds the second data module on the given connection: a transaction, a scratch query and the
 * CARI and STOKLAR datasets on it. New CARI rows take their ID from GEN_CARI_ID.
 */
#include "data/uDmodul.h"

#include <QStringLiteral>

// Set and cleared by createDataModules and destroyDataModules.
Tdmodul *dmodul = nullptr;

Tdmodul::Tdmodul(Database *db, QObject *parent)
    : QObject(parent), tr(db), sqlTmp(&tr), tblCari(&tr), tblStok(&tr)
{
    tblCari.setObjectName(QStringLiteral("tblCari"));
    tblStok.setObjectName(QStringLiteral("tblStok"));
    tblCari.setParent(this);
    tblStok.setParent(this);
    tblCari.setSelectSql(QStringLiteral("SELECT * FROM CARI"));
    tblCari.setUpdateTable(QStringLiteral("CARI"));
    tblCari.setGenerator(QStringLiteral("GEN_CARI_ID"));

    tblStok.setSelectSql(QStringLiteral(
        "SELECT ID, STOKKODU, STOKADI, BIRIMI, KDVORANI, ALISFIYATI, SATISFIYATI, OZELALAN1, OZELALAN2 FROM STOKLAR"));
    tblStok.setUpdateTable(QStringLiteral("STOKLAR"));
}

Tdmodul::~Tdmodul() = default;
