/*
 * A tool button whose menu picks a colour through the standard dialog or, when allowed, clears it.
 * setColor only redraws the swatch and label, while choose also emits colorChosen, so loading a
 * value does not look like a user edit.
 */
#include "platform/report/ReportDesignerColorButton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>

ReportDesignerColorButton::ReportDesignerColorButton(bool allowNone, QWidget *parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Renk Seç..."), this, [this] {
        const QColor picked = QColorDialog::getColor(m_color.isValid() ? m_color : Qt::black, this);
        if (picked.isValid())
            choose(picked);
    });
    if (allowNone)
        menu->addAction(QStringLiteral("Renksiz"), this, [this] { choose(QColor()); });
    setMenu(menu);
    setColor(QColor());
}

void ReportDesignerColorButton::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(16, 16);
    // An invalid colour means none: a white swatch crossed by a red diagonal, labelled "Renksiz".
    swatch.fill(color.isValid() ? color : Qt::white);
    if (!color.isValid()) {
        QPainter painter(&swatch);
        painter.setPen(Qt::red);
        painter.drawLine(0, 15, 15, 0);
    }
    setIcon(QIcon(swatch));
    setText(color.isValid() ? color.name().toUpper() : QStringLiteral("Renksiz"));
}

void ReportDesignerColorButton::choose(const QColor &color)
{
    setColor(color);
    emit colorChosen(color);
}
