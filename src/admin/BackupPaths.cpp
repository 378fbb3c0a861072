#include "admin/BackupPaths.h"

#include <QDir>
#include <QStringList>

QString BackupPaths::foldTurkish(const QString &text)
{
    // Applied in this order and case-blind, as the folders of earlier versions
    // were named: "İ" also matches "i" and "ı" also matches "I", so every i ends
    // as a plain "i", while the other letters fold to capitals.
    static const struct {
        QString letters;
        QChar replacement;
    } rules[] = {
        {QStringLiteral("Şş"), QLatin1Char('S')}, {QStringLiteral("İi"), QLatin1Char('I')},
        {QStringLiteral("ıI"), QLatin1Char('i')}, {QStringLiteral("Ğğ"), QLatin1Char('G')},
        {QStringLiteral("Üü"), QLatin1Char('U')}, {QStringLiteral("Çç"), QLatin1Char('C')},
    };
    QString result = text;
    for (const auto &rule : rules)
        for (QChar &c : result)
            if (rule.letters.contains(c))
                c = rule.replacement;
    return result;
}

QString BackupPaths::monthFolder(int month)
{
    static const QStringList names{
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),  QStringLiteral("Mart"),    QStringLiteral("Nisan"),
        QStringLiteral("Mayıs"),  QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
        QStringLiteral("Eylül"),  QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık"),
    };
    return foldTurkish(names.value(month - 1));
}

QString BackupPaths::folder(const QString &dataFolder, const QDate &day)
{
    return QDir(dataFolder).filePath(QStringLiteral("Datayedek/%1/%2")
                                            .arg(foldTurkish(QString::number(day.year())), monthFolder(day.month())));
}

QString BackupPaths::fileName(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("HHmmss.dd.MM.yyyy")) + QStringLiteral("_y_.fbk");
}

bool BackupPaths::makeFolder(const QString &dataFolder, const QDate &day)
{
    return QDir().mkpath(folder(dataFolder, day));
}
