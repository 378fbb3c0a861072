#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Ribbon;

// Where a command sits on the ribbon.
enum class CommandKind {
    Button,      // a large button in a group
    Menu,        // a drop-down (in a group) or a sub-menu (in a menu)
    MenuItem,    // an entry of a menu
    Ungrouped,   // exists for rights only, placed in no group
};

// One command of the ribbon. `parent` is the object name of the group or menu
// that holds it; `action` names what it runs (several commands may share one).
// Every column in `rights` must be 1 in the user's row for it to be shown.
struct CommandDef {
    QString name;
    QString caption;
    QString icon;  // a name in the icon theme; empty for none
    QString parent;
    CommandKind kind = CommandKind::Button;
    QString action;
    QStringList rights;
    bool neverShown = false;  // screens that are complete but offered nowhere
    QString templateName;     // report design commands: the template they open
};

struct RibbonPageDef {
    QString name;
    QString caption;
};

struct RibbonGroupDef {
    QString name;
    QString caption;
    QString page;
};

// What the commands run, by action key. Screens register their action when
// they exist; a command whose action is not registered stays hidden, so the
// ribbon never offers a dead button.
class CommandActions {
public:
    // The command is passed for actions shared by several commands (the report
    // design commands read its template).
    using Action = std::function<void(const CommandDef &)>;
    static void set(const QString &key, const std::function<void()> &action);
    static void setForCommand(const QString &key, Action action);
    static void remove(const QString &key);
    static bool has(const QString &key);
    static bool run(const CommandDef &command);  // false when nothing is registered
    static bool run(const QString &key);          // a command that carries only its action
    static void clear();

private:
    static QHash<QString, Action> &actions();
};

// Reads a right column of the logged-in user's row: 1 grants.
using RightsReader = std::function<int(const QString &column)>;

// The ribbon of the main window, in one table: pages, groups and every command
// with its caption, place, gating rights and action.
class CommandTable {
public:
    static const QList<RibbonPageDef> &pages();
    static const QList<RibbonGroupDef> &groups();
    static const QList<CommandDef> &commands();
    static const CommandDef *find(const QString &name);
    static QList<const CommandDef *> children(const QString &parent);

    // The action key used by the report design commands (the template is the argument).
    static QString designAction() { return QStringLiteral("raporTasarimi"); }

    // Whether the command is shown for a user with these rights: never-shown
    // commands and ungrouped ones are not; a menu is shown when its own rights
    // hold and at least one entry is; any other command when its rights hold
    // and its action exists.
    static bool isVisible(const CommandDef &command, const RightsReader &rights);

    // Builds the ribbon's pages, groups, menus and commands; triggering a command
    // runs its action through `run` (which may add error handling).
    static void build(Ribbon *ribbon, const std::function<void(const CommandDef &)> &run);
    // Shows or hides every command for the user.
    static void applyRights(Ribbon *ribbon, const RightsReader &rights);

    // Object name of the "Etkinlikler" command.
    static QString etkinlikler() { return QStringLiteral("btnEtkinlikler"); }
};
