#include "app/ScreenCommands.h"

#include "admin/uKullanicilar.h"
#include "app/CommandTable.h"

void registerScreenCommands()
{
    CommandActions::set(QStringLiteral("kullaniciTanimlari"), &TfrmKullanicilar::showScreen);
}
