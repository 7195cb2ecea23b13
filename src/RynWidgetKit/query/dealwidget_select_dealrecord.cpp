/*
 * Builds the deal record page. Its bar has a type label and combo box as well as the two dates.
 * The select button always starts at page 1 with the dates' text and the combo's index.
 * hideRecordPanel and showRecordPanel toggle the whole bar frame, so one page can serve with or
 * without its query bar.
 */
#include "dealwidget_select_dealrecord.h"

#include "dealwidget_select_dealrecord_tableview.h"
#include "ui_dealwidget_select_dealrecord.h"

DealWidget_Select_DealRecord::DealWidget_Select_DealRecord(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Select_DealRecord)
{
    ui->setupUi(this);
    view = new DealWidget_Select_DealRecord_TableView;
    setUpQueryBar({ui->frame_recordPanel, {ui->label_startDate, ui->label_stopDate, ui->label_type}, ui->pushButton_select, ui->toolButton_pageUp,
                   ui->toolButton_pageDown, ui->dateEdit_startDate, ui->dateEdit_stopDate},
                  ui->frame_container_dealRecord, view);
}

DealWidget_Select_DealRecord::~DealWidget_Select_DealRecord()
{
    delete ui;
}

void DealWidget_Select_DealRecord::slot_selectButton_clicked()
{
    const QString start = dateText(ui->dateEdit_startDate);
    const QString stop = dateText(ui->dateEdit_stopDate);
    // The combo box's index is sent as the type, so the order of its items decides what the server
    // is asked for.
    const int type = ui->comboBox_type->currentIndex();
    // The argument order differs from the other views: dates first, then the page, then the type.
    view->selectRecords(start, stop, 1, type);
}

void DealWidget_Select_DealRecord::hideRecordPanel()
{
    // Hiding the frame also hides the select and page buttons that it holds.
    ui->frame_recordPanel->hide();
}

void DealWidget_Select_DealRecord::showRecordPanel()
{
    ui->frame_recordPanel->show();
}
