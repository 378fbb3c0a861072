#pragma once

// The ribbon commands of the cash, receivables, card and invoice reports; the
// command table carries the rights each needs.
void registerFinancialReportCommands();
