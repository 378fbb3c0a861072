/*
 * Keeps a typed value behind a line editor. Each edit whose text parses updates m_value and emits
 * valueEdited. Leaving the editor or pressing Return checks the text again; if it does not parse,
 * the value held since the last finish comes back, a warning is shown and the editor takes the
 * focus back. Subclasses supply format, parse and the message.
 */
#include "platform/ui/FormattedEdit.h"

#include "platform/ui/Messages.h"

#include <QApplication>
#include <QRegularExpressionValidator>

FormattedEdit::FormattedEdit(const QString &allowedCharacters, QWidget *parent) : QLineEdit(parent)
{
    // Only keeps stray characters out; whether the text reads is decided on leaving.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[%1]*").arg(QRegularExpression::escape(allowedCharacters))), this));
    connect(this, &QLineEdit::textEdited, this, &FormattedEdit::onTextEdited);
    connect(this, &QLineEdit::returnPressed, this, &FormattedEdit::finishEditing);
}

void FormattedEdit::setValue(const QVariant &value)
{
    // Both values change together, so a later refusal falls back to this value; valueEdited is not
    // emitted because the user did not type it.
    m_value = value;
    m_valueBeforeEditing = value;
    reformat();
}

void FormattedEdit::reformat()
{
    const QString text = format(m_value, hasFocus());
    if (text != this->text())
        setText(text);
}

void FormattedEdit::onTextEdited(const QString &text)
{
    bool ok = false;
    const QVariant parsed = parse(text, &ok);
    if (!ok)
        return;
    m_value = parsed;
    Q_EMIT valueEdited(m_value);
}

QString FormattedEdit::refuseUnreadable(const QString &caption)
{
    bool ok = false;
    parse(text(), &ok);
    if (ok)
        return QString();
    const QString refusal = unreadableMessage(caption, text());
    // A change of nullness alone also counts, so going between an empty editor and a value is
    // reported.
    const bool changed = m_value != m_valueBeforeEditing || m_value.isNull() != m_valueBeforeEditing.isNull();
    m_value = m_valueBeforeEditing;
    if (changed)
        Q_EMIT valueEdited(m_value);
    reformat();
    return refusal;
}

void FormattedEdit::finishEditing()
{
    const QString refusal = refuseUnreadable(QString());
    m_valueBeforeEditing = m_value;
    reformat();
    if (refusal.isEmpty())
        return;
    // The text reads again before the box takes the focus, so this runs once.
    Messages::warning(refusal);
    setFocus();
    selectAll();
}

void FormattedEdit::focusInEvent(QFocusEvent *event)
{
    reformat();
    QLineEdit::focusInEvent(event);
}

void FormattedEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler runs first, so the setFocus in finishEditing can take the focus back
    // afterwards.
    QLineEdit::focusOutEvent(event);
    finishEditing();
}
