#pragma once

#include "platform/ui/Binding.h"
#include "platform/ui/ErrorBoundary.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

class DataGrid;
class QCheckBox;
class QComboBox;

// A choice list that also takes free text, made editable before it is bound:
//   rows.add("Ödeme Şekli", choiceList({"Nakit", "Banka"}, this), "ISLEMSEKLI");
QComboBox *choiceList(const QStringList &items, QWidget *parent);

// What a button without words does (">", "@"): its tooltip, and the name a
// screen reader says.
void describe(QWidget *widget, const QString &what);

// Small helpers that let a screen's constructor read like the screen's own
// description: rows of label + editor, captioned groups, a bar of buttons, a grid.
// Tab (and Enter on screens that move with it) follows the order in which they
// place widgets, whatever order the widgets were created in.
//
//   LayoutBuilder page(this);                                 // vertical layout on the form
//   FieldRows rows = page.group("Kurum Bilgileri", tblKurum); // a group box of rows bound to tblKurum
//   edtSirketAdi = rows.add("Şirket Adı", new QLineEdit(this), "SIRKETADI");
//   edtSubeNo = rows.addRequired("Şube No", new QLineEdit(this), "SUBENO");  // label with a red "*"
//   ButtonBar bar = page.buttonBar();
//   btnKaydet = bar.add("btnKaydet", "Kaydet", this, &TfrmKurum::btnKaydetClick);
class FieldRows {
public:
    explicit FieldRows(QFormLayout *layout, Dataset *dataset = nullptr) : m_layout(layout), m_dataset(dataset) {}
    explicit FieldRows(QWidget *host, Dataset *dataset = nullptr);  // puts a new form layout on host

    // A labelled widget; addRequired puts a red "*" after the label.
    template <typename Editor>
    Editor *add(const QString &label, Editor *editor) { return placeRow(label, editor, false); }
    template <typename Editor>
    Editor *addRequired(const QString &label, Editor *editor) { return placeRow(label, editor, true); }
    // The same, bound to the field of the rows' dataset; the label is the field's caption.
    template <typename Editor>
    Editor *add(const QString &label, Editor *editor, const QString &field)
    {
        return bindField(add(label, editor), field, label);
    }
    template <typename Editor>
    Editor *addRequired(const QString &label, Editor *editor, const QString &field)
    {
        return bindField(addRequired(label, editor), field, label);
    }
    // A widget across both columns; a tick box bound to a field names it with its text.
    template <typename Widget>
    Widget *addWide(Widget *widget)
    {
        addWideRow(widget);
        return widget;
    }
    QCheckBox *addWide(QCheckBox *tick, const QString &field);
    // A row of several widgets after one label (e.g. an editor and its "..." button).
    QHBoxLayout *addLine(const QString &label, std::initializer_list<QWidget *> widgets);

    // Binds an editor placed on a line to the field of the rows' dataset.
    template <typename Editor>
    Editor *bindField(Editor *editor, const QString &field, const QString &caption)
    {
        ::bind(editor, m_dataset, field);
        handOverCaption(field, caption);
        return editor;
    }

    QLabel *labelFor(QWidget *editor) const;
    QFormLayout *layout() const { return m_layout; }

private:
    template <typename Editor>
    Editor *placeRow(const QString &label, Editor *editor, bool required)
    {
        addRow(makeLabel(label, required), editor);
        return editor;
    }
    void handOverCaption(const QString &field, const QString &caption) const;
    QLabel *makeLabel(const QString &text, bool required) const;
    void addRow(QLabel *label, QWidget *editor);
    void addWideRow(QWidget *widget);

    QFormLayout *m_layout;
    Dataset *m_dataset;
};

// A bar of push buttons, right-aligned unless stretch() places the gap elsewhere;
// on a vertical layout, a column of them.
class ButtonBar {
public:
    explicit ButtonBar(QBoxLayout *layout) : m_layout(layout) {}
    QPushButton *add(const QString &objectName, const QString &caption);
    // A button whose click runs the handler behind the error boundary: a member of
    // the screen or a lambda.
    template <typename Receiver, typename Handler>
    QPushButton *add(const QString &objectName, const QString &caption, Receiver *receiver, Handler handler)
    {
        QPushButton *button = add(objectName, caption);
        connectHandler(button, &QPushButton::clicked, receiver, handler);
        return button;
    }
    void stretch() { m_layout->addStretch(1); }
    QBoxLayout *layout() const { return m_layout; }

private:
    QBoxLayout *m_layout;
};

// Stacks groups, rows, grids and bars top to bottom on a widget (or inside a layout).
class LayoutBuilder {
public:
    explicit LayoutBuilder(QWidget *host);
    explicit LayoutBuilder(QBoxLayout *layout) : m_host(layout->parentWidget()), m_layout(layout) {}

    FieldRows rows(Dataset *dataset = nullptr);                     // label-editor rows, no frame
    FieldRows group(const QString &caption, Dataset *dataset = nullptr);  // rows in a group box
    QGroupBox *groupBox(const QString &caption, const QString &objectName = {});  // an empty group
    // A grid over the dataset that takes the free height; its columns are declared on it.
    DataGrid *grid(Dataset *dataset, const QString &objectName);
    ButtonBar buttonBar(bool stretchFirst = true);
    template <typename W>
    W *add(W *widget, int stretch = 0)
    {
        m_layout->addWidget(widget, stretch);
        placed(widget);
        return widget;
    }
    QBoxLayout *layout() const { return m_layout; }

    // Red "*" after a label of a required editor.
    static void markRequired(QLabel *label);

private:
    void placed(QWidget *widget) const;

    QWidget *m_host;
    QBoxLayout *m_layout;
};
