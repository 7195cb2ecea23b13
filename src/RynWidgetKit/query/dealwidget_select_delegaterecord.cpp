/*
 * Builds the entrust history page. Its bar holds two dates and a type. The select button asks the
 * history view for page 1 with ten rows, the date texts and the combo's index.
 */
#include "dealwidget_select_delegaterecord.h"

#include "dealwidget_select_delegate_history_tableview.h"
#include "ui_dealwidget_select_delegaterecord.h"

DealWidget_Select_DelegateRecord::DealWidget_Select_DelegateRecord(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Select_DelegateRecord)
{
    ui->setupUi(this);
    view = new DealWidget_Select_Delegate_history_TableView;
    setUpQueryBar({ui->frame_delegatePanel, {ui->label_startDate, ui->label_stopDate, ui->label_type}, ui->pushButton_select, ui->toolButton_pageUp,
                   ui->toolButton_pageDown, ui->dateEdit_startDate, ui->dateEdit_stopDate},
                  ui->frame_container_delegateRecord, view);
}

DealWidget_Select_DelegateRecord::~DealWidget_Select_DelegateRecord()
{
    delete ui;
}

void DealWidget_Select_DelegateRecord::slot_selectButton_clicked()
{
    const QString start = dateText(ui->dateEdit_startDate);
    const QString stop = dateText(ui->dateEdit_stopDate);
    const int type = ui->comboBox_type->currentIndex();
    // Argument order: start, stop, type, page 1, ten rows.
    view->selectRecords(start, stop, type, 1, 10);
}
