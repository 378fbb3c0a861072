#pragma once

#include <QMenu>
#include <functional>

// One of the student card's per-student menus. Each entry says what it needs:
// nothing, a listed student, or a student already stored. A row still being
// entered (after "Yeni Öğrenci", or the row an empty list starts by itself) is
// refused with the "save first" warning instead of handing other screens an id
// the database does not know. An entry whose screen the program does not have
// yet is added hidden, as the ribbon hides a command nothing registered.
class StudentCommandMenu : public QMenu {
    Q_OBJECT
public:
    enum class Needs { Nothing, Student, StoredStudent };

    // What the card reports about its current row.
    struct Card {
        std::function<bool()> hasStudent;
        std::function<bool()> isStored;
    };

    StudentCommandMenu(const QString &objectName, Card card, QWidget *parent);

    QAction *add(const QString &objectName, const QString &caption, Needs needs, std::function<void()> run);
    QAction *addHidden(const QString &objectName, const QString &caption);

private:
    bool allowed(Needs needs) const;

    Card m_card;
};
