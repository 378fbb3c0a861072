#pragma once

#include <QLineEdit>
#include <QVariant>

// A line editor that holds a typed value (a date, a time, an amount) and shows it
// formatted. Typing updates the value as soon as the text reads as one; leaving
// the editor with text that does not read reverts it to the last good value. An
// empty editor holds a null value: emptiness is a state of its own.
class FormattedEdit : public QLineEdit {
    Q_OBJECT
public:
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    bool isEmpty() const { return m_value.isNull(); }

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
