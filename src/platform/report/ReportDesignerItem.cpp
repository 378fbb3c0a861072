/*
 * Draws one band or object of a report template as a graphics item and turns mouse drags into
 * geometry changes. The item starts from the model's rect and then keeps its own geometry, pos
 * plus rect size. On release it compares that geometry against the one saved at press and calls
 * the designer's callback only if they differ; the model is not written here. Moves snap through
 * itemChange and resizes through the handle logic in mouseMoveEvent. Both read zoom, grid and
 * caption placement from the shared canvas, which must outlive the item.
 */
#include "platform/report/ReportDesignerItem.h"

#include "platform/report/ReportDesignerBands.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace {

using Handle = ReportDesignerItem::Handle;

constexpr double kHandlePixels = 7;   // on screen, whatever the zoom
constexpr double kLineSlack = 3;      // lines of no width or height can still be picked
constexpr double kMinBandHeight = 2;
constexpr double kCaptionWidth = 120;
constexpr double kMinGridPixels = 6;  // closer grid points are thinned out on screen

// Corners come first, so where handles overlap on a tiny item handleAt returns the corner.
const Handle kHandles[] = {Handle::TopLeft, Handle::TopRight, Handle::BottomRight, Handle::BottomLeft,
                           Handle::Top, Handle::Right, Handle::Bottom, Handle::Left};

bool movesLeft(Handle h) { return h == Handle::TopLeft || h == Handle::Left || h == Handle::BottomLeft; }
bool movesRight(Handle h) { return h == Handle::TopRight || h == Handle::Right || h == Handle::BottomRight; }
bool movesTop(Handle h) { return h == Handle::TopLeft || h == Handle::Top || h == Handle::TopRight; }
bool movesBottom(Handle h) { return h == Handle::BottomLeft || h == Handle::Bottom || h == Handle::BottomRight; }

Qt::CursorShape cursorFor(Handle h)
{
    switch (h) {
    case Handle::TopLeft:
    case Handle::BottomRight: return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft: return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom: return Qt::SizeVerCursor;
    case Handle::Left:
    case Handle::Right: return Qt::SizeHorCursor;
    case Handle::None: break;
    }
    return Qt::SizeAllCursor;
}

// Maps the template's alignment names to Qt flags; a missing or unknown value falls back to left
// and top.
Qt::Alignment alignmentOf(const ReportItem &memo)
{
    const QString h = memo.attribute(QStringLiteral("HAlign"), QStringLiteral("haLeft"));
    const QString v = memo.attribute(QStringLiteral("VAlign"), QStringLiteral("vaTop"));
    Qt::Alignment a = h == QLatin1String("haRight")    ? Qt::AlignRight
                      : h == QLatin1String("haCenter") ? Qt::AlignHCenter
                      : h == QLatin1String("haBlock")  ? Qt::AlignJustify
                                                       : Qt::AlignLeft;
    a |= v == QLatin1String("vaBottom") ? Qt::AlignBottom
         : v == QLatin1String("vaCenter") ? Qt::AlignVCenter
                                          : Qt::AlignTop;
    return a;
}

} // namespace

ReportDesignerItem::ReportDesignerItem(const ReportItem &model, const ReportDesignerCanvas *canvas, Changed onChanged,
                                       QGraphicsItem *parent)
    : QGraphicsRectItem(parent), m_model(model), m_canvas(canvas), m_onChanged(std::move(onChanged))
{
    const QRectF r = model.rect();
    // The model's rect becomes a position plus a rect at the origin, so pos() is the template's
    // Left/Top and rect() only carries the size.
    setPos(r.topLeft());
    setRect(QRectF(QPointF(0, 0), r.size()));
    setFlag(ItemIsSelectable);
    setFlag(ItemIsMovable, !isBand());
    // Only from here on: positions as read stay as they are, moves snap.
    setFlag(ItemSendsGeometryChanges, !isBand());
    setAcceptHoverEvents(true);
    setZValue(isBand() ? 0 : 1);
    const QString caption = ReportDesignerBands::caption(model.kind());
    setToolTip(caption.isEmpty() ? model.name() : caption + QStringLiteral(": ") + model.name());
}

double ReportDesignerItem::handleSize() const
{
    // The zoom is floored at 0.05, so a zero or tiny zoom cannot make the handles grow without
    // bound.
    return kHandlePixels / std::max(0.05, m_canvas->zoom);
}

double ReportDesignerItem::snapped(double value) const
{
    const bool free = QApplication::keyboardModifiers() & Qt::AltModifier;
    return m_canvas->snap && !free ? ReportDesignerBands::snap(value, m_canvas->grid) : value;
}

QRectF ReportDesignerItem::handleRect(Handle handle) const
{
    const QRectF r = rect();
    QPointF at;
    switch (handle) {
    case Handle::TopLeft: at = r.topLeft(); break;
    case Handle::Top: at = QPointF(r.center().x(), r.top()); break;
    case Handle::TopRight: at = r.topRight(); break;
    case Handle::Right: at = QPointF(r.right(), r.center().y()); break;
    case Handle::BottomRight: at = r.bottomRight(); break;
    case Handle::Bottom: at = QPointF(r.center().x(), r.bottom()); break;
    case Handle::BottomLeft: at = r.bottomLeft(); break;
    case Handle::Left: at = QPointF(r.left(), r.center().y()); break;
    case Handle::None: return QRectF();
    }
    const double s = handleSize();
    return QRectF(at - QPointF(s / 2, s / 2), QSizeF(s, s));
}

QRectF ReportDesignerItem::captionRect() const
{
    // A fixed 120-wide strip ending at the canvas's captionRight, in band-local coordinates, so
    // every band's caption lines up in one column.
    return QRectF(m_canvas->captionRight - kCaptionWidth, 0, kCaptionWidth, rect().height());
}

QRectF ReportDesignerItem::boundingRect() const
{
    // Grown by the larger of the line slack and a handle size, so thin lines and handles drawn
    // half outside the rect stay inside the repaint area.
    const double slack = std::max(kLineSlack, handleSize());
    const QRectF own = rect().adjusted(-slack, -slack, slack, slack);
    return isBand() ? own.united(captionRect()) : own;
}

QPainterPath ReportDesignerItem::shape() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);   // the handles overlap the rectangle: all of it counts
    path.addRect(rect().adjusted(-kLineSlack, -kLineSlack, kLineSlack, kLineSlack));
    // Handles join the shape only while selected, matching when they are drawn; a band's caption
    // is always part of it.
    if (isBand())
        path.addRect(captionRect());
    else if (isSelected())
        for (Handle h : kHandles)
            path.addRect(handleRect(h));
    return path;
}

ReportDesignerItem::Handle ReportDesignerItem::handleAt(const QPointF &pos) const
{
    if (isBand()) {
        const QRectF r = rect();
        // A band has one handle, its lower edge, within half a handle size above or below it and
        // from its left edge rightwards.
        return std::abs(pos.y() - r.bottom()) <= handleSize() / 2 && pos.x() >= r.left() ? Handle::Bottom
                                                                                          : Handle::None;
    }
    for (Handle h : kHandles) {
        // An object not selected yet can still be resized from its lower right corner.
        if ((isSelected() || h == Handle::BottomRight) && handleRect(h).contains(pos))
            return h;
    }
    return Handle::None;
}

QVariant ReportDesignerItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Only plain moves snap. While a handle is dragged, the position set by mouseMoveEvent passes
    // through, so an edge the handle does not move stays where it was, even off the grid.
    if (change == ItemPositionChange && m_handle == Handle::None) {
        const QPointF p = value.toPointF();
        return QPointF(snapped(p.x()), snapped(p.y()));
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void ReportDesignerItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    const Handle h = handleAt(event->pos());
    // Over no handle, objects show the move cursor and bands the arrow, since bands cannot be
    // dragged.
    setCursor(h != Handle::None ? cursorFor(h) : (isBand() ? Qt::ArrowCursor : Qt::SizeAllCursor));
    QGraphicsRectItem::hoverMoveEvent(event);
}

void ReportDesignerItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Saved on every press, so release can tell whether anything changed, including after a move
    // done by the base class.
    m_startGeometry = geometry();
    // Only the left button grabs a handle; other presses go to the base class's selection and move
    // handling.
    m_handle = event->button() == Qt::LeftButton ? handleAt(event->pos()) : Handle::None;
    if (m_handle == Handle::None) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    // The grabbed edge keeps its distance to the mouse, so it does not jump to the pointer.
    m_grabOffset = mapToParent(handleRect(m_handle).center()) - mapToParent(event->pos());
    // An unselected item gets here only from an object's bottom-right corner or a band's lower
    // edge. It is then selected, replacing the selection unless Ctrl or Shift is held.
    if (!isSelected()) {
        if (scene() && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            scene()->clearSelection();
        setSelected(true);
    }
    // Accepted so that this item receives the following moves and the release.
    event->accept();
}

void ReportDesignerItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_handle == Handle::None) {
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    // The pointer plus the grab offset, in parent coordinates, is where the grabbed handle's
    // centre should go; each axis is snapped on its own.
    const QPointF target = mapToParent(event->pos()) + m_grabOffset;
    const double x = snapped(target.x());
    const double y = snapped(target.y());
    // Each moved side starts from the press-time geometry and is clamped against the opposite
    // side, so it stops there instead of flipping the rect. For example, dragging the left handle
    // of a rect spanning 10 to 50 out to x 60 leaves the left at 50 and the width 0.
    QRectF g = m_startGeometry;
    if (movesLeft(m_handle))
        g.setLeft(std::min(x, g.right()));
    if (movesRight(m_handle))
        g.setRight(std::max(x, g.left()));
    if (movesTop(m_handle))
        g.setTop(std::min(y, g.bottom()));
    if (movesBottom(m_handle))
        g.setBottom(std::max(y, g.top() + (isBand() ? kMinBandHeight : 0)));
    // The bounding rect follows the rect, so the scene must be told before it changes.
    prepareGeometryChange();
    setPos(g.topLeft());
    setRect(QRectF(QPointF(0, 0), g.size()));
}

void ReportDesignerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class runs first, so a move it finished is already in geometry() when compared.
    QGraphicsRectItem::mouseReleaseEvent(event);
    const bool changed = geometry() != m_startGeometry;
    if (changed && m_onChanged)
        m_onChanged(this);
    m_handle = Handle::None;
}

void ReportDesignerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    if (isBand())
        paintBand(painter);
    else
        paintObject(painter);
    // Cosmetic pens (width 0) keep the frame and handles one pixel wide at any zoom. A band shows
    // only its bottom handle, the one it resizes by.
    if (isSelected()) {
        const QColor selection(0, 90, 200);
        painter->setPen(QPen(selection, 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect());
        painter->setPen(QPen(Qt::white, 0));
        painter->setBrush(selection);
        if (isBand())
            painter->drawRect(handleRect(Handle::Bottom));
        else
            for (Handle h : kHandles)
                painter->drawRect(handleRect(h));
    }
    painter->restore();
}

void ReportDesignerItem::paintGrid(QPainter *painter) const
{
    if (!m_canvas->showGrid || m_canvas->grid <= 0)
        return;
    const double onScreen = m_canvas->grid * m_canvas->zoom;
    // The step is the grid times the smallest whole number that puts points at least
    // kMinGridPixels apart on screen. For example, grid 4 at zoom 0.5 puts points 2 px apart,
    // ceil(6/2) = 3, so the step is 12.
    const double step = m_canvas->grid * std::ceil(kMinGridPixels / std::max(onScreen, 0.01));
    const QRectF r = rect();
    QList<QPointF> points;
    for (double y = 0; y < r.height(); y += step)
        for (double x = 0; x < r.width(); x += step)
            points.append(QPointF(x, y));
    painter->setPen(QPen(QColor(170, 170, 190), 0));
    painter->drawPoints(points.constData(), int(points.size()));
}

void ReportDesignerItem::paintBand(QPainter *painter) const
{
    // A band whose Visible flag is false is still drawn, greyer and captioned as hidden, so it can
    // be edited.
    const bool hidden = !m_model.flag(QStringLiteral("Visible"), true);
    painter->fillRect(rect(), hidden ? QColor(235, 235, 235) : QColor(248, 248, 252));
    paintGrid(painter);
    painter->setPen(QPen(QColor(170, 170, 190), 0, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect());

    // The caption stands left of the paper, where it covers nothing of the design.
    const QRectF caption = captionRect().adjusted(0, 0, 0, -1);
    painter->setPen(Qt::NoPen);
    painter->setBrush(isSelected() ? QColor(200, 220, 245) : QColor(225, 228, 240));
    painter->drawRect(caption);
    // Kind, then on a second line the name with the data set in parentheses when set, and a third
    // line when hidden.
    QString text = ReportDesignerBands::caption(m_model.kind()) + u'\n' + m_model.name();
    const QString dataset = m_model.attribute(QStringLiteral("DataSetName"));
    if (!dataset.isEmpty())
        text += QStringLiteral(" (") + dataset + u')';
    if (hidden)
        text += QStringLiteral("\ngizli");
    QFont f = painter->font();
    f.setPixelSize(10);
    painter->setFont(f);
    painter->setPen(QColor(60, 60, 90));
    painter->setClipRect(caption);
    painter->drawText(caption.adjusted(3, 1, -3, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void ReportDesignerItem::paintObject(QPainter *painter) const
{
    using K = ReportItem::Kind;
    const QRectF r = rect();
    const QColor frame = m_model.color(QStringLiteral("Frame.Color"), Qt::black);
    const double frameWidth = m_model.number(QStringLiteral("Frame.Width"), 1);
    // Hidden objects stay drawn at 40% opacity so they can still be found and selected.
    if (!m_model.flag(QStringLiteral("Visible"), true))
        painter->setOpacity(0.4);
    switch (m_model.kind()) {
    case K::Line:
        painter->setPen(QPen(frame, frameWidth));
        // A line is diagonal only when its Diagonal flag says so. Otherwise a height of at most
        // 0.5 makes it horizontal and anything taller makes it vertical, whatever its width.
        if (m_model.flag(QStringLiteral("Diagonal"), false))
            painter->drawLine(r.topLeft(), r.bottomRight());
        else if (r.height() <= 0.5)
            painter->drawLine(r.topLeft(), r.topRight());
        else
            painter->drawLine(r.topLeft(), r.bottomLeft());
        break;
    case K::Shape:
        painter->setPen(QPen(frame, frameWidth));
        painter->setBrush(m_model.color(QStringLiteral("Fill.BackColor"), Qt::transparent));
        if (m_model.attribute(QStringLiteral("Shape")) == QLatin1String("skEllipse"))
            painter->drawEllipse(r);
        else
            painter->drawRect(r);
        break;
    case K::Picture: {
        painter->setPen(QPen(Qt::gray, 0, Qt::DashLine));
        painter->drawRect(r);
        const QString field = m_model.attribute(QStringLiteral("DataField"));
        painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap, field.isEmpty() ? QStringLiteral("Resim") : field);
        break;
    }
    case K::Memo:
    case K::SysMemo:
        paintMemo(painter);
        break;
    default:   // shown by its kind, drawn as the engine draws it in the preview
        painter->setPen(QPen(Qt::gray, 0, Qt::DotLine));
        painter->drawRect(r);
        painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap, ReportDesignerBands::caption(m_model.kind()));
    }
}

void ReportDesignerItem::paintMemo(QPainter *painter) const
{
    const QRectF r = rect();
    // With an invalid default, no fill is painted when the memo has no back colour.
    const QColor fill = m_model.color(QStringLiteral("Fill.BackColor"), QColor());
    if (fill.isValid())
        painter->fillRect(r, fill);
    // The faint dotted outline always shows the memo's extent, even without a frame.
    painter->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
    painter->drawRect(r);

    // Frame.Typ is a bit set of sides: 1 left, 2 right, 4 top, 8 bottom; for example, 12 draws
    // only top and bottom.
    const int sides = int(m_model.number(QStringLiteral("Frame.Typ"), 0));
    painter->setPen(QPen(m_model.color(QStringLiteral("Frame.Color"), Qt::black),
                         m_model.number(QStringLiteral("Frame.Width"), 1)));
    if (sides & 1) painter->drawLine(r.topLeft(), r.bottomLeft());
    if (sides & 2) painter->drawLine(r.topRight(), r.bottomRight());
    if (sides & 4) painter->drawLine(r.topLeft(), r.topRight());
    if (sides & 8) painter->drawLine(r.bottomLeft(), r.bottomRight());

    painter->setFont(m_model.font());
    painter->setPen(m_model.color(QStringLiteral("Font.Color"), Qt::black));
    const bool wrap = m_model.flag(QStringLiteral("WordWrap"), true);
    // Clipped to the memo, so overflowing text does not cover its neighbours; the text is inset 2
    // px left and right and 1 px top and bottom.
    painter->setClipRect(r);
    painter->drawText(r.adjusted(2, 1, -2, -1), int(alignmentOf(m_model)) | (wrap ? Qt::TextWordWrap : 0),
                      m_model.text());
}
