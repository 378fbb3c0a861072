/*
 * Binds the command keys etkinlikler and etkinlikRaporu to showing the activity list on the active
 * window and opening the report form modally.
 */
#include "activities/ActivityCommands.h"

#include "activities/uFaaliyetRapor.h"
#include "activities/uFaaliyetler.h"
#include "app/CommandTable.h"

#include <QApplication>

void registerActivityCommands()
{
    CommandActions::set(QStringLiteral("etkinlikler"), [] { TfrmFaaliyetler::showNew(QApplication::activeWindow()); });
    CommandActions::set(QStringLiteral("etkinlikRaporu"), &Form::openModal<TfrmFaaliyetRapor>);
}
