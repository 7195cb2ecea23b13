/*
 * Builds the fixed funds overview form and gives its close button a red background with separate
 * normal and hover pictures. The button reaches closeClicked through the string-based connection
 * syntax, and that slot only closes the dialog.
 */
#include "moneyoverviewdialog.h"
#include "ui_moneyoverviewdialog.h"

MoneyOverviewDialog::MoneyOverviewDialog(QWidget *parent)
    : LumoFramlessMoveableDialog(parent),
      ui(new Ui::MoneyOverviewDialog)
{
    ui->setupUi(this);
    connect(ui->pushButton_close, SIGNAL(clicked()), this, SLOT(closeClicked()));
    ui->pushButton_close->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:rgb(212,59,51);background-image:url(:/icons/close1.png);"
        "border-style:soli}QPushButton:hover{background-color:rgb(212,59,51);"
        "background-image:url(:/icons/close2.png);border-style:soli}"));
}

MoneyOverviewDialog::~MoneyOverviewDialog()
{
    delete ui;
}

void MoneyOverviewDialog::closeClicked()
{
    close();
}
