#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// How the engine reads a dataset: a forward cursor over rows with values by
// field name. The engine knows nothing else of where the rows come from.
// For a detail band the engine calls first() once per master row; the
// cursor is expected to follow its master by then.
class ReportCursor {
public:
    virtual ~ReportCursor() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Field names compare case-insensitively; an unknown field gives an invalid QVariant.
    virtual QVariant value(const QString &field) const = 0;
    virtual QStringList fieldNames() const = 0;
    // The engine is done with the rows (also when the layout failed): a cursor
    // over a list a screen shows puts that list back as it was.
    virtual void finish() {}
};
