#pragma once

// The ribbon commands of the cash, receivables, card and invoice reports and of
// the collection lists; the command table carries the rights each needs.
void registerFinancialReportCommands();
