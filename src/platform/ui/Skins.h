#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

// The colour schemes of the skin selector: each name is a palette plus a small
// style sheet for buttons, grid headers, panels and the ribbon. An empty or
// unknown name means "McSkin".
class Skins {
public:
    static QStringList names();                     // in the selector's order
    static QString fallback() { return QStringLiteral("McSkin"); }
    static QString resolve(const QString &name);    // a known name, else fallback()

    // Applies the scheme to the whole application and returns the name applied.
    static QString apply(const QString &name);
    static QString current();                       // last applied (fallback() before any)
    // Gives one window the current scheme (screens call it when shown).
    static void applyTo(QWidget *window);

    static QPalette palette(const QString &name);
    static QString styleSheet(const QString &name);
};
