/*
 * Builds a tab widget whose pages hold RibbonGroups. Every command made through either class goes
 * through registerCommand(), which names the action and keeps it in a hash, so it can be found,
 * listed or hidden by name. Each tool button listens to its action's changed signal, mirrors its
 * visibility and makes the group recheck whether any of its commands is visible. addGroup() finds
 * its page by object name, so the page must be added first.
 */
#include "platform/ui/Ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

RibbonGroup::RibbonGroup(Ribbon *ribbon, const QString &caption, QWidget *parent)
    : QFrame(parent), m_ribbon(ribbon)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(2);
    // Stretch factor 1 gives the spare height to the buttons and keeps the caption at the bottom.
    outer->addLayout(m_buttons, 1);
    auto *label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignHCenter);
    outer->addWidget(label);
}

QToolButton *RibbonGroup::addToolButton(QAction *action, QMenu *menu)
{
    auto *button = new QToolButton(this);
    // A command named "save" gets a button named "saveButton".
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    // The menu first: setting it after the default action re-adds that action and
    // makes the button forget both, so a click offered a menu holding only the
    // menu's own entry, one level too deep.
    if (menu)
        button->setMenu(menu);
    button->setDefaultAction(action);
    if (menu)
        button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    // Expanding vertically, so the buttons fill the group's height.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // A tool button does not follow its action's visibility by itself.
    const QPointer<QToolButton> guarded(button);
    connect(action, &QAction::changed, this, [this, guarded, action] {
        if (guarded)
            guarded->setVisible(action->isVisible());
        followCommands();
    });
    m_buttons->addWidget(button);
    m_commands << action;
    // A group whose first command is already hidden is hidden at once.
    followCommands();
    return button;
}

void RibbonGroup::followCommands()
{
    // A group with no commands counts as having none visible.
    const bool any = std::any_of(m_commands.cbegin(), m_commands.cend(),
                                 [](const QAction *action) { return action->isVisible(); });
    setVisible(any);
}

QAction *RibbonGroup::addButton(const QString &name, const QString &caption, const QIcon &icon)
{
    auto *action = new QAction(icon, caption, this);
    // The action is parented to the group, so it is deleted with it.
    addToolButton(m_ribbon->registerCommand(action, name));
    return action;
}

QMenu *RibbonGroup::addMenu(const QString &name, const QString &caption, const QIcon &icon)
{
    auto *menu = new QMenu(caption, this);
    menu->setObjectName(name);
    menu->menuAction()->setIcon(icon);
    // The menu's own action is what gets registered, so hiding that name hides the whole button.
    addToolButton(m_ribbon->registerCommand(menu->menuAction(), name), menu);
    return menu;
}

Ribbon::Ribbon(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ribbon"));
    setMovable(false);
    setTabsClosable(false);
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget *Ribbon::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    // The trailing stretch keeps groups packed to the left.
    layout->addStretch(1);
    addTab(page, caption);
    return page;
}

RibbonGroup *Ribbon::addGroup(const QString &pageName, const QString &name, const QString &caption)
{
    QWidget *page = nullptr;
    for (int i = 0; !page && i < count(); ++i)
        if (widget(i)->objectName() == pageName)
            page = widget(i);
    // Expects a page created by addPage() with this object name.
    Q_ASSERT_X(page, "Ribbon::addGroup", "unknown page");
    auto *group = new RibbonGroup(this, caption, page);
    group->setObjectName(name);
    // The cast relies on addPage() having given every page a QHBoxLayout.
    auto *layout = static_cast<QHBoxLayout *>(page->layout());
    // Inserting before the stretch keeps groups in the order they were added.
    layout->insertWidget(layout->count() - 1, group);  // before the closing stretch
    return group;
}

QAction *Ribbon::addMenuCommand(QMenu *menu, const QString &name, const QString &caption, const QIcon &icon)
{
    return registerCommand(menu->addAction(icon, caption), name);
}

QMenu *Ribbon::addSubMenu(QMenu *menu, const QString &name, const QString &caption, const QIcon &icon)
{
    QMenu *sub = menu->addMenu(icon, caption);
    sub->setObjectName(name);
    registerCommand(sub->menuAction(), name);
    return sub;
}

QAction *Ribbon::addCommand(const QString &name, const QString &caption)
{
    return registerCommand(new QAction(caption, this), name);
}

QAction *Ribbon::registerCommand(QAction *action, const QString &name)
{
    // After the warning, insert() replaces the earlier entry, so command() returns the newest
    // action for that name.
    if (m_commands.contains(name))
        qWarning("Ribbon: command name used twice: %s", qPrintable(name));
    action->setObjectName(name);
    m_commands.insert(name, action);
    return action;
}

QAction *Ribbon::command(const QString &name) const
{
    return m_commands.value(name);
}

QStringList Ribbon::commandNames() const
{
    // QHash keys come in no particular order.
    return m_commands.keys();
}

void Ribbon::setCommandVisible(const QString &name, bool visible)
{
    if (QAction *action = command(name))
        action->setVisible(visible);
    else
        qWarning("Ribbon: unknown command %s", qPrintable(name));
}

RibbonGroup *Ribbon::group(const QString &name) const
{
    // findChild() searches recursively, so groups on any page are found.
    return findChild<RibbonGroup *>(name);
}
