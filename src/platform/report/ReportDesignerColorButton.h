#pragma once

#include <QColor>
#include <QToolButton>

// A colour of the property panel: the button shows it; its menu picks another
// or, where the property allows it, no colour at all.
class ReportDesignerColorButton : public QToolButton {
    Q_OBJECT
public:
    ReportDesignerColorButton(bool allowNone, QWidget *parent = nullptr);

    QColor color() const { return m_color; }   // invalid: none
    void setColor(const QColor &color);         // shows it; the user's choices also emit colorChosen
    void choose(const QColor &color);           // as if the user picked it

signals:
    void colorChosen(const QColor &color);

private:
    QColor m_color;
};
