#pragma once

#include <QDate>
#include <QString>
#include <functional>

class Database;

// The window's part of a login, called by LoginService in the order the login
// runs, so that the window code stays thin and tests can watch the order.
class LoginView {
public:
    virtual ~LoginView() = default;
    // The branch dialog of a full-rights user; false when the user left the program from it.
    virtual bool chooseBranch() = 0;
    // Hides the login panel and shows branch, user and term in the status bar.
    virtual void showSession(const QString &branchNo, const QString &userName, const QString &termName) = 0;
    virtual void applyRights() = 0;
    virtual void runReminders(bool notesToo) = 0;
    virtual void showRibbon() = 0;
    // Opens the institution screen (no KURUM row yet).
    virtual void openInstitution() = 0;
};

// The login: connect, find the user, fix branch and term, write the day's
// bookkeeping. Fills Oturum and drives dModulKres; messages go through Messages.
class LoginService {
public:
    enum class Outcome {
        NotConnected,    // the database could not be reached
        SchemaRefused,   // newer than the program, or its upgrade failed: disconnected
        WrongPassword,
        MustWait,        // too many failed attempts for the name: refused unchecked
        Cancelled,       // the user left the program from the branch dialog
        VersionMissing,  // a full-rights user on a database without VERSION
        LoggedIn,
    };

    using Connector = std::function<bool(Database &db, const QString &path, const QString &user,
                                         const QString &password)>;

    LoginService(Connector connector, QString dbUser, QString dbPassword);

    Outcome login(const QString &userName, const QString &password, LoginView &view);

    // Makes `branchNo` the active branch with its default term (branch dialog).
    static void selectBranch(const QString &branchNo);
    // Makes `termId` the active term (term selector); returns its name.
    static QString selectTerm(int termId);
    // DONEMADI of the row tblDonem stands on.
    static QString currentTermName();

    // A right column of the logged-in user's row (1 grants).
    static int right(const QString &column);

    // The clock of the bookkeeping; tests set another day.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

private:
    static bool hasVersionTable();
    static void findDefaultTerm(const QString &branchNo);

    Connector m_connector;
    QString m_dbUser;
    QString m_dbPassword;
};
