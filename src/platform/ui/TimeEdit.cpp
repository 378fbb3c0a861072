/*
 * Binds the time editor to TurkishFormat: FormattedEdit gets digits, colon and dot, and times are
 * shown as hh:mm, the same while editing or not.
 */
#include "platform/ui/TimeEdit.h"

#include "platform/db/DbErrorText.h"
#include "platform/ui/TurkishFormat.h"

TimeEdit::TimeEdit(QWidget *parent) : FormattedEdit(QStringLiteral("0123456789:."), parent)
{
    setPlaceholderText(QStringLiteral("ss:dd"));
}

QString TimeEdit::format(const QVariant &value, bool) const
{
    return TurkishFormat::time(value.toTime());
}

QVariant TimeEdit::parse(const QString &text, bool *ok) const
{
    const QTime time = TurkishFormat::parseTime(text, ok);
    // Blank and unreadable text both give a null value; *ok tells them apart.
    return time.isValid() ? QVariant(time) : QVariant();
}

QString TimeEdit::unreadableMessage(const QString &caption, const QString &text) const
{
    return DbErrorText::badTime(caption, text);
}
