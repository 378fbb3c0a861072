// The program holding unsaved work when a test sends it a termination signal: one
// bank saved, one posted but not committed, one change not yet posted. Prints "hazır"
// when it waits for the signal.
#include "app/LeaveOnSignal.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/ui/Application.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    leaveOnTerminationSignals(&app);
    createDataModules();
    TdModulKres &dm = *dModulKres;
    dm.db.connect(QString::fromLocal8Bit(argv[1]), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Dataset &banks = dm.tblBanka;
    banks.open();
    banks.append();
    banks.setValue(QStringLiteral("BANKAADI"), QStringLiteral("Kaydedilen"));
    banks.post();
    dm.tr.commitRetaining();
    banks.append();
    banks.setValue(QStringLiteral("BANKAADI"), QStringLiteral("Yarım"));
    banks.post();
    banks.first();
    banks.setValue(QStringLiteral("BANKAADI"), QStringLiteral("Düzenlenen"));
    std::puts("hazır");
    std::fflush(stdout);
    const int status = app.exec();
    destroyDataModules();
    return status;
}
