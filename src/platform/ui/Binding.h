#pragma once

#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class DateEdit;
class LookupCombo;
class MoneyEdit;
class PictureBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;
class RadioGroup;
class TimeEdit;

// Ties one editor to one field of a dataset. The editor shows the current row's
// value and follows scrolling, reopening, posting and cancelling; what the user
// types goes into the row at once, and the first keystroke puts a browsing dataset
// into Edit (an empty one into Insert), as users expect. That write runs behind the
// error boundary: an error (a new row's id that cannot be fetched, a default that
// fails) is shown once and the editor shows the row's value again. The binding
// lives as a child of the editor and disconnects when the editor or the dataset
// goes away.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    ~FieldBinding() override;

    Dataset *dataset() const { return m_dataset; }
    QString field() const { return m_field; }
    QWidget *editor() const;
    void refresh();  // shows the field's current value again

protected:
    FieldBinding(QWidget *editor, Dataset *dataset, const QString &field);
    void connectDataset();

    virtual void show(const QVariant &value) = 0;
    virtual void opened() {}  // the dataset (re)opened: field types are known

    void beginEdit();                  // the user started changing the value
    void write(const QVariant &value);  // the user's new value

private:
    void onValueChanged(int row, int column);
    bool canEdit();

    QPointer<Dataset> m_dataset;
    QString m_field;
    bool m_writing = false;
    bool m_knowsFields = false;  // opened() ran for the dataset's current field list
};

// One call per editor: bind(edtAdi, tblOgrenci, "ADI").
FieldBinding *bind(QLineEdit *editor, Dataset *dataset, const QString &field);
// Masked text: the mask's literals are stored with the text; nothing typed stores null.
FieldBinding *bindMasked(QLineEdit *editor, Dataset *dataset, const QString &field, const QString &inputMask);
FieldBinding *bind(QPlainTextEdit *editor, Dataset *dataset, const QString &field);
FieldBinding *bind(DateEdit *editor, Dataset *dataset, const QString &field);
FieldBinding *bind(TimeEdit *editor, Dataset *dataset, const QString &field);
FieldBinding *bind(MoneyEdit *editor, Dataset *dataset, const QString &field);
FieldBinding *bind(QSpinBox *editor, Dataset *dataset, const QString &field);
// A tick box on 1/0: empty shows unticked; ticking writes 1, unticking 0.
FieldBinding *bind(QCheckBox *editor, Dataset *dataset, const QString &field);
// A choice list (free text when the combo is editable): stores the text.
FieldBinding *bind(QComboBox *editor, Dataset *dataset, const QString &field);
// A look-up list: stores the key of the chosen row.
FieldBinding *bind(LookupCombo *editor, Dataset *dataset, const QString &field);
FieldBinding *bind(RadioGroup *editor, Dataset *dataset, const QString &field);
// A picture: a blob field holds the image, any other field its file name.
FieldBinding *bind(PictureBox *editor, Dataset *dataset, const QString &field);

// Removes the editor's binding, if any.
void unbind(QWidget *editor);
