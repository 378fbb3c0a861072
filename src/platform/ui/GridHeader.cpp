/*
 * Extends the horizontal header with a band row above the captions and a filter row below them,
 * both held in viewport margins. BandBar paints the band captions in a child widget across the top
 * margin. rebuildEditors() creates one editor per declared column and connects it to the model's
 * filter setters. placeEditors() runs after every resize, move, section count change or geometry
 * update to lay the band bar and the editors over the current sections.
 */
#include "GridHeader.h"

#include "GridModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTimer>

namespace {

// Milliseconds of quiet after the last keystroke before a typed filter is applied.
constexpr int typingPause = 300;

// Paints the band captions over the sections that share them.
class BandBar : public QWidget {
public:
    BandBar(GridHeader *header, GridModel *model) : QWidget(header), m_header(header), m_model(model) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int count = m_header->count();
        int visual = 0;
        // Walks the sections in visual order and merges neighbouring visible sections whose band
        // captions are equal, skipping hidden ones between them. For example, A in band "X", a
        // hidden B, C in "X" and D in "Y" give one box from A's left edge to C's right edge, then
        // a box for D.
        while (visual < count) {
            const int logical = m_header->logicalIndex(visual);
            if (m_header->isSectionHidden(logical)) {
                ++visual;
                continue;
            }
            // Columns without a band also form runs, painted as header boxes with empty captions.
            const QString band = m_model->column(logical).bandCaption();
            const int left = m_header->sectionViewportPosition(logical);
            int right = left + m_header->sectionSize(logical);
            int next = visual + 1;
            for (; next < count; ++next) {
                const int other = m_header->logicalIndex(next);
                if (m_header->isSectionHidden(other))
                    continue;
                if (m_model->column(other).bandCaption() != band)
                    break;
                right = m_header->sectionViewportPosition(other) + m_header->sectionSize(other);
            }
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left, 0, right - left, height());
            option.text = band;
            option.textAlignment = Qt::AlignCenter;
            option.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            visual = next;
        }
    }

private:
    GridHeader *m_header;
    GridModel *m_model;
};

} // namespace

GridHeader::GridHeader(GridModel *model, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_model(model), m_bandBar(new BandBar(this, model)),
      m_editorHeight(QLineEdit().sizeHint().height())
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    const auto place = [this] { placeEditors(); };
    connect(this, &QHeaderView::sectionResized, this, place);
    connect(this, &QHeaderView::sectionMoved, this, place);
    connect(this, &QHeaderView::sectionCountChanged, this, place);
    connect(this, &QHeaderView::geometriesChanged, this, place);
}

int GridHeader::typingPauseMs()
{
    return typingPause;
}

bool GridHeader::hasBands() const
{
    for (int c = 0; c < m_model->columnCountDeclared(); ++c)
        if (!m_model->column(c).bandCaption().isEmpty())
            return true;
    return false;
}

int GridHeader::bandHeight() const
{
    return hasBands() ? fontMetrics().height() + 8 : 0;
}

int GridHeader::filterHeight() const
{
    return m_filterVisible ? m_editorHeight : 0;
}

void GridHeader::setFilterRowVisible(bool visible)
{
    m_filterVisible = visible;
    rebuildEditors();
}

QWidget *GridHeader::filterEditor(int column) const
{
    return column >= 0 && column < int(m_editors.size()) ? m_editors[size_t(column)].data() : nullptr;
}

void GridHeader::setFilterEditorText(int column, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(filterEditor(column)))
        edit->setText(text);
}

void GridHeader::rebuildEditors()
{
    // QPointer turns to null when an editor was already destroyed elsewhere, and deleting null
    // does nothing.
    for (const QPointer<QWidget> &editor : m_editors)
        delete editor.data();
    m_editors.clear();
    if (m_filterVisible) {
        for (int c = 0; c < m_model->columnCountDeclared(); ++c) {
            QWidget *editor = nullptr;
            if (m_model->column(c).kind() == ColumnKind::Check) {
                auto *box = new QCheckBox(this);
                // Three states: partial means no filter, checked or unchecked filters on the tick.
                box->setTristate(true);
                box->setCheckState(Qt::PartiallyChecked);
                connect(box, &QCheckBox::stateChanged, this,
                        [this, c](int state) { m_model->setCheckFilter(c, Qt::CheckState(state)); });
                editor = box;
            } else {
                auto *edit = new QLineEdit(this);
                edit->setText(m_model->filterText(c));
                edit->setClearButtonEnabled(true);
                // Each keystroke restarts the single-shot timer, so the filter is applied only
                // once typing pauses for the interval.
                auto *pause = new QTimer(edit);
                pause->setSingleShot(true);
                pause->setInterval(typingPause);
                // apply stops the timer so that Enter followed by a pending timeout does not apply
                // the same text twice.
                const auto apply = [this, c, edit, pause] {
                    pause->stop();
                    m_model->setFilterText(c, edit->text());
                };
                connect(edit, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
                connect(pause, &QTimer::timeout, this, apply);
                connect(edit, &QLineEdit::returnPressed, this, apply);
                editor = edit;
            }
            // Each editor is named after its column's field.
            editor->setObjectName(QStringLiteral("filter_%1").arg(m_model->column(c).field()));
            editor->show();
            m_editors.emplace_back(editor);
        }
    }
    updateMargins();
    updateGeometry();
    Q_EMIT geometriesChanged();  // the view makes room for the new height
    placeEditors();
}

void GridHeader::updateMargins()
{
    // The band row takes the top margin and the filter row the bottom margin, so the sections
    // paint in the space between them.
    setViewportMargins(0, bandHeight(), 0, filterHeight());
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandHeight() + filterHeight();
    return size;
}

void GridHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    placeEditors();
}

void GridHeader::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    placeEditors();
}

void GridHeader::placeEditors()
{
    const int bands = bandHeight();
    m_bandBar->setVisible(bands > 0);
    m_bandBar->setGeometry(0, 0, width(), bands);
    m_bandBar->update();
    const int filter = filterHeight();
    // Editors are indexed by logical column, like the sections, so editor c sits over section c
    // wherever it has been moved.
    for (int c = 0; c < int(m_editors.size()); ++c) {
        QWidget *editor = m_editors[size_t(c)];
        if (!editor)
            continue;
        if (c >= count() || isSectionHidden(c)) {
            editor->hide();
            continue;
        }
        // The editor fills the bottom margin strip under its section, at the section's scrolled
        // viewport position.
        editor->setGeometry(sectionViewportPosition(c), height() - filter, sectionSize(c), filter);
        editor->show();
    }
}
