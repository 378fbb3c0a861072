#pragma once

#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QTabWidget>

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class Ribbon;

// One captioned group of large buttons on a ribbon page; hidden while all its
// commands are.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(Ribbon *ribbon, const QString &caption, QWidget *parent);

    // A large button (icon above caption) for one command.
    QAction *addButton(const QString &name, const QString &caption, const QIcon &icon = {});
    // A large button that drops down a menu; the menu's action carries the name, so
    // hiding that command hides the whole menu.
    QMenu *addMenu(const QString &name, const QString &caption, const QIcon &icon = {});

private:
    QToolButton *addToolButton(QAction *action, QMenu *menu = nullptr);
    // An empty box says nothing: the group shows while one of its commands does.
    void followCommands();

    Ribbon *m_ribbon;
    QHBoxLayout *m_buttons;
    QList<QAction *> m_commands;
};

// The command ribbon: pages of groups of commands. Every command is a QAction
// with a stable object name, so rights can show or hide it and tests can find
// and trigger it. The user cannot rearrange or customise it.
class Ribbon : public QTabWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    QWidget *addPage(const QString &name, const QString &caption);
    RibbonGroup *addGroup(const QString &pageName, const QString &name, const QString &caption);
    QAction *addMenuCommand(QMenu *menu, const QString &name, const QString &caption, const QIcon &icon = {});
    QMenu *addSubMenu(QMenu *menu, const QString &name, const QString &caption, const QIcon &icon = {});
    // A command placed in no group: it exists for rights and shortcuts only.
    QAction *addCommand(const QString &name, const QString &caption);

    QAction *command(const QString &name) const;  // nullptr for an unknown name
    QStringList commandNames() const;
    void setCommandVisible(const QString &name, bool visible);
    RibbonGroup *group(const QString &name) const;

private:
    friend class RibbonGroup;
    QAction *registerCommand(QAction *action, const QString &name);

    QHash<QString, QAction *> m_commands;
};
