/*
 * Lists every KURUM row in a branch grid and hands the chosen branch number to LoginService before
 * accepting the dialog. Double-click, the Tamam button, Return and Enter all take the same confirm
 * path. Escape and Vazgeç take the cancel path, which rejects only when the callback reports that
 * the program closed.
 */
#include "app/frmSubeSec.h"

#include "app/LoginService.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

#include <QKeyEvent>

TfrmSubeSec::TfrmSubeSec(std::function<bool()> closeProgram, QWidget *parent)
    : Form(parent), m_closeProgram(std::move(closeProgram)), m_tblSube(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmSubeSec"));
    setWindowTitle(QStringLiteral("Şube Seçimi"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(297, 272);
    // No branch filter: every row of KURUM is listed.
    m_tblSube->setSelectSql(QStringLiteral("SELECT * FROM KURUM"));

    LayoutBuilder page(this);
    m_grid = page.grid(m_tblSube, QStringLiteral("grdSubeler"));
    m_grid->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube Kodu"), 80);
    m_grid->addColumn(QStringLiteral("SUBE"), QStringLiteral("Şube Adı"), 170);
    m_grid->setBand(QStringLiteral("Tanımlı Şubeler"));
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmSubeSec::btnTamamClick);

    ButtonBar bar = page.buttonBar();
    bar.add(QStringLiteral("btnTamam"), QStringLiteral("Tamam"), this, &TfrmSubeSec::btnTamamClick);
    bar.add(QStringLiteral("btnVazgec"), QStringLiteral("Vazgeç"), this, &TfrmSubeSec::btnVazgecClick);
}

void TfrmSubeSec::firstShow()
{
    // Closed and reopened on the first show so the list reflects the table at that moment rather
    // than when the dialog was built.
    m_tblSube->close();
    m_tblSube->open();
    m_grid->setFocus();
}

void TfrmSubeSec::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The keys run the same handlers as the buttons, through guarded.
        guarded([this] { btnVazgecClick(); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        guarded([this] { btnTamamClick(); });
        return;
    default:
        Form::keyPressEvent(event);
    }
}

void TfrmSubeSec::btnTamamClick()
{
    // The login opens the dialog only when branches exist; should the list be
    // empty all the same, the user keeps the branch of his own row.
    if (!m_tblSube->isEmpty())
        LoginService::selectBranch(m_tblSube->value(QStringLiteral("SUBENO")).toString());
    accept();
}

void TfrmSubeSec::btnVazgecClick()
{
    // When the close is declined, the dialog stays open and modal.
    if (m_closeProgram())
        reject();
}
