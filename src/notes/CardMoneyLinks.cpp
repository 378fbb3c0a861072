#include "notes/CardMoneyLinks.h"

CardMoneyLinks::ContractOpener CardMoneyLinks::openContract;
std::function<void(ContractsTab &)> CardMoneyLinks::wireCollections;
std::function<void(ContractsTab &)> CardMoneyLinks::wireInvoices;
