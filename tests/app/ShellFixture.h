#pragma once

#include "TestDatabase.h"
#include "app/LoginService.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class FrmKresAna;

// A private database with the data modules and Oturum ready for a login, the
// settings stores and the data folder in a temporary folder. The database is
// connected, so a test can add rows with sql() before it logs in.
class ShellFixture {
public:
    ShellFixture();
    ~ShellFixture();
    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    // Runs one statement and commits.
    void sql(const QString &statement, const QVariantList &params = {});
    // The first column of the first row.
    QVariant scalar(const QString &select, const QVariantList &params = {});

    // A user with every right set to `rights`; the password is stored as typed.
    void addUser(const QString &name, const QString &password, const QString &branch, int rights);
    void addBranch(const QString &branchNo, const QString &name);

    LoginService service();
    // The main window, shown, with a configuration naming `databasePath`.
    std::unique_ptr<FrmKresAna> showWindow(const QString &databasePath);

    TestDatabase database;

private:
    QTemporaryDir m_settings;
};

// Records the window's part of a login, in order.
class RecordingView : public LoginView {
public:
    bool branchAnswer = true;
    QStringList calls;
    QString termName;

    bool chooseBranch() override
    {
        calls << QStringLiteral("chooseBranch");
        return branchAnswer;
    }
    void showSession(const QString &, const QString &, const QString &term) override
    {
        calls << QStringLiteral("showSession");
        termName = term;
    }
    void applyRights() override { calls << QStringLiteral("applyRights"); }
    void runReminders(bool notesToo) override
    {
        calls << (notesToo ? QStringLiteral("reminders+notes") : QStringLiteral("reminders"));
    }
    void showRibbon() override { calls << QStringLiteral("showRibbon"); }
    void openInstitution() override { calls << QStringLiteral("openInstitution"); }
};
