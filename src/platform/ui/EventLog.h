#pragma once

#include <QString>

// A plain text log for whoever looks after the PC: one line per event, with the
// time, a kind and the text. Nothing is written until a file is set (the program
// sets it at start-up; tests leave it off). A file past 1 MB is kept as ".1" and a
// new one begun, so years of use stay small.
namespace EventLog {

void setFile(const QString &path);  // empty turns the log off
QString file();
void write(const QString &kind, const QString &text);

} // namespace EventLog
