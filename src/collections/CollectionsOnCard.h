#pragma once

class ContractsTab;

// The collection commands of the student card's "Sözleşmeler" tab: "Senet Öde"
// (button and note menu) and "Tahsilat Makbuzu Bas". Set as
// CardMoneyLinks::wireCollections where the program registers its screens.
namespace CollectionsOnCard {

void wire(ContractsTab &tab);

// "Senet Öde": checks the current note, opens "Toplu Ödeme" on it and reads the
// notes again afterwards.
void payCurrentNote(ContractsTab &tab);

// "Tahsilat Makbuzu Bas": the contract's notes, as the card lists them, printed
// with the template "tahsilat".
void printReceipt(ContractsTab &tab);

} // namespace CollectionsOnCard
