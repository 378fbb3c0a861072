/*
 * A line edit for dates that shows and reads its text through TurkishFormat, holds an unreadable
 * or empty entry as a null value, and opens a calendar popup from its trailing button, Alt+Down or
 * F4. A date picked in the calendar goes through setDate() and is then reported with
 * valueEdited(), as a typed edit would be.
 */
#include "platform/ui/DateEdit.h"

#include "platform/db/DbErrorText.h"
#include "platform/ui/TurkishFormat.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

DateEdit::DateEdit(QWidget *parent) : FormattedEdit(QStringLiteral("0123456789./-"), parent)
{
    setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("showCalendar"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
}

QString DateEdit::format(const QVariant &value, bool) const
{
    return TurkishFormat::date(value.toDate());
}

QVariant DateEdit::parse(const QString &text, bool *ok) const
{
    const QDate date = TurkishFormat::parseDate(text, ok);
    // An unreadable text gives a null QVariant rather than an invalid QDate; whether the text
    // could be read is left in ok by parseDate.
    return date.isValid() ? QVariant(date) : QVariant();
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Both shortcuts return before the base class sees the key, so Alt+Down never reaches
    // FormattedEdit.
    if ((event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier) || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    FormattedEdit::keyPressEvent(event);
}

void DateEdit::showCalendar()
{
    // A new popup is built on each opening and, through WA_DeleteOnClose, destroyed when it
    // closes, including when a click outside closes the Qt::Popup.
    auto *popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](const QDate &picked) {
        pick(picked);
        popup->close();
    });
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](const QDate &picked) {
        pick(picked);
        popup->close();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

void DateEdit::pick(const QDate &date)
{
    setDate(date);
    Q_EMIT valueEdited(value());
}

QString DateEdit::unreadableMessage(const QString &caption, const QString &text) const
{
    return DbErrorText::badDate(caption, text);
}
