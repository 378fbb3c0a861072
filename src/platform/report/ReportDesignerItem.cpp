#include "platform/report/ReportDesignerItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

constexpr double kGrip = 6;        // size of the resize corner
constexpr double kMinSize = 2;
constexpr double kLineSlack = 3;   // lines of no width or height can still be picked

QString bandCaption(ReportItem::Kind kind)
{
    using K = ReportItem::Kind;
    switch (kind) {
    case K::ReportTitle: return QStringLiteral("Rapor Başlığı");
    case K::PageHeader: return QStringLiteral("Sayfa Başlığı");
    case K::PageFooter: return QStringLiteral("Sayfa Altlığı");
    case K::ColumnHeader: return QStringLiteral("Sütun Başlığı");
    case K::Header: return QStringLiteral("Üst Bilgi");
    case K::Footer: return QStringLiteral("Alt Bilgi");
    case K::MasterData: return QStringLiteral("Ana Veri");
    case K::DetailData: return QStringLiteral("Detay Veri");
    case K::GroupHeader: return QStringLiteral("Grup Başlığı");
    case K::GroupFooter: return QStringLiteral("Grup Altlığı");
    case K::ReportSummary: return QStringLiteral("Rapor Özeti");
    case K::Child: return QStringLiteral("Alt Bant");
    default: return QString();
    }
}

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

ReportDesignerItem::ReportDesignerItem(const ReportItem &model, Changed onChanged, QGraphicsItem *parent)
    : QGraphicsRectItem(parent), m_model(model), m_onChanged(std::move(onChanged))
{
    const QRectF r = model.rect();
    setPos(r.topLeft());
    setRect(QRectF(QPointF(0, 0), r.size()));
    setFlag(ItemIsSelectable);
    setFlag(ItemIsMovable, !isBand());
    setAcceptHoverEvents(true);
    setZValue(isBand() ? 0 : 1);
    setToolTip(isBand() ? bandCaption(model.kind()) + QStringLiteral(": ") + model.name() : model.name());
}

QRectF ReportDesignerItem::boundingRect() const
{
    return rect().adjusted(-kLineSlack, -kLineSlack, kLineSlack, kLineSlack);
}

bool ReportDesignerItem::onGrip(const QPointF &pos) const
{
    const QRectF r = rect();
    if (isBand())
        return qAbs(pos.y() - r.bottom()) <= kGrip / 2;
    return QRectF(r.bottomRight() - QPointF(kGrip, kGrip), QSizeF(kGrip * 2, kGrip * 2)).contains(pos);
}

void ReportDesignerItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onGrip(event->pos()) ? (isBand() ? Qt::SizeVerCursor : Qt::SizeFDiagCursor)
                                   : (isBand() ? Qt::ArrowCursor : Qt::SizeAllCursor));
    QGraphicsRectItem::hoverMoveEvent(event);
}

void ReportDesignerItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_startGeometry = geometry();
    m_resizing = event->button() == Qt::LeftButton && onGrip(event->pos());
    // The edge keeps its distance to the mouse, so it does not jump to the pointer.
    m_gripOffset = rect().bottomRight() - event->pos();
    QGraphicsRectItem::mousePressEvent(event);
}

void ReportDesignerItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing) {
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    prepareGeometryChange();
    const QPointF corner = event->pos() + m_gripOffset;
    QRectF r = rect();
    r.setBottom(qMax(r.top() + (isBand() ? kMinSize : 0), corner.y()));
    if (!isBand())
        r.setRight(qMax(r.left(), corner.x()));
    setRect(r);
}

void ReportDesignerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    m_resizing = false;
    if (geometry() != m_startGeometry && m_onChanged)
        m_onChanged(this);
}

void ReportDesignerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    if (isBand())
        paintBand(painter);
    else
        paintObject(painter);
    if (isSelected()) {
        painter->setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect());
        painter->fillRect(QRectF(rect().bottomRight() - QPointF(kGrip / 2, kGrip / 2), QSizeF(kGrip, kGrip)),
                          QColor(0, 90, 200));
    }
    painter->restore();
}

void ReportDesignerItem::paintBand(QPainter *painter) const
{
    painter->fillRect(rect(), QColor(245, 245, 250));
    painter->setPen(QPen(QColor(170, 170, 190), 1, Qt::DotLine));
    painter->drawRect(rect());
    QString caption = bandCaption(m_model.kind()) + QStringLiteral(": ") + m_model.name();
    const QString dataset = m_model.attribute(QStringLiteral("DataSetName"));
    if (!dataset.isEmpty())
        caption += QStringLiteral(" (") + dataset + u')';
    QFont f = painter->font();
    f.setPixelSize(10);
    painter->setFont(f);
    painter->setPen(QColor(120, 120, 150));
    painter->drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignTop, caption);
}

void ReportDesignerItem::paintObject(QPainter *painter) const
{
    using K = ReportItem::Kind;
    const QRectF r = rect();
    const QColor frame = m_model.color(QStringLiteral("Frame.Color"), Qt::black);
    const double frameWidth = m_model.number(QStringLiteral("Frame.Width"), 1);
    switch (m_model.kind()) {
    case K::Line:
        painter->setPen(QPen(frame, frameWidth));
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
        painter->drawRect(r);
        break;
    case K::Picture: {
        painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter->drawRect(r);
        const QString field = m_model.attribute(QStringLiteral("DataField"));
        painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                          field.isEmpty() ? QStringLiteral("Resim") : field);
        break;
    }
    case K::Memo:
    case K::SysMemo:
        paintMemo(painter);
        break;
    default:
        painter->setPen(QPen(Qt::gray, 1, Qt::DotLine));
        painter->drawRect(r);
    }
}

void ReportDesignerItem::paintMemo(QPainter *painter) const
{
    const QRectF r = rect();
    const QColor fill = m_model.color(QStringLiteral("Fill.BackColor"), QColor());
    if (fill.isValid())
        painter->fillRect(r, fill);
    painter->setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    painter->drawRect(r);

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
    painter->setClipRect(r);
    painter->drawText(r.adjusted(2, 1, -2, -1), int(alignmentOf(m_model)) | (wrap ? Qt::TextWordWrap : 0),
                      m_model.text());
}
