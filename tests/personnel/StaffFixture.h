#pragma once

#include "AdminFixture.h"
#include "UserActions.h"

#include <QDate>


// A test database logged into branch "1" with the rows the staff screens work on.
class StaffFixture : public AdminFixture {
public:
    StaffFixture();

    // Logs in a user of branch "1" with full rights or none.
    void loginAs(bool fullRights);
    int addStaff(const QString &name, const QString &branch = QStringLiteral("1"), const QVariant &status = 0,
                 const QDate &left = {});
    // A leave day of `days` (1 or 0,5).
    int addLeave(int staffId, const QDate &date, const QString &days);
    // A staff payment of the branch in the cash book.
    int addPayment(int staffId, const QDate &date, qint64 cents, const QString &branch = QStringLiteral("1"));

    int salaryType = 0;  // the expense type "Personel Maaşı"
};

// What the preview the command opens shows, all pages.
QString printed(QPushButton *command);
