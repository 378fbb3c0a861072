#pragma once

#include <QString>

class QWidget;

// The header strip of the reminder screens: a title over an explaining line.
QWidget *reminderHeader(const QString &title, const QString &text, QWidget *parent);
