/*
 * Holds a fixed table of colour schemes and turns a scheme name into a QPalette and a style sheet.
 * Every lookup goes through resolve(), so an unknown or empty name falls back to McSkin. apply()
 * records the resolved name in g_current and installs the style, palette and sheet for the whole
 * application. applyTo() later copies the current palette onto one window and marks it with a
 * "skin" property, so repeated calls do nothing until the scheme changes. palette() and
 * styleSheet() read only the table, so they can be called for any name without applying it.
 */
#include "platform/ui/Skins.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QWidget>

namespace {

// One scheme's colours as "#rrggbb" strings, turned into QColor or pasted into the style sheet
// when used; window also decides the placeholder and disabled text colours.
struct Scheme {
    const char *name;
    const char *window;     // panels and dialogs
    const char *base;       // editors and grid cells
    const char *text;
    const char *button;
    const char *highlight;  // selection, pressed buttons
    const char *accent;     // ribbon tab bar, grid headers, status bar
    const char *accentText;
};

// Order as the selector lists them.
const Scheme kSchemes[] = {
    {"Blue", "#dfe8f6", "#ffffff", "#1b2a41", "#c7d9f1", "#3d6eb5", "#9ebfe8", "#10223d"},
    {"Black", "#3a3a3a", "#2b2b2b", "#f0f0f0", "#4d4d4d", "#8a8a8a", "#1e1e1e", "#f5f5f5"},
    {"Caramel", "#f3e3c9", "#fffaf2", "#3b2a14", "#e2c49a", "#b07a3a", "#c99b5e", "#2a1b08"},
    {"Coffee", "#e6dccf", "#fbf8f3", "#2f2419", "#cbb79d", "#6f4e37", "#8b6b4f", "#fbf3ea"},
    {"GlassOceans", "#d7ecf2", "#f5fbfd", "#0f2d3a", "#a8d3e0", "#1f7a99", "#4fa3bf", "#ffffff"},
    {"iMaginary", "#ececec", "#ffffff", "#111111", "#dcdcdc", "#7a8fb5", "#b9c4da", "#111111"},
    {"Lilian", "#f2eef7", "#ffffff", "#2e2438", "#ddd3ea", "#8a6bb1", "#b9a4d6", "#21182b"},
    {"LiquidSky", "#e3f1fb", "#ffffff", "#0d2a40", "#b9dcf5", "#2b8bd1", "#6db7ea", "#06243a"},
    {"LondonLiquidSky", "#e6edf2", "#ffffff", "#1a2a36", "#c2d3df", "#3f6f93", "#7f9fb7", "#0f1c26"},
    {"McSkin", "#e9ebee", "#ffffff", "#202020", "#d6dbe1", "#5b7aa8", "#aab6c6", "#1a1a1a"},
    {"MoneyTwins", "#e4eef9", "#ffffff", "#0e2340", "#c4d8f0", "#1f5fa8", "#86a9d6", "#0a1a30"},
    {"Office2007Black", "#d6d9de", "#ffffff", "#111111", "#bfc4cb", "#4c5563", "#3f434a", "#f2f2f2"},
    {"Office2007Blue", "#d5e4f5", "#ffffff", "#15428b", "#bcd3ee", "#3b6ea5", "#a9c5e8", "#15428b"},
    {"Office2007Green", "#dfeedd", "#ffffff", "#1f3b1c", "#c3dfbf", "#4f8a47", "#9ccb95", "#13260f"},
    {"Office2007Pink", "#f7e3ec", "#ffffff", "#4a1e33", "#eec6d7", "#c05383", "#e29cbc", "#3a1024"},
    {"Office2007Silver", "#e8eaee", "#ffffff", "#2d2d2d", "#d3d7de", "#6c7a8c", "#b8bfca", "#1e1e1e"},
    {"Silver", "#eeeeee", "#ffffff", "#222222", "#d9d9d9", "#808080", "#c0c0c0", "#111111"},
    {"Stardust", "#e9e4d8", "#fffdf8", "#33302a", "#d5cdb9", "#8c7b52", "#b8aa85", "#221f18"},
    {"UserSkin", "#f0f0f0", "#ffffff", "#000000", "#e0e0e0", "#3074c4", "#cfd8e3", "#000000"},
    {"Valentine", "#fbe6e8", "#fffafa", "#5a1020", "#f3c1c8", "#c8283f", "#e77b8b", "#3d0612"},
    {"Xmas2008Blue", "#dbe7f5", "#ffffff", "#0b2447", "#b7cde9", "#1d4f91", "#7fa3d3", "#06182f"},
};

// The scheme last passed through apply(), already resolved; it starts as McSkin, so current() and
// applyTo() have a known name before any apply().
QString g_current = QStringLiteral("McSkin");

// Resolves first, so the loop finds a table entry even for an unknown name; the final return,
// index 9 of the table, is McSkin as well.
const Scheme &schemeOf(const QString &name)
{
    const QString wanted = Skins::resolve(name);
    for (const Scheme &s : kSchemes)
        if (wanted == QLatin1String(s.name))
            return s;
    return kSchemes[9];  // McSkin
}

}  // namespace

// Copies the names in table order, which is the order the selector shows.
QStringList Skins::names()
{
    QStringList result;
    for (const Scheme &s : kSchemes)
        result << QLatin1String(s.name);
    return result;
}

// Matching is exact and case-sensitive: "mcskin" is not a known name and resolves to fallback().
QString Skins::resolve(const QString &name)
{
    for (const Scheme &s : kSchemes)
        if (name == QLatin1String(s.name))
            return name;
    return fallback();
}

// Starts from the QPalette built from the button and window colours, which derives the remaining
// roles, then sets the roles the scheme fixes itself. AlternateBase equals window, so alternating
// grid rows show the panel colour.
QPalette Skins::palette(const QString &name)
{
    const Scheme &s = schemeOf(name);
    const QColor window(QLatin1String(s.window));
    const QColor text(QLatin1String(s.text));
    QPalette p(QColor(QLatin1String(s.button)), window);
    p.setColor(QPalette::Base, QColor(QLatin1String(s.base)));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::ToolTipBase, QColor(QLatin1String(s.base)));
    // Lightness runs from 0 to 255: light windows get a darker grey, dark ones a lighter grey.
    // Black's window #3a3a3a has lightness 58, so its placeholder is light grey.
    p.setColor(QPalette::PlaceholderText, window.lightness() > 128 ? QColor(Qt::gray) : QColor(Qt::lightGray));
    p.setColor(QPalette::Highlight, QColor(QLatin1String(s.highlight)));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Disabled text uses the same lightness test, so it stays readable against the panel colour.
    p.setColor(QPalette::Disabled, QPalette::Text, window.lightness() > 128 ? Qt::darkGray : Qt::gray);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, window.lightness() > 128 ? Qt::darkGray : Qt::gray);
    return p;
}

// Fills the placeholders of one template with the scheme's colours; the Ribbon and RibbonGroup
// selectors match those widget classes wherever the sheet is applied.
QString Skins::styleSheet(const QString &name)
{
    const Scheme &s = schemeOf(name);
    // %accentText must be replaced before %accent. In the other order, "%accentText" would first
    // become the accent colour followed by "Text", e.g. "#aab6c6Text" for McSkin, and would no
    // longer match. No other placeholder is the start of another, so their order does not matter.
    return QStringLiteral(
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %base, stop:1 %button);"
               " color: %text; border: 1px solid %highlight; border-radius: 3px; padding: 3px 10px; }"
               "QPushButton:hover { background: %button; }"
               "QPushButton:pressed, QPushButton:checked { background: %highlight; color: white; }"
               "QPushButton:disabled { color: gray; border-color: %button; }"
               "QHeaderView::section { background: %accent; color: %accentText; border: 0;"
               " border-right: 1px solid %window; border-bottom: 1px solid %window; padding: 2px 4px; }"
               "Ribbon::pane { background: %window; border-top: 2px solid %accent; }"
               "Ribbon > QTabBar::tab { background: %accent; color: %accentText; padding: 4px 14px; }"
               "Ribbon > QTabBar::tab:selected { background: %window; color: %text; }"
               "RibbonGroup { border: 1px solid %button; border-radius: 3px; }"
               // Every large button keeps room under its caption for a drop-down's arrow, so
               // the arrow does not cover the last letter and the captions stay in line.
               "RibbonGroup QToolButton { color: %text; border: 1px solid transparent; border-radius: 3px;"
               " padding: 2px 2px 9px 2px; }"
               "RibbonGroup QToolButton:hover { background: %button; border-color: %highlight; }"
               "RibbonGroup QToolButton::menu-indicator { subcontrol-origin: padding;"
               " subcontrol-position: bottom center; bottom: -7px; }"
               "QGroupBox { border: 1px solid %button; border-radius: 3px; margin-top: 1.2em; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 6px; color: %text; }"
               "QStatusBar { background: %accent; color: %accentText; }")
        .replace(QLatin1String("%window"), QLatin1String(s.window))
        .replace(QLatin1String("%base"), QLatin1String(s.base))
        .replace(QLatin1String("%text"), QLatin1String(s.text))
        .replace(QLatin1String("%button"), QLatin1String(s.button))
        .replace(QLatin1String("%highlight"), QLatin1String(s.highlight))
        .replace(QLatin1String("%accentText"), QLatin1String(s.accentText))
        .replace(QLatin1String("%accent"), QLatin1String(s.accent));
}

// Stores the resolved name, so current() reports the scheme actually applied and not the name
// asked for. Fusion is set only when another style is active; the palette then goes to every
// widget and the style sheet to qApp.
QString Skins::apply(const QString &name)
{
    g_current = resolve(name);
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));  // the one style that honours every palette role
    QApplication::setPalette(palette(g_current));
    qApp->setStyleSheet(styleSheet(g_current));
    return g_current;
}

QString Skins::current()
{
    return g_current;
}

// Compares the name stored on the window with g_current. A window never marked has an empty
// property, which never equals a resolved name, so it gets the palette once. The style sheet is
// not touched here.
void Skins::applyTo(QWidget *window)
{
    if (window->property("skin").toString() == g_current)
        return;
    window->setPalette(palette(g_current));
    window->setProperty("skin", g_current);
}
