/*
 * Binds editors to one field of a Dataset. FieldBinding subscribes to the dataset's open, scroll,
 * post, cancel and value signals and calls the subclass's show() with the current row's value.
 * Each subclass listens only to signals the user causes and passes the new value to write(), which
 * puts the dataset into Edit or Insert and sets the field inside guarded(). m_writing holds back
 * refresh() while the binding's own writes echo back through those dataset signals, so the editor
 * keeps what was typed. install() removes any earlier binding on the editor before creating the
 * new one as the editor's child.
 */
#include "platform/ui/Binding.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>

// The field name is stored upper-cased, so field() returns and every dataset lookup uses that
// form.
FieldBinding::FieldBinding(QWidget *editor, Dataset *dataset, const QString &field)
    : QObject(editor), m_dataset(dataset), m_field(field.toUpper())
{
    // Names the binding after its field, e.g. "binding:ADI", so it can be told apart among the
    // editor's children.
    setObjectName(QStringLiteral("binding:") + m_field);
    const auto reshow = [this] { refresh(); };
    // A reopen can change the field list, so opened() must run again on the next refresh.
    connect(dataset, &Dataset::afterOpen, this, [this] {
        m_knowsFields = false;
        refresh();
    });
    for (auto signal : {&Dataset::afterClose, &Dataset::afterScroll, &Dataset::afterPost, &Dataset::afterCancel,
                        &Dataset::afterDelete, &Dataset::rowsReset})
        connect(dataset, signal, this, reshow);
    connect(dataset, &Dataset::stateChanged, this, reshow);
    connect(dataset, &Dataset::valueChanged, this, &FieldBinding::onValueChanged);
    // A change to some other row does not concern this editor.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (m_dataset && row == m_dataset->currentRow())
            refresh();
    });
}

FieldBinding::~FieldBinding() = default;

QWidget *FieldBinding::editor() const
{
    // The parent is always the editor passed to the constructor, which is what makes this cast
    // hold.
    return static_cast<QWidget *>(parent());
}

void FieldBinding::refresh()
{
    // Set during this binding's own append, edit and setValue: the notifications they cause would
    // otherwise overwrite the text being typed.
    if (m_writing)
        return;
    // Closed, without this field, or empty and not being edited: the editor is cleared. An empty
    // dataset in Insert still shows the new row.
    if (!m_dataset || !m_dataset->isOpen() || m_dataset->fieldIndex(m_field) < 0
        || (m_dataset->isEmpty() && !m_dataset->isEditing())) {
        show(QVariant());
        return;
    }
    // opened() runs once per open, at the first refresh that finds the field, so subclasses can
    // read its type and length.
    if (!m_knowsFields) {
        m_knowsFields = true;
        opened();
    }
    show(m_dataset->value(m_field));
}

void FieldBinding::onValueChanged(int row, int column)
{
    if (m_dataset && row == m_dataset->currentRow() && column == m_dataset->fieldIndex(m_field))
        refresh();
}

// Returns false only when there is no open dataset. A browsing dataset is put into Edit, an empty
// one gets a new row; exceptions from either reach the guarded() caller.
bool FieldBinding::canEdit()
{
    if (!m_dataset || !m_dataset->isOpen()) {
        refresh();  // nothing to edit: the editor goes back to empty
        return false;
    }
    if (!m_dataset->isEditing()) {
        // Append and edit fire afterScroll and stateChanged, which would call refresh() and
        // replace the typed text.
        QScopedValueRollback<bool> guard(m_writing, true);  // keep what the user typed on screen
        if (m_dataset->isEmpty())
            m_dataset->append();
        else
            m_dataset->edit();
    }
    return true;
}

void FieldBinding::beginEdit()
{
    // On an error the dataset did not enter editing, so the editor goes back to the row's value
    // instead of keeping unsaved text.
    if (!guarded([this] { canEdit(); }))
        refresh();  // the editor shows what the row holds
}

void FieldBinding::write(const QVariant &value)
{
    // canEdit and setValue run inside guarded(), so a failure is shown once rather than escaping
    // into the editor's signal.
    const bool written = guarded([&] {
        if (!canEdit())
            return;
        QScopedValueRollback<bool> writing(m_writing, true);
        m_dataset->setValue(m_field, value);
    });
    if (!written)
        refresh();
}

namespace {

// Clearing a text editor stores null, not an empty string.
QVariant nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

class LineEditBinding : public FieldBinding {
public:
    LineEditBinding(QLineEdit *editor, Dataset *dataset, const QString &field, bool masked)
        : FieldBinding(editor, dataset, field), m_editor(editor), m_masked(masked)
    {
        // textEdited fires only for the user's typing, not for setText in show(), so displaying a
        // value never writes it back.
        connect(editor, &QLineEdit::textEdited, this, [this](const QString &text) { write(stored(text)); });
    }

protected:
    void show(const QVariant &value) override
    {
        const QString text = value.isNull() ? QString() : value.toString();
        // setText moves the cursor to the end; skipping an unchanged text leaves the cursor where
        // the user has it.
        if (text != m_editor->text())
            m_editor->setText(text);
    }
    void opened() override
    {
        const int index = dataset()->fieldIndex(field());
        // The field's length limits unmasked input; a masked editor takes its length from the
        // mask.
        if (!m_masked && index >= 0 && dataset()->field(index).type == QMetaType::QString
            && dataset()->field(index).length > 0)
            m_editor->setMaxLength(dataset()->field(index).length);
    }

private:
    QVariant stored(const QString &text) const
    {
        if (!m_masked)
            return nullIfEmpty(text);
        // Masked text counts as typed once any letter or digit is present; a mask left with only
        // its literals and blanks stores null.
        bool typed = false;
        for (const QChar c : text)
            typed = typed || c.isLetterOrNumber();
        return typed ? QVariant(text) : QVariant();
    }

    QLineEdit *m_editor;
    bool m_masked;
};

class MemoBinding : public FieldBinding {
public:
    MemoBinding(QPlainTextEdit *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        // textChanged also fires for setPlainText, so show() blocks the editor's signals while it
        // sets text.
        connect(editor, &QPlainTextEdit::textChanged, this, [this] { write(nullIfEmpty(m_editor->toPlainText())); });
    }

protected:
    void show(const QVariant &value) override
    {
        const QString text = value.isNull() ? QString() : value.toString();
        if (text == m_editor->toPlainText())
            return;
        const QSignalBlocker blocker(m_editor);
        m_editor->setPlainText(text);
    }

private:
    QPlainTextEdit *m_editor;
};

// Dates, times and amounts: the editor reads the text, the binding converts the
// column's value into the editor's type.
class FormattedBinding : public FieldBinding {
public:
    using Convert = QVariant (*)(const QVariant &);

    FormattedBinding(FormattedEdit *editor, Dataset *dataset, const QString &field, Convert convert)
        : FieldBinding(editor, dataset, field), m_editor(editor), m_convert(convert)
    {
        // The first keystroke starts editing even while the text is not yet a value, such as a
        // half-typed date.
        connect(editor, &QLineEdit::textEdited, this, [this] { beginEdit(); });
        connect(editor, &FormattedEdit::valueEdited, this, [this](const QVariant &value) { write(value); });
        // A save reached while the editor still holds text that is no value (30.02.2024)
        // stops: storing the last good value instead would lose what the user meant.
        dataset->addPostCheck(this, [this] {
            // A non-empty refusal from the editor aborts the post with a BadValue error.
            const QString refusal = m_editor->refuseUnreadable(this->dataset()->fieldCaption(this->field()));
            if (!refusal.isEmpty())
                throw DbError(DbError::Kind::BadValue, refusal);
        });
    }

protected:
    // Null shows an empty editor; anything else goes through the type's conversion first.
    void show(const QVariant &value) override { m_editor->setValue(value.isNull() ? QVariant() : m_convert(value)); }

private:
    FormattedEdit *m_editor;
    Convert m_convert;
};

QVariant toDate(const QVariant &value)
{
    return value.toDate();
}

QVariant toTime(const QVariant &value)
{
    return value.toTime();
}

class SpinBinding : public FieldBinding {
public:
    SpinBinding(QSpinBox *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        // Only while focused: a screen changing the range must not edit the row.
        connect(editor, &QSpinBox::valueChanged, this, [this](int value) {
            // Also keeps show(), which blocks signals, and programmatic setValue from writing.
            if (m_editor->hasFocus())
                write(value);
        });
    }

protected:
    void show(const QVariant &value) override
    {
        const QSignalBlocker blocker(m_editor);
        // A null value shows the box's minimum.
        m_editor->setValue(value.isNull() ? m_editor->minimum() : value.toInt());
    }

private:
    QSpinBox *m_editor;
};

class CheckBinding : public FieldBinding {
public:
    CheckBinding(QCheckBox *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        // clicked comes only from the user, so setChecked in show() does not write.
        connect(editor, &QCheckBox::clicked, this, [this](bool checked) { write(checked ? 1 : 0); });
    }

protected:
    // Only a value of exactly 1 ticks the box; null, 0 and every other number show it unticked.
    void show(const QVariant &value) override { m_editor->setChecked(!value.isNull() && value.toInt() == 1); }

private:
    QCheckBox *m_editor;
};

// Listens to the user only: a screen refilling the list must not edit the row.
// An editable list must be made editable before it is bound.
class ChoiceBinding : public FieldBinding {
public:
    ChoiceBinding(QComboBox *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        connect(editor, &QComboBox::activated, this, [this] { write(nullIfEmpty(m_editor->currentText())); });
        // An editable combo also writes while the user types in its line edit.
        if (QLineEdit *line = editor->lineEdit())
            connect(line, &QLineEdit::textEdited, this, [this](const QString &text) { write(nullIfEmpty(text)); });
    }

protected:
    void show(const QVariant &value) override
    {
        const QString text = value.isNull() ? QString() : value.toString();
        const QSignalBlocker blocker(m_editor);
        // An editable combo shows any text, even one missing from the list; a fixed list selects
        // nothing when findText returns -1.
        if (m_editor->isEditable())
            m_editor->setEditText(text);
        else
            m_editor->setCurrentIndex(text.isEmpty() ? -1 : m_editor->findText(text));
    }

private:
    QComboBox *m_editor;
};

class LookupBinding : public FieldBinding {
public:
    LookupBinding(LookupCombo *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        connect(editor, &LookupCombo::keyEdited, this, [this](const QVariant &key) { write(key); });
    }

protected:
    void show(const QVariant &value) override { m_editor->setKey(value); }

private:
    LookupCombo *m_editor;
};

class RadioBinding : public FieldBinding {
public:
    RadioBinding(RadioGroup *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        connect(editor, &RadioGroup::valueEdited, this, [this](const QVariant &value) { write(value); });
    }

protected:
    void show(const QVariant &value) override { m_editor->setValue(value); }

private:
    RadioGroup *m_editor;
};

class PictureBinding : public FieldBinding {
public:
    PictureBinding(PictureBox *editor, Dataset *dataset, const QString &field)
        : FieldBinding(editor, dataset, field), m_editor(editor)
    {
        connect(editor, &PictureBox::pictureEdited, this, [this] {
            // A blob field stores the image bytes, null when there are none; any other field
            // stores the file name, null when it is empty.
            write(holdsImage() ? (m_editor->imageData().isEmpty() ? QVariant() : QVariant(m_editor->imageData()))
                               : nullIfEmpty(m_editor->fileName()));
        });
    }

protected:
    void show(const QVariant &value) override
    {
        if (holdsImage())
            m_editor->setImageData(value.toByteArray());
        else
            m_editor->setFileName(value.isNull() ? QString() : value.toString());
    }

private:
    bool holdsImage() const
    {
        // The dataset pointer empties when the dataset is destroyed; the field then counts as not
        // holding an image.
        const int index = dataset() ? dataset()->fieldIndex(field()) : -1;
        return index >= 0 && dataset()->field(index).type == QMetaType::QByteArray;
    }

    PictureBox *m_editor;
};

template <typename Binding, typename Editor, typename... Extra>
FieldBinding *install(Editor *editor, Dataset *dataset, const QString &field, Extra... extra)
{
    // At most one binding per editor: binding again replaces the earlier one.
    unbind(editor);
    FieldBinding *binding = new Binding(editor, dataset, field, extra...);
    // The editor shows the current value at once instead of waiting for the dataset's next signal.
    binding->refresh();
    return binding;
}

}  // namespace

FieldBinding *bind(QLineEdit *editor, Dataset *dataset, const QString &field)
{
    return install<LineEditBinding>(editor, dataset, field, false);
}

FieldBinding *bindMasked(QLineEdit *editor, Dataset *dataset, const QString &field, const QString &inputMask)
{
    // The mask is set before the binding exists, so the first refresh already shows the value
    // through it.
    editor->setInputMask(inputMask);
    return install<LineEditBinding>(editor, dataset, field, true);
}

FieldBinding *bind(QPlainTextEdit *editor, Dataset *dataset, const QString &field)
{
    return install<MemoBinding>(editor, dataset, field);
}

FieldBinding *bind(DateEdit *editor, Dataset *dataset, const QString &field)
{
    // The FormattedEdit pointer is what FormattedBinding's constructor takes.
    return install<FormattedBinding>(static_cast<FormattedEdit *>(editor), dataset, field, &toDate);
}

FieldBinding *bind(TimeEdit *editor, Dataset *dataset, const QString &field)
{
    return install<FormattedBinding>(static_cast<FormattedEdit *>(editor), dataset, field, &toTime);
}

FieldBinding *bind(MoneyEdit *editor, Dataset *dataset, const QString &field)
{
    return install<FormattedBinding>(static_cast<FormattedEdit *>(editor), dataset, field, &TurkishFormat::toMoney);
}

FieldBinding *bind(QSpinBox *editor, Dataset *dataset, const QString &field)
{
    return install<SpinBinding>(editor, dataset, field);
}

FieldBinding *bind(QCheckBox *editor, Dataset *dataset, const QString &field)
{
    return install<CheckBinding>(editor, dataset, field);
}

FieldBinding *bind(QComboBox *editor, Dataset *dataset, const QString &field)
{
    return install<ChoiceBinding>(editor, dataset, field);
}

FieldBinding *bind(LookupCombo *editor, Dataset *dataset, const QString &field)
{
    return install<LookupBinding>(editor, dataset, field);
}

FieldBinding *bind(RadioGroup *editor, Dataset *dataset, const QString &field)
{
    return install<RadioBinding>(editor, dataset, field);
}

FieldBinding *bind(PictureBox *editor, Dataset *dataset, const QString &field)
{
    return install<PictureBinding>(editor, dataset, field);
}

void unbind(QWidget *editor)
{
    // Deleting the binding also drops its dataset connections. Without a binding, findChild
    // returns null and nothing is deleted.
    delete editor->findChild<FieldBinding *>(QString(), Qt::FindDirectChildrenOnly);
}
