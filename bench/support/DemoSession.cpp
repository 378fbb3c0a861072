/*
 * Opens a benchmark session on a demo database. It creates the data modules and connects them,
 * then fills the Oturum globals with the user, branch, template folder and the branch's default
 * term. Finally it installs a message handler that answers every message No, so no dialog can
 * block a run.
 */
#include "DemoSession.h"

#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

namespace {

class QuietMessages : public Messages::Handler {
public:
    Messages::Answer handle(const Messages::Message &) override { return Messages::Answer::No; }
};

} // namespace

void openDemoSession(const QString &path)
{
    createDataModules();
    dModulKres->db.connect(path, QStringLiteral("SYSDBA"), QString());
    Oturum.userName = QStringLiteral("admin");
    Oturum.branchNo = QStringLiteral("1");
    Oturum.designFolder = qEnvironmentVariable("KURS_SOURCE_DIR") + QStringLiteral("/templates");
    Query term(&dModulKres->tr);
    term.setSql(QStringLiteral("SELECT ID FROM DONEM WHERE SUBENO = '1' AND VARSAYILAN = 1"));
    term.exec();
    Oturum.termId = term.value(0).toInt();
    term.close();
    static QuietMessages quiet;
    Messages::setHandler(&quiet);
}
