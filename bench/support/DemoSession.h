#pragma once

#include <QString>

// Connects the program's data modules to the demo school at `path` as its admin,
// in branch 1 and that branch's default term, printing from the source tree's
// templates, with every message answered "No" so that no dialog waits for a click.
void openDemoSession(const QString &path);
