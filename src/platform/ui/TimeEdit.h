/*
 * A FormattedEdit whose value is a QTime or null; time() and setTime() convert between the two,
 * and an invalid time is stored as null.
 */
#pragma once

#include "platform/ui/FormattedEdit.h"

#include <QTime>

// A time editor ("hh:mm"); empty holds a null time.
class TimeEdit : public FormattedEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    QTime time() const { return value().toTime(); }
    void setTime(const QTime &time) { setValue(time.isValid() ? QVariant(time) : QVariant()); }
    QString unreadableMessage(const QString &caption, const QString &text) const override;

protected:
    QString format(const QVariant &value, bool editing) const override;
    QVariant parse(const QString &text, bool *ok) const override;
};
