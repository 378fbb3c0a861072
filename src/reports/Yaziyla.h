#pragma once

#include "platform/db/Decimal.h"

#include <QString>

// Amount in words as printed on notes, contracts and receipts: Turkish capitals
// without spaces between words.
//   type 0: lira and kuruş, type 1: lira only, type 2: kuruş only;
//   unitsSwitch 0 appends " TL " / " KR ", 1 leaves the units out.
// Negative amounts are written as their absolute value; amounts of 10^18 or more
// do not fit the eighteen digits and give an empty text.
QString Yaziyla(int type, int unitsSwitch, const Decimal &amount);
// Money read as a double is taken to the kuruş first, so 0,99 stays 0,99.
QString Yaziyla(int type, int unitsSwitch, double amount);
