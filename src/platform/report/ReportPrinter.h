#pragma once

#include "PreparedReport.h"

class QPrinter;

// Sends prepared pages to a printer already set up (by a print dialog or
// by default): every page at its own paper size, full resolution.
bool printReport(const PreparedReport &report, QPrinter &printer);
