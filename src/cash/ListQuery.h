#pragma once

#include <QString>
#include <QVariantMap>

class Dataset;

// Closes a list and gives it the select built for what it is to show, with its
// values bound; the caller opens it (a screen with openWithProgress).
void defineList(Dataset &list, const QString &select, const QVariantMap &params);
