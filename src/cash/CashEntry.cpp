/*
 * Stamps a fresh cash entry with the branch, term and user of Oturum.
 */
#include "cash/CashEntry.h"

#include "session/Oturum.h"

CashEntry CashEntry::ofSession()
{
    CashEntry entry;
    entry.branchNo = Oturum.branchNo;
    entry.termId = Oturum.termId;
    entry.userName = Oturum.userName;
    return entry;
}
