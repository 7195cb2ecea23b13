/*
 * Gives the shared button column delegate the delivery table's button text, the same for every
 * row, and what a release of that button does.
 */
#include "dealwidget_delivery_delegate.h"

#include "dealwidget_delivery_model.h"
#include "dealwidget_delivery_tableview.h"

DealWidget_Delivery_Delegate::DealWidget_Delivery_Delegate(QObject *parent)
    : RynButtonColumnDelegate(DealWidget_Delivery_Model::OperationColumn, parent)
{
}

QString DealWidget_Delivery_Delegate::cellButtonText(const QModelIndex &) const
{
    return QStringLiteral("提货");
}

void DealWidget_Delivery_Delegate::cellButtonReleased(const QModelIndex &index)
{
    // Nothing happens until a view has been set, which the delivery table view does right after
    // creating this delegate.
    if (view)
        view->openDeliveryDialog(index.row());
}
