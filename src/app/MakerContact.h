#pragma once

#include <QString>

// The maker's addresses shown in the status bar and opened by the help tab.
// They are settings (store "program", group "Yapimci") so that a reseller can
// change them without a new build; the defaults are the maker's own.
struct MakerContact {
    QString webSite;
    QString email;
    QString phone;
    QString facebook;
    QString twitter;

    static MakerContact read();
};
