/*
 * Builds the delivery request page. Its bar holds two dates. The select button asks the delivery
 * view for page 1 with both date texts.
 */
#include "dealwidget_select_deliveryrecord.h"

#include "dealwidget_select_deliveryrecord_tableview.h"
#include "ui_dealwidget_select_deliveryrecord.h"

DealWidget_Select_DeliveryRecord::DealWidget_Select_DeliveryRecord(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Select_DeliveryRecord)
{
    ui->setupUi(this);
    view = new DealWidget_Select_DeliveryRecord_TableView;
    setUpQueryBar({ui->frame_recordPanel, {ui->label_startDate, ui->label_stopDate}, ui->pushButton_select,
                   ui->toolButton_pageUp, ui->toolButton_pageDown, ui->dateEdit_startDate, ui->dateEdit_stopDate},
                  ui->frame_container_delivery, view);
}

DealWidget_Select_DeliveryRecord::~DealWidget_Select_DeliveryRecord()
{
    delete ui;
}

void DealWidget_Select_DeliveryRecord::slot_selectButton_clicked()
{
    // The date texts are read inline, and page 1 comes first in this view's argument order.
    view->selectRecords(1, dateText(ui->dateEdit_startDate), dateText(ui->dateEdit_stopDate));
}
