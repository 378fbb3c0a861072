/*
 * Gives the contract opener its default: a null id opens a new contract for the student, any other
 * id reviews that contract. wireCollections starts empty.
 */
#include "notes/CardMoneyLinks.h"

#include "contracts/uKresSozlesme.h"

CardMoneyLinks::ContractOpener CardMoneyLinks::openContract = [](QWidget *parent, int studentId,
                                                                 const QVariant &contractId) {
    if (contractId.isNull())
        TfrmSozlesme::openNew(studentId, parent);
    else
        TfrmSozlesme::openReview(contractId.toInt(), parent);
};
std::function<void(ContractsTab &)> CardMoneyLinks::wireCollections;
