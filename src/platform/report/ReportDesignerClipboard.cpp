/*
 * Copies objects by cloning their nodes onto the single page of a throwaway template and writing
 * that template as XML. Pasting loads such XML into another throwaway template and reparents
 * clones of that page's objects into the target container, renamed and shifted. adopt does the
 * reparenting for both.
 */
#include "platform/report/ReportDesignerClipboard.h"

#include "platform/report/ReportTemplate.h"

namespace ReportDesignerClipboard {

QString mimeType()
{
    return QStringLiteral("application/x-kurs-rapor-nesneleri");
}

void adopt(ReportNode *parent, std::unique_ptr<ReportNode> child)
{
    child->parent = parent;
    parent->children.push_back(std::move(child));
}

QByteArray copy(const QList<ReportItem> &objects)
{
    ReportTemplate carrier;
    ReportItem page = carrier.addPage();
    for (const ReportItem &object : objects)
        adopt(page.node(), object.node()->clone());
    return carrier.toXml();
}

QStringList paste(const QByteArray &copied, ReportItem container, const QPointF &offset,
                  const std::function<QString(const QString &name)> &freeName)
{
    ReportTemplate carrier;
    // Nothing is pasted, and an empty list is returned, when there is no container, the data does
    // not load, or it holds no page.
    if (container.isNull() || !carrier.loadData(copied) || carrier.pages().isEmpty())
        return {};
    QStringList names;
    for (const ReportItem &object : carrier.pages().first().objects()) {
        const QString name = freeName(object.name());
        std::unique_ptr<ReportNode> node = object.node()->clone();
        // The view is taken before the move empties `node`, and it carries the container's decimal
        // separator rather than the carrier's.
        ReportItem pasted(node.get(), container.decimalSeparator());
        adopt(container.node(), std::move(node));
        pasted.setName(name);
        const QRectF r = object.rect();
        pasted.setNumber(QStringLiteral("Left"), r.left() + offset.x());
        pasted.setNumber(QStringLiteral("Top"), r.top() + offset.y());
        names << name;
    }
    return names;
}

} // namespace ReportDesignerClipboard
