#pragma once

#include <QVariant>
#include <functional>

class ContractsTab;
class QWidget;

// The ways from the student card's "Sözleşmeler" tab to the money screens that
// live in their own modules. Each is empty until its module sets it (where the
// program registers its screens); until then the card keeps the commands that
// would open it hidden, as every entry of a screen the program does not have.
struct CardMoneyLinks {
    // The contract screen, modally for the student: a new contract when
    // `contractId` is null, else that contract in review mode. Shows
    // "Yeni Sözleşme" and "Sözleşme İncele".
    using ContractOpener = std::function<void(QWidget *parent, int studentId, const QVariant &contractId)>;
    static ContractOpener openContract;

    // Connects and shows the tab's collection commands ("Senet Öde" button and
    // entry, "Tahsilat Makbuzu Bas"); called once for every tab built.
    static std::function<void(ContractsTab &tab)> wireCollections;
};
