#pragma once

#include <QString>
#include <QVariant>

class Dataset;
class Transaction;

// What may not be deleted while other records use it, and the class-completion
// step of the class definitions.
namespace DefinitionRules {

enum class Guarded {
    Class,          // SINIFLAR: enrolments (EGITIMLER.SINIFI)
    EducationForm,  // OGRENIMSEKLI: enrolments (EGITIMLER.OGRENIMSEKLI)
    Bank,           // BANKALAR: credit-card instalments (KKARTITAKSIT.BANKAADI)
    Branch,         // KURUM: students of the branch (OGRENCI.SUBENO)
};

// The two-line refusal when the row with this key is still in use; empty when
// it may be deleted.
QString deletionRefusal(Transaction &tr, Guarded kind, const QVariant &key);

// Marks the current class of tblSiniflar "Tamamlandı" and completes the
// enrolments of the term that are "Devam Ediyor"; both in one commit.
void completeClass(Dataset &tblSiniflar, int termId);

} // namespace DefinitionRules
