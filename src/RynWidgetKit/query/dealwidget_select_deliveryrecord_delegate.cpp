/*
 * Drives the cancel button in the model's operation column. The text is set only for a pending
 * row, and the button is offered as the view allows. A release passes the row to the view, which
 * asks the user before cancelling.
 */
#include "dealwidget_select_deliveryrecord_delegate.h"

#include "dealwidget_select_deliveryrecord_tableview.h"

DealWidget_Select_DeliveryRecord_Delegate::DealWidget_Select_DeliveryRecord_Delegate(QObject *parent)
    : RynButtonColumnDelegate(DealWidget_Select_DeliveryRecord_Model::OperationColumn, parent)
{
}

QString DealWidget_Select_DeliveryRecord_Delegate::cellButtonText(const QModelIndex &index) const
{
    using Model = DealWidget_Select_DeliveryRecord_Model;
    // If the cast fails and gives null, the cell gets an empty text.
    const auto *model = dynamic_cast<const Model *>(index.model());
    const bool pending = model && model->statusAt(index.row()) == Model::Pending;
    return pending ? QStringLiteral("取消") : QString();
}

bool DealWidget_Select_DeliveryRecord_Delegate::cellButtonOffered(const QModelIndex &) const
{
    // Without a view the button counts as offered; with one, the view decides.
    return !view || view->isCancelOffered();
}

void DealWidget_Select_DeliveryRecord_Delegate::cellButtonReleased(const QModelIndex &index)
{
    // The row number is passed on, and the view reads the take id and the other texts for that row
    // itself.
    if (view)
        view->confirmCancelDelivery(index.row());
}
