#pragma once

#include <QStringList>

class Transaction;

// The money invariant, checked on what is stored: for every note, its paid amount
// (ODEMEMIKTARI) is the sum of the cash rows that pay it, and its paid state
// (ODEMEDURUMU) is 1 exactly when that reaches its due amount. Returns one line
// per note that breaks it; empty when all hold.
QStringList moneyInvariantViolations(Transaction &tr);
