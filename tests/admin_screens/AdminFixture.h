#pragma once

#include "ShellFixture.h"

#include <QString>

class QWidget;

// Types text into the widget key by key; unlike QTest::keyClicks it takes
// Turkish letters.
void typeText(QWidget *widget, const QString &text);

// A test database logged into branch "1" and its default term (seeded with
// id 1) as "admin", with helpers that add the rows the screens guard.
class AdminFixture : public ShellFixture {
public:
    AdminFixture();

    // Inserts and commits; returns the new row's ID.
    int insert(const QString &statement, const QVariantList &params = {});

    int addTerm(const QString &name, const QString &branch = QStringLiteral("1"), int isDefault = 0);
    int addStudent(const QString &name, const QString &surname, const QString &branch = QStringLiteral("1"));
    void addMember(int termId, int studentId);
    int memberships(int termId, int studentId);
    int count(const QString &select, const QVariantList &params = {});
};
