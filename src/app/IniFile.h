#pragma once

#include <QHash>
#include <QString>

// A read-only ini file as written by hand: "[section]" lines, "key=value" lines,
// comment lines starting with ';' or '#'. Section and key names are compared
// case-blind, keys and values are trimmed, and a value in double quotes loses
// them; otherwise the value is kept exactly as written. UTF-8, with the Turkish
// Windows code page as fallback for files saved by older editors.
class IniFile {
public:
    explicit IniFile(const QString &path);  // a missing file reads as empty

    bool exists() const { return m_exists; }
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;

private:
    static QString decode(const QByteArray &bytes);
    static QString entryName(const QString &section, const QString &key);

    bool m_exists = false;
    QHash<QString, QString> m_values;  // "section\nkey", folded case -> value
};
