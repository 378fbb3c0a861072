#pragma once

#include <QLineEdit>
#include <QVariant>

// A line editor that holds a typed value (a date, a time, an amount) and shows it
// formatted. Typing updates the value as soon as the text reads as one; leaving
// the editor with text that does not read (30.02.2024) says so in a message, puts
// the last good value back and keeps the focus here for the correction. An empty
// editor holds a null value: emptiness is a state of its own.
class FormattedEdit : public QLineEdit {
    Q_OBJECT
public:
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    bool isEmpty() const { return m_value.isNull(); }
    // When the typed text is no value: puts the last good value back and says why, in
    // Turkish (`caption` names the field when known). Empty when the text reads.
    QString refuseUnreadable(const QString &caption);
    virtual QString unreadableMessage(const QString &caption, const QString &text) const = 0;

Q_SIGNALS:
    void valueEdited(const QVariant &value);  // by the user only

protected:
    FormattedEdit(const QString &allowedCharacters, QWidget *parent);

    // editing: the form shown while the editor has the focus.
    virtual QString format(const QVariant &value, bool editing) const = 0;
    virtual QVariant parse(const QString &text, bool *ok) const = 0;
    void reformat();

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onTextEdited(const QString &text);
    void finishEditing();

    QVariant m_value;
    QVariant m_valueBeforeEditing;  // restored when the typed text does not read
};
