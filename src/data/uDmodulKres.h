#pragma once

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QObject>
#include <QString>
#include <QTranslator>
#include <functional>

// The student open on the student card, as the shared absence dataset needs it.
struct CurrentStudent {
    int id = 0;        // OGRENCI.ID; 0 when no card is open
    QString okulNo;    // OGRENCI.OKULNO
};

// The main data module: the one connection, its shared transactions, the scratch
// statement and dataset, and the datasets that many screens share. It lives from
// start to exit (createDataModules / destroyDataModules). Members are declared in
// dependency order so that datasets go before their transactions and those
// before the connection. The datasets are also children named after themselves
// (findChild<Dataset *>("tblKasa")), for code that picks one by name.
// No Q_OBJECT: its member `tr` (the transaction's given name) would clash with
// the translation function that the macro declares.
class TdModulKres : public QObject {
public:
    explicit TdModulKres(QObject *parent = nullptr);
    ~TdModulKres() override;

    // Money columns of the invoice screens: thousands separators, two decimals.
    static constexpr const char *moneyDisplayFormat = ",0.00;-,0.00";

    // The selects of tblKasa and tblBankaHareket: the branch's rows (:sube), to
    // which the cash and bank screens add their period and filters ("and ...")
    // and their order (CashBookQuery, BankMovementQuery), so that a list reads
    // only what it shows. A cash row carries its type's name as ISLEMADI; a bank
    // movement its bank (BANKA), the card number of its card instalment (KARTNO)
    // and the document number of its cash row (KASA).
    static QString kasaSelect();
    static QString bankaHareketSelect();

    Database db;
    Transaction tr;        // main read-write transaction
    Transaction tr_kasa;   // the cash-book dataset's own
    Transaction trOku;     // read-only, for lists that only read (holds back no garbage collection)

    Query tmpSql;          // scratch statement on tr: finish reading before reuse
    Dataset tmpTbl;        // scratch dataset on tr, for reading only

    Dataset tblKullanici;  // the logged-in user's row (openUser)
    Dataset tblKurum;
    Dataset tblDonem;      // all terms until login, then the active branch's (openDonemOfBranch)
    Dataset tblParametre;
    Dataset tblSiniflar;   // :sube (openSiniflar)
    Dataset tblOgrenimSekli;
    Dataset tblPersonel;   // :sube (openPersonel)
    Dataset tblKasa;       // on tr_kasa; the cash book's list
    Dataset tblBanka;
    Dataset tblBankaHareket;  // the bank screens' list
    Dataset tblKur;
    Dataset tblEksikEvraklar;
    Dataset tblOkullar;
    Dataset tblReferans;
    Dataset tblOgrenci_isim;  // read only, on trOku; :sube (openOgrenciIsim)
    Dataset tblDevamsizlik;   // :oid, :donem (openDevamsizlik)
    Dataset tblGirisZamani;   // key SUBENO

    // Set by the student card while it is open; read when an absence row is
    // started and when tblDevamsizlik opens. Empty means no card is open.
    std::function<CurrentStudent()> currentStudent;

    // Reopens tblKullanici on the rows named `name` and stands on the first whose
    // stored password matches `password` (hashes cannot be compared in SQL).
    // A password still stored as typed is replaced by its hash when it matches.
    // Closes it and returns false when none matches.
    bool openUser(const QString &name, const QString &password);

    // A right column of the logged-in user's row: 1 grants; 0 when nobody is logged in.
    int right(const QString &column) const;

    // Sets :sube to Oturum.branchNo and (re)opens.
    void openForBranch(Dataset &dataset);
    void openSiniflar() { openForBranch(tblSiniflar); }
    void openOgrenimSekli()
    {
        tblOgrenimSekli.close();
        tblOgrenimSekli.open();
    }
    // The branch's classes and the education types, read afresh for a screen's look-ups.
    void openClassLookups()
    {
        openSiniflar();
        openOgrenimSekli();
    }
    void openPersonel() { openForBranch(tblPersonel); }
    void openOgrenciIsim() { openForBranch(tblOgrenci_isim); }

    // tblDonem over every branch's terms (login) or the active branch's only.
    void openDonemAll();
    void openDonemOfBranch();

    // Absences of the current student in the active term.
    void openDevamsizlik();

private:
    CurrentStudent student() const;
    void hashStoredPassword(const QString &password);
    void installTurkishTexts();
    void defineDatasets();
    void connectNewRecordDefaults();

    QTranslator m_turkishTexts;  // Qt's own dialog and editor texts in Turkish
};

extern TdModulKres *dModulKres;
