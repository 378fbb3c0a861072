/*
 * Wraps a rich-text area in a toolbar for printing, clipboard, undo, font, size, character styles,
 * colour, alignment and bullets, and exchanges its content as RTF. Toolbar changes are merged into
 * the current text. Each cursor or format change sets the toolbar back from the text with signals
 * blocked, so the two stay in step without feeding back. Files dropped on the area are not
 * inserted but passed on as fileDropped.
 */
#include "curriculum/RichTextEditor.h"

#include "platform/text/RichText.h"
#include "platform/ui/ErrorBoundary.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// This title is used as the print job's name until a file is loaded; setRtf and newDocument go
// back to it.
const QString untitled = QStringLiteral("Adsız");

// The first local file among dropped data, if any.
QString droppedFile(const QMimeData *source)
{
    // Remote urls are skipped; an empty result means no local file, so callers fall back to the
    // normal text handling.
    if (!source->hasUrls())
        return {};
    for (const QUrl &url : source->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

bool RichTextArea::canInsertFromMimeData(const QMimeData *source) const
{
    // A drop carrying a local file is accepted even where the text area alone would refuse it.
    return !droppedFile(source).isEmpty() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextArea::insertFromMimeData(const QMimeData *source)
{
    const QString file = droppedFile(source);
    if (!file.isEmpty()) {
        // The file is announced instead of inserted; RichTextEditor forwards this signal as its
        // own fileDropped.
        Q_EMIT fileDropped(file);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

RichTextEditor::RichTextEditor(QWidget *parent)
    : QWidget(parent), text(new RichTextArea(this)), toolBar(new QToolBar(this)), m_title(untitled)
{
    setObjectName(QStringLiteral("RichEdit1"));
    text->setObjectName(QStringLiteral("edtAciklama"));
    text->setAcceptRichText(true);
    // The editor's own default font, as the lesson texts have always had.
    QFont base(QStringLiteral("MS Sans Serif"), 10);
    text->document()->setDefaultFont(base);
    text->document()->setDocumentMargin(6);

    actPrint = addAction(QStringLiteral("document-print"), QStringLiteral("Yazdır"), QKeySequence::Print);
    toolBar->addSeparator();
    actCut = addAction(QStringLiteral("edit-cut"), QStringLiteral("Kes"), QKeySequence::Cut);
    actCopy = addAction(QStringLiteral("edit-copy"), QStringLiteral("Kopyala"), QKeySequence::Copy);
    actPaste = addAction(QStringLiteral("edit-paste"), QStringLiteral("Yapıştır"), QKeySequence::Paste);
    actUndo = addAction(QStringLiteral("edit-undo"), QStringLiteral("Geri Al"), QKeySequence::Undo);
    toolBar->addSeparator();
    cmbFont = new QFontComboBox(this);
    cmbFont->setObjectName(QStringLiteral("cmbFontName"));
    cmbFont->setToolTip(QStringLiteral("Yazı Tipi"));
    cmbFont->setStatusTip(QStringLiteral("Yazı tipini seçin"));
    toolBar->addWidget(cmbFont);
    spnSize = new QSpinBox(this);
    spnSize->setObjectName(QStringLiteral("spnFontSize"));
    // Sizes are whole points from 6 to 72; showCurrentFormat rounds fractional sizes into this
    // box.
    spnSize->setRange(6, 72);
    spnSize->setToolTip(QStringLiteral("Yazı Boyutu"));
    spnSize->setStatusTip(QStringLiteral("Yazı boyutunu seçin"));
    toolBar->addWidget(spnSize);
    toolBar->addSeparator();
    actBold = addAction(QStringLiteral("format-text-bold"), QStringLiteral("Kalın"), QKeySequence::Bold);
    actItalic = addAction(QStringLiteral("format-text-italic"), QStringLiteral("İtalik"), QKeySequence::Italic);
    actUnderline = addAction(QStringLiteral("format-text-underline"), QStringLiteral("Altı Çizili"),
                             QKeySequence::Underline);
    actColor = addAction(QStringLiteral("format-text-color"), QStringLiteral("Yazı Rengi"));
    toolBar->addSeparator();
    actAlignLeft = addAction(QStringLiteral("format-justify-left"), QStringLiteral("Sola Hizala"));
    actCenter = addAction(QStringLiteral("format-justify-center"), QStringLiteral("Ortala"));
    actAlignRight = addAction(QStringLiteral("format-justify-right"), QStringLiteral("Sağa Hizala"));
    actBullets = addAction(QStringLiteral("format-list-unordered"), QStringLiteral("Madde İşaretleri"));
    actBullets->setStatusTip(QStringLiteral("Madde işaretli yazmaya geçin"));
    // The style, alignment and bullet buttons show state, which showCurrentFormat keeps matching
    // the text.
    for (QAction *toggle : {actBold, actItalic, actUnderline, actAlignLeft, actCenter, actAlignRight, actBullets})
        toggle->setCheckable(true);
    auto *alignment = new QActionGroup(this);  // one of the three is always down
    for (QAction *align : {actAlignLeft, actCenter, actAlignRight})
        alignment->addAction(align);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(toolBar);
    layout->addWidget(text, 1);

    connect(actPrint, &QAction::triggered, this, [this] { guarded([this] { print(); }); });
    connect(actCut, &QAction::triggered, text, &QTextEdit::cut);
    connect(actCopy, &QAction::triggered, text, &QTextEdit::copy);
    connect(actPaste, &QAction::triggered, text, &QTextEdit::paste);
    connect(actUndo, &QAction::triggered, text, &QTextEdit::undo);
    // Cut, copy and undo start disabled; the text area's signals enable them once there is a
    // selection or something to undo.
    actCut->setEnabled(false);
    actCopy->setEnabled(false);
    actUndo->setEnabled(false);
    connect(text, &QTextEdit::copyAvailable, actCut, &QAction::setEnabled);
    connect(text, &QTextEdit::copyAvailable, actCopy, &QAction::setEnabled);
    connect(text, &QTextEdit::undoAvailable, actUndo, &QAction::setEnabled);
    // Paste follows the clipboard, which other applications can also change.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &RichTextEditor::updatePaste);
    // Both signals are needed, because moving the cursor and changing the typing format each
    // change what the toolbar should show.
    connect(text, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::showCurrentFormat);
    connect(text, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::showCurrentFormat);
    connect(text, &RichTextArea::fileDropped, this, &RichTextEditor::fileDropped);

    // Font and size changes merge just one property, leaving the text's other character styles as
    // they are.
    connect(cmbFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        mergeFormat(format);
    });
    connect(spnSize, &QSpinBox::valueChanged, this, [this](int points) {
        QTextCharFormat format;
        format.setFontPointSize(points);
        mergeFormat(format);
    });
    // The checked state after the click decides whether the text becomes bold or normal.
    connect(actBold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    connect(actItalic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        mergeFormat(format);
    });
    connect(actUnderline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        mergeFormat(format);
    });
    connect(actColor, &QAction::triggered, this, &RichTextEditor::chooseColor);
    // Alignment is a paragraph property, so it is set on the text directly instead of being merged
    // as a character format.
    connect(actAlignLeft, &QAction::triggered, this, [this] { text->setAlignment(Qt::AlignLeft); });
    connect(actCenter, &QAction::triggered, this, [this] { text->setAlignment(Qt::AlignHCenter); });
    connect(actAlignRight, &QAction::triggered, this, [this] { text->setAlignment(Qt::AlignRight); });
    connect(actBullets, &QAction::triggered, this, &RichTextEditor::toggleBullets);
    // Sets the toolbar and the paste button once from the empty document and the clipboard, before
    // any signal has fired.
    showCurrentFormat();
    updatePaste();
}

// Builds a toolbar button with a themed icon, using the hint as its text and tooltip. A shortcut,
// when given, works only while focus is in this editor or its children, so two editors in one
// window do not clash.
QAction *RichTextEditor::addAction(const QString &icon, const QString &hint, const QKeySequence &keys)
{
    QAction *action = toolBar->addAction(QIcon::fromTheme(icon), hint);
    action->setToolTip(hint);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return action;
}

QByteArray RichTextEditor::rtf() const
{
    return RichText::toRtf(*text->document());
}

// Loading stored text starts unmodified and untitled, so a freshly shown entry counts as
// unchanged.
void RichTextEditor::setRtf(const QByteArray &rtf)
{
    RichText::fromRtf(rtf, text->document());
    m_title = untitled;
    setModified(false);
    showCurrentFormat();
}

bool RichTextEditor::isModified() const
{
    // Modification is the document's own flag; typing sets it and setRtf clears it.
    return text->document()->isModified();
}

void RichTextEditor::setModified(bool modified)
{
    text->document()->setModified(modified);
}

void RichTextEditor::newDocument()
{
    text->clear();
    m_title = untitled;
    showCurrentFormat();
}

bool RichTextEditor::loadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened returns false and leaves the document and the title unchanged.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    RichText::fromRtf(file.readAll(), text->document());
    m_title = QFileInfo(path).fileName();
    setModified(true);  // not stored until the entry is saved
    showCurrentFormat();
    return true;
}

// The current text is the selection when there is one, else what will be typed next.
void RichTextEditor::mergeFormat(const QTextCharFormat &format)
{
    text->mergeCurrentCharFormat(format);
    // Focus goes back to the text so that typing continues after a toolbar change.
    text->setFocus();
}

void RichTextEditor::chooseColor()
{
    const QColor color = QColorDialog::getColor(text->textColor(), this, QStringLiteral("Yazı Rengi"));
    // A cancelled dialog returns an invalid colour, and nothing changes.
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

void RichTextEditor::toggleBullets(bool on)
{
    QTextCursor cursor = text->textCursor();
    if (on) {
        // Switching on makes the cursor's paragraph the first item of a new disc list.
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList *list = cursor.currentList()) {
        list->remove(cursor.block());
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        cursor.setBlockFormat(block);
    }
}

void RichTextEditor::print()
{
    QPrinter printer;
    printer.setDocName(m_title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        text->document()->print(&printer);
}

// The toolbar follows the text under the cursor.
void RichTextEditor::showCurrentFormat()
{
    const QTextCharFormat format = text->currentCharFormat();
    // Signals are blocked while the boxes are set, or their change handlers would merge the shown
    // font back into the text.
    const QSignalBlocker fontBlocker(cmbFont);
    const QSignalBlocker sizeBlocker(spnSize);
    const QStringList families = format.fontFamilies().toStringList();
    // A format with no font family shows the document's default family.
    cmbFont->setCurrentFont(QFont(families.isEmpty() ? text->document()->defaultFont().family() : families.first()));
    // A point size of 0 means the text sets none, so the default size shows; for example, 10.5
    // points shows as 11.
    const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : text->document()->defaultFont().pointSizeF();
    spnSize->setValue(qRound(points));
    // Any weight from Bold upward checks the button.
    actBold->setChecked(format.fontWeight() >= QFont::Bold);
    actItalic->setChecked(format.fontItalic());
    actUnderline->setChecked(format.fontUnderline());
    const Qt::Alignment align = text->alignment() & Qt::AlignHorizontal_Mask;
    (align & Qt::AlignHCenter ? actCenter : align & Qt::AlignRight ? actAlignRight : actAlignLeft)->setChecked(true);
    // The bullet button is down while the cursor stands in any list, not only in disc lists.
    actBullets->setChecked(text->textCursor().currentList() != nullptr);
}

void RichTextEditor::updatePaste()
{
    actPaste->setEnabled(text->canPaste());
}
