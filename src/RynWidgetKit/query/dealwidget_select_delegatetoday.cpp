/*
 * Builds today's entrust page. Its bar has only the type label and the paging and select buttons,
 * with no date edits. A click asks for page 1, ten rows, with the combo's index.
 */
#include "dealwidget_select_delegatetoday.h"

#include "dealwidget_select_delegate_today_tableview.h"
#include "ui_dealwidget_select_delegatetoday.h"

DealWidget_Select_DelegateToday::DealWidget_Select_DelegateToday(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Select_DelegateToday)
{
    ui->setupUi(this);
    view = new DealWidget_Select_Delegate_today_TableView;
    // No date edits are passed, since today's query takes none.
    setUpQueryBar({ui->frame_delegatePanel, {ui->label_type}, ui->pushButton_select, ui->toolButton_pageUp,
                   ui->toolButton_pageDown},
                  ui->frame_container_delegateToday, view);
}

DealWidget_Select_DelegateToday::~DealWidget_Select_DelegateToday()
{
    delete ui;
}

void DealWidget_Select_DelegateToday::slot_selectButton_clicked()
{
    const int type = ui->comboBox_type->currentIndex();
    // Argument order: type, page 1, ten rows.
    view->selectRecords(type, 1, 10);
}
