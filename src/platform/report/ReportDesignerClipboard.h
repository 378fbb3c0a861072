#pragma once

#include "platform/report/ReportItem.h"

#include <QByteArray>
#include <QPointF>
#include <QStringList>
#include <functional>

// Copy and paste of designed objects: the copy is a small template of its own,
// so every attribute travels exactly as it was, known to the engine or not.
namespace ReportDesignerClipboard {

QString mimeType();

QByteArray copy(const QList<ReportItem> &objects);

// Adds the copied objects to `container`, moved by `offset`. `freeName` returns
// a name unchanged when no item has it yet, else the next free one of its kind.
// Returns the names of the added objects.
QStringList paste(const QByteArray &copied, ReportItem container, const QPointF &offset,
                  const std::function<QString(const QString &name)> &freeName);

// Moves a node under another parent, keeping the node itself.
void adopt(ReportNode *parent, std::unique_ptr<ReportNode> child);

} // namespace ReportDesignerClipboard
