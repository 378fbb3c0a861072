/*
 * Parses an ini file once into a hash keyed by folded section and key, so lookups by value are
 * case-blind; decode picks the text encoding before parsing.
 */
#include "app/IniFile.h"

#include <QFile>
#include <QStringDecoder>

IniFile::IniFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;

    QString section;
    const QStringList lines = decode(file.readAll()).split(QLatin1Char('\n'));
    // Keys before any section line are stored under an empty section name.
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without '=' or starting with '=' has no key and is skipped.
        if (eq <= 0)
            continue;
        // Only the first '=' splits, so "Yol=a=b" gives the value "a=b".
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // The first occurrence wins, as with the platform's own ini reader.
        const QString name = entryName(section, line.left(eq).trimmed());
        if (!m_values.contains(name))
            m_values.insert(name, value);
    }
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    return m_values.value(entryName(section, key), fallback);
}

QString IniFile::entryName(const QString &section, const QString &key)
{
    // Lines are split on newlines, so no section or key holds one, and the separator keeps every
    // pair distinct.
    return section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
}

QString IniFile::decode(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    // If any byte is not valid UTF-8, the whole file is decoded as windows-1254, or as Latin-1
    // when that codec is unavailable.
    if (!utf8.hasError())
        return text;
    QStringDecoder turkish("windows-1254");
    if (turkish.isValid())
        return turkish.decode(data);
    return QString::fromLatin1(data);
}
