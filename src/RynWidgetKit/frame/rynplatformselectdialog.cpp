#include "rynplatformselectdialog.h"
#include "ui_rynplatformselectdialog.h"

#include "rynserverconfig.h"

// Each button's slot stores its platform in the configuration singleton and only then calls
// accept(). The choice is therefore in place when exec() returns Accepted, and a dialog closed any
// other way stores nothing.
RynPlatformSelectDialog::RynPlatformSelectDialog(QWidget *parent)
    : LumoFramlessMoveableDialog(parent), ui(new Ui::RynPlatformSelectDialog)
{
    // The form connects the two slots by their names.
    ui->setupUi(this);
    setWindowTitle(tr("交易平台选择"));
}

RynPlatformSelectDialog::~RynPlatformSelectDialog()
{
    delete ui;
}

void RynPlatformSelectDialog::on_pushButton_TQ_clicked()
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
    accept();
}

void RynPlatformSelectDialog::on_pushButton_RZ_clicked()
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
    accept();
}
