/*
 * Installs a TerminationSignals watcher whose handler silences message boxes, closes the data
 * module's connection and exits with 128 plus the signal number.
 */
#include "app/LeaveOnSignal.h"

#include "data/uDmodulKres.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>

namespace {

// Answers every box the way its Cancel would: Ok, or No, which ends the command.
class NobodyAnswers : public Messages::Handler {
public:
    Messages::Answer handle(const Messages::Message &message) override
    {
        return message.buttons == Messages::Buttons::YesNo ? Messages::Answer::No : Messages::Answer::Ok;
    }
};

}  // namespace

void leaveOnTerminationSignals(QObject *parent)
{
    auto *watcher = new TerminationSignals(parent);
    QObject::connect(watcher, &TerminationSignals::received, watcher, [](int signalNumber) {
        // Static so the handler outlives the lambda; every later box gets its answer at once.
        static NobodyAnswers nobody;
        Messages::setHandler(&nobody);
        if (dModulKres)
            dModulKres->db.disconnect();
        // SIGTERM (15), for example, gives exit status 143.
        QCoreApplication::exit(128 + signalNumber);
    });
}
