#pragma once

#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDesignerItem.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

// Templates of the designer tests and small helpers to drive the designer as a user would.
inline const QString kFixtures = QStringLiteral(KURS_REPORT_UI_DATA);

// A fresh copy of a fixture template in `folder`, and the designer's settings
// as on a new installation.
inline QString copyFixture(const QTemporaryDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(kFixtures + u'/' + name, path))
        qWarning("cannot copy %s", qPrintable(name));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Settings(QStringLiteral("raportasarim")).qsettings().clear();
    return path;
}

inline ReportTemplate loaded(const QString &path)
{
    ReportTemplate report;
    if (!report.load(path))
        qWarning("cannot load %s", qPrintable(path));
    return report;
}

// Shows a window and makes it the active one, so that its shortcuts take the keys.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

inline ReportDesignerItem *designerItem(const ReportDesigner &designer, const QString &name)
{
    for (QGraphicsItem *item : designer.scene()->items())
        if (auto *d = dynamic_cast<ReportDesignerItem *>(item); d && d->name() == name)
            return d;
    return nullptr;
}

// Presses at a point of the scene, moves by `drag` screen pixels with the button held, releases.
inline void dragOnView(QGraphicsView *view, const QPointF &scenePoint, const QPoint &drag)
{
    const QPoint from = view->mapFromScene(scenePoint);
    const QPoint to = from + drag;
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

inline bool near(const QRectF &a, const QRectF &b, double tolerance = 0.05)
{
    return qAbs(a.left() - b.left()) < tolerance && qAbs(a.top() - b.top()) < tolerance
           && qAbs(a.width() - b.width()) < tolerance && qAbs(a.height() - b.height()) < tolerance;
}

inline QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}
