#pragma once

#include <QVariant>

class Dataset;

// Rules of the term records (DONEM) of a branch.
namespace TermRules {

// Posts the term row in edit or insert and commits. A row marked VARSAYILAN 1
// becomes the one default term of its branch: the other terms lose the mark in
// the same commit, so a failed post never leaves the branch without a default.
// Returns the saved row's ID (the database's for a new term).
QVariant saveTerm(Dataset &tblDonem);

// Opens `terms` (read only) on the active branch's terms, for term pickers.
void openBranchTerms(Dataset &terms);

} // namespace TermRules
