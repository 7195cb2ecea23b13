/*
 * Builds the money-flow query page from its form and a new table view, and on a select click hands
 * the view both dates as text, the type combo's index and page 1.
 */
#include "dealwidget_select_moneyflow.h"

#include "dealwidget_select_moneyflow_tableview.h"
#include "ui_dealwidget_select_moneyflow.h"

DealWidget_Select_MoneyFlow::DealWidget_Select_MoneyFlow(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Select_MoneyFlow)
{
    ui->setupUi(this);
    // Created without a parent: placeView adds it to the container's layout, which makes the
    // container its parent.
    view = new DealWidget_Select_MoneyFlow_TableView;
    setUpQueryBar({ui->frame_recordPanel, {ui->label_startDate, ui->label_stopDate, ui->label_type}, ui->pushButton_select, ui->toolButton_pageUp,
                   ui->toolButton_pageDown, ui->dateEdit_startDate, ui->dateEdit_stopDate},
                  ui->tableView_containter_moneyFlow, view);
}

DealWidget_Select_MoneyFlow::~DealWidget_Select_MoneyFlow()
{
    delete ui;
}

void DealWidget_Select_MoneyFlow::slot_selectButton_clicked()
{
    const QString start = dateText(ui->dateEdit_startDate);
    const QString stop = dateText(ui->dateEdit_stopDate);
    // The combo's row index is sent as the type, so the order of the form's items fixes the type
    // each row asks for.
    const int type = ui->comboBox_type->currentIndex();
    view->selectRecords(1, type, start, stop);
}
