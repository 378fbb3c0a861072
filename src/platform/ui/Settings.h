#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;
class QWidget;

// A per-user settings store known by the name a screen gives it ("kres\\ana1",
// "kasaekran.ini"): one ini file in the user's configuration folder. Names are
// mapped to safe file names, so a name never reaches outside that folder.
class Settings {
public:
    explicit Settings(const QString &storeName);
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    void sync();
    QString fileName() const;
    QSettings &qsettings();

    // Size and position of a window under its object name.
    void saveGeometry(const QWidget *window);
    bool restoreGeometry(QWidget *window) const;

    // The folder: the one setFolder() gave (tests), else KURS_SETTINGS_DIR, else the
    // program's default folder, else the user's configuration folder.
    static QString folder();
    static void setFolder(const QString &folder);  // empty restores the default
    static void setDefaultFolder(const QString &folder);
    static QString fileNameFor(const QString &storeName);

private:
    std::unique_ptr<QSettings> m_settings;
};
