/*
 * Builds the main window: a ribbon panel, an empty client area, the login panel, and a status bar
 * of session, term, skin and contact panels. The first show hides the ribbon and reads the
 * database configuration. The login runs from Tamam or from Enter in the password field and passes
 * the window itself to LoginService::login, while the session methods at the end switch the
 * panels, rights and ribbon. Double-clicking the user panel goes back to the login panel. Closing
 * asks for confirmation, runs the backup screen and quits the application. The global frmKresAna
 * points at the live instance.
 */
#include "app/uKresAna.h"

#include "admin/uYedekleme.h"
#include "app/CommandTable.h"
#include "app/ConnectDatabase.h"
#include "app/DefaultAccount.h"
#include "app/MakerContact.h"
#include "app/Reminders.h"
#include "app/ConfigPrivacy.h"
#include "app/SchemaUpgrade.h"
#include "app/frmSubeSec.h"
#include "data/uDmodulKres.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Skins.h"
#include "platform/ui/WholeTextLabel.h"
#include "session/Oturum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

// Set by the constructor and cleared only by the instance it points at, so destroying an older
// window does not clear a newer one's pointer.
FrmKresAna *frmKresAna = nullptr;

namespace {
// Settings group and key under which the chosen skin is remembered; initialSkin applies when
// nothing is stored yet.
const QString skinStore = QStringLiteral("kres\\ana1");
const QString skinKey = QStringLiteral("cxSkin");
const QString initialSkin = QStringLiteral("Xmas2008Blue");
}

FrmKresAna::FrmKresAna(ConfigReader readConfig, QWidget *parent)
    : QMainWindow(parent), m_readConfig(std::move(readConfig))
{
    frmKresAna = this;
    setObjectName(QStringLiteral("FrmKresAna"));
    setWindowTitle(QStringLiteral("Zerkon Yazılım Kurs Programı v.1.2"));
    resize(1270, 731);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pnlMenu = new QWidget(central);
    m_pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    auto *menuLayout = new QVBoxLayout(m_pnlMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    m_ribbon = new Ribbon(m_pnlMenu);
    // The ribbon never widens the window; commands that do not fit are clipped.
    m_pnlMenu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    menuLayout->addWidget(m_ribbon);
    layout->addWidget(m_pnlMenu);
    auto *clientArea = new QWidget(central);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    layout->addWidget(clientArea, 1);
    m_grpSifre = buildLoginPanel();
    layout->addWidget(m_grpSifre);
    setCentralWidget(central);
    buildStatusBar();

    // Each ribbon command is routed to runCommand, which runs its registered action under guarded.
    CommandTable::build(m_ribbon, [this](const CommandDef &command) { runCommand(command); });
    // Registered after the table is built. The keys are recorded so the destructor removes exactly
    // these actions and leaves other modules' keys in place.
    registerOwnActions();
}

FrmKresAna::~FrmKresAna()
{
    for (const QString &key : std::as_const(m_ownActions))
        CommandActions::remove(key);
    if (frmKresAna == this)
        frmKresAna = nullptr;
}

QWidget *FrmKresAna::buildLoginPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("grpSifre"));
    panel->setFixedHeight(154);
    auto *outer = new QHBoxLayout(panel);
    auto *box = new QGroupBox(QStringLiteral("Kullanıcı Girişi"), panel);
    box->setObjectName(QStringLiteral("grpKullaniciGirisi"));
    auto *grid = new QGridLayout(box);

    m_edtKullaniciAdi = new QLineEdit(box);
    m_edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    QFont bold = m_edtKullaniciAdi->font();
    bold.setBold(true);
    m_edtKullaniciAdi->setFont(bold);
    m_edtSifre = new QLineEdit(box);
    m_edtSifre->setObjectName(QStringLiteral("edtSifre"));
    m_edtSifre->setEchoMode(QLineEdit::Password);
    // Both fields go through eventFilter, which turns Return, Enter and the arrow keys into focus
    // moves and the login.
    m_edtKullaniciAdi->installEventFilter(this);
    m_edtSifre->installEventFilter(this);

    m_btnTamam = new QPushButton(QStringLiteral("&Tamam"), box);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    auto *btnIptal = new QPushButton(QStringLiteral("İ&ptal"), box);
    btnIptal->setObjectName(QStringLiteral("cxButton11"));
    connectHandler(m_btnTamam, &QPushButton::clicked, this, &FrmKresAna::btnTamamClick);
    connectHandler(btnIptal, &QPushButton::clicked, this, &FrmKresAna::cxButton11Click);

    auto *lblKullaniciAdi = new QLabel(QStringLiteral("Kullanıcı Adı:"), box);
    lblKullaniciAdi->setBuddy(m_edtKullaniciAdi);
    auto *lblSifre = new QLabel(QStringLiteral("Şifre           :"), box);
    lblSifre->setBuddy(m_edtSifre);
    grid->addWidget(lblKullaniciAdi, 0, 0);
    grid->addWidget(m_edtKullaniciAdi, 0, 1);
    grid->addWidget(lblSifre, 1, 0);
    grid->addWidget(m_edtSifre, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnTamam);
    buttons->addWidget(btnIptal);
    grid->addLayout(buttons, 2, 1);
    m_lblNot = new QLabel(QStringLiteral("İlk giriş: kullanıcı adı admin, şifre 1234\n"
                                         "(girişten sonra \"Sabitler\" > \"Kullanıcı Tanımları\" ile değiştirin)"),
                          box);
    m_lblNot->setObjectName(QStringLiteral("lblNot"));
    // Hidden until showDefaultAccountHint finds the default account's password unchanged.
    m_lblNot->hide();
    // Spans the three rows beside the fields; the stretch on column 3 pushes spare width to the
    // right.
    grid->addWidget(m_lblNot, 0, 2, 3, 1);
    grid->setColumnStretch(3, 1);
    outer->addWidget(box);
    outer->addStretch(1);
    return panel;
}

void FrmKresAna::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    // Every panel, including a contact label passed in, is appended to m_panels, and the order
    // fixes the indexes: 0 branch, 1 user, 2 term, 3 term caption, 4 empty, 5 skin caption, 6 to 8
    // contacts.
    auto addPanel = [this, bar](const QString &name, const QString &text, QLabel *label = nullptr) {
        if (!label)
            label = new QLabel(text, bar);
        label->setObjectName(name);
        bar->addWidget(label);
        m_panels << label;
        return label;
    };
    addPanel(QStringLiteral("pnlSube"), QStringLiteral("Aktif Şube : "));
    // The user panel is watched for the double-click that starts a new login.
    addPanel(QStringLiteral("pnlKullanici"), QStringLiteral("Aktif Kullanıcı : "))->installEventFilter(this);
    addPanel(QStringLiteral("pnlDonem"), QStringLiteral("Aktif Dönem : "));

    QLabel *termCaption = addPanel(QStringLiteral("pnlDonemDegistir"), QStringLiteral("Dönem Değiştir"));
    m_cbDonem = new QComboBox(bar);
    termCaption->setBuddy(m_cbDonem);
    m_cbDonem->setObjectName(QStringLiteral("cbDonem"));
    m_cbDonem->setFixedWidth(150);
    bar->addWidget(m_cbDonem);
    connectHandler(m_cbDonem, &QComboBox::activated, this, &FrmKresAna::termChanged);

    addPanel(QStringLiteral("pnlBos"), QString());

    addPanel(QStringLiteral("pnlSkin"), QString());
    m_cbSkin = new QComboBox(bar);
    m_cbSkin->setObjectName(QStringLiteral("cbSkin"));
    m_cbSkin->setEditable(true);
    m_cbSkin->addItems(Skins::names());
    bar->addWidget(m_cbSkin);
    const QString remembered = Settings(skinStore).value(skinKey, initialSkin).toString();
    m_cbSkin->setCurrentText(remembered);
    // Called directly before the signal is connected, so start-up applies the remembered skin once
    // and writes it back to the settings.
    skinChanged(remembered);
    connect(m_cbSkin, &QComboBox::currentTextChanged, this, &FrmKresAna::skinChanged);

    // The maker's panels give way first when the window is narrow, each whole or not at all.
    const MakerContact contact = MakerContact::read();
    // The fixed order of web site, e-mail and phone is what the at(0) to at(2) indexes below rely
    // on. A minimum width of 1 lets the layout shrink them away.
    for (const QString &text : {contact.webSite, contact.email, contact.phone}) {
        auto *panel = new WholeTextLabel(text, bar);
        panel->setMinimumWidth(1);
        m_contactPanels << panel;
    }
    addPanel(QStringLiteral("pnlWeb"), QString(), m_contactPanels.at(0));
    addPanel(QStringLiteral("pnlEposta"), QString(), m_contactPanels.at(1));
    addPanel(QStringLiteral("pnlTelefon"), QString(), m_contactPanels.at(2));
}

// An out-of-range index gives nullptr through QList::value rather than failing.
QLabel *FrmKresAna::statusPanel(int index) const
{
    // Panels 3 and 5 hold the selectors; their labels only caption them.
    return m_panels.value(index);
}

void FrmKresAna::registerOwnActions()
{
    auto own = [this](const QString &key, const std::function<void()> &action) {
        CommandActions::set(key, action);
        m_ownActions << key;
    };
    // For one MakerContact member, builds an action that rereads the contact data each time it
    // runs and opens that member as a URL.
    auto openUrl = [](QString MakerContact::*member) {
        return [member] { QDesktopServices::openUrl(QUrl(MakerContact::read().*member)); };
    };
    own(QStringLiteral("programiKapat"), [this] { close(); });
    // Uses m_config as read at the first show, so the command needs the window to have been shown.
    own(QStringLiteral("bilgiKontrol"), [this] {
        SchemaUpgrade::command(dModulKres->db, {m_config.databasePath, m_config.user, m_config.password});
    });
    // The branch is read when the command runs, not when it is registered.
    own(QStringLiteral("yediGunDogumGunu"), [] { Reminders::birthdayCommand(Oturum.branchNo); });
    own(QStringLiteral("webSitesi"), openUrl(&MakerContact::webSite));
    own(QStringLiteral("facebook"), openUrl(&MakerContact::facebook));
    own(QStringLiteral("twitter"), openUrl(&MakerContact::twitter));
}

void FrmKresAna::runCommand(const CommandDef &command)
{
    guarded([&] { CommandActions::run(command); });
}

void FrmKresAna::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The setup below runs on the first show only; later show events are only passed on.
    if (m_shown)
        return;
    m_shown = true;
    m_pnlMenu->hide();
    Oturum.startDirectory = QDir::currentPath();
    placeOnWorkArea();
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(71, 140, 255));
    QToolTip::setPalette(tips);
    // Applies only to the widgets that exist now; children created later keep Qt's default
    // duration.
    for (QWidget *child : findChildren<QWidget *>())
        child->setToolTipDuration(7000);
    ConfigPrivacy::check(DbConfig::applicationFile());
    // Read here rather than in the constructor. btnTamamClick, the bilgiKontrol command, the
    // default-account hint and the backup on close all use this m_config.
    m_config = m_readConfig();
    Oturum.databasePath = m_config.databasePath;
    Oturum.designFolder = QStringLiteral("taslak");
    m_edtKullaniciAdi->setFocus();
    // Said once at start, so the secretary knows which file to have corrected.
    if (!m_config.problem().isEmpty())
        Messages::warning(m_config.problem());
    showDefaultAccountHint();
}

void FrmKresAna::showDefaultAccountHint()
{
    TdModulKres &dm = *dModulKres;
    m_lblNot->setVisible(DefaultAccount::passwordUnchanged(dm.db, dm.tr, m_config.databasePath, m_config.user,
                                                          m_config.password));
}

void FrmKresAna::placeOnWorkArea()
{
    const QScreen *display = screen();
    if (!display)
        return;
    // The work area is the screen less the task bars; the frame is kept inside it.
    const QRect area = display->availableGeometry();
    // Example: a frame 8 wide and 31 tall on a work area at (0,0) of 1920×1040 places the client
    // at (4,27) with size 1912×1009, so the outer frame fills the area exactly.
    const QSize frame = frameGeometry().size() - geometry().size();
    setGeometry(area.left() + frame.width() / 2, area.top() + frame.height() - frame.width() / 2,
                area.width() - frame.width(), area.height() - frame.height());
}

bool FrmKresAna::eventFilter(QObject *watched, QEvent *event)
{
    // Handled before the key checks; returning true keeps the label from also receiving the
    // double-click.
    if (watched == m_panels.value(1) && event->type() == QEvent::MouseButtonDblClick) {
        logInAgain();
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == m_edtKullaniciAdi || watched == m_edtSifre)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down counts as forward. In the name field it moves to the password, but in the password
        // field Down starts the login, like Return.
        const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        if (watched == m_edtKullaniciAdi && forward) {
            m_edtSifre->setFocus();
            return true;
        }
        if (watched == m_edtSifre && key == Qt::Key_Up) {
            m_edtKullaniciAdi->setFocus();
            return true;
        }
        if (watched == m_edtSifre && forward) {
            guarded([this] { btnTamamClick(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmKresAna::btnTamamClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a path the engine's own complaint would not say which file to edit.
    const auto connector = [this](Database &db, const QString &path, const QString &user, const QString &password) {
        // An empty path is stopped here with the configuration's own problem text instead of
        // reaching connectDatabase.
        if (!path.trimmed().isEmpty())
            return connectDatabase(db, path, user, password);
        Messages::warning(m_config.problem());
        return false;
    };
    LoginService service(connector, m_config.user, m_config.password);
    service.today = today;
    // The wait cursor is restored on both paths. The exception is rethrown to the caller, such as
    // guarded when the login came from the event filter.
    try {
        m_lastOutcome = service.login(m_edtKullaniciAdi->text(), m_edtSifre->text(), *this);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    switch (m_lastOutcome) {
    case LoginService::Outcome::WrongPassword:
    case LoginService::Outcome::MustWait:
        // The name is retyped over a selection; the password is typed again.
        m_edtSifre->clear();
        m_edtKullaniciAdi->setFocus();
        m_edtKullaniciAdi->selectAll();
        break;
    case LoginService::Outcome::LoggedIn:
        // The term list is filled only after a successful login, with the session's term selected.
        fillTermSelector();
        break;
    // Other outcomes leave both fields and the focus as they are.
    default:
        break;
    }
}

void FrmKresAna::cxButton11Click()
{
    close();
}

void FrmKresAna::logInAgain()
{
    // The previous user's password must not wait there for the next one.
    m_edtSifre->clear();
    // The login panel returns and the ribbon hides, as before the first login. The hint is checked
    // again because the password may have changed since.
    m_grpSifre->show();
    m_pnlMenu->hide();
    showDefaultAccountHint();
    m_edtKullaniciAdi->setFocus();
    m_edtKullaniciAdi->selectAll();
}

void FrmKresAna::fillTermSelector()
{
    const Dataset &donem = dModulKres->tblDonem;
    m_cbDonem->clear();
    // Each item shows DONEMADI and carries the ID as item data, which termChanged passes to
    // LoginService::selectTerm.
    for (int row = 0; row < donem.rowCount(); ++row)
        m_cbDonem->addItem(donem.value(row, donem.fieldIndex(QStringLiteral("DONEMADI"))).toString(),
                           donem.value(row, donem.fieldIndex(QStringLiteral("ID"))));
    // findData gives -1 when the session's term is not listed, which leaves the selector with no
    // current item.
    m_cbDonem->setCurrentIndex(m_cbDonem->findData(Oturum.termId));
}

void FrmKresAna::termChanged(int index)
{
    // A negative index selects nothing, so the session term stays.
    if (index < 0)
        return;
    const QString name = LoginService::selectTerm(m_cbDonem->itemData(index).toInt());
    m_panels[2]->setText(QStringLiteral("Aktif Dönem : ") + name);
}

void FrmKresAna::skinChanged(const QString &text)
{
    // An empty editable text falls back to Skins::fallback for the session and the look, but the
    // empty text itself is what gets stored.
    Oturum.skinName = text.isEmpty() ? Skins::fallback() : text;
    Skins::apply(Oturum.skinName);
    Settings(skinStore).setValue(skinKey, text);
}

void FrmKresAna::closeEvent(QCloseEvent *event)
{
    if (!Messages::confirm(QStringLiteral("Programdan Çıkmak İstiyor musunuz?"))) {
        event->ignore();
        return;
    }
    // The backup screen runs modally with the configured account, after the confirmation and
    // before the close is accepted.
    TfrmYedekleme backup(m_config.user, m_config.password, this);
    Form::execModal(&backup);
    event->accept();
    // The program ends here even while a modeless screen is still open.
    QCoreApplication::quit();
}

bool FrmKresAna::chooseBranch()
{
    // The dialog's Vazgeç calls close(), which reenters closeEvent, so the exit question decides
    // whether the dialog rejects.
    TfrmSubeSec dialog([this] { return close(); }, this);
    // Accepted only through Tamam; a rejection means the main window closed.
    return Form::execModal(&dialog) == QDialog::Accepted;
}

void FrmKresAna::showSession(const QString &branchNo, const QString &userName, const QString &termName)
{
    m_grpSifre->hide();
    m_panels[1]->setText(QStringLiteral("Aktif Kullanıcı : ") + userName);
    m_panels[0]->setText(QStringLiteral("Aktif Şube : ") + branchNo);
    m_panels[2]->setText(QStringLiteral("Aktif Dönem : ") + termName);
}

void FrmKresAna::applyRights()
{
    // Passes LoginService::right as the test applied to each ribbon command.
    CommandTable::applyRights(m_ribbon, &LoginService::right);
}

void FrmKresAna::runReminders(bool notesToo)
{
    if (notesToo)
        Reminders::notesReminder(Oturum.branchNo);
    Reminders::birthdayReminder(Oturum.branchNo);
}

void FrmKresAna::showRibbon()
{
    m_pnlMenu->show();
}

void FrmKresAna::openInstitution()
{
    // Runs the institution screen's command as the ribbon would, under guarded; nothing happens
    // when the table has no such command.
    if (const CommandDef *command = CommandTable::find(QStringLiteral("btnKurumTanimlari")))
        runCommand(*command);
}
