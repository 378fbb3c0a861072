#include "AppTests.h"

#include "app/ConfigPrivacy.h"
#include "platform/ui/MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

void TestApp::configFileMadePrivate()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("db_ayar.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[DB_YOL]\nŞifre=masterkey\n");
    file.close();
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto everyone = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

    MessageRecorder messages;
    // "Hayır" leaves it as it was, and it is asked again next time.
    QVERIFY(QFile::setPermissions(path, everyone));
    messages.answerNo();
    ConfigPrivacy::check(path);
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.last().text.contains(path));
    QVERIFY(ConfigPrivacy::isExposed(path));

    messages.answerYes();
    ConfigPrivacy::check(path);
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    QVERIFY(!ConfigPrivacy::isExposed(path));

    // Writable by the group is as bad; a private or a missing file is not asked about.
    QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::WriteGroup));
    QVERIFY(ConfigPrivacy::isExposed(path));
    QVERIFY(QFile::setPermissions(path, ownerOnly));
    messages.clear();
    ConfigPrivacy::check(path);
    ConfigPrivacy::check(folder.filePath(QStringLiteral("yok.ini")));
    QVERIFY(messages.isEmpty());
}
