#pragma once

#include "platform/report/ReportDesignerSources.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/Form.h"

#include <QFont>
#include <functional>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QTabBar;
class QUndoStack;
class ReportDesignerItem;
class ReportDesignerProperties;

// The template designer: bands and objects on the page, added, moved, resized
// and deleted with the mouse or the toolbar, their properties in a side panel,
// every change undoable; saving writes the template back to its file.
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
    ReportDesignerProperties *properties() const { return m_properties; }

    int currentPageIndex() const { return m_pageIndex; }
    void showPageIndex(int index);

    ReportItem selected() const;
    bool select(const QString &name);

    // Every change rebuilds the template from its snapshot: a ReportItem handle
    // returned here is valid only until the next change.
    // New objects go into the selected band (or the band of the selected object),
    // else into the first band of the page, else onto the page itself.
    ReportItem addObject(ReportItem::Kind kind);
    ReportItem addBand(ReportItem::Kind kind);
    void addPage();
    void deleteSelected();
    // Moves or resizes the selected item; for an object, `rect` is relative to its band.
    void setSelectedGeometry(const QRectF &rect);
    // Writes the property panel's changes to the selected item.
    void applyProperties();

    // Restores a snapshot of the template (the undo stack's way back and forth).
    void restore(const QByteArray &xml, const QString &selection);

protected:
    bool canClose() override;

private:
    void buildToolBar();
    void addViewShortcuts();
    void nudgeSelected(const QPointF &step);
    void rebuild();
    void addItems(const ReportItem &container, QGraphicsItem *parent, double width);
    void change(const QString &text, const std::function<void()> &edit, const QString &selectAfter);
    void onSelectionChanged();
    void onItemDragged(ReportDesignerItem *item);
    void commitDrag(const QString &name, const QRectF &geometry, const QString &targetBand);
    ReportItem currentPage() const;
    ReportItem targetContainer() const;
    QString uniqueName(const QString &prefix) const;
    ReportDesignerItem *sceneItem(const QString &name) const;

    ReportTemplate &m_report;
    QString m_path;
    QByteArray m_original;
    int m_pageIndex = 0;
    QString m_selectedName;
    bool m_rebuilding = false;

    QUndoStack *m_undo = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QTabBar *m_pageTabs = nullptr;
    ReportDesignerProperties *m_properties = nullptr;
};
