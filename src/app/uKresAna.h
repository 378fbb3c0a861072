#pragma once

#include "app/DbConfig.h"
#include "app/LoginService.h"

#include <QMainWindow>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Ribbon;
class WholeTextLabel;
struct CommandDef;

// The main window: the command ribbon (shown only while a user is logged in),
// an empty client area, the login panel and the status bar with the session,
// the term selector, the skin selector and the maker's addresses.
class FrmKresAna : public QMainWindow, private LoginView {
    Q_OBJECT
public:
    using ConfigReader = std::function<DbConfig()>;
    explicit FrmKresAna(ConfigReader readConfig = &DbConfig::readForApplication, QWidget *parent = nullptr);
    ~FrmKresAna() override;

    Ribbon *ribbon() const { return m_ribbon; }
    QWidget *pnlMenu() const { return m_pnlMenu; }
    QWidget *grpSifre() const { return m_grpSifre; }
    QLineEdit *edtKullaniciAdi() const { return m_edtKullaniciAdi; }
    QLineEdit *edtSifre() const { return m_edtSifre; }
    QComboBox *termSelector() const { return m_cbDonem; }
    QComboBox *skinSelector() const { return m_cbSkin; }
    QLabel *statusPanel(int index) const;
    QLabel *defaultAccountHint() const { return m_lblNot; }
    // The maker's web site, e-mail address and telephone in the status bar.
    const QList<WholeTextLabel *> &contactPanels() const { return m_contactPanels; }

    // The outcome of the last "&Tamam".
    LoginService::Outcome lastOutcome() const { return m_lastOutcome; }
    // The bookkeeping's clock; tests set another day.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

public Q_SLOTS:
    void btnTamamClick();
    void cxButton11Click();
    void logInAgain();
    void termChanged(int index);
    void skinChanged(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // LoginView
    bool chooseBranch() override;
    void showSession(const QString &branchNo, const QString &userName, const QString &termName) override;
    void applyRights() override;
    void runReminders(bool notesToo) override;
    void showRibbon() override;
    void openInstitution() override;

    QWidget *buildLoginPanel();
    void buildStatusBar();
    void registerOwnActions();
    void runCommand(const CommandDef &command);
    void fillTermSelector();
    void placeOnWorkArea();
    void showDefaultAccountHint();

    ConfigReader m_readConfig;
    DbConfig m_config;
    bool m_shown = false;
    LoginService::Outcome m_lastOutcome = LoginService::Outcome::NotConnected;

    QWidget *m_pnlMenu;
    Ribbon *m_ribbon;
    QWidget *m_grpSifre;
    QLineEdit *m_edtKullaniciAdi = nullptr;
    QLineEdit *m_edtSifre = nullptr;
    QPushButton *m_btnTamam = nullptr;
    QLabel *m_lblNot = nullptr;
    QList<QLabel *> m_panels;
    QList<WholeTextLabel *> m_contactPanels;
    QComboBox *m_cbDonem = nullptr;
    QComboBox *m_cbSkin = nullptr;
    QStringList m_ownActions;
};

extern FrmKresAna *frmKresAna;
