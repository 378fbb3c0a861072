#pragma once

#include "platform/report/ReportDesignerArrange.h"
#include "platform/report/ReportDesignerItem.h"
#include "platform/report/ReportDesignerSources.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/Form.h"

#include <QFont>
#include <functional>

class QActionGroup;
class QComboBox;
class QGraphicsItem;
class QGraphicsScene;
class QLabel;
class QSplitter;
class QStatusBar;
class QTabBar;
class QToolBar;
class QUndoStack;
class ReportDesignerProperties;
class ReportDesignerRuler;
class ReportDesignerTree;
class ReportDesignerView;

// The template designer: bands and objects on the page with rulers in
// millimetres and a grid, placed where the user clicks or drops them, moved,
// resized, aligned, copied and deleted, their properties in a side panel and
// the page's bands in a tree; every change undoable; a preview of the template
// as it stands; saving writes the template back to its file.
class ReportDesigner : public Form {
    Q_OBJECT
public:
    ReportDesigner(ReportTemplate &report, const QString &path, const ReportDesignerSources &sources,
                   QWidget *parent = nullptr);
    ~ReportDesigner() override;

    // A template with one A4 portrait page, 10 mm margins and the default font.
    static ReportTemplate newTemplate();
    static QFont defaultFont();   // Arial, 10 pt

    bool save();
    bool isModified() const;
    QUndoStack *undoStack() const { return m_undo; }
    QGraphicsScene *scene() const { return m_scene; }
    ReportDesignerView *view() const { return m_view; }
    ReportDesignerProperties *properties() const { return m_properties; }
    ReportDesignerTree *tree() const { return m_tree; }
    QString statusText() const;

    int currentPageIndex() const { return m_pageIndex; }
    void showPageIndex(int index);
    // Where the printable area's corner stands in the scene: object positions
    // on the page count from there.
    QPointF areaOrigin() const;

    ReportItem selected() const;                 // the first selected
    QList<ReportItem> selectedItems() const;
    QList<ReportItem> selectedObjects() const;   // the selected items that are no bands
    bool select(const QString &name);
    bool selectNames(const QStringList &names);

    // Every change rebuilds the template from its snapshot: a ReportItem handle
    // returned here is valid only until the next change.
    // A new object at `point` of the printable area, in the band under it.
    ReportItem addObjectAt(ReportItem::Kind kind, const QPointF &point);
    ReportItem addBand(ReportItem::Kind kind);
    void addPage();
    void deleteSelected();
    // Moves or resizes the first selected item; for an object, `rect` is relative to its band.
    void setSelectedGeometry(const QRectF &rect);
    void arrangeSelected(ReportArrange how);
    void copySelected();
    bool paste();
    void duplicateSelected();
    // Writes the property panel's changes to the selected items.
    void applyProperties();

    void setZoom(double zoom);
    ReportDesignerCanvas &canvas() { return m_canvas; }
    void canvasChanged();   // after the grid settings changed

    // Shows the template as it stands, unsaved changes included, over live data.
    using Previewer = std::function<void(const ReportTemplate &report, QWidget *parent)>;
    void setPreviewer(Previewer previewer);
    void preview();

    // Restores a snapshot of the template (the undo stack's way back and forth).
    void restore(const QByteArray &xml, const QStringList &selection);

protected:
    bool canClose() override;
    void hideEvent(QHideEvent *event) override;

private:
    // ReportDesignerActions.cpp: the toolbar, the shortcuts, the editing commands and the settings.
    void buildToolBar(QToolBar *bar);
    QToolBar *buildObjectTools(QToolBar *bar);
    void addViewShortcuts();
    void restoreCanvas();   // the grid, before the toolbar shows its settings
    void restoreView();     // panel width and zoom, once laid out
    void showZoom();        // the zoom list follows the page's zoom
    void saveSettings() const;

    void buildLayout();
    void nudgeSelected(const QPointF &step);
    void rebuild();
    void addItems(const ReportItem &container, QGraphicsItem *parent, double width);
    void change(const QString &text, const std::function<void()> &edit, const QStringList &selectAfter);
    void onSelectionChanged();
    void onItemDragged(ReportDesignerItem *item);
    void onMouseMoved(const QPointF &scenePos);
    void updateTitle();
    ReportItem currentPage() const;
    ReportItem contextBand() const;
    ReportItem targetContainer() const;
    QString uniqueName(const QString &prefix) const;
    QString freeName(const QString &name) const;
    ReportDesignerItem *sceneItem(const QString &name) const;

    ReportTemplate &m_report;
    QString m_path;
    QByteArray m_original;
    int m_pageIndex = 0;
    QStringList m_selected;   // the first is the one the panel shows
    bool m_rebuilding = false;
    ReportDesignerCanvas m_canvas;
    Previewer m_previewer;

    QUndoStack *m_undo = nullptr;
    QGraphicsScene *m_scene = nullptr;
    ReportDesignerView *m_view = nullptr;
    ReportDesignerRuler *m_rulerTop = nullptr;
    ReportDesignerRuler *m_rulerLeft = nullptr;
    QTabBar *m_pageTabs = nullptr;
    ReportDesignerTree *m_tree = nullptr;
    ReportDesignerProperties *m_properties = nullptr;
    QSplitter *m_splitter = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_position = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QActionGroup *m_tools = nullptr;
};
