#pragma once

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Small helpers that let a screen's constructor read like the screen's own
// description: rows of label + editor, captioned groups, a bar of buttons.
//
//   LayoutBuilder page(this);                       // vertical layout on the form
//   FieldRows rows = page.group("Kurum Bilgileri"); // a group box with label-editor rows
//   rows.add("Şirket Adı", edtSirketAdi);
//   rows.addRequired("Şube No", edtSubeNo);         // label with a red "*"
//   ButtonBar bar = page.buttonBar();
//   btnKaydet = bar.add("btnKaydet", "Kaydet");
class FieldRows {
public:
    explicit FieldRows(QFormLayout *layout) : m_layout(layout) {}
    explicit FieldRows(QWidget *host);  // puts a new form layout on host

    template <typename Editor>
    Editor *add(const QString &label, Editor *editor)
    {
        addRow(makeLabel(label, false), editor);
        return editor;
    }
    template <typename Editor>
    Editor *addRequired(const QString &label, Editor *editor)
    {
        addRow(makeLabel(label, true), editor);
        return editor;
    }
    // A row of several widgets after one label (e.g. an editor and its "..." button).
    QHBoxLayout *addLine(const QString &label, std::initializer_list<QWidget *> widgets);
    void addWide(QWidget *widget);  // spans both columns
    QLabel *labelFor(QWidget *editor) const;
    QFormLayout *layout() const { return m_layout; }

private:
    QLabel *makeLabel(const QString &text, bool required) const;
    void addRow(QLabel *label, QWidget *editor);

    QFormLayout *m_layout;
};

// A bar of push buttons, right-aligned unless stretch() places the gap elsewhere.
class ButtonBar {
public:
    explicit ButtonBar(QHBoxLayout *layout) : m_layout(layout) {}
    QPushButton *add(const QString &objectName, const QString &caption);
    void stretch() { m_layout->addStretch(1); }
    QHBoxLayout *layout() const { return m_layout; }

private:
    QHBoxLayout *m_layout;
};

// Stacks groups, rows and bars top to bottom on a widget (or inside a layout).
class LayoutBuilder {
public:
    explicit LayoutBuilder(QWidget *host);
    explicit LayoutBuilder(QBoxLayout *layout) : m_host(layout->parentWidget()), m_layout(layout) {}

    FieldRows rows();                                // label-editor rows, no frame
    FieldRows group(const QString &caption, const QString &objectName = {});
    QGroupBox *groupBox(const QString &caption, const QString &objectName = {});  // an empty group
    ButtonBar buttonBar(bool stretchFirst = true);
    template <typename W>
    W *add(W *widget, int stretch = 0)
    {
        m_layout->addWidget(widget, stretch);
        return widget;
    }
    QBoxLayout *layout() const { return m_layout; }

    // Red "*" after a label of a required editor.
    static void markRequired(QLabel *label);

private:
    QWidget *m_host;
    QBoxLayout *m_layout;
};
