/*
 * Sets up the delivery table with its own model and button delegate, in the trading look with the
 * collection id column hidden. A released button opens the delivery dialog for its row, filled
 * from that row's displayed texts.
 */
#include "dealwidget_delivery_tableview.h"

#include "accountquestion.h"
#include "dealwidget_delivery_delegate.h"
#include "ryntablelooks.h"
#include "small_deliveryhandling_dialog.h"

#include <QDebug>

DealWidget_Delivery_TableView::DealWidget_Delivery_TableView(QWidget *parent)
    : RynRecordTableView(parent)
{
    auto *delegate = new DealWidget_Delivery_Delegate(this);
    // The delegate needs this view to reach openDeliveryDialog; without it, releasing a button
    // does nothing.
    delegate->setView(this);
    installRecordTable(&tableModel, delegate);
    RynRecordTableLook look = RynTableLooks::trading(24);
    look.hiddenColumns = {DealWidget_Delivery_Model::CollectionIdColumn};
    look.columnWidths = {{1, 200}};
    // Only column 1, preferred at 200 wide, narrows while the view lacks room; the listed columns
    // keep at least the width they need.
    look.wholeColumns = {0, 2, 3, 4, 5, 6, 7, 8, 9, DealWidget_Delivery_Model::OperationColumn};
    look.yieldingColumns = {1};
    applyLook(look);
}

void DealWidget_Delivery_TableView::setRecordList(const QList<RynQzCapItem> &list)
{
    tableModel.setRecordList(list);
}

void DealWidget_Delivery_TableView::openDeliveryDialog(int row)
{
    const auto text = [this, row](int column) { return tableModel.index(row, column).data().toString(); };
    const QString code = text(0);
    const QString name = text(1);
    // Taken from the display text; a text that is not a whole number gives 0.
    const int available = text(3).toInt();
    const QString collectionID = text(DealWidget_Delivery_Model::CollectionIdColumn);
    qDebug().noquote() << "delivery collection ID:" << collectionID;

    // The dialog lives on the stack, so it is gone once execForThisAccount returns.
    Small_DeliveryHandling_Dialog dialog(this);
    dialog.setCollectionID(collectionID);
    dialog.setCollectionCode(code);
    dialog.setCollectionName(name);
    dialog.setAvailableNumber(available);
    execForThisAccount(dialog);
}
