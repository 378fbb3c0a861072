#pragma once

#include "platform/ui/FormattedEdit.h"

#include <QDate>

// A date editor ("dd.mm.yyyy") with a calendar drop-down (the button or Alt+Down)
// whose empty state is real: it shows nothing and holds a null date.
class DateEdit : public FormattedEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const { return value().toDate(); }
    void setDate(const QDate &date) { setValue(date.isValid() ? QVariant(date) : QVariant()); }
    void showCalendar();
    QString unreadableMessage(const QString &caption, const QString &text) const override;

protected:
    QString format(const QVariant &value, bool editing) const override;
    QVariant parse(const QString &text, bool *ok) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(const QDate &date);
};
