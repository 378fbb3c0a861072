/*
 * Runs one login from connection to the day's bookkeeping and returns an Outcome at the first step
 * that stops it. Each step reads what the earlier ones left: login fills Oturum's user, branch,
 * term and folders and positions dModulKres's tables, and findDefaultTerm, currentTermName and the
 * view calls rely on that. LoginLog is read before the password check and written after it, so
 * repeated failures are slowed on every PC sharing the database. The static members serve later
 * branch and term changes made from the window.
 */
#include "app/LoginService.h"

#include "app/BranchBookkeeping.h"
#include "app/LoginLog.h"
#include "app/SchemaUpgrade.h"
#include "data/uDmodulKres.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

namespace {
const QString ID = QStringLiteral("ID");
const QString SUBENO = QStringLiteral("SUBENO");

// "45 saniye", "2 dakika 5 saniye".
QString duration(int seconds)
{
    // Whole minutes and leftover seconds: 125 gives 2 and 5, so "2 dakika 5 saniye"; 120 drops the
    // zero seconds; 45 has no minutes and stays in seconds.
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (minutes == 0)
        return QStringLiteral("%1 saniye").arg(rest);
    return rest == 0 ? QStringLiteral("%1 dakika").arg(minutes) : QStringLiteral("%1 dakika %2 saniye").arg(minutes).arg(rest);
}
}

LoginService::LoginService(Connector connector, QString dbUser, QString dbPassword)
    : m_connector(std::move(connector)), m_dbUser(std::move(dbUser)), m_dbPassword(std::move(dbPassword))
{
}

LoginService::Outcome LoginService::login(const QString &userName, const QString &password, LoginView &view)
{
    TdModulKres &dm = *dModulKres;
    if (!m_connector(dm.db, Oturum.databasePath, m_dbUser, m_dbPassword)) {
        Messages::plain(QStringLiteral("Servera Bağlanılamadı!"));
        return Outcome::NotConnected;
    }
    // Before anything reads it: the program's queries expect its own schema.
    if (SchemaUpgrade::bringUpToDate(dm.db, {Oturum.databasePath, m_dbUser, m_dbPassword})
        == SchemaUpgrade::Result::Refused) {
        dm.db.disconnect();
        return Outcome::SchemaRefused;
    }
    // The wait is checked before the password, so that no attempt inside it
    // tells whether a password was right.
    LoginLog log(dm.db);
    log.ensureTable();
    if (const int wait = log.secondsToWait(userName); wait > 0) {
        Messages::warning(QStringLiteral("Bu kullanıcı adıyla çok sayıda hatalı giriş denendi.\n"
                                         "Lütfen %1 sonra tekrar deneyin.").arg(duration(wait)));
        return Outcome::MustWait;
    }
    // openUser decides the match, and the attempt is recorded whatever the result, so a success
    // ends the run of failures that secondsToWait counts.
    const bool matched = dm.openUser(userName, password);
    log.record(userName, matched);
    EventLog::write(QStringLiteral("GİRİŞ"),
                    (matched ? QStringLiteral("kullanıcı %1 girdi") : QStringLiteral("kullanıcı %1: yanlış şifre"))
                        .arg(userName));
    if (!matched) {
        QString text = QStringLiteral("Yanlış Şifre veya Kullanıcı Adı");
        // Read again after the failure was recorded, so the message names the wait this attempt
        // just started: the third failure in a row gives delayAfter(3) = 2 seconds.
        if (const int wait = log.secondsToWait(userName); wait > 0)
            text += QStringLiteral("\nYeni bir deneme için %1 bekleyin.").arg(duration(wait));
        Messages::warning(text, Messages::Icon::Information);
        return Outcome::WrongPassword;
    }

    dm.tblKurum.close();
    dm.tblKurum.open();
    dm.openDonemAll();

    Oturum.userName = dm.tblKullanici.value(QStringLiteral("ADI")).toString();
    Oturum.branchNo = dm.tblKullanici.value(SUBENO).toString();
    // findDefaultTerm walks tblDonem as openDonemAll left it and sets Oturum.termId.
    findDefaultTerm(Oturum.branchNo);
    dm.tblKurum.first();
    // Without an institution row the folders keep their start-up values, so
    // the templates of "taslak" stay reachable until the institution is saved.
    if (!dm.tblKurum.isEmpty()) {
        Oturum.pictureFolder = dm.tblKurum.value(QStringLiteral("RESIMDOSYAYOLU")).toString();
        Oturum.designFolder = dm.tblKurum.value(QStringLiteral("TASARIMDOSYAYOLU")).toString();
    }

    // The VERSION check is read before the branch dialog but returned after it, so a full-rights
    // user still chooses a branch first.
    if (right(QStringLiteral("TAMYETKI")) == 1) {
        const bool versionExists = hasVersionTable();
        // A new database has no branch to choose from: the institution screen
        // opens below instead of an empty list.
        if (!dm.tblKurum.isEmpty() && !view.chooseBranch())
            return Outcome::Cancelled;
        if (!versionExists)
            return Outcome::VersionMissing;
    }

    // The term name is empty when tblDonem does not stand on Oturum.termId, as after
    // findDefaultTerm found no term of the branch and set it to 0.
    view.showSession(Oturum.branchNo, Oturum.userName, currentTermName());
    view.applyRights();
    view.runReminders(right(QStringLiteral("SOZLESMEYAPABILIR")) == 1);
    view.showRibbon();

    dm.tblKurum.first();
    // An empty SUBENO on the first institution row means no institution was defined yet; the
    // warning comes before the institution screen.
    if (dm.tblKurum.value(SUBENO).toString().isEmpty()) {
        Messages::warning(QStringLiteral("Kurum Tanımlaması Yapmamışsınız!"));
        view.openInstitution();
    }

    // One day serves both the bookkeeping and the last-login update, so they agree even across
    // midnight; tests replace today.
    const QDate day = today();
    BranchBookkeeping(dm.tmpSql, dm.tr).writeDay(Oturum.branchNo, Oturum.termId, day);

    dm.tblBanka.close();
    dm.tblBanka.open();
    // The terms are narrowed to the branch only after the bookkeeping, and locateKey puts tblDonem
    // back on the active term.
    dm.openDonemOfBranch();
    dm.tblDonem.locateKey(Oturum.termId);
    BranchBookkeeping::updateLastLoginDay(dm.tblGirisZamani, day);
    return Outcome::LoggedIn;
}

void LoginService::findDefaultTerm(const QString &branchNo)
{
    Dataset &donem = dModulKres->tblDonem;
    // The branch number is compared exactly: a prefix match would hand branch 1
    // the default term of branch 10.
    int firstOfBranch = -1;
    for (int row = 0; row < donem.rowCount(); ++row) {
        donem.setCurrentRow(row);
        if (donem.value(SUBENO).toString() != branchNo)
            continue;
        if (donem.value(QStringLiteral("VARSAYILAN")).toInt() == 1) {
            Oturum.termId = donem.value(ID).toInt();
            return;
        }
        if (firstOfBranch < 0)
            firstOfBranch = row;
    }
    Messages::warning(QStringLiteral("Şubenin varsayılan dönemi tanımlanmamış.\n"
                                     "\"Sabitler\" > \"Dönem İşlemleri\" > \"Dönemler\" ekranında bir dönemi varsayılan yapın."));
    // With no default term, the branch's first row is used: if branch 1's only rows are at 3 and
    // 5, the warning shows and the term at row 3 becomes active; a branch with no rows gets term 0
    // and tblDonem on its first row.
    if (firstOfBranch >= 0) {
        donem.setCurrentRow(firstOfBranch);
        Oturum.termId = donem.value(ID).toInt();
    } else {
        donem.first();
        Oturum.termId = 0;
    }
}

void LoginService::selectBranch(const QString &branchNo)
{
    Oturum.branchNo = branchNo;
    findDefaultTerm(branchNo);
}

QString LoginService::selectTerm(int termId)
{
    Oturum.termId = termId;
    dModulKres->tblDonem.locateKey(termId);
    return currentTermName();
}

QString LoginService::currentTermName()
{
    const Dataset &donem = dModulKres->tblDonem;
    if (donem.isEmpty() || donem.value(ID).toInt() != Oturum.termId)
        return {};
    return donem.value(QStringLiteral("DONEMADI")).toString();
}

int LoginService::right(const QString &column)
{
    return dModulKres->right(column);
}

bool LoginService::hasVersionTable()
{
    Query &sql = dModulKres->tmpSql;
    sql.setSql(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = 'VERSION'"));
    sql.exec();
    const bool exists = sql.value(0).toInt() == 1;
    sql.close();
    return exists;
}
