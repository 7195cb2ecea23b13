/*
 * Builds the subscription query page. The constructor sets up the designer form and creates the
 * paged table view. It hands the view, the bar's widgets and the container frame to the base page.
 * A click on select asks for page 1 with the text of the two date edits.
 */
#include "dealwidget_select_applyrecord.h"

#include "dealwidget_select_applyrecord_tableview.h"
#include "ui_dealwidget_select_applyrecord.h"

DealWidget_Select_ApplyRecord::DealWidget_Select_ApplyRecord(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Select_ApplyRecord)
{
    ui->setupUi(this);
    view = new DealWidget_Select_ApplyRecord_TableView;
    setUpQueryBar({ui->frame_recordPanel, {ui->label_startDate, ui->label_stopDate}, ui->pushButton_select, ui->toolButton_pageUp,
                   ui->toolButton_pageDown, ui->dateEdit_startDate, ui->dateEdit_stopDate},
                  ui->frame_container_apply, view);
}

DealWidget_Select_ApplyRecord::~DealWidget_Select_ApplyRecord()
{
    delete ui;
}

void DealWidget_Select_ApplyRecord::slot_selectButton_clicked()
{
    const QString start = dateText(ui->dateEdit_startDate);
    const QString stop = dateText(ui->dateEdit_stopDate);
    // Every click starts again at page 1; the view keeps both dates for the page requests that
    // follow.
    view->selectRecords(1, start, stop);
}
