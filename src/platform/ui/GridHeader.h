#pragma once

#include <QHeaderView>
#include <QPointer>
#include <vector>

class GridModel;
class QWidget;

// Column captions with an optional band row above them (a caption over adjacent
// columns sharing a band) and an optional filter row below them: one editor per
// column, a tri-state check box for check columns. Both rows live in viewport
// margins, so sections keep painting as usual and the editors follow resizing,
// moving and horizontal scrolling. A typed filter applies once typing pauses
// (or at once on Enter), so a large list is not filtered on every key.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(GridModel *model, QWidget *parent = nullptr);

    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const { return m_filterVisible; }
    void rebuildEditors();              // after columns were declared
    QWidget *filterEditor(int column) const;
    void setFilterEditorText(int column, const QString &text);
    int bandHeight() const;
    int filterHeight() const;
    void placeEditors();
    int captionWidth(int logical) const { return sectionSizeFromContents(logical).width(); }
    static int typingPauseMs();

    QSize sizeHint() const override;

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMargins();
    bool hasBands() const;

    GridModel *m_model;
    bool m_filterVisible = false;
    std::vector<QPointer<QWidget>> m_editors;
    QWidget *m_bandBar;
    int m_editorHeight;
};
