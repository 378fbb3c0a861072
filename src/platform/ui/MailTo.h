#pragma once

#include <QString>

// Opens the desktop's mail program on a new message to `address` ("mailto:"),
// as the mail buttons beside e-mail boxes do; an empty address opens nothing.
void openMailTo(const QString &address);
