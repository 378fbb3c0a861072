/*
 * Builds the main data module. Construction ties each shared dataset to its transaction, installs
 * Qt's Turkish texts, defines the datasets from the sharedDatasets table and connects the new-row
 * defaults taken from the session. Login goes through openUser, which also replaces a password
 * stored as typed by its hash; right() then reads rights from the user's row. The open helpers
 * close a dataset, set its branch, student or term parameters and open it again, so each call
 * rereads the database.
 */
#include "data/uDmodulKres.h"

#include "session/Oturum.h"
#include "session/Password.h"

#include <QCoreApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringLiteral>

// Set and cleared by createDataModules and destroyDataModules.
TdModulKres *dModulKres = nullptr;

namespace {

// Each entry describes one shared dataset. The member pointer lets a single loop in defineDatasets
// set up each one.
struct SharedDataset {
    const char *name;
    Dataset TdModulKres::*member;
    const char *select;
    const char *table;      // empty: read only
    const char *generator;  // empty: the database fills ID
    // The key column passed with the update table; unused when table is empty.
    const char *key;
};

// The branch's cash rows and bank movements; the cash and bank screens add their
// period and filters to these (TdModulKres::kasaSelect, bankaHareketSelect).
const char *const kasaOfBranch = "select k.*, g.geliradi islemadi from kasa k"
                                 " left join vw_gelir_giderler g on g.id = k.islem where k.subeno = :sube";
const char *const bankaHareketOfBranch =
    "select bh.*, kt.kartno, b.bankaadi banka, k.belgeno kasa from bankahareket bh"
    " left join kkartitaksit kt on kt.id = bh.kkartid left join bankalar b on b.id = bh.bankaid"
    " left join kasa k on k.id = bh.kasaid where bh.subeno = :sube";
// tblDonem starts with every term. openDonemOfBranch swaps in the branch select, which lists the
// newest terms first.
const char *const donemAll = "SELECT * FROM DONEM";
const char *const donemOfBranch = "select * from donem where subeno=:sube order by tarih desc, id desc";

// tblOgrenci_isim has no update table, so it stays read only.
const SharedDataset sharedDatasets[] = {
    {"tblKullanici", &TdModulKres::tblKullanici, "SELECT * FROM KULLANICILAR WHERE ADI=:kad", "KULLANICILAR", "", "ID"},
    {"tblKurum", &TdModulKres::tblKurum, "SELECT * FROM KURUM", "KURUM", "", "ID"},
    {"tblDonem", &TdModulKres::tblDonem, donemAll, "DONEM", "", "ID"},
    {"tblParametre", &TdModulKres::tblParametre, "select * from PARAMETRELER", "PARAMETRELER", "", "ID"},
    {"tblSiniflar", &TdModulKres::tblSiniflar, "SELECT siniflar.* FROM SINIFLAR where subeno=:sube", "SINIFLAR",
     "GEN_SINIFLAR_ID", "ID"},
    {"tblOgrenimSekli", &TdModulKres::tblOgrenimSekli, "SELECT * FROM OGRENIMSEKLI", "OGRENIMSEKLI", "", "ID"},
    {"tblPersonel", &TdModulKres::tblPersonel, "SELECT * FROM PERSONEL where subeno=:sube", "PERSONEL", "", "ID"},
    {"tblKasa", &TdModulKres::tblKasa, kasaOfBranch, "KASA", "GEN_KASA_ID", "ID"},
    {"tblBanka", &TdModulKres::tblBanka, "SELECT * FROM BANKALAR", "BANKALAR", "", "ID"},
    {"tblBankaHareket", &TdModulKres::tblBankaHareket, bankaHareketOfBranch, "BANKAHAREKET", "", "ID"},
    {"tblKur", &TdModulKres::tblKur, "SELECT * FROM KUR", "KUR", "", "ID"},
    {"tblEksikEvraklar", &TdModulKres::tblEksikEvraklar, "SELECT ID, EVRAKADI FROM EVRAKTANIM", "EVRAKTANIM", "", "ID"},
    {"tblOkullar", &TdModulKres::tblOkullar, "SELECT * FROM OKULLAR", "OKULLAR", "GEN_OKULLAR_ID", "ID"},
    {"tblReferans", &TdModulKres::tblReferans, "SELECT * FROM REFERANSLAR", "REFERANSLAR", "GEN_REFERANSLAR_ID", "ID"},
    {"tblOgrenci_isim", &TdModulKres::tblOgrenci_isim,
     "select id,adi||' '||soyadi isim from ogrenci where kayitturu=1 and ogrenci.subeno=:sube "
     "order by ogrenci.adi,ogrenci.soyadi",
     "", "", "ID"},
    {"tblDevamsizlik", &TdModulKres::tblDevamsizlik, "SELECT * FROM DEVAMSIZLIK where ogrenciid=:oid and donem=:donem",
     "DEVAMSIZLIK", "GEN_DEVAMSIZLIK_ID", "ID"},
    {"tblGirisZamani", &TdModulKres::tblGirisZamani, "select * from GIRISZAMANI where subeno='10'", "GIRISZAMANI", "",
     "SUBENO"},
};

} // namespace

// The same text as tblKasa's select, for screens that extend it with their own conditions.
QString TdModulKres::kasaSelect()
{
    return QString::fromUtf8(kasaOfBranch);
}

QString TdModulKres::bankaHareketSelect()
{
    return QString::fromUtf8(bankaHareketOfBranch);
}

// tblKasa runs on tr_kasa and tblOgrenci_isim on the read-only trOku; every other dataset and the
// scratch members run on tr.
TdModulKres::TdModulKres(QObject *parent)
    : QObject(parent),
      tr(&db),
      tr_kasa(&db),
      trOku(&db, Transaction::Access::ReadOnly),
      tmpSql(&tr),
      tmpTbl(&tr),
      tblKullanici(&tr),
      tblKurum(&tr),
      tblDonem(&tr),
      tblParametre(&tr),
      tblSiniflar(&tr),
      tblOgrenimSekli(&tr),
      tblPersonel(&tr),
      tblKasa(&tr_kasa),
      tblBanka(&tr),
      tblBankaHareket(&tr),
      tblKur(&tr),
      tblEksikEvraklar(&tr),
      tblOkullar(&tr),
      tblReferans(&tr),
      tblOgrenci_isim(&trOku),
      tblDevamsizlik(&tr),
      tblGirisZamani(&tr)
{
    installTurkishTexts();
    defineDatasets();
    connectNewRecordDefaults();
}

TdModulKres::~TdModulKres()
{
    // The translator is removed before the member is destroyed, so the application keeps no
    // pointer to it.
    QCoreApplication::removeTranslator(&m_turkishTexts);
}

void TdModulKres::installTurkishTexts()
{
    // Looks for Qt's "qtbase" catalogue for Turkish in Qt's translations folder. Only a file that
    // loads is installed; otherwise Qt's own texts stay.
    if (m_turkishTexts.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_turkishTexts);
}

void TdModulKres::defineDatasets()
{
    // tmpTbl is not in the table, so it is named here.
    tmpTbl.setParent(this);
    tmpTbl.setObjectName(QStringLiteral("tmpTbl"));
    for (const SharedDataset &def : sharedDatasets) {
        Dataset &dataset = this->*def.member;
        // Parent and object name make each dataset findable with findChild by its name.
        dataset.setParent(this);
        dataset.setObjectName(QString::fromUtf8(def.name));
        dataset.setSelectSql(QString::fromUtf8(def.select));
        // A table string whose first character is the terminator means no update table, so the
        // dataset is read only.
        if (*def.table)
            dataset.setUpdateTable(QString::fromUtf8(def.table), QString::fromUtf8(def.key));
        if (*def.generator)
            dataset.setGenerator(QString::fromUtf8(def.generator));
    }
}

void TdModulKres::connectNewRecordDefaults()
{
    connect(&tblSiniflar, &Dataset::newRecord, this, [this] {
        tblSiniflar.setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
    });
    connect(&tblKasa, &Dataset::newRecord, this, [this] {
        tblKasa.setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblKasa.setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        tblKasa.setValue(QStringLiteral("DONEMID"), Oturum.termId);
    });
    connect(&tblBankaHareket, &Dataset::newRecord, this, [this] {
        tblBankaHareket.setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblBankaHareket.setValue(QStringLiteral("DONEMID"), Oturum.termId);
    });
    connect(&tblDevamsizlik, &Dataset::newRecord, this, [this] {
        // Read once, so the student id and school number come from the same call.
        const CurrentStudent current = student();
        tblDevamsizlik.setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblDevamsizlik.setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        tblDevamsizlik.setValue(QStringLiteral("OGRENCIID"), current.id);
        tblDevamsizlik.setValue(QStringLiteral("OKULNO"), current.okulNo);
        tblDevamsizlik.setValue(QStringLiteral("TARIH"), QDate::currentDate());
        tblDevamsizlik.setValue(QStringLiteral("DONEM"), Oturum.termId);
    });
}

CurrentStudent TdModulKres::student() const
{
    // With no student card open, this gives id 0 and an empty school number.
    return currentStudent ? currentStudent() : CurrentStudent{};
}

bool TdModulKres::openUser(const QString &name, const QString &password)
{
    // The dataset is closed before the parameter changes, so the new name takes effect on open.
    tblKullanici.close();
    tblKullanici.setParam(QStringLiteral("kad"), name);
    tblKullanici.open();
    // Every row with this name is tried in turn. A true result leaves the dataset on the matching
    // row.
    for (tblKullanici.first(); !tblKullanici.isEof(); tblKullanici.next()) {
        const QString stored = tblKullanici.value(QStringLiteral("SIFRESI")).toString();
        if (Password::matches(stored, password))
            return true;
        // A match with a password stored as typed also upgrades the stored value.
        if (Password::matchesStoredClearText(stored, password)) {
            hashStoredPassword(password);
            return true;
        }
    }
    // Closing on failure makes right() return 0.
    tblKullanici.close();
    return false;
}

void TdModulKres::hashStoredPassword(const QString &password)
{
    // A password kept as typed is replaced at its first use, in a transaction of
    // its own so that it is stored whatever the login does next.
    Transaction own(&db);
    // The update runs in a transaction of its own and commits at once, independent of tr.
    Query update(&own);
    update.setSql(QStringLiteral("UPDATE KULLANICILAR SET SIFRESI = :hash WHERE ID = :id"));
    update.setParams({{QStringLiteral("hash"), Password::hash(password)},
                      {QStringLiteral("id"), tblKullanici.value(QStringLiteral("ID"))}});
    update.exec();
    own.commit();
    // Rereads the user's rows so tblKullanici holds the hashed value.
    tblKullanici.reopen();
}

int TdModulKres::right(const QString &column) const
{
    // A closed or empty user dataset grants nothing.
    return tblKullanici.isOpen() && !tblKullanici.isEmpty() ? tblKullanici.value(column).toInt() : 0;
}

void TdModulKres::openForBranch(Dataset &dataset)
{
    dataset.close();
    dataset.setParam(QStringLiteral("sube"), Oturum.branchNo);
    dataset.open();
}

void TdModulKres::openDonemAll()
{
    tblDonem.close();
    // The select is swapped while the dataset is closed.
    tblDonem.setSelectSql(QString::fromUtf8(donemAll));
    tblDonem.open();
}

void TdModulKres::openDonemOfBranch()
{
    tblDonem.close();
    tblDonem.setSelectSql(QString::fromUtf8(donemOfBranch));
    openForBranch(tblDonem);
}

void TdModulKres::openDevamsizlik()
{
    tblDevamsizlik.close();
    // With no student card open, the student id is 0.
    tblDevamsizlik.setParam(QStringLiteral("oid"), student().id);
    tblDevamsizlik.setParam(QStringLiteral("donem"), Oturum.termId);
    tblDevamsizlik.open();
}
