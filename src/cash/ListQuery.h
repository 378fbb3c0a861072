#pragma once

#include <QString>
#include <QVariantMap>

class Dataset;

// Reopens a list on a select built for what it shows, with its values bound.
void reopenList(Dataset &list, const QString &select, const QVariantMap &params);
