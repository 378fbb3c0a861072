/*
 * Builds a QMenu of student commands. A triggered entry runs only after allowed() checks the
 * card's current row against what the entry needs. A hidden entry gets no handler at all.
 */
#include "students/StudentCommandMenu.h"

#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Messages.h"

StudentCommandMenu::StudentCommandMenu(const QString &objectName, Card card, QWidget *parent)
    : QMenu(parent), m_card(std::move(card))
{
    setObjectName(objectName);
}

QAction *StudentCommandMenu::add(const QString &objectName, const QString &caption, Needs needs,
                                 std::function<void()> run)
{
    QAction *action = addAction(caption);
    action->setObjectName(objectName);
    // The check runs each time the entry is triggered, not when it is added, because the card's
    // current row changes after the menu is built.
    connectHandler(action, &QAction::triggered, this, [this, needs, run = std::move(run)] {
        if (allowed(needs))
            run();
    });
    return action;
}

QAction *StudentCommandMenu::addHidden(const QString &objectName, const QString &caption)
{
    QAction *action = addAction(caption);
    action->setObjectName(objectName);
    action->setVisible(false);
    return action;
}

bool StudentCommandMenu::allowed(Needs needs) const
{
    if (needs == Needs::Nothing)
        return true;
    // With no current student, the entry is refused without a message. Only a row that is not yet
    // stored gets the warning.
    if (!m_card.hasStudent())
        return false;
    if (needs == Needs::StoredStudent && !m_card.isStored()) {
        Messages::warning(QStringLiteral("Öncelikle Öğrenci Bilgilerini Kaydetmelisiniz!"));
        return false;
    }
    return true;
}
