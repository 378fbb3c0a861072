#pragma once

#include <QTextEdit>
#include <QWidget>

class QAction;
class QFontComboBox;
class QSpinBox;
class QToolBar;

// The editing area: a file dropped from the desktop is handed to the screen
// instead of being pasted as its path.
class RichTextArea : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

Q_SIGNALS:
    void fileDropped(const QString &path);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// A small word processor: the text with a toolbar for font, size, colour,
// bold, italic, underline, alignment and bullets, kept as RTF.
class RichTextEditor : public QWidget {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget *parent = nullptr);

    QByteArray rtf() const;
    // Shows the stored text (RTF or plain) as unmodified.
    void setRtf(const QByteArray &rtf);
    bool isModified() const;
    void setModified(bool modified);
    // The document's title in questions about it: the file it came from, else "Adsız".
    QString title() const { return m_title; }
    // Ctrl+N: an empty, untitled document.
    void newDocument();
    // Replaces the document with a file's content (RTF or plain text); false when it cannot be read.
    bool loadFile(const QString &path);

    RichTextArea *text;
    QToolBar *toolBar;
    QAction *actPrint;
    QAction *actCut;
    QAction *actCopy;
    QAction *actPaste;
    QAction *actUndo;
    QFontComboBox *cmbFont;
    QSpinBox *spnSize;
    QAction *actBold;
    QAction *actItalic;
    QAction *actUnderline;
    QAction *actColor;
    QAction *actAlignLeft;
    QAction *actCenter;
    QAction *actAlignRight;
    QAction *actBullets;

Q_SIGNALS:
    void fileDropped(const QString &path);

private:
    QAction *addAction(const QString &icon, const QString &hint, const QKeySequence &keys = {});
    void mergeFormat(const QTextCharFormat &format);
    void chooseColor();
    void toggleBullets(bool on);
    void print();
    void showCurrentFormat();
    void updatePaste();

    QString m_title;
};
