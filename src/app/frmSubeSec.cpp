#include "app/frmSubeSec.h"

#include "app/LoginService.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

#include <QKeyEvent>

TfrmSubeSec::TfrmSubeSec(std::function<bool()> closeProgram, QWidget *parent)
    : Form(parent),
      m_closeProgram(std::move(closeProgram)),
      m_tblSube(new Dataset(&dModulKres->tr, this)),
      m_model(new DatasetModel(m_tblSube, this)),
      m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmSubeSec"));
    setWindowTitle(QStringLiteral("Şube Seçimi"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(297, 272);
    m_tblSube->setSelectSql(QStringLiteral("SELECT * FROM KURUM"));

    LayoutBuilder page(this);
    m_grid->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube Kodu"), 80);
    m_grid->addColumn(QStringLiteral("SUBE"), QStringLiteral("Şube Adı"), 170);
    m_grid->setBand(QStringLiteral("Tanımlı Şubeler"));
    m_grid->setFilterRowVisible(false);
    m_grid->setModel(m_model);
    page.add(m_grid, 1);
    connect(m_grid, &DataGrid::doubleClicked, this, &TfrmSubeSec::btnTamamClick);

    ButtonBar bar = page.buttonBar();
    connect(bar.add(QStringLiteral("btnTamam"), QStringLiteral("Tamam")), &QPushButton::clicked, this,
            &TfrmSubeSec::btnTamamClick);
    connect(bar.add(QStringLiteral("btnVazgec"), QStringLiteral("Vazgeç")), &QPushButton::clicked, this,
            &TfrmSubeSec::btnVazgecClick);
}

TfrmSubeSec::~TfrmSubeSec() = default;

void TfrmSubeSec::firstShow()
{
    m_tblSube->close();
    m_tblSube->open();
    m_grid->setFocus();
}

void TfrmSubeSec::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        btnVazgecClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnTamamClick();
        return;
    default:
        Form::keyPressEvent(event);
    }
}

void TfrmSubeSec::btnTamamClick()
{
    // With no branch rows yet (a new database) the user keeps the branch of
    // his own row instead of an empty one.
    if (!m_tblSube->isEmpty())
        LoginService::selectBranch(m_tblSube->value(QStringLiteral("SUBENO")).toString());
    accept();
}

void TfrmSubeSec::btnVazgecClick()
{
    if (m_closeProgram())
        reject();
}
